#pragma once

// Small text helpers shared by the HUD and its panels.

#include <string>
#include <string_view>

namespace HudText {

/// The pattern with every "{0}" replaced by `value`.
inline std::string FormatOne(std::string_view pattern, std::string_view value) {
    constexpr std::string_view kSlot = "{0}";
    std::string out;
    size_t start = 0;
    for (size_t at = pattern.find(kSlot); at != std::string_view::npos; at = pattern.find(kSlot, start)) {
        out.append(pattern.substr(start, at - start)).append(value);
        start = at + kSlot.size();
    }
    return out.append(pattern.substr(start));
}

}  // namespace HudText
