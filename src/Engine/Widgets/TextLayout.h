#pragma once

// Where the letters of styled text go in a rect. Layout asks the font for each letter at the pixel size it will be
// drawn at, so it costs a glyph lookup a letter; a label keeps its layout until its text, rect or scale changes.

#include "Engine/Widgets/Alignment.h"
#include "Engine/Widgets/RichText.h"

#include <vector>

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
        bool bold = false;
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
