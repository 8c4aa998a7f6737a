/*
 * Decodes picture files into RGBA bytes, uploads them to OpenGL on demand and cuts sprites out of
 * them. Load and FromPixels fill only CPU memory; Handle creates the GL object in the current
 * context and records which one that was. The other methods that touch the object compare that
 * record with the current context first, so a handle from a lost context is neither used nor
 * deleted. RestorePixels brings back pixels that were given up, before an upload or a write needs
 * them.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ContentNode.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kBytesPerPixel = 4;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when decoding or conversion fails; the reason is then left in SDL's error text, which
// ReadPixels puts in its exception.
SurfacePtr ReadPicture(const std::string& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the source over: SDL_image closes it whether or not the load succeeds.
    SDL_Surface* read = IMG_Load_RW(source, 1);
    if (!read) return nullptr;
    SurfacePtr original(read);
    // RGBA32 means the bytes R, G, B, A in that order on any machine, which is what the GL_RGBA
    // upload of unsigned bytes expects.
    return SurfacePtr(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

GLint GlFilter(Texture::Filter filter) {
    return filter == Texture::Filter::nearest ? GL_NEAREST : GL_LINEAR;
}

GLint GlWrap(Texture::Wrap wrap) {
    return wrap == Texture::Wrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

/// The picture's pixels, rows from the top; none for a missing file. Throws a ContentError for one that can't be read.
std::optional<std::vector<uint8_t>> ReadPixels(std::string_view address, Vector2Int& size) {
    const std::string base = "pictures/" + std::string(address);
    bool svg = true;
    // The SVG wins when both files exist. The flag remembers which one was read, for the error
    // message.
    std::optional<std::string> bytes = ContentFiles::ReadBytes(base + ".svg");
    if (!bytes) {
        svg = false;
        bytes = ContentFiles::ReadBytes(base + ".png");
    }
    if (!bytes) return std::nullopt;
    const SurfacePtr surface = ReadPicture(*bytes);
    if (!surface) {
        throw ContentError(base + (svg ? ".svg" : ".png") + " can't be read: " + IMG_GetError());
    }
    size = Vector2Int(surface->w, surface->h);
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * kBytesPerPixel);
    const auto* rows = static_cast<const uint8_t*>(surface->pixels);
    const size_t rowBytes = static_cast<size_t>(size.x) * kBytesPerPixel;
    // A surface may pad its rows, so they are copied one by one into a tight buffer. At 3 pixels
    // wide with a pitch of 16, row 2 is read from byte 32 and written to byte 24.
    for (int y = 0; y < size.y; ++y) std::memcpy(&pixels[y * rowBytes], rows + y * surface->pitch, rowBytes);
    return pixels;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view address) {
    Vector2Int size;
    const std::optional<std::vector<uint8_t>> pixels = ReadPixels(address, size);
    if (!pixels) return nullptr;
    std::shared_ptr<Texture> texture = FromPixels(size, *pixels, std::string(address));
    // FromPixels leaves this false. It may be set here because the name is the address, which
    // RestorePixels reads the file by.
    texture->fromFile_ = true;
    return texture;
}

void Texture::RestorePixels() const {
    // Empty pixels are the sign that Handle gave them up after an upload.
    if (!pixels_.empty() || !fromFile_) return;
    Vector2Int size;
    std::optional<std::vector<uint8_t>> pixels = ReadPixels(name_, size);
    // Another size would no longer match size_, by which the upload and Write address the buffer.
    // New content of the same size is accepted.
    if (!pixels || size != size_)
        throw ContentError("pictures/" + name_ + " changed or went missing since it was loaded");
    pixels_ = std::move(*pixels);
}

std::shared_ptr<Texture> Texture::FromPixels(Vector2Int size, std::span<const uint8_t> rgba, std::string name) {
    const size_t expected = static_cast<size_t>(size.x) * size.y * kBytesPerPixel;
    // The upload trusts size_ for how much it reads from pixels_, so a mismatch is refused here:
    // 2x3 pixels must bring exactly 24 bytes.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != expected) {
        throw std::invalid_argument("a texture of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    " needs " + std::to_string(expected) + " bytes");
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->size_ = size;
    texture->pixels_.assign(rgba.begin(), rgba.end());
    return texture;
}

uint64_t Texture::CurrentContext() {
    // A window's number is never used again, so a context made later never takes the name of an earlier one.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // 0 is also the initial context_, so callers test handle_ as well: with no context current,
    // the context comparison alone would match for a texture never uploaded.
    if (!window || !SDL_GL_GetCurrentContext()) return 0;
    // The window's number fills the upper 32 bits and the low half of the context's pointer the
    // lower ones, so a pointer reused under a new window still gives a new value.
    return static_cast<uint64_t>(SDL_GetWindowID(window)) << 32 |
           (reinterpret_cast<uintptr_t>(SDL_GL_GetCurrentContext()) & 0xFFFFFFFF);
}

Texture::~Texture() {
    // The context may be gone already, with every object in it.
    if (handle_ != 0 && context_ == CurrentContext()) glDeleteTextures(1, &handle_);
}

void Texture::SetFilter(Filter filter) {
    filter_ = filter;
    // The stored setting is enough when there is no live object: Handle applies it on creation.
    if (handle_ == 0 || context_ != CurrentContext()) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
}

void Texture::SetWrap(Wrap wrap) {
    wrap_ = wrap;
    if (handle_ == 0 || context_ != CurrentContext()) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
}

unsigned Texture::Handle() const {
    const uint64_t context = CurrentContext();
    if (handle_ != 0 && context_ == context) return handle_;
    // Comes before any member changes, so if it throws, the old handle and its context still
    // belong together.
    RestorePixels();
    context_ = context;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    // The rows are packed without padding. Unpack alignment is state of the whole context, so it
    // is set rather than assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap_));
    // The GPU holds the picture now; the file gives it again for another context.
    if (fromFile_) std::vector<uint8_t>().swap(pixels_);
    return handle_;
}

void Texture::Write(Vector2Int at, Vector2Int size, std::span<const uint8_t> rgba) {
    // A block that reaches over an edge is refused whole, not clipped.
    if (at.x < 0 || at.y < 0 || at.x + size.x > size_.x || at.y + size.y > size_.y ||
        rgba.size() != static_cast<size_t>(size.x) * size.y * kBytesPerPixel) {
        throw std::invalid_argument("a block of pixels that doesn't fit texture " + name_);
    }
    // Must run while fromFile_ is still set: afterwards RestorePixels would return at once and the
    // copy below would index an empty buffer.
    RestorePixels();
    // A written texture keeps its pixels: its file no longer tells what it shows.
    fromFile_ = false;
    const size_t rowBytes = static_cast<size_t>(size.x) * kBytesPerPixel;
    for (int y = 0; y < size.y; ++y) {
        // In a texture 8 pixels wide, a block at (2, 1) starts at byte (1 * 8 + 2) * 4 = 40.
        std::memcpy(&pixels_[((at.y + y) * static_cast<size_t>(size_.x) + at.x) * kBytesPerPixel], &rgba[y * rowBytes],
                    rowBytes);
    }
    // Without a live object the CPU copy is enough, since the next Handle uploads all of it.
    if (handle_ == 0 || context_ != CurrentContext()) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    // Reads the size before the pointer is moved away on the next line. The texture must not be
    // null.
    sprite->rect = Rect{{0, 0}, Vector2(texture->Size())};
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Missing() {
    constexpr uint8_t kClear[] = {0, 0, 0, 0};
    return Whole(Texture::FromPixels({1, 1}, kClear, "missing"));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view address) {
    std::shared_ptr<Texture> texture = Assets::LoadNow<Texture>(address);
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite = Whole(std::move(texture));
    // The slice file and both of its keys are optional: without "rect" the sprite keeps the whole
    // texture.
    const std::optional<ContentNode> slice = ContentFiles::ReadJson("pictures/" + std::string(address) + ".slice.json");
    if (!slice) return sprite;
    if (const auto rect = slice->Find("rect")) {
        if (rect->Size() != 4) rect->Fail("a rect is [x, y, w, h]");
        // The last two numbers are a size, not a corner: [10, 20, 30, 40] spans x 10 to 40 and y
        // 20 to 60.
        sprite->rect = Rect{{rect->Item(0).AsFloat(), rect->Item(1).AsFloat()},
                            {rect->Item(2).AsFloat(), rect->Item(3).AsFloat()}};
    }
    if (const auto border = slice->Find("border")) {
        if (border->Size() != 4) border->Fail("a border is [left, bottom, right, top]");
        sprite->border = Vector4(border->Item(0).AsFloat(), border->Item(1).AsFloat(), border->Item(2).AsFloat(),
                                 border->Item(3).AsFloat());
    }
    return sprite;
}
