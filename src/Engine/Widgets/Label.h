#pragma once

#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/TextLayout.h"

#include <optional>

/// Text in its rect, with colour and size tags (see RichText.h), wrapping at spaces and between Chinese letters.
/// Best fit shrinks the text between minSize and maxSize until it fits. Not a raycast target unless content says so.
class Label : public Graphic {
public:
    /// Which sides of the rect follow the text's size, after layout.
    enum class Fit { none, width, height, both };

    /// text, size, alignment, wrap, richText, lineSpacing, bestFit, minSize, maxSize, fit, and those of Graphic.
    static void Describe(Schema<Label>& schema);

    Label() { raycastTarget = false; }

    std::string text;
    int size = 28;
    Alignment alignment = Alignment::upperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Fit fit = Fit::none;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// What it shows, without tags.
    std::string PlainText() const;

    /// The size that the text takes at the width of its rect (or on one line without wrapping), in canvas units.
    Vector2 PreferredSize();
    /// The size that best fit chose in the last layout.
    int FittedSize();
    /// For a text field: the letters from `underlineFrom` up to `underlineTo` are underlined and a caret stands
    /// before letter `caret`; -1 for neither.
    void SetEditing(int underlineFrom, int underlineTo, int caret);

    void Fill(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect, float scale) override;

    /// Gives the rect the text's size along the sides that `fit` names.
    void ApplyFit();

private:
    /// What the last layout was made of.
    struct Key {
        std::string text;
        Color colour;
        int size = 0;
        Alignment alignment{};
        bool wrap = false, richText = false, bestFit = false;
        float lineSpacing = 0;
        int minSize = 0, maxSize = 0;
        int underlineFrom = -1, underlineTo = -1;
        Vector2 rectSize;
        float scale = 0;
        int atlasVersion = -1;
        bool operator==(const Key&) const = default;
    };

    /// Lays the text out in `rect` unless the last layout still holds.
    const TextLayout& LayoutIn(const Rect& rect, float scale);
    std::vector<StyledChar> Styled(float baseSize) const;
    float CanvasScale() const;

    std::optional<Key> laidOut_;
    TextLayout layout_;
    int fittedSize_ = 0;
    int underlineFrom_ = -1;
    int underlineTo_ = -1;
    int caret_ = -1;
};
