// Keys of repeated answer words.
#include "gameplay/AnswerSlots.h"

namespace Game
{

// Gives repeated words distinct keys by their running number: for the words a, b, a, index 0
// yields "a" and index 2 yields "a#2".
std::string AnswerSlotKey(const std::string& word, int occurrence)
{
    return occurrence <= 1 ? word : word + "#" + std::to_string(occurrence);
}

std::string AnswerSlotKeyAt(const std::vector<std::string>& words, int index)
{
    if (index < 0 || index >= static_cast<int>(words.size()))
    {
        return {};
    }
    int occurrence = 0;
    for (int i = 0; i <= index; ++i)
    {
        // The word at index counts itself, so occurrence is at least 1.
        if (words[static_cast<std::size_t>(i)] == words[static_cast<std::size_t>(index)])
        {
            ++occurrence;
        }
    }
    return AnswerSlotKey(words[static_cast<std::size_t>(index)], occurrence);
}

} // namespace Game
