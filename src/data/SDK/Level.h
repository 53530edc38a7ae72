// The level JSON as the facade reads and writes it for the reshuffle of a replayed level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TarnelSDK
{

// "level_content" of a level answer, members in their written order.
struct LevelContent
{
    std::string theme;
    std::string mtx;
    std::string w;
    std::string rc;
};

// A level answer of the library, members in their written order.
struct Level
{
    LevelContent level_content;
    std::int32_t level_id = 0;
    std::string content_id;

    // Reads a level answer. Members that are missing or of another type keep their defaults;
    // members beyond these are dropped. None when the text is not a JSON object.
    static std::optional<Level> FromJson(std::string_view text);
    // {"level_content":{"theme":..,"mtx":..,"w":..,"rc":..},"level_id":..,"content_id":..}
    std::string ToJson() const;
};

} // namespace TarnelSDK
