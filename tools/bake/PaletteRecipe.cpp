// Parsing of palette recipes and painting of their variants.
#include "PaletteRecipe.h"

#include <nlohmann/json.hpp>

namespace Bake
{
namespace
{
// Turns a JSON recipe and an SVG template into one SVG text per variant. ParsePaletteRecipe checks
// the JSON field by field and stops at the first problem, so a recipe it returns has a template
// path, an output pattern with "{0}" and at least one variant. PaintVariants then fills a fresh
// copy of the template for each variant by plain text replacement. It reads no files: the caller
// supplies the template's text.
void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
    {
        *error = std::move(text);
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        // Continuing after the inserted text keeps a replacement that contains `from` from being
        // matched again, which would never end.
        at += to.size();
    }
    return text;
}
} // namespace

std::optional<PaletteRecipe> ParsePaletteRecipe(std::string_view json, std::string* error)
{
    // With exceptions turned off, malformed JSON gives a discarded value, which is tested next.
    // The ordered type keeps variants and colours in the order they are written.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        SetError(error, "a palette recipe is a JSON object");
        return std::nullopt;
    }
    PaletteRecipe recipe;
    // Each `contains` must come before its lookup, because a const JSON object can't be indexed by
    // a missing key.
    if (!root.contains("template") || !root["template"].is_string() || !root.contains("output") ||
        !root["output"].is_string() || root["output"].get<std::string>().find("{0}") == std::string::npos)
    {
        SetError(error, "a palette recipe names a template and an output with {0}");
        return std::nullopt;
    }
    recipe.templatePath = root["template"].get<std::string>();
    recipe.output = root["output"].get<std::string>();
    // Without a size, width and height stay 0; a given size must have both sides in 1..8192.
    if (root.contains("size"))
    {
        const auto& size = root["size"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
            !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0 ||
            size[0].get<int>() > 8192 || size[1].get<int>() > 8192)
        {
            SetError(error, "size is [width, height] in pixels");
            return std::nullopt;
        }
        recipe.width = size[0].get<int>();
        recipe.height = size[1].get<int>();
    }
    if (root.contains("nineSlice"))
    {
        const auto& slice = root["nineSlice"];
        if (!slice.is_array() || slice.size() != 4)
        {
            SetError(error, "nineSlice is [left, top, right, bottom]");
            return std::nullopt;
        }
        std::vector<int> borders;
        for (const auto& value : slice)
        {
            // A border of 0 is accepted; only negative or non-integer values are rejected.
            if (!value.is_number_integer() || value.get<int>() < 0)
            {
                SetError(error, "nineSlice is [left, top, right, bottom]");
                return std::nullopt;
            }
            borders.push_back(value.get<int>());
        }
        recipe.nineSlice = borders;
    }
    if (!root.contains("variants") || !root["variants"].is_object() || root["variants"].empty())
    {
        SetError(error, "a palette recipe lists its variants");
        return std::nullopt;
    }
    for (const auto& [key, colours] : root["variants"].items())
    {
        if (!colours.is_object())
        {
            SetError(error, "variant '" + key + "' is not a map of colours");
            return std::nullopt;
        }
        std::vector<std::pair<std::string, std::string>> named;
        for (const auto& [name, colour] : colours.items())
        {
            if (!colour.is_string())
            {
                SetError(error, "colour '" + name + "' of variant '" + key + "' is not text");
                return std::nullopt;
            }
            named.emplace_back(name, colour.get<std::string>());
        }
        recipe.variants.emplace_back(key, std::move(named));
    }
    return recipe;
}

std::optional<std::vector<PaletteVariant>> PaintVariants(const PaletteRecipe& recipe,
                                                         std::string_view templateText, std::string* error)
{
    std::vector<PaletteVariant> result;
    for (const auto& [key, colours] : recipe.variants)
    {
        std::string svg(templateText);
        for (const auto& [name, colour] : colours)
        {
            // Colours are applied in recipe order to the same text: with "face" as "#F7C948",
            // "${face}" becomes "#F7C948". A colour the template doesn't mention changes nothing.
            svg = ReplaceAll(std::move(svg), "${" + name + "}", colour);
        }
        // Any "${" still present is a placeholder that got no colour. A template using "${edge}"
        // with a variant that has only "face" fails with "${edge}" in the message.
        if (const std::size_t left = svg.find("${"); left != std::string::npos)
        {
            const std::size_t right = svg.find('}', left);
            SetError(error, "variant '" + key + "' has no colour " + svg.substr(left, right - left + 1));
            return std::nullopt;
        }
        // Key "1" turns "t{0}_block.png" into "t1_block.png"; every "{0}" in the pattern is
        // replaced.
        result.push_back(PaletteVariant{ReplaceAll(recipe.output, "{0}", key), std::move(svg)});
    }
    return result;
}

} // namespace Bake
