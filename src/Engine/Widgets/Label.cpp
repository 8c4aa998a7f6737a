/*
 * Lays out styled text and draws it as glyph quads from the font's atlas, with underline bars and
 * a blinking caret. LayoutIn keeps the last layout together with a key of all that went into it,
 * and makes a new one when the key differs; Fill and FittedSize share that layout. PreferredSize
 * measures separately and leaves it alone, and ApplyFit writes the measured size to the rect.
 */
#include "Engine/Widgets/Label.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/WidgetRect.h"

#include <cmath>

namespace {

constexpr float kCaretWidthPixels = 2;
constexpr float kBoldOffsetPixels = 1;
constexpr float kCaretBlinkSeconds = 0.5f;
constexpr float kUnboundedWidth = 1e7f;

/// Moves the quad by less than a pixel so that it starts on a whole pixel and its letter stays sharp.
std::array<Vector2, 4> Snapped(std::array<Vector2, 4> corners) {
    // One offset for all four corners keeps the quad's size: a first corner at x 10.3 moves the
    // whole quad by -0.3.
    const Vector2 offset = glm::round(corners[0]) - corners[0];
    for (Vector2& corner : corners) corner += offset;
    return corners;
}

}  // namespace

void Label::Describe(Schema<Label>& schema) {
    schema.Include<Graphic>();
    schema.Field("text", &Label::text);
    schema.Field("size", &Label::size);
    schema.Field("alignment", &Label::alignment);
    schema.Field("wrap", &Label::wrap);
    schema.Field("richText", &Label::richText);
    schema.Field("lineSpacing", &Label::lineSpacing);
    schema.Field("bestFit", &Label::bestFit);
    schema.Field("minSize", &Label::minSize);
    schema.Field("maxSize", &Label::maxSize);
    schema.Field("fit", &Label::fit);
}

std::string Label::PlainText() const {
    return RichText::Plain(text, richText);
}

std::vector<StyledChar> Label::Styled(float baseSize) const {
    std::vector<StyledChar> chars = RichText::Parse(text, richText, color, baseSize);
    // Indices count parsed characters, not bytes. The end is clamped because the text may have
    // become shorter since SetEditing.
    for (int i = std::max(underlineFrom_, 0); underlineFrom_ >= 0 && i < std::min<int>(underlineTo_, chars.size());
         ++i) {
        chars[static_cast<size_t>(i)].underline = true;
    }
    return chars;
}

float Label::CanvasScale() const {
    const Canvas* canvas = WidgetRect::CanvasOf(Owner());
    return canvas ? canvas->ScaleFactor() : 1;
}

