// One piece of level content and its JSON form, as the game reads it.
#pragma once

#include <string>
#include <vector>

namespace ContentLib
{

// A level's content: its number, the version id of the content, the title, the answer words and
// the board (rows x cols, top row first, '0' for an empty cell).
struct LevelContent
{
    int levelId = 0;
    std::string contentId;
    std::string theme;
    std::vector<std::string> words;
    int rows = 0;
    int cols = 0;
    std::string mtx;

    // The answer words joined by ",".
    std::string WordsText() const;
    // "rows,cols".
    std::string RcText() const;
    // {"level_id":N,"content_id":"...","level_content":{"theme":"...","mtx":"...","w":"...","rc":"R,C"}}
    std::string ToJson() const;
};

} // namespace ContentLib
