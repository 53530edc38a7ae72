// The word collection's groups worked out from the levels played.
#include "ui_meta/Panel/WordInfo.h"

#include <algorithm>
#include <set>

namespace Game::UI::Meta
{

std::map<std::int32_t, WordInfo> WordCollection::Build(const std::vector<Level>& levels)
{
    std::set<std::string> found;
    std::set<std::string> all;
    for (const Level& level : levels)
    {
        all.insert(level.words.begin(), level.words.end());
        for (const std::string& word : level.found)
        {
            // Only answer words count; a stored found word that is no answer of its level is left out.
            if (std::find(level.words.begin(), level.words.end(), word) != level.words.end())
            {
                found.insert(word);
            }
        }
    }
    std::map<std::int32_t, WordInfo> groups;
    for (const std::string& word : all)
    {
        if (word.empty())
        {
            continue;
        }
        const auto length = static_cast<std::int32_t>(word.size());
        WordInfo& group = groups[length];
        group.WordLength = length;
        if (found.count(word) != 0)
        {
            group.Add(word);
        }
        else
        {
            ++group.LockCount;
        }
    }
    return groups;
}

} // namespace Game::UI::Meta