const TextLayout& Label::LayoutIn(const Rect& rect, float scale) {
    Key key{text,           color,        size,        alignment, wrap,
            richText,       bestFit,      lineSpacing, minSize,   maxSize,
            underlineFrom_, underlineTo_, rect.size,   scale,     Font::AtlasVersion()};
    if (laidOut_ && *laidOut_ == key) return layout_;
    const TextLayoutOptions options{alignment, wrap, lineSpacing, scale};
    int chosen = size;
    if (bestFit) {
        int low = std::min(minSize, maxSize), high = std::max(minSize, maxSize);
        chosen = low;
        // Binary search for the largest whole size that fits, taking it that whatever is smaller
        // than a fitting size fits too. From 10 to 40, where 29 is the largest that fits, it tries
        // 25, 33, 29, 31 and 30. If none fits, the smallest stays chosen.
        while (low <= high) {
            const int middle = (low + high) / 2;
            const TextLayout trial = TextLayout::Make(Styled(static_cast<float>(middle)), rect, options);
            // Wrapped text is judged by height alone; the 0.01 absorbs rounding.
            const bool fits = trial.extent.y <= rect.size.y + 0.01f && (wrap || trial.extent.x <= rect.size.x + 0.01f);
            if (fits) {
                chosen = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    // Growing the atlas on the way moves the glyphs that were placed before, so such a layout is made again.
    constexpr int kTries = 3;
    for (int tries = 0; tries < kTries; ++tries) {
        const int version = Font::AtlasVersion();
        layout_ = TextLayout::Make(Styled(static_cast<float>(chosen)), rect, options);
        if (Font::AtlasVersion() == version) break;
    }
    fittedSize_ = chosen;
    // Making the layout may have grown the atlas since the key was built; with the old version the
    // next call would lay out again for nothing.
    key.atlasVersion = Font::AtlasVersion();
    laidOut_ = key;
    return layout_;
}

Vector2 Label::PreferredSize() {
    const Ref<WidgetRect> rect = GetComponent<WidgetRect>();
    // The rect's width counts only where it limits the lines. If fit sets the width, that width is
    // what is being sought, so the text is measured unbounded.
    const float width = wrap && rect && fit != Fit::width && fit != Fit::both ? rect->Width() : kUnboundedWidth;
    const TextLayoutOptions options{Alignment::upperLeft, wrap, lineSpacing, CanvasScale()};
    return TextLayout::Make(Styled(static_cast<float>(size)), Rect{{0, 0}, {width, 0}}, options).extent;
}

int Label::FittedSize() {
    // Brings fittedSize_ up to date first; without best fit it is simply `size`.
    LayoutIn(WidgetRect::LocalRectOf(Owner()), CanvasScale());
    return fittedSize_;
}

void Label::SetEditing(int underlineFrom, int underlineTo, int caret) {
    // The underline is part of the layout's key and leads to a new layout; the caret is not, since
    // Fill draws it on top.
    underlineFrom_ = underlineFrom;
    underlineTo_ = underlineTo;
    caret_ = caret;
}

void Label::ApplyFit() {
    const Ref<WidgetRect> rect = GetComponent<WidgetRect>();
    if (fit == Fit::none || !rect || !Font::IsAvailable()) return;
    const Vector2 preferred = PreferredSize();
    // Starts from the present size, so a side that fit doesn't name stays as it is.
    Vector2 sized = rect->Size();
    if (fit == Fit::width || fit == Fit::both) sized.x = preferred.x;
    if (fit == Fit::height || fit == Fit::both) sized.y = preferred.y;
    rect->SetSize(sized);
}

void Label::Fill(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect, float scale) {
    if (!Font::IsAvailable()) return;
    const TextLayout& layout = LayoutIn(rect, scale);
    // Fetched after the layout, which may grow the atlas.
    const std::shared_ptr<Texture>& atlas = Font::Atlas();
    for (const TextLayout::Letter& letter : layout.letters) {
        // From the lower left counter-clockwise; v runs downward, so the lower corners take
        // uvMax.y.
        const std::array<Vector2, 4> uvs{Vector2(letter.uvMin.x, letter.uvMax.y), letter.uvMax,
                                         Vector2(letter.uvMax.x, letter.uvMin.y), letter.uvMin};
        const std::array<Vector2, 4> corners = Snapped(toScreen.Corners(letter.quad));
        mesh.AddQuad(LookOver(atlas, letter.colour), corners, uvs);
        if (!letter.bold) continue;
        std::array<Vector2, 4> thicker = corners;
        // Added after the move to the screen, so bold is one pixel thicker at any scale.
        for (Vector2& corner : thicker) corner.x += kBoldOffsetPixels;
        mesh.AddQuad(LookOver(atlas, letter.colour), thicker, uvs);
    }
    for (const TextLayout::Underline& line : layout.underlines) {
        mesh.AddQuad(LookOver(nullptr, line.colour), toScreen.Corners(line.bar),
                     {Vector2(0), Vector2(0), Vector2(0), Vector2(0)});
    }
    // Shown in the first half of each second: at 3.2 s yes, at 3.7 s no.
    const bool caretShown =
        std::fmod(static_cast<float>(Runtime::Current().Now()), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (caret_ >= 0 && caretShown && static_cast<size_t>(caret_) < layout.carets.size()) {
        const Vector2 at = layout.carets[static_cast<size_t>(caret_)];
        const float height = layout.caretHeight > 0 ? layout.caretHeight : static_cast<float>(size);
        // Reaches a fifth of its height below the caret's point: with height 20, from 4 below to
        // 16 above. Dividing by the scale keeps the width at 2 pixels.
        const Rect bar{{at.x, at.y - height * 0.2f}, {kCaretWidthPixels / scale, height}};
        mesh.AddQuad(LookOver(nullptr), toScreen.Corners(bar), {Vector2(0), Vector2(0), Vector2(0), Vector2(0)});
    }
}
