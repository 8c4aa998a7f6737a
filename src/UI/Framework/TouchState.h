#pragma once

/// What a stick hands to the fighter's touch controls each frame. The reader that sees `up` takes the stick's
/// `upDir`, then sets the stick's `touch` back to `wait` and its `upDir` to zero itself.
enum class TouchState {
    wait,  // nothing to report
    stay,  // a finger is on the stick
    up,    // the finger was lifted; `upDir` holds the last direction
};
