// The records of the level in play: the level record and the statistics of a numbered level.
#pragma once

#include "framework/Persist/StoredText.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Game::Entity
{

// A level or daily challenge in play. Only the numbered level's record (id 1) is stored, in the
// collection "LevelEntity"; the records of daily challenges (ids 2 picture, 3 clue, 4 board-only
// daily, 5 quotation) live in memory only.
struct LevelEntity
{
    std::int64_t Id = 0;
    // Content id the record was built from.
    std::string ContentId;
    // The word the spyglass marked; empty when none.
    std::string TipWord;
    // Column count; current row count (the tallest column after the last fall).
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    // The content's column and row counts.
    std::int32_t RawColumn = 0;
    std::int32_t RawRow = 0;
    // Answer words in content order; a found word's entry is empty.
    std::vector<std::string> Words;
    // Found answer words at their answer's index; empty entries until found.
    std::vector<std::string> GainWords;
    // Bonus words found in this level, in the order found.
    std::vector<std::string> BonusWords;
    // The current board string and the one before the last move.
    std::string RawMTX;
    std::string LastRawMTX;
    // The content's "rc" text.
    std::string ContentRc;
    // The word the parrot chose.
    std::string ParrotWord;
    // Answer words not yet found.
    std::int32_t Remainder = 0;
    // Per word, the 0-based indices of its letters the hint revealed.
    std::map<std::string, std::set<std::int32_t>> TipMap;
    // Picture challenge: label position "x,y" of each answer word.
    std::map<std::string, std::string> Coords;
    // Quotation challenge: the quotation.
    std::string Sentence;

    PLINDOR_RECORD(LevelEntity, Id, ContentId, TipWord, Column, Row, RawColumn, RawRow, Words, GainWords,
                   BonusWords, RawMTX, LastRawMTX, ContentRc, ParrotWord, Remainder, TipMap, Coords, Sentence)
};

// The statistics of one numbered level (collection "LevelInfoEntity", id = level number).
struct LevelInfoEntity
{
    std::int64_t Id = 0;
    // Title and content id of the content last applied.
    std::string Theme;
    std::string ContentId;
    // Completions, and loads since the last completion.
    std::int32_t PlayedCount = 0;
    std::int32_t TryCount = 0;

    PLINDOR_RECORD(LevelInfoEntity, Id, Theme, ContentId, PlayedCount, TryCount)
};

} // namespace Game::Entity
