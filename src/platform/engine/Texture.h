// Images in memory that the renderer can draw: loaded from PNG files or bytes, or made from pixels.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace Engine
{

namespace Detail
{
struct RendererCore;
}

// An RGBA image. The renderer uploads its pixels on first draw; an image that can read its encoded
// bytes again (SetPixelSource: a picture of a bundle) then lets its pixels go, the renderer's
// copy being the only one, and decodes them again only when they are needed once more (another
// renderer's upload, GetPixel, SavePng). Share it through std::shared_ptr; it may outlive the
// renderer. Loading failures are logged and give null.
class Texture : public std::enable_shared_from_this<Texture>
{
public:
    // Reads the image's encoded bytes again (none when they cannot be read any more).
    using PixelSource = std::function<std::optional<std::vector<std::uint8_t>>()>;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or any format SDL_image reads) from a file.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // The same from encoded bytes in memory (an asset bundle's entry). Bytes equal to those of an
    // image still held give that image, not a second decoded copy.
    static std::shared_ptr<Texture> LoadFromMemory(std::span<const std::uint8_t> bytes);
    // From `width * height` pixels of 4 bytes each (r, g, b, a), rows top first.
    static std::shared_ptr<Texture> FromRgba(int width, int height, std::span<const std::uint8_t> rgba);

    int Width() const;
    int Height() const;
    // The pixel at (x, y), counted from the top left; transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
    // Writes the image as a PNG file; false (logged) on failure.
    bool SavePng(const std::string& path) const;
    // True when every pixel is fully opaque (worked out on the first call, then kept).
    bool Opaque() const;
    // Where the encoded bytes can be read again; with one, the pixels are let go once uploaded.
    void SetPixelSource(PixelSource source);
    // True while the decoded pixels are held in memory (besides the renderer's copy).
    bool HoldsPixels() const { return _surface != nullptr; }

private:
    friend class Renderer;
    explicit Texture(SDL_Surface* surface);
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface, const std::string& what);
    static SDL_Surface* Decode(std::span<const std::uint8_t> bytes, const std::string& what);
    // The decoded pixels, read again from the pixel source when they were let go; null when
    // that fails (logged).
    SDL_Surface* Pixels() const;
    // After an upload: lets the pixels go when they can be read again.
    void ReleasePixels() const;

    // A copy of the `source` pixels scaled to `width` x `height` (and tinted) on the GPU owner's
    // renderer, kept for a picture drawn again and again at one size in one tint.
    struct Scaled
    {
        int sx = 0;
        int sy = 0;
        int sw = 0;
        int sh = 0;
        int width = 0;
        int height = 0;
        std::uint32_t tint = 0xFFFFFF; // the colour baked into the copy (0xRRGGBB; white: none)
        SDL_Texture* gpu = nullptr;
        std::int64_t lastUsed = 0;

        std::size_t Bytes() const { return static_cast<std::size_t>(width) * height * 4; }
    };
    void DropGpuCopies() const;

    mutable SDL_Surface* _surface;
    int _width = 0;
    int _height = 0;
    PixelSource _source;
    mutable SDL_Texture* _gpu = nullptr;
    mutable std::weak_ptr<Detail::RendererCore> _gpuOwner;
    mutable std::vector<Scaled> _scaled;
    mutable signed char _opaque = -1;
};

} // namespace Engine
