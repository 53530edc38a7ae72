// TrueType fonts at a pixel size.
#include "engine/Font.h"

#include "engine/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace Engine
{
namespace
{
// Opens fonts through SDL_ttf and lets fonts made from equal bytes share one open face.
// LoadFromMemory goes through ShareBytes, which finds or makes the one copy of the bytes, and then
// LoadShared, which looks that copy up in OpenFaces and opens a face only when no font holds one.
// A face has one size at a time, so LineHeight takes it through Sized, which switches it to the
// font's own size first.
bool EnsureTtf()
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        Debug::LogError(std::string("Font: cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::uint64_t NextFontId()
{
    // Counting up, rather than using the font's address, keeps a new font apart from a freed one
    // that stood at the same address.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

struct Font::Face
{
    Face(TTF_Font* opened, int pixelSize, std::shared_ptr<const std::vector<std::uint8_t>> fileBytes)
        : ttf(opened), size(pixelSize), bytes(std::move(fileBytes))
    {
        // Light hinting: the glyphs look the same at the game's sizes and load several times
        // faster than with the font's own hinting program.
        TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    }
    // The bytes member is released after this body has run, so the file's bytes are still there
    // while the face closes.
    ~Face() { TTF_CloseFont(ttf); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    TTF_Font* ttf;
    int size; // the size the face is set to
    // The file's bytes, read by the font engine for as long as the face is open.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

namespace
{
// The open faces by the bytes they were opened from, while some font holds them.
std::map<const std::vector<std::uint8_t>*, std::weak_ptr<Font::Face>>& OpenFaces()
{
    static std::map<const std::vector<std::uint8_t>*, std::weak_ptr<Font::Face>> faces;
    return faces;
}
} // namespace

Font::Font(std::shared_ptr<Face> face, int pixelSize)
    : _face(std::move(face)), _pixelSize(pixelSize), _id(NextFontId())
{
}

Font::~Font() = default;

TTF_Font* Font::Sized() const
{
    // Fonts of 20 and 32 pixels on one face switch it back and forth; the recorded size saves the
    // call when the face is already right. It changes only on success, so a failed switch is tried
    // again at the next use.
    if (_face->size != _pixelSize && TTF_SetFontSize(_face->ttf, _pixelSize) == 0)
    {
        _face->size = _pixelSize;
    }
    return _face->ttf;
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path, int pixelSize)
{
    if (!EnsureTtf())
    {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr)
    {
        Debug::LogError("Font: cannot load " + path + ": " + TTF_GetError());
        return nullptr;
    }
    // With no shared bytes the face stays out of OpenFaces, so each load from a file opens its
    // own.
    return std::shared_ptr<Font>(new Font(std::make_shared<Face>(font, pixelSize, nullptr), pixelSize));
}

std::shared_ptr<Font> Font::LoadFromMemory(std::span<const std::uint8_t> bytes, int pixelSize)
{
    return LoadShared(ShareBytes(bytes), pixelSize);
}

std::shared_ptr<const std::vector<std::uint8_t>> Font::ShareBytes(std::span<const std::uint8_t> bytes)
{
    static std::mutex lock;
    static std::vector<std::weak_ptr<const std::vector<std::uint8_t>>> held;
    const std::lock_guard guard(lock);
    std::erase_if(held, [](const auto& copy) { return copy.expired(); });
    for (const auto& copy : held)
    {
        auto bytesHeld = copy.lock();
        if (bytesHeld != nullptr && bytesHeld->size() == bytes.size() &&
            std::equal(bytes.begin(), bytes.end(), bytesHeld->begin()))
        {
            return bytesHeld;
        }
    }
    auto made = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    held.push_back(made);
    return made;
}

std::shared_ptr<Font> Font::LoadShared(std::shared_ptr<const std::vector<std::uint8_t>> copy, int pixelSize)
{
    if (!EnsureTtf() || copy == nullptr)
    {
        return nullptr;
    }
    auto& faces = OpenFaces();
    // Expired entries go before the lookup, since the address of a freed vector may be used again
    // by another one.
    std::erase_if(faces, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = faces.find(copy.get()); it != faces.end())
    {
        if (auto face = it->second.lock(); face != nullptr && face->bytes == copy)
        {
            return std::shared_ptr<Font>(new Font(std::move(face), pixelSize));
        }
    }
    SDL_RWops* stream = SDL_RWFromConstMem(copy->data(), static_cast<int>(copy->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once when opening
    // fails.
    TTF_Font* font = stream == nullptr ? nullptr : TTF_OpenFontRW(stream, 1, pixelSize);
    if (font == nullptr)
    {
        Debug::LogError(std::string("Font: cannot load a font in memory: ") + TTF_GetError());
        return nullptr;
    }
    // Taken before copy is moved into the face, which leaves copy null. The face keeps the vector
    // alive, so no other vector can have this address while the entry is live.
    const std::vector<std::uint8_t>* key = copy.get();
    auto face = std::make_shared<Face>(font, pixelSize, std::move(copy));
    faces[key] = face;
    return std::shared_ptr<Font>(new Font(std::move(face), pixelSize));
}

int Font::LineHeight() const
{
    return TTF_FontLineSkip(Sized());
}

} // namespace Engine
