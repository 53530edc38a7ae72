// The revealed letters of one answer slot.
#include "gameplay/Stage/TipWord.h"

namespace Game
{

// Keeps one revealed flag per letter in a map by key and the same keys in letter order in a list,
// so a letter position can be turned into its key. Id 3 with a three-letter word gives 300, 301
// and 302. Flags only go from hidden to revealed.
TipWord::TipWord(std::string word, std::int32_t id) : _word(std::move(word)), _id(id)
{
    for (std::size_t i = 0; i < _word.size(); ++i)
    {
        const std::int32_t key = _id * 100 + static_cast<std::int32_t>(i);
        _tips[key] = false;
        _tipList.push_back(key);
    }
}

bool TipWord::CanTip() const
{
    for (const auto& [key, revealed] : _tips)
    {
        if (!revealed)
        {
            return true;
        }
    }
    return false;
}

bool TipWord::CanFirstTip() const
{
    return !_tipList.empty() && !_tips.at(_tipList.front());
}

std::int32_t TipWord::GetFirstID()
{
    const std::int32_t key = _id * 100;
    if (!_tipList.empty())
    {
        _tips[key] = true;
    }
    return key;
}

// Gathers the hidden keys first, so a single draw is enough. With `containsFirst` false the walk
// starts at index 1: a word whose only hidden letter is its first returns 0 and changes nothing.
std::int32_t TipWord::RandomID(bool containsFirst, std::mt19937& random)
{
    std::vector<std::int32_t> candidates;
    for (std::size_t i = containsFirst ? 0 : 1; i < _tipList.size(); ++i)
    {
        if (!_tips[_tipList[i]])
        {
            candidates.push_back(_tipList[i]);
        }
    }
    if (candidates.empty())
    {
        return 0;
    }
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    const std::int32_t key = candidates[pick(random)];
    _tips[key] = true;
    return key;
}

void TipWord::DisableChar(std::int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < _tipList.size())
    {
        _tips[_tipList[static_cast<std::size_t>(index)]] = true;
    }
}

void TipWord::DisableAll()
{
    for (auto& [key, revealed] : _tips)
    {
        revealed = true;
    }
}

} // namespace Game
