// The hint records of the answer list and the choice of the letters one hint reveals.
#include "gameplay/Stage/HintRecords.h"

#include "data/Helpers/ArrayHelper.h"
#include "gameplay/AnswerSlots.h"

#include <algorithm>

namespace Game
{

// Keeps one hint record per answer and chooses the letters a hint reveals. SetWords comes first:
// it rebuilds the records in step with the words, so index i means the same answer in both.
// Restore and DisableRemoved then mark letters as shown, and Choose draws from those still hidden.
// Slot keys are worked out from the word list on demand, not stored.
std::string HintRecords::SlotKey(std::size_t index) const
{
    return AnswerSlotKeyAt(_words, static_cast<int>(index));
}

// The pointer leads into _records and is good only until SetWords rebuilds that vector.
TipWord* HintRecords::Find(const std::string& slotKey)
{
    for (std::size_t i = 0; i < _records.size(); ++i)
    {
        if (SlotKey(i) == slotKey)
        {
            return &_records[i];
        }
    }
    return nullptr;
}

void HintRecords::SetWords(std::vector<std::string> words)
{
    _words = std::move(words);
    _records.clear();
    for (std::size_t i = 0; i < _words.size(); ++i)
    {
        // IDs start at 1, so a key (ID * 100 + letter index) is at least 100 and 0 stays free to
        // mean no letter.
        _records.emplace_back(_words[i], static_cast<std::int32_t>(i + 1));
    }
}

void HintRecords::Restore(const std::map<std::string, std::set<std::int32_t>>& tipMap)
{
    for (const auto& [slotKey, indexes] : tipMap)
    {
        TipWord* record = Find(slotKey);
        if (record == nullptr)
        {
            continue;
        }
        for (std::int32_t index : indexes)
        {
            record->DisableChar(index);
        }
    }
}

void HintRecords::DisableRemoved(const std::string& word, const std::vector<std::string>& found)
{
    const auto copies = std::count(found.begin(), found.end(), word);
    // With two copies in the list and one in `found`, only the first record is revealed. A word
    // absent from `found` still counts as one. Each call starts again from the first record, so
    // repeating it reaches the same copies.
    std::ptrdiff_t toDisable = std::max<std::ptrdiff_t>(copies, 1);
    for (TipWord& record : _records)
    {
        if (toDisable > 0 && record.Word() == word)
        {
            record.DisableAll();
            --toDisable;
        }
    }
}

bool HintRecords::HasTipChar() const
{
    return std::any_of(_records.begin(), _records.end(),
                       [](const TipWord& record) { return record.CanTip(); });
}

bool HintRecords::HasTipCharOfWord(const std::string& word) const
{
    return std::any_of(_records.begin(), _records.end(),
                       [&word](const TipWord& record) { return record.Word() == word && record.CanTip(); });
}

std::vector<std::int32_t> HintRecords::Choose(std::mt19937& random, const RecordReveal& reveal)
{
    std::vector<std::int32_t> keys;
    // Tests the records at the moment of the call, so each later step sees what the earlier ones
    // revealed.
    const auto recordsWhere = [this](auto test)
    {
        std::vector<std::size_t> picked;
        for (std::size_t i = 0; i < _records.size(); ++i)
        {
            if (test(_records[i]))
            {
                picked.push_back(i);
            }
        }
        return picked;
    };
    const auto canFirst = [](const TipWord& record) { return record.CanFirstTip(); };
    const auto canTip = [](const TipWord& record) { return record.CanTip(); };

    for (std::size_t i : Helpers::ArrayHelper::Rand(recordsWhere(canFirst), TipFirstCharCount, random))
    {
        keys.push_back(_records[i].GetFirstID());
    }
    // Two first letters leave 5 to draw here; none leaves all 7.
    const int others = TipCharCount - static_cast<int>(keys.size());
    for (std::size_t i : Helpers::ArrayHelper::Rand(recordsWhere(canTip), others, random))
    {
        const std::int32_t key = _records[i].RandomID(false, random);
        if (key != 0)
        {
            keys.push_back(key);
        }
    }
    // Candidates are listed afresh each round, as a record may have run out of hidden letters. The
    // empty test must precede the distribution, whose upper bound would wrap around at size 0.
    while (static_cast<int>(keys.size()) < TipCharCount)
    {
        const std::vector<std::size_t> open = recordsWhere(canTip);
        if (open.empty())
        {
            break;
        }
        std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
        keys.push_back(_records[open[pick(random)]].RandomID(true, random));
    }
    for (std::int32_t key : keys)
    {
        // Key 305 gives index 2 and letter 5. A key below 100 would give -1, which becomes a huge
        // unsigned value and fails the bounds test.
        const std::size_t index = static_cast<std::size_t>(key / 100 - 1);
        if (index < _words.size() && reveal)
        {
            reveal(SlotKey(index), key % 100, _words[index]);
        }
    }
    return keys;
}

} // namespace Game
