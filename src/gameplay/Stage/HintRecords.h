// The hint records of the answer list: which letters of each answer copy are revealed, and the
// letters one hint chooses.
#pragma once

#include "gameplay/Stage/TipWord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Game
{

// One record per entry of the answer list (every answer, found or not, shorter first), ID 1, 2,
// ... in list order; a word that stands twice has a record per copy, keyed by its slot key
// (Game::AnswerSlotKeyAt). Knows nothing of the board or the stored level: the stage hands it
// the stored hint map and the found words, and records what a hint revealed. Main thread only.
class HintRecords
{
public:
    // The most letters one hint reveals, and the first letters it starts with.
    static constexpr int TipCharCount = 7;
    static constexpr int TipFirstCharCount = 2;

    // Where a revealed letter goes: the slot key of its answer copy, its letter index, its word.
    using RecordReveal =
        std::function<void(const std::string& slotKey, std::int32_t letterIndex, const std::string& word)>;

    // Remembers the answer list and makes a fresh record (every letter hidden) per entry.
    void SetWords(std::vector<std::string> words);
    // Reveals the letters of a stored hint map (slot key to letter indexes); keys without a
    // record are skipped.
    void Restore(const std::map<std::string, std::set<std::int32_t>>& tipMap);
    // Reveals every letter of as many copies of `word` as `found` holds (at least its first
    // copy); an unknown word is skipped. Calling it again for the same copies changes nothing.
    void DisableRemoved(const std::string& word, const std::vector<std::string>& found);
    // Some record has a hidden letter (of `word`).
    bool HasTipChar() const;
    bool HasTipCharOfWord(const std::string& word) const;
    // Chooses and reveals up to TipCharCount letters with `random`: TipFirstCharCount first
    // letters of different words, then one other letter of as many other words, then any hidden
    // letter. Returns their keys (ID * 100 + letter index) in the order chosen and hands each to
    // `reveal`. None when every letter is revealed.
    std::vector<std::int32_t> Choose(std::mt19937& random, const RecordReveal& reveal);

    const std::vector<TipWord>& Records() const { return _records; }

private:
    // The slot key of record `index`.
    std::string SlotKey(std::size_t index) const;
    TipWord* Find(const std::string& slotKey);

    std::vector<std::string> _words;
    std::vector<TipWord> _records;
};

} // namespace Game
