#pragma once

// Text in the world, in its object's x-y plane facing -z, with the glyphs of the default font. The mesh is rebuilt
// when the text changes or the glyph atlas is cleared.

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Widgets/Alignment.h"

#include <string>

class TextMesh : public Renderer {
public:
    /// Where the text stands around its object.
    using Anchor = ::Alignment;
    enum class Alignment { left, center, right };

    /// The renderer's fields and "text", "fontSize" (pixels of the rasterised glyphs), "characterSize" (world units
    /// per pixel), "anchor", "alignment", "color", "lineSpacing".
    static void Describe(Schema<TextMesh>& schema);
    ~TextMesh() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    void SetFontSize(int pixels);
    void SetCharacterSize(float worldPerPixel);
    void SetAnchor(Anchor anchor);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list, const ViewInfo& view) override;

private:
    std::shared_ptr<Material> DefaultMaterial() const override;
    bool IsStale() const;
    void Rebuild();

    std::string text_;
    int fontSize_ = 32;
    float characterSize_ = 0.02f;
    Anchor anchor_ = Anchor::middleCenter;
    Alignment alignment_ = Alignment::center;
    Color color_;
    float lineSpacing_ = 1;
    Mesh mesh_;
    bool stale_ = true;
    int atlasVersion_ = -1;
};
