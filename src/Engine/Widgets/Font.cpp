/*
 * Finds one installed face through Fontconfig, renders its glyphs with FreeType when they are
 * first asked for, and packs them into one texture. The search is done once and its result shared;
 * the glyphs, atlas and version belong to the runtime's GlyphCache. Get looks a glyph up or calls
 * Render, which calls Place, which may grow or reset the atlas. Code that keeps texture
 * coordinates must compare AtlasVersion and fetch its glyphs again when it has changed. DecodeUtf8
 * stands apart and needs no face.
 */
#include "Engine/Widgets/Font.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Texture.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// A face qualifies by having this letter and kProbeLatin; other letters may still be missing and
// get the fallback in Render.
constexpr char32_t kProbeChinese = U'\u5F00';  // 开
constexpr char32_t kProbeLatin = U'A';
constexpr char32_t kReplacement = U'\uFFFD';
constexpr int kFirstAtlasSide = 512;
constexpr int kLargestAtlasSide = 2048;
// The gap between glyphs keeps filtered sampling at one glyph's edge from picking up its
// neighbour.
constexpr int kGlyphPadding = 1;
constexpr int kFixedPointOne = 64;  // FreeType's 26.6 numbers
constexpr int kSmallestPixelSize = 1;
constexpr int kLargestPixelSize = 256;

/// The file and face index of the first installed face that has both probes, found once per process.
struct FaceFile {
    std::string path;
    int index = 0;
};

// The character set still belongs to the pattern, so it isn't freed here.
bool HasProbes(FcPattern* font) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    return FcCharSetHasChar(characters, kProbeChinese) && FcCharSetHasChar(characters, kProbeLatin);
}

FaceFile FindFace() {
    if (!FcInit()) throw std::runtime_error("Fontconfig could not start, so no text can be drawn");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    // Fontconfig expects both substitutions to be made on a pattern before it is sorted or
    // matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The fonts come closest match first. FcFalse keeps those that add no new characters, so the
    // loop can test them as well.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    FaceFile found;
    for (int i = 0; sorted && i < sorted->nfont && found.path.empty(); ++i) {
        FcChar8* file = nullptr;
        if (!HasProbes(sorted->fonts[i]) || FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // The string belongs to the font set, so it is copied before the set is destroyed.
        found.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &found.index);
    }
    if (sorted) FcFontSetDestroy(sorted);
    if (found.path.empty()) {
        throw std::runtime_error("no installed font has Chinese and Latin letters (fonts-wqy-microhei has both)");
    }
    return found;
}

/// The face, or the reason why there is none.
struct FaceSearch {
    std::optional<FaceFile> face;
    std::string failure;
};

const FaceSearch& Search() {
    // A failure is kept like a success: the error is logged once, and a font installed later isn't
    // found until the process starts again.
    static const FaceSearch search = [] {
        FaceSearch result;
        try {
            result.face = FindFace();
        } catch (const std::runtime_error& error) {
            result.failure = error.what();
            Log::Error("{}", result.failure);
        }
        return result;
    }();
    return search;
}

const FaceFile& DefaultFace() {
    const FaceSearch& search = Search();
    if (!search.face) throw std::runtime_error(search.failure);
    return *search.face;
}

/// Glyphs of one face packed in rows into a texture that doubles when full, up to a limit past which it starts over.
class GlyphCache {
public:
    GlyphCache() {
        const FaceFile& file = DefaultFace();
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
        if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) != 0) {
            // The destructor doesn't run when a constructor throws, so the library is released
            // here.
            FT_Done_FreeType(library_);
            throw std::runtime_error("the font " + file.path + " can't be read");
        }
        Reset(kFirstAtlasSide);
    }
    ~GlyphCache() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const Font::Glyph& Get(char32_t codePoint, int pixelSize) {
        pixelSize = std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize);
        // The clamp comes first, so sizes 256 and 300 share an entry, and the size fits in the low
        // 16 bits. 'A' (0x41) at 32 pixels has the key 0x410020.
        const uint64_t key = static_cast<uint64_t>(codePoint) << 16 | static_cast<uint64_t>(pixelSize);
        if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second.glyph;
        // Render runs before the insertion, so if it resets the atlas, the old entries go and this
        // one stays. Map growth doesn't move entries, so the reference holds until the next Reset.
        return glyphs_.emplace(key, Render(codePoint, pixelSize)).first->second.glyph;
    }

    float LineHeight(int pixelSize) {
        UseSize(pixelSize);
        // A height of 1216 in 26.6 form is 19 pixels.
        return static_cast<float>(face_->size->metrics.height) / kFixedPointOne;
    }
    float Ascent(int pixelSize) {
        UseSize(pixelSize);
        return static_cast<float>(face_->size->metrics.ascender) / kFixedPointOne;
    }

    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    int Version() const { return version_; }

    void Clear() { Reset(kFirstAtlasSide); }

