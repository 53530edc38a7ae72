// Colour variants: one SVG template painted in several palettes ("t{0}_block" in many colours).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake
{

// A palette recipe, a JSON file named "<anything>.palette.json":
//   {"template": "block.svg.in", "output": "t{0}_block.png", "size": [160, 160],
//    "nineSlice": [24, 24, 24, 24],
//    "variants": {"1": {"face": "#F7C948", "edge": "#C4961A"}, "2": {...}}}
// `template` is relative to the recipe's folder; "${face}" in it is replaced by the variant's
// colour named "face". `output` names each picture, "{0}" standing for the variant's key.
// `size` and `nineSlice` (left, top, right, bottom) are optional.
struct PaletteRecipe
{
    std::string templatePath;
    std::string output;
    int width = 0;
    int height = 0;
    std::optional<std::vector<int>> nineSlice;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> variants;
};

// One painted variant: the picture's file name and its SVG text.
struct PaletteVariant
{
    std::string fileName;
    std::string svg;
};

// Reads a recipe; none with a reason in `error` when it is malformed.
std::optional<PaletteRecipe> ParsePaletteRecipe(std::string_view json, std::string* error);

// Paints every variant of the recipe from the template text; none with a reason in `error`
// when the template names a colour that a variant lacks.
std::optional<std::vector<PaletteVariant>> PaintVariants(const PaletteRecipe& recipe,
                                                         std::string_view templateText, std::string* error);

} // namespace Bake
