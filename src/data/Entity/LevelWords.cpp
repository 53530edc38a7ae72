// The answer words of a level record and the clue cycle.
#include "data/Entity/LevelWords.h"

#include <algorithm>

namespace Game::Entity
{

// Keeps the found and unfound answers of a level record in two parallel lists and picks the clue
// to show next. ClearWord moves an answer from Words to the same index of GainWords, so an empty
// entry in Words means found, and Remaining and AnswerList read the record by that rule. ClueCycle
// remembers its last word and position between calls.
bool LevelWords::ClearWord(LevelEntity& record, int idx)
{
    if (idx < 0 || static_cast<std::size_t>(idx) >= record.Words.size() || record.Words[idx].empty())
    {
        return false;
    }
    // GainWords may be shorter than Words; it must reach the same length before the indexed write
    // below.
    if (record.GainWords.size() < record.Words.size())
    {
        record.GainWords.resize(record.Words.size());
    }
    record.Remainder -= 1;
    record.GainWords[idx] = record.Words[idx];
    record.Words[idx].clear();
    return true;
}

std::vector<std::string> LevelWords::Remaining(const LevelEntity& record)
{
    std::vector<std::string> remaining;
    for (const auto& word : record.Words)
    {
        if (!word.empty())
        {
            remaining.push_back(word);
        }
    }
    return remaining;
}

bool LevelWords::AddBonus(LevelEntity& record, const std::string& word)
{
    auto& bonus = record.BonusWords;
    if (std::find(bonus.begin(), bonus.end(), word) != bonus.end())
    {
        return false;
    }
    bonus.push_back(word);
    return true;
}

int LevelWords::FindIndex(const LevelEntity& record, const std::string& word)
{
    const auto& words = record.Words;
    const auto it = std::find(words.begin(), words.end(), word);
    return it == words.end() ? -1 : static_cast<int>(it - words.begin());
}

std::vector<std::string> LevelWords::AnswerList(const LevelEntity& record)
{
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < record.Words.size(); ++i)
    {
        // A found answer's text now lives only in GainWords, so it is read from there.
        const bool found = record.Words[i].empty() && i < record.GainWords.size();
        answers.push_back(found ? record.GainWords[i] : record.Words[i]);
    }
    std::stable_sort(answers.begin(), answers.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return answers;
}

void ClueCycle::Reset()
{
    _current = -1;
    _word.clear();
}

std::string ClueCycle::Next(const std::string& word,
                            const std::map<std::string, std::vector<std::string>>* clues)
{
    // A changed word restarts the cycle before clues are looked up, even when none exist for it.
    if (_word != word)
    {
        _word = word;
        _current = -1;
    }
    if (clues == nullptr)
    {
        return {};
    }
    const auto found = clues->find(_word);
    if (found == clues->end() || found->second.empty())
    {
        return {};
    }
    const auto& sentences = found->second;
    if (_current == -1)
    {
        _current = 0;
        return sentences.front();
    }
    if (static_cast<std::size_t>(_current) >= sentences.size())
    {
        return {};
    }
    // With three clues the positions run 0, 1, 2, then 0 again.
    _current = (static_cast<std::size_t>(_current) + 1 >= sentences.size()) ? 0 : _current + 1;
    return sentences[static_cast<std::size_t>(_current)];
}

} // namespace Game::Entity
