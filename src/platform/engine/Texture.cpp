// Images in memory that the renderer can draw.
#include "engine/Texture.h"

#include "engine/Debug.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace Engine
{

// Holds an image as an RGBA surface along with the copies a renderer has made of it. The load
// functions decode or convert to one pixel format, then hand the surface to this constructor,
// which owns it from then on and needs it non-null. Size is stored apart from the surface because
// ReleasePixels may free the pixels later; Pixels decodes them again through the pixel source, so
// code that reads pixels goes through it and handles null. Images loaded from memory are also
// shared through a table of weak references.
Texture::Texture(SDL_Surface* surface) : _surface(surface), _width(surface->w), _height(surface->h) {}

Texture::~Texture()
{
    DropGpuCopies();
    SDL_FreeSurface(_surface);
}

void Texture::DropGpuCopies() const
{
    // The GPU copies belong to the renderer core. If that is already gone, the handles are only
    // forgotten, since destroying them would touch a renderer that no longer exists.
    const auto owner = _gpuOwner.lock();
    if (owner != nullptr && _gpu != nullptr)
    {
        SDL_DestroyTexture(_gpu);
    }
    for (const Scaled& scaled : _scaled)
    {
        if (owner != nullptr && scaled.gpu != nullptr)
        {
            SDL_DestroyTexture(scaled.gpu);
            // Takes the copy off the owner's running total, 8192 bytes for 64 x 32. The min stops
            // the unsigned total from wrapping below zero.
            owner->scaledBytes -= std::min(owner->scaledBytes, scaled.Bytes());
        }
    }
    _gpu = nullptr;
    _scaled.clear();
}

void Texture::SetPixelSource(PixelSource source)
{
    _source = std::move(source);
}

SDL_Surface* Texture::Pixels() const
{
    if (_surface == nullptr && _source)
    {
        const auto bytes = _source();
        SDL_Surface* surface = bytes ? Decode(*bytes, "an image read again") : nullptr;
        // Width() and Height() have already been given out, so a picture of another size is
        // rejected rather than swapped in.
        if (surface != nullptr && (surface->w != _width || surface->h != _height))
        {
            Debug::LogError("Texture: an image read again is " + std::to_string(surface->w) + " x " +
                            std::to_string(surface->h) + ", not " + std::to_string(_width) + " x " +
                            std::to_string(_height));
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        // Decode logs its own failures, so only missing bytes are reported here. The surface stays
        // null and the next call tries again.
        if (surface == nullptr && !bytes)
        {
            Debug::LogError("Texture: the bytes of an image cannot be read again");
        }
        _surface = surface;
    }
    return _surface;
}

void Texture::ReleasePixels() const
{
    // All three are needed: a source to decode from again, pixels to free, and a GPU copy to draw
    // from meanwhile.
    if (_source && _surface != nullptr && _gpu != nullptr)
    {
        // Works out and keeps the opacity while the pixels are here; asking later would decode the
        // image again just for that.
        Opaque();
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
}

bool Texture::Opaque() const
{
    // Negative means not yet known. A failed read returns false without storing it, so a later
    // call can still find the real answer.
    if (_opaque < 0)
    {
        const SDL_Surface* surface = Pixels();
        if (surface == nullptr)
        {
            return false;
        }
        bool opaque = true;
        for (int y = 0; y < surface->h && opaque; ++y)
        {
            // Rows are stepped by pitch, which may be larger than width * 4. Alpha is the fourth
            // byte of each RGBA32 pixel.
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x)
            {
                if (row[x * 4 + 3] != 255)
                {
                    opaque = false;
                    break;
                }
            }
        }
        _opaque = opaque ? 1 : 0;
    }
    return _opaque == 1;
}

namespace
{
// Takes over the surface passed in and frees it whether or not the conversion succeeds; the caller
// owns the result. A null input is logged as a load failure, so callers can pass a loader's result
// straight in.
SDL_Surface* ToRgba(SDL_Surface* surface, const std::string& what)
{
    if (surface == nullptr)
    {
        Debug::LogError("Texture: cannot load " + what + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr)
    {
        Debug::LogError("Texture: cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}
} // namespace

SDL_Surface* Texture::Decode(std::span<const std::uint8_t> bytes, const std::string& what)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too. The stream reads the caller's bytes
    // in place, so they must stay valid until this returns.
    return ToRgba(stream == nullptr ? nullptr : IMG_Load_RW(stream, 1), what);
}

std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, const std::string& what)
{
    SDL_Surface* rgba = ToRgba(surface, what);
    return rgba == nullptr ? nullptr : std::shared_ptr<Texture>(new Texture(rgba));
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path)
{
    return Adopt(IMG_Load(path.c_str()), path);
}

namespace
{
// The identity of an encoded image: its size and two independent 64-bit digests of its bytes.
struct ImageKey
{
    std::size_t size = 0;
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    bool operator==(const ImageKey&) const = default;
};

struct ImageKeyHash
{
    std::size_t operator()(const ImageKey& key) const
    {
        return static_cast<std::size_t>(key.first ^ key.second);
    }
};

// Computes both digests in one pass with different mixing steps. Equality compares size and both
// digests, not the bytes themselves, so a match is taken as the same image.
ImageKey KeyOf(std::span<const std::uint8_t> bytes)
{
    ImageKey key{bytes.size(), 0xcbf29ce484222325ull, 0x9E3779B97F4A7C15ull};
    for (const std::uint8_t b : bytes)
    {
        key.first = (key.first ^ b) * 0x100000001b3ull;
        key.second = (key.second + b + 1) * 0xff51afd7ed558ccdull;
        key.second ^= key.second >> 29;
    }
    return key;
}

// Every image decoded from bytes that is still held somewhere, by its bytes: the same file in
// two bundles is decoded once and held once (textures never change after they are made).
std::mutex g_decodedLock;
// Weak references, so the table does not keep an image alive.
std::unordered_map<ImageKey, std::weak_ptr<Texture>, ImageKeyHash> g_decoded;
} // namespace

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const std::uint8_t> bytes)
{
    const ImageKey key = KeyOf(bytes);
    {
        const std::lock_guard lock(g_decodedLock);
        if (auto it = g_decoded.find(key); it != g_decoded.end())
        {
            if (auto held = it->second.lock())
            {
                return held;
            }
        }
    }
    // Decoding runs outside the lock so that other loads need not wait. Two threads with the same
    // new bytes may each decode them; the one stored last is what later calls find.
    SDL_Surface* surface = Decode(bytes, "an image in memory");
    auto texture = surface == nullptr ? nullptr : std::shared_ptr<Texture>(new Texture(surface));
    if (texture != nullptr)
    {
        const std::lock_guard lock(g_decodedLock);
        // Each newly decoded image also sweeps out entries whose textures are gone, which keeps
        // the table from growing with dead keys.
        std::erase_if(g_decoded, [](const auto& entry) { return entry.second.expired(); });
        g_decoded[key] = texture;
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::span<const std::uint8_t> rgba)
{
    // The cast comes first so the product is computed in size_t. A 2 x 3 image needs 24 bytes; a
    // longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
    {
        Debug::LogError("Texture: pixel buffer does not match " + std::to_string(width) + " x " +
                        std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        Debug::LogError(std::string("Texture: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
    {
        // Copied row by row because the source is tightly packed while the surface may pad its
        // rows.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(surface));
}

int Texture::Width() const
{
    return _width;
}

int Texture::Height() const
{
    return _height;
}

Color32 Texture::GetPixel(int x, int y) const
{
    const SDL_Surface* surface = Pixels();
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
    {
        return {};
    }
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Texture::SavePng(const std::string& path) const
{
    SDL_Surface* surface = Pixels();
    if (surface == nullptr)
    {
        Debug::LogError("Texture: cannot write " + path + ": its pixels cannot be read again");
        return false;
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0)
    {
        Debug::LogError("Texture: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
