#pragma once

// The names of classes and enumerators as they are spelled in the code, which content files and logs use.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace detail {

/// The last identifier of the template argument in a compiler's "... [with T = a::b; ...]"; empty for a cast number.
constexpr std::string_view SpelledArgument(std::string_view signature) {
    signature.remove_prefix(signature.find("= ") + 2);
    signature = signature.substr(0, signature.find_first_of(";]"));
    signature.remove_prefix(signature.find_last_of(":)") + 1);
    return signature[0] == '-' || (signature[0] >= '0' && signature[0] <= '9') ? std::string_view() : signature;
}

template <auto Value>
constexpr auto EnumeratorName() {
    return SpelledArgument(__PRETTY_FUNCTION__);
}

inline constexpr int kLowestNamed = -4;
inline constexpr int kNamedCount = 36;

template <class E>
inline constexpr auto kEnumeratorNames = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{EnumeratorName<static_cast<E>(I + kLowestNamed)>()...};
}
(std::make_integer_sequence<int, kNamedCount>());

}  // namespace detail

/// A class's name without its namespace.
template <class T>
constexpr std::string_view ClassName() {
    return detail::SpelledArgument(__PRETTY_FUNCTION__);
}

/// The name of a value of an `enum class`, for values from -4 to 31; empty for any other.
template <class E>
constexpr std::string_view EnumName(E value) {
    const long long index = static_cast<long long>(value) - detail::kLowestNamed;
    return index >= 0 && index < detail::kNamedCount ? detail::kEnumeratorNames<E>[index] : std::string_view();
}

template <class E>
constexpr std::optional<E> EnumByName(std::string_view name) {
    for (int i = 0; i < detail::kNamedCount && !name.empty(); ++i) {
        if (detail::kEnumeratorNames<E>[i] == name) return static_cast<E>(i + detail::kLowestNamed);
    }
    return std::nullopt;
}
