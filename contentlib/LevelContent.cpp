// JSON form of level content.
#include "contentlib/LevelContent.h"

#include <nlohmann/json.hpp>

namespace ContentLib
{

std::string LevelContent::WordsText() const
{
    std::string text;
    for (const auto& word : words)
    {
        // A comma goes in only once text holds something, so PINK, BLACK, RED gives
        // "PINK,BLACK,RED" with none at either end.
        if (!text.empty())
        {
            text += ',';
        }
        text += word;
    }
    return text;
}

std::string LevelContent::RcText() const
{
    return std::to_string(rows) + "," + std::to_string(cols);
}

std::string LevelContent::ToJson() const
{
    // ordered_json writes keys in the order they are assigned; plain json would sort them.
    nlohmann::ordered_json content;
    content["theme"] = theme;
    content["mtx"] = mtx;
    content["w"] = WordsText();
    content["rc"] = RcText();
    nlohmann::ordered_json level;
    level["level_id"] = levelId;
    level["content_id"] = contentId;
    level["level_content"] = std::move(content);
    // Compact, on one line; dump throws if a string is not valid UTF-8.
    return level.dump();
}

} // namespace ContentLib
