#pragma once

// The pieces of the short texts that the preference store and the web API keep: lists joined by a separator, and
// whole numbers in decimal.

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace TAVO_Data {

/// The parts between the separators; an empty text is one empty part. The views point into `text`.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// The whole text as a 32-bit integer; none for anything else.
inline std::optional<int> ReadWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace TAVO_Data
