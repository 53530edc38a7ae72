// Turns SVG art into PNG pictures of a given size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake
{

// Renders `svg` into a PNG of `width` x `height` pixels (the drawing is fitted into that
// box, keeping its aspect). A width or height of 0 takes the drawing's own size in pixels.
// None with a reason in `error` when the SVG cannot be parsed or rendered.
std::optional<std::vector<std::uint8_t>> BakeSvg(std::string_view svg, int width, int height,
                                                 std::string* error);

} // namespace Bake
