/*
 * Breaks styled characters into lines and places each letter, underline and caret in a rect. Make
 * first has a Layouter measure the advances and cut the lines, then adds up their extent, and only
 * then can it align the block and walk the lines from the top down. Fonts are asked in screen
 * pixels and their answers divided by the scale, so that the layout itself is in canvas units.
 */
#include "Engine/Widgets/TextLayout.h"
#include "Engine/Widgets/Font.h"

#include <cmath>

namespace {

constexpr float kUnderlineThicknessPerSize = 1.0f / 16;
constexpr float kUnderlineDropPerSize = 1.0f / 10;

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

/// Chinese, Japanese and Korean letters, and their punctuation, may break a line on either side.
bool BreaksAnywhere(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

// At least one pixel, however small the scale. Size 14 at scale 1.5 gives 21.
int PixelSize(const StyledChar& c, float scale) {
    return std::max(1, static_cast<int>(std::lround(c.size * scale)));
}

struct Line {
    size_t first = 0;
    size_t end = 0;  // past the last character that is drawn
    float width = 0;
    float ascent = 0;
    float height = 0;
};

class Layouter {
public:
    // A newline gets an advance of 0 rather than being left out, so that advances and characters
    // share their indices.
    Layouter(const std::vector<StyledChar>& chars, const TextLayoutOptions& options, float width)
        : chars_(chars), options_(options), width_(width) {
        advances_.reserve(chars.size());
        for (const StyledChar& c : chars) {
            advances_.push_back(
                c.code == U'\n' ? 0 : Font::GetGlyph(c.code, PixelSize(c, options.scale)).advance / options.scale);
        }
    }

    // Gives at least one line, even for empty text. "a\n" gives two: the second starts past the
    // end and is empty.
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        size_t start = 0;
        for (;;) {
            Line line = NextLine(start);
            Measure(line);
            lines.push_back(line);
            size_t next = line.end;
            // A newline starts a line even at the end; the spaces at a wrap are dropped.
            if (next < chars_.size() && chars_[next].code == U'\n') {
                start = next + 1;
                continue;
            }
            while (next < chars_.size() && IsSpace(chars_[next].code)) ++next;
            if (next >= chars_.size()) return lines;
            start = next;
        }
    }

    float Advance(size_t i) const { return advances_[i]; }

private:
    // Takes characters until one no longer fits, then goes back to the last break. With a width of
    // 30 and advances of 10, "ab cd" overflows at c and ends before the space, which Lines then
    // skips.
    Line NextLine(size_t start) const {
        Line line{start, start};
        float pen = 0;
        size_t lastBreak = start;
        for (size_t i = start; i < chars_.size(); ++i) {
            const char32_t code = chars_[i].code;
            if (code == U'\n') {
                line.end = i;
                return line;
            }
            if (i > start && (IsSpace(code) || BreaksAnywhere(code) || BreaksAnywhere(chars_[i - 1].code))) {
                lastBreak = i;
            }
            // Spaces never cause a wrap. The small tolerance keeps rounding from wrapping text in
            // a rect of exactly its width, and `i > start` gives every line at least one
            // character, so Lines always moves on.
            if (options_.wrap && i > start && !IsSpace(code) && pen + advances_[i] > width_ + 0.01f) {
                // A word longer than the line has no break in it and is cut at the letter that
                // doesn't fit.
                line.end = lastBreak > start ? lastBreak : i;
                return line;
            }
            pen += advances_[i];
        }
        line.end = chars_.size();
        return line;
    }

    // Spaces at the end of a line don't count in its width, so they don't shift centred or
    // right-aligned text. The largest character sets the ascent and the height.
    void Measure(Line& line) const {
        size_t last = line.end;
        while (last > line.first && IsSpace(chars_[last - 1].code)) --last;
        for (size_t i = line.first; i < last; ++i) line.width += advances_[i];
        // Without characters there is no size to measure, and `size() - 1` below would wrap
        // around.
        if (chars_.empty()) return;
        // An empty line takes its height from the newline that ends it, or from the letter before it.
        const size_t from = std::min(line.first, chars_.size() - 1);
        const size_t to = std::min(std::max(line.end, from + 1), chars_.size());
        for (size_t i = from; i < to; ++i) {
            const int pixels = PixelSize(chars_[i], options_.scale);
            line.ascent = std::max(line.ascent, Font::Ascent(pixels) / options_.scale);
            line.height = std::max(line.height, Font::LineHeight(pixels) / options_.scale * options_.lineSpacing);
        }
    }

    // Held by reference: the characters and the options must outlive the layouter.
    const std::vector<StyledChar>& chars_;
    const TextLayoutOptions& options_;
    float width_;
    std::vector<float> advances_;
};

// Reads the alignment as a cell of a grid three wide, so the enum's order matters: 5 is column 2,
// row 1, which gives 1 and 0.5.
Vector2 AlignmentFractions(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3, row = index / 3;
    // x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower.
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace

TextLayout TextLayout::Make(const std::vector<StyledChar>& chars, const Rect& rect, const TextLayoutOptions& options) {
    TextLayout layout;
    Layouter layouter(chars, options, rect.size.x);
    const std::vector<Line> lines = layouter.Lines();
    for (const Line& line : lines) {
        layout.extent.x = std::max(layout.extent.x, line.width);
        layout.extent.y += line.height;
    }
    layout.lineCount = static_cast<int>(lines.size());
    const Vector2 align = AlignmentFractions(options.alignment);
    // Y points up, so the free height is taken off the rect's top. A block of 40 in a rect of 100,
    // aligned to the middle, starts 30 below it.
    float top = rect.Max().y - (rect.size.y - layout.extent.y) * align.y;
    layout.carets.assign(chars.size() + 1, Vector2(rect.min.x, top));
    for (const Line& line : lines) {
        const float baseline = top - line.ascent;
        float pen = rect.min.x + (rect.size.x - line.width) * align.x;
        for (size_t i = line.first; i < line.end; ++i) {
            layout.carets[i] = {pen, baseline};
            const StyledChar& c = chars[i];
            const Font::Glyph glyph = Font::GetGlyph(c.code, PixelSize(c, options.scale));
            // A glyph without a picture, such as a space, adds no letter but still moves the pen.
            if (glyph.quad.size.x > 0 && glyph.quad.size.y > 0) {
                layout.letters.push_back(
                    {{Vector2(pen, baseline) + glyph.quad.min / options.scale, glyph.quad.size / options.scale},
                     glyph.uvMin,
                     glyph.uvMax,
                     c.colour});
            }
            if (c.underline) {
                // At least one screen pixel thick. Each character has its own bar as wide as its
                // advance, so neighbours join up.
                const float thickness = std::max(c.size * kUnderlineThicknessPerSize, 1 / options.scale);
                layout.underlines.push_back(
                    {{{pen, baseline - c.size * kUnderlineDropPerSize}, {layouter.Advance(i), thickness}}, c.colour});
            }
            pen += layouter.Advance(i);
        }
        // The caret at the newline or wrap, or after the last character. Where a word was cut, the
        // next line overwrites it with its own start.
        layout.carets[line.end] = {pen, baseline};
        layout.caretHeight = std::max(layout.caretHeight, line.height);
        top -= line.height;
    }
    return layout;
}
