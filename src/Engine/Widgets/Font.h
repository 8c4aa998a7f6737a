#pragma once

#include "Engine/Core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

class Texture;

/// The default font, through FreeType and Fontconfig: a Chinese and Latin face whose glyphs are rendered on demand
/// into a shared atlas, the dynamic glyph cache. Main thread only. Finding the face costs Fontconfig's start-up once a
/// process (tens of milliseconds); each glyph costs one FreeType rendering the first time it is asked for at a pixel
/// size. The atlas starts at 512 x 512 and doubles up to 2048 x 2048; when that is full it starts over, which, like a
/// clear, makes every glyph handed out before invalid. Each runtime has its own cache.
namespace Font {

struct Glyph {
    /// Where it stands from the pen on the baseline, in pixels, y up.
    Rect quad;
    /// In the atlas, 0 to 1, y down from the atlas's top left.
    Vector2 uvMin, uvMax;
    float advance = 0;
};

/// Whether an installed face has Chinese and Latin letters. The first call that finds none logs one error line; text
/// is then not drawn, and GetGlyph throws a std::runtime_error that says so.
bool IsAvailable();
/// The glyph of a code point at a pixel size; a missing one gives the replacement box. May grow the atlas.
const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
float LineHeight(int pixelSize);
float Ascent(int pixelSize);
/// The atlas of single-channel coverage, kept in alpha. Its handle may change when it grows or is cleared.
const std::shared_ptr<Texture>& Atlas();
/// Counts up whenever glyphs that were handed out before become invalid.
int AtlasVersion();
/// Forgets every glyph, as after a change of language. Does nothing when there is no face.
void ClearGlyphCache();

/// Decodes UTF-8, with U+FFFD for bytes that don't read.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace Font
