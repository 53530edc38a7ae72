// The plain asset kinds: text, raw bytes and font files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Font;
}

namespace Assets
{

// A text asset (a ".txt", ".json" or ".xml" file), its bytes as UTF-8 text.
struct TextAsset
{
    std::string text;
};

// A file handed on as bytes (UI package files, data the caller parses itself).
struct RawAsset
{
    std::vector<std::uint8_t> bytes;
};

// A font file. Fonts of a pixel size are made from its bytes on demand and kept, one per
// size, as long as the asset. Main thread only.
class FontAsset
{
public:
    // The bytes are held as Engine::Font::ShareBytes gives them: once, with every other holder.
    explicit FontAsset(const std::vector<std::uint8_t>& bytes);

    const std::vector<std::uint8_t>& Bytes() const { return *_bytes; }

    // The font at `pixelSize`; null (logged by the engine) when the bytes are not a font.
    std::shared_ptr<Engine::Font> Font(int pixelSize);

private:
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    std::map<int, std::shared_ptr<Engine::Font>> _fonts;
};

} // namespace Assets
