// The answer words of a level record: finding one, the remaining ones, bonus words, the answer
// list's order, and the cycle of a clue challenge's clues.
#pragma once

#include "data/Entity/LevelRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game::Entity
{

// Operations on the words of one level record; they store nothing (the caller saves the record).
struct LevelWords
{
    // Marks answer `idx` found: it moves to GainWords, its entry in Words becomes empty, one
    // answer less remains. False, changing nothing, for an index outside Words or of an answer
    // already found.
    static bool ClearWord(LevelEntity& record, int idx);
    // The answers not found, in order.
    static std::vector<std::string> Remaining(const LevelEntity& record);
    // Adds a bonus word new to the record (true); false when it was found before.
    static bool AddBonus(LevelEntity& record, const std::string& word);
    // Index of the first answer equal to `word` (ordinal), or -1.
    static int FindIndex(const LevelEntity& record, const std::string& word);
    // Every answer (found or not) as the answer list shows them: shorter words first, words of
    // equal length in the content's order.
    static std::vector<std::string> AnswerList(const LevelEntity& record);
};

// The clue a clue challenge shows next: the clues of the first remaining answer in turn from the
// first, starting over after the last, and from the first again when the first remaining answer
// changes.
class ClueCycle
{
public:
    // Forgets the answer and the clue shown (a new challenge).
    void Reset();
    // The next clue of `word` among `clues` (answer to its clue sentences); the empty text when
    // `clues` is null or has none for the word.
    std::string Next(const std::string& word, const std::map<std::string, std::vector<std::string>>* clues);

private:
    std::int32_t _current = -1;
    std::string _word;
};

} // namespace Game::Entity
