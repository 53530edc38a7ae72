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

// One TrueType font at one pixel size. Fonts opened from the same shared bytes (LoadShared) share
// one open face, set to each font's size as it is used (one face and glyph cache, not one per
// size); for the main thread only. Loading failures are logged and give null.
class Font
{
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> LoadFromFile(const std::string& path, int pixelSize);
    // The font holds the bytes as ShareBytes gives them (one copy of a file's bytes at all sizes).
    static std::shared_ptr<Font> LoadFromMemory(std::span<const std::uint8_t> bytes, int pixelSize);
    // The one shared copy of these bytes: an equal copy still held somewhere (by a font, a font
    // asset, a toolkit) is given rather than a new one, so a font file is held once however many
    // holders read it.
    static std::shared_ptr<const std::vector<std::uint8_t>> ShareBytes(std::span<const std::uint8_t> bytes);
    // The font shares the bytes (one face opened at many sizes keeps one copy of its file).
    static std::shared_ptr<Font> LoadShared(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                            int pixelSize);

    int PixelSize() const { return _pixelSize; }
    // The distance from one line's top to the next line's top, in pixels.
    int LineHeight() const;
    // A number unique to this font object in the process (text caches key on it).
    std::uint64_t Id() const { return _id; }

    // An open face of the font engine, shared by the fonts of one file at their sizes.
    struct Face;

private:
    friend class Renderer;
    Font(std::shared_ptr<Face> face, int pixelSize);
    // The face, set to this font's size.
    TTF_Font* Sized() const;

    std::shared_ptr<Face> _face;
    int _pixelSize;
    std::uint64_t _id;
};

} // namespace Engine
