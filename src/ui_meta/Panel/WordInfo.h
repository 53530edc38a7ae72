// The word collection's groups: the words of one length, found and still to find.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game::UI::Meta
{

// One group of words of one length.
struct WordInfo
{
    // The group's found words (none for a group made empty).
    std::optional<std::vector<std::string>> Words;
    std::int32_t WordLength = 0;
    // Words of the group not yet found.
    std::int32_t LockCount = 0;

    WordInfo() = default;
    // A group of one found word.
    explicit WordInfo(const std::string& first)
        : Words(std::vector<std::string>{first}), WordLength(static_cast<std::int32_t>(first.size()))
    {
    }

    std::int32_t Count() const { return Words ? static_cast<std::int32_t>(Words->size()) : 0; }
    std::int32_t TotalCount() const { return Count() + LockCount; }
    void Add(const std::string& word)
    {
        if (!Words)
        {
            Words.emplace();
        }
        Words->push_back(word);
    }
};

// The groups by word length from the answer words of the levels the player has played (`levels`:
// each level's answer words and the words found in it). A word counts once: found when it was
// found in any level, else still to find.
class WordCollection
{
public:
    struct Level
    {
        std::vector<std::string> words;
        std::vector<std::string> found;
    };

    static std::map<std::int32_t, WordInfo> Build(const std::vector<Level>& levels);
};

} // namespace Game::UI::Meta
