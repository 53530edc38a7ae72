// TrueType fonts at a pixel size, loaded from files or from bytes in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine
{

// One TrueType font at one pixel size. Loading failures are logged and give null.
class Font
{
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> LoadFromFile(const std::string& path, int pixelSize);
    // The font keeps its own copy of the bytes.
    static std::shared_ptr<Font> LoadFromMemory(std::span<const std::uint8_t> bytes, int pixelSize);
    // The font shares the bytes (one face opened at many sizes keeps one copy of its file).
    static std::shared_ptr<Font> LoadShared(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int pixelSize);

    int PixelSize() const { return _pixelSize; }
    // The distance from one line's top to the next line's top, in pixels.
    int LineHeight() const;
    // A number unique to this font object in the process (text caches key on it).
    std::uint64_t Id() const { return _id; }

private:
    friend class Renderer;
    Font(TTF_Font* font, int pixelSize, std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    TTF_Font* _font;
    int _pixelSize;
    // The file's bytes, read by the font engine for as long as the font is open.
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    std::uint64_t _id;
};

} // namespace Engine
