// How a board plays as a puzzle: which answers show at the start and which ones give each other away.
#pragma once

#include "contentlib/Board.h"

#include <string>
#include <vector>

namespace ContentLib
{

// What a player sees on a board before finding anything.
struct BoardQuality
{
    // Answers that read somewhere on the board (each answer counted once, however often it reads).
    int readable = 0;
    // Readings beyond the first of each readable answer, counting each set of cells once: copies
    // that a player may take by accident.
    int extraReadings = 0;
    // True when some row or column holds two answers end to end, each read either way, so that
    // one glance at it gives both away.
    bool joinedAnswers = false;
};

// Judges `board` with the answer words `words` (upper-case A-Z; other words never read).
BoardQuality AssessBoard(const Board& board, const std::vector<std::string>& words);

// Answers of `words` that read somewhere on `board`, each counted once.
int ReadableAnswers(const Board& board, const std::vector<std::string>& words);

// True when some row or column of `board` holds two of the answers end to end, each read either
// way (FILE and SAW as "ELIFSAW"). Two equal answers in the list count as two.
bool HasJoinedAnswers(const Board& board, const std::vector<std::string>& words);

} // namespace ContentLib
