#pragma once

// Text with tags, and where its letters go. Tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, <size=N>,
// <b>, <i> and <u>, each closed by its </...>. A tag that doesn't read, or a closing tag with nothing open, is shown as
// written. Layout asks the font for each letter at the pixel size it will be drawn at, so its cost is one glyph lookup
// a letter; the label keeps the result until its text, rect or scale changes.

#include "Engine/Core/Math.h"

#include <string>
#include <string_view>
#include <vector>

enum class Alignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

struct StyledChar {
    char32_t code = 0;
    Color colour;
    /// In canvas units.
    float size = 0;
    bool underline = false;
    /// Its size came from a tag, so best fit leaves it alone.
    bool sizedByTag = false;
};

namespace RichText {

/// With `rich` false, every character is shown as written.
std::vector<StyledChar> Parse(std::string_view text, bool rich, Color colour, float size);
/// The text that is shown, without its tags.
std::string Plain(std::string_view text, bool rich);

}  // namespace RichText

struct TextLayoutOptions {
    Alignment alignment = Alignment::upperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    /// Screen pixels per canvas unit.
    float scale = 1;
};

/// Letters placed in a rect's space, in canvas units.
struct TextLayout {
    struct Letter {
        Rect quad;
        Vector2 uvMin, uvMax;
        Color colour;
    };
    struct Underline {
        Rect bar;
        Color colour;
    };

    std::vector<Letter> letters;
    std::vector<Underline> underlines;
    /// The pen before each character, on its baseline, and after the last: where a caret stands.
    std::vector<Vector2> carets;
    float caretHeight = 0;
    /// The width of the widest line and the height of all lines.
    Vector2 extent;
    int lineCount = 0;

    static TextLayout Make(const std::vector<StyledChar>& chars, const Rect& rect, const TextLayoutOptions& options);
};
