// TrueType fonts at a pixel size.
#include "engine/Font.h"

#include "engine/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <atomic>

namespace Engine
{
namespace
{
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
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Font::Font(TTF_Font* font, int pixelSize, std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : _font(font), _pixelSize(pixelSize), _bytes(std::move(bytes)), _id(NextFontId())
{
    // Light hinting: the glyphs look the same at the game's sizes and load several times faster
    // than with the font's own hinting program.
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
}

Font::~Font()
{
    TTF_CloseFont(_font);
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
    return std::shared_ptr<Font>(new Font(font, pixelSize, nullptr));
}

std::shared_ptr<Font> Font::LoadFromMemory(std::span<const std::uint8_t> bytes, int pixelSize)
{
    return LoadShared(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), pixelSize);
}

std::shared_ptr<Font> Font::LoadShared(std::shared_ptr<const std::vector<std::uint8_t>> copy, int pixelSize)
{
    if (!EnsureTtf() || copy == nullptr)
    {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(copy->data(), static_cast<int>(copy->size()));
    TTF_Font* font = stream == nullptr ? nullptr : TTF_OpenFontRW(stream, 1, pixelSize);
    if (font == nullptr)
    {
        Debug::LogError(std::string("Font: cannot load a font in memory: ") + TTF_GetError());
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(font, pixelSize, std::move(copy)));
}

int Font::LineHeight() const
{
    return TTF_FontLineSkip(_font);
}

} // namespace Engine