private:
    struct Entry {
        Font::Glyph glyph;
        Vector2Int at;  // in the atlas, from its top left
        Vector2Int size;
    };

    void UseSize(int pixelSize) {
        pixelSize = std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize);
        // currentSize_ starts at 0, below the smallest clamped size, so the first call does set
        // the face's size.
        if (pixelSize == currentSize_) return;
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }

    void Reset(int side) {
        glyphs_.clear();
        side_ = side;
        coverage_.assign(static_cast<size_t>(side) * side, 0);
        pen_ = {kGlyphPadding, kGlyphPadding};
        rowHeight_ = 0;
        MakeAtlas();
        ++version_;
    }

    void MakeAtlas() {
        // Red, green and blue stay at 255 and the glyph's shape is in alpha alone, so the drawing
        // colour decides how text looks.
        std::vector<uint8_t> rgba(coverage_.size() * 4, 255);
        for (size_t i = 0; i < coverage_.size(); ++i) rgba[i * 4 + 3] = coverage_[i];
        // This is a new texture, not a resized one: whoever still holds the old handle keeps the
        // old picture.
        atlas_ = Texture::FromPixels({side_, side_}, rgba, "glyph atlas");
    }

    Entry Render(char32_t codePoint, int pixelSize) {
        UseSize(pixelSize);
        const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            // Index 0 means that the face lacks the letter. The replacement character is tried
            // next, and if that fails too, Box ends the recursion. Get stores the result under the
            // letter first asked for, so the fallback isn't worked out again until a reset.
            return codePoint == kReplacement ? Box(pixelSize) : Render(kReplacement, pixelSize);
        }
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        std::vector<uint8_t> pixels(static_cast<size_t>(bitmap.width) * bitmap.rows);
        // Copied row by row because FreeType's pitch may be wider than the bitmap. A space has no
        // rows and gets an empty quad, but still its advance.
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, bitmap.width,
                        &pixels[y * bitmap.width]);
        }
        Entry entry = Place({static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}, pixels);
        // bitmap_top is the height of the top row above the baseline, and the quad needs the
        // bottom: a 'g' with top 9 and 13 rows starts at -4.
        entry.glyph.quad = Rect{{static_cast<float>(slot->bitmap_left),
                                 static_cast<float>(slot->bitmap_top) - static_cast<float>(bitmap.rows)},
                                Vector2(entry.size)};
        entry.glyph.advance = static_cast<float>(slot->advance.x) / kFixedPointOne;
        return entry;
    }

    /// The hollow box that stands for a letter the face lacks.
    Entry Box(int pixelSize) {
        // At 20 pixels the box is 10 x 14 and advances 12, which leaves one pixel on either side.
        // Three pixels is the least that shows a hollow middle.
        const Vector2Int size(std::max(pixelSize / 2, 3), std::max(pixelSize * 7 / 10, 3));
        std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y, 0);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1) pixels[y * size.x + x] = 255;
            }
        }
        Entry entry = Place(size, pixels);
        entry.glyph.quad = Rect{{1, 0}, Vector2(size)};
        entry.glyph.advance = static_cast<float>(size.x + 2);
        return entry;
    }

    /// Finds room for a bitmap, growing the atlas or starting it over when there is none.
    Entry Place(Vector2Int size, const std::vector<uint8_t>& pixels) {
        // The right padding counts as well: in a 512 atlas, a glyph 12 wide at x 500 needs 513 and
        // starts a new row.
        if (pen_.x + size.x + kGlyphPadding > side_) {
            pen_ = {kGlyphPadding, pen_.y + rowHeight_ + kGlyphPadding};
            rowHeight_ = 0;
        }
        if (pen_.y + size.y + kGlyphPadding > side_) {
            if (side_ < kLargestAtlasSide) {
                Grow();
            } else {
                // This drops the glyphs placed earlier, even those of the text being built right
                // now; the version tells their holders.
                Reset(kFirstAtlasSide);
            }
            // Tries again against the larger or emptied atlas, since the pen and the side have
            // changed.
            return Place(size, pixels);
        }
        Entry entry;
        entry.at = pen_;
        entry.size = size;
        pen_.x += size.x + kGlyphPadding;
        rowHeight_ = std::max(rowHeight_, size.y);
        if (size.x > 0 && size.y > 0) {
            std::vector<uint8_t> rgba(pixels.size() * 4, 255);
            for (size_t i = 0; i < pixels.size(); ++i) rgba[i * 4 + 3] = pixels[i];
            for (int y = 0; y < size.y; ++y) {
                // The coverage copy and the texture are written together, so that Grow can fill a
                // new texture without rendering glyphs again.
                std::copy_n(&pixels[static_cast<size_t>(y) * size.x], size.x,
                            &coverage_[static_cast<size_t>(entry.at.y + y) * side_ + entry.at.x]);
            }
            atlas_->Write(entry.at, size, rgba);
        }
        SetCoordinates(entry);
        return entry;
    }

    /// Doubles the atlas; every glyph keeps its pixels, so only their coordinates change.
    void Grow() {
        // Going from 512 to 1024, the old picture stays in the top left quarter and packing goes
        // on from y 512; the top right quarter stays empty.
        const int newSide = side_ * 2;
        std::vector<uint8_t> grown(static_cast<size_t>(newSide) * newSide, 0);
        for (int y = 0; y < side_; ++y) {
            std::copy_n(&coverage_[static_cast<size_t>(y) * side_], side_, &grown[static_cast<size_t>(y) * newSide]);
        }
        // The pen goes on below everything packed so far.
        pen_ = {kGlyphPadding, side_};
        rowHeight_ = 0;
        side_ = newSide;
        coverage_ = std::move(grown);
        MakeAtlas();
        // Must follow the change of side_: a glyph at x 128 goes from u 0.25 to 0.125. References
        // from Get see the new values, but copies don't, hence the new version.
        for (auto& [key, entry] : glyphs_) SetCoordinates(entry);
        ++version_;
    }

    void SetCoordinates(Entry& entry) const {
        const float side = static_cast<float>(side_);
        entry.glyph.uvMin = Vector2(entry.at) / side;
        entry.glyph.uvMax = Vector2(entry.at + entry.size) / side;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, Entry> glyphs_;
    // One byte per atlas pixel, side_ x side_, rows from the top.
    std::vector<uint8_t> coverage_;
    std::shared_ptr<Texture> atlas_;
    int side_ = 0;
    // The top left corner of the next glyph.
    Vector2Int pen_;
    // The tallest glyph in the current row, which sets how far down the next row starts.
    int rowHeight_ = 0;
    int version_ = 0;
};

