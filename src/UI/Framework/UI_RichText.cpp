#include "UI/Framework/UI_RichText.h"

namespace UI_RichText {

std::string Escape(std::string_view text) {
    // A "<" followed by a tag that reads, and opens and closes on nothing, can't begin a tag itself: the next "<"
    // starts one that reads. The empty pair shows nothing and styles nothing.
    constexpr std::string_view kBreak = "<b></b>";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped += c;
        if (c == '<') escaped += kBreak;
    }
    return escaped;
}

}  // namespace UI_RichText
