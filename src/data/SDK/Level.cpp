// Reading and writing the level JSON of the reshuffle.
#include "data/SDK/Level.h"

#include "engine/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace TarnelSDK
{
namespace
{

// Leaves out untouched when the key is missing or its value is not a string, so the caller's
// default survives.
void ReadText(const nlohmann::json& object, const char* key, std::string& out)
{
    const auto it = object.find(key);
    if (it != object.end() && it->is_string())
    {
        out = it->get<std::string>();
    }
}

} // namespace

std::optional<Level> Level::FromJson(std::string_view text)
{
    // A non-empty result from the limit check ends the read before the parser sees the text.
    if (!Engine::CheckJsonLimits(text).empty())
    {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, tested next.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        return std::nullopt;
    }
    Level level;
    const auto id = json.find("level_id");
    if (id != json.end() && id->is_number_integer())
    {
        const auto value = id->get<std::int64_t>();
        // The range is checked in 64 bits before narrowing: 3000000000 leaves level_id at 0
        // instead of wrapping.
        if (value >= INT32_MIN && value <= INT32_MAX)
        {
            level.level_id = static_cast<std::int32_t>(value);
        }
    }
    ReadText(json, "content_id", level.content_id);
    const auto content = json.find("level_content");
    if (content != json.end() && content->is_object())
    {
        ReadText(*content, "theme", level.level_content.theme);
        ReadText(*content, "mtx", level.level_content.mtx);
        ReadText(*content, "w", level.level_content.w);
        ReadText(*content, "rc", level.level_content.rc);
    }
    return level;
}

std::string Level::ToJson() const
{
    // ordered_json writes members in insertion order, so the order of these assignments is the
    // order in the text.
    nlohmann::ordered_json content;
    content["theme"] = level_content.theme;
    content["mtx"] = level_content.mtx;
    content["w"] = level_content.w;
    content["rc"] = level_content.rc;
    nlohmann::ordered_json json;
    json["level_content"] = std::move(content);
    json["level_id"] = level_id;
    json["content_id"] = content_id;
    // Invalid UTF-8 becomes the replacement character, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace TarnelSDK
