// The text rules of level content: the size "R,C", the board string and the word list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Entity::Net
{

class ContentRules
{
public:
    // (R, C) from "R,C": exactly two positive decimal integers (blanks around each allowed)
    // joined by ","; none for anything else.
    static std::optional<std::pair<int, int>> ReadRowAndColumn(std::string_view rc);
    // True when `mtx` has exactly R * C characters for the size `rc`.
    static bool IsReadable(std::string_view rc, std::string_view mtx);
    // The answer words: the list upper-cased and split at ","; with `trim`, each word loses its
    // surrounding white space (content from the library; the word database's words stay as they are).
    static std::vector<std::string> SplitWords(std::string_view w, bool trim);
};

} // namespace Game::Entity::Net
