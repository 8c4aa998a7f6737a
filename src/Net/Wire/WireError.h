#pragma once

#include <stdexcept>

/// Bytes from the wire that don't read as the message they claim to be: short, with a length out of range, or
/// with a number that is not finite. Nothing of such a payload reaches the game.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value that the wire can't carry, such as a text longer than its length byte or a NaN.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
