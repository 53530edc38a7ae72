// JSON form of the nine-slice sidecar.
#include "assets/NineSlice.h"

#include "engine/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace Assets
{

// Converts the borders and picture size to one line of JSON and back. ToJson writes the fields in
// the order they are assigned, which ordered_json preserves, and does no checking; FromJson
// demands all six fields and rejects values that don't fit together.
std::string NineSlice::ToJson() const
{
    nlohmann::ordered_json root;
    root["left"] = left;
    root["top"] = top;
    root["right"] = right;
    root["bottom"] = bottom;
    root["width"] = width;
    root["height"] = height;
    return root.dump() + "\n";
}

std::optional<NineSlice> NineSlice::FromJson(std::string_view json)
{
    if (!Engine::CheckJsonLimits(json).empty())
    {
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        return std::nullopt;
    }
    NineSlice slice;
    // Each key is paired with the field it fills, so all six pass the same checks. A number
    // written as 24.0 is not an integer to the parser and is refused.
    for (auto [name, field] : {std::pair{"left", &slice.left}, std::pair{"top", &slice.top},
                               std::pair{"right", &slice.right}, std::pair{"bottom", &slice.bottom},
                               std::pair{"width", &slice.width}, std::pair{"height", &slice.height}})
    {
        if (!root.contains(name) || !root[name].is_number_integer())
        {
            return std::nullopt;
        }
        // Read wide, so that a large number is caught by the range check instead of being cut down
        // to an int first.
        const auto value = root[name].get<long long>();
        if (value < 0 || value > 1 << 20)
        {
            return std::nullopt;
        }
        *field = static_cast<int>(value);
    }
    // The limit of 1048576 per value keeps these sums from overflowing. Borders that exactly fill
    // the size are accepted and leave an empty centre.
    if (slice.left + slice.right > slice.width || slice.top + slice.bottom > slice.height)
    {
        return std::nullopt;
    }
    return slice;
}

} // namespace Assets
