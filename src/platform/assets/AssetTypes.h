// The plain asset kinds: text, raw bytes and font files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A font file. The engine makes fonts of a pixel size from these bytes; the asset owns them.
struct FontAsset
{
    std::vector<std::uint8_t> bytes;
};

} // namespace Assets
