#include "Engine/Render/TextMesh.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Widgets/Font.h"

#include <vector>

void TextMesh::Describe(Schema<TextMesh>& schema) {
    schema.Include<Renderer>();
    schema.Field("text", &TextMesh::text_);
    schema.Field("fontSize", &TextMesh::fontSize_);
    schema.Field("characterSize", &TextMesh::characterSize_);
    schema.Field("anchor", &TextMesh::anchor_);
    schema.Field("alignment", &TextMesh::alignment_);
    schema.Field("color", &TextMesh::color_);
    schema.Field("lineSpacing", &TextMesh::lineSpacing_);
}

TextMesh::~TextMesh() = default;

std::shared_ptr<Material> TextMesh::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Engine/Text");
}

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    stale_ = true;
}

void TextMesh::SetColor(Color color) {
    color_ = color;
    stale_ = true;
}

void TextMesh::SetFontSize(int pixels) {
    fontSize_ = std::max(pixels, 1);
    stale_ = true;
}

void TextMesh::SetCharacterSize(float worldPerPixel) {
    characterSize_ = worldPerPixel;
    stale_ = true;
}

void TextMesh::SetAnchor(Anchor anchor) {
    anchor_ = anchor;
    stale_ = true;
}

bool TextMesh::IsStale() const {
    return stale_ || (Font::IsAvailable() && atlasVersion_ != Font::AtlasVersion());
}

void TextMesh::Rebuild() {
    stale_ = false;
    // Without a font there are no glyphs: the text stays an empty mesh, and the game plays on without it.
    if (!Font::IsAvailable()) return;
    atlasVersion_ = Font::AtlasVersion();
    const std::vector<char32_t> codes = Font::DecodeUtf8(text_);
    const float lineHeight = Font::LineHeight(fontSize_) * lineSpacing_;
    const float ascent = Font::Ascent(fontSize_);

    // Lay out in pixels from the first line's top left, y up, then move by the anchor.
    struct Line {
        size_t first, end;
        float width;
    };
    std::vector<Line> lines{{0, 0, 0}};
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == U'\n') {
            lines.back().end = i;
            lines.push_back({i + 1, i + 1, 0});
            continue;
        }
        lines.back().width += Font::GetGlyph(codes[i], fontSize_).advance;
        lines.back().end = i + 1;
    }
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    const float height = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(anchor_) % 3;
    const int row = static_cast<int>(anchor_) / 3;
    const Vector2 origin(-width * 0.5f * static_cast<float>(column), height * 0.5f * static_cast<float>(row));

    std::vector<Mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    const Vector3 normal(0, 0, -1);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float align = alignment_ == Alignment::left ? 0 : alignment_ == Alignment::center ? 0.5f : 1;
        Vector2 pen = origin + Vector2((width - line.width) * align, -ascent - lineHeight * static_cast<float>(l));
        for (size_t i = line.first; i < line.end; ++i) {
            // The atlas may grow while glyphs are fetched, so each is asked for as it is placed.
            const Font::Glyph& glyph = Font::GetGlyph(codes[i], fontSize_);
            const Vector2 min = (pen + glyph.quad.min) * characterSize_;
            const Vector2 max = (pen + glyph.quad.Max()) * characterSize_;
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({{min.x, min.y, 0}, normal, color_, {glyph.uvMin.x, glyph.uvMax.y}});
            vertices.push_back({{min.x, max.y, 0}, normal, color_, {glyph.uvMin.x, glyph.uvMin.y}});
            vertices.push_back({{max.x, max.y, 0}, normal, color_, {glyph.uvMax.x, glyph.uvMin.y}});
            vertices.push_back({{max.x, min.y, 0}, normal, color_, {glyph.uvMax.x, glyph.uvMax.y}});
            for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
            pen.x += glyph.advance;
        }
    }
    mesh_.Set(std::move(vertices), std::move(indices));
    // Glyphs fetched late may have grown the atlas, moving the earlier ones.
    if (Font::AtlasVersion() != atlasVersion_) stale_ = true;
}

Bounds TextMesh::WorldBounds() const {
    // Culling asks before the first draw.
    if (IsStale()) const_cast<TextMesh*>(this)->Rebuild();
    return mesh_.LocalBounds().Transformed(Owner().LocalToWorld());
}

void TextMesh::Submit(DrawList& list, const ViewInfo&) {
    if (IsStale()) Rebuild();
    if (stale_) Rebuild();
    if (!Font::IsAvailable()) return;
    // Every text reads the one atlas, so the material is shared rather than copied: texts of one material then
    // draw in one call.
    const Material& material = DrawMaterial();
    SharedMaterial()->SetTexture("_MainTex", Font::Atlas());
    list.Add(mesh_, Owner().LocalToWorld(), material, *this);
}