GlyphCache& Cache() {
    return Runtime::Service<GlyphCache>();
}

}  // namespace

namespace Font {

bool IsAvailable() {
    return Search().face.has_value();
}

const Glyph& GetGlyph(char32_t codePoint, int pixelSize) {
    return Cache().Get(codePoint, pixelSize);
}

float LineHeight(int pixelSize) {
    return Cache().LineHeight(pixelSize);
}

float Ascent(int pixelSize) {
    return Cache().Ascent(pixelSize);
}

const std::shared_ptr<Texture>& Atlas() {
    return Cache().Atlas();
}

int AtlasVersion() {
    return Cache().Version();
}

void ClearGlyphCache() {
    // Without a face no glyph was handed out, and the screens that clear go on without text.
    if (!IsAvailable()) return;
    Cache().Clear();
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> decoded;
    decoded.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Covers a stray continuation byte, a lead that no length fits, and a sequence cut off by
        // the end of the text.
        if (length == 0 || i + length > text.size()) {
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. E5 BC 80 has length 3: 0x5, then 0x17C, then
        // 0x5F00.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length and rejects overlong forms: C0 80 would read as 0 but
        // needs at least 0x80. Surrogates and points past U+10FFFF are refused too.
        if (!valid || point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            decoded.push_back(kReplacement);
            // Skips one byte only, so a good letter after a broken lead still decodes; C0 80 gives
            // two replacements.
            ++i;
            continue;
        }
        decoded.push_back(point);
        i += length;
    }
    return decoded;
}

}  // namespace Font
