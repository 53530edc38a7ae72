// Nine-slice borders of a stretchable picture, kept beside it as "<picture>.9.json".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Assets
{

// Borders in pixels of the picture, measured inward from each edge: the corners keep their
// size, the edges stretch along one axis and the centre along both. The sidecar of
// "Plate.png" is the bundle entry "Plate.png.9.json":
//   {"left": 24, "top": 24, "right": 24, "bottom": 24, "width": 96, "height": 96}
// where width and height are the picture's own size.
struct NineSlice
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;

    static constexpr const char* Suffix = ".9.json";

    // The sidecar text.
    std::string ToJson() const;

    // Reads a sidecar; none when the text is not one or the borders do not fit the size
    // (negative, or left + right above the width, top + bottom above the height).
    static std::optional<NineSlice> FromJson(std::string_view json);
};

} // namespace Assets
