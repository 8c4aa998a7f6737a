#pragma once

// Text with tags. Tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, <size=N>, <b>, <i> and <u>, each closed
// by its </...>. A tag that doesn't read, or a closing tag with nothing open, is shown as written. Bold letters are
// drawn twice, a little apart; italic is taken out but not slanted.

#include "Engine/Core/Math.h"

#include <string>
#include <string_view>
#include <vector>

struct StyledChar {
    char32_t code = 0;
    Color colour;
    /// In canvas units.
    float size = 0;
    bool underline = false;
    bool bold = false;
    /// Its size came from a tag, so best fit leaves it alone.
    bool sizedByTag = false;
};

namespace RichText {

/// With `rich` false, every character is shown as written.
std::vector<StyledChar> Parse(std::string_view text, bool rich, Color colour, float size);
/// The text that is shown, without its tags.
std::string Plain(std::string_view text, bool rich);

}  // namespace RichText
