// What a touch or a release did to the board, as the stage reports it to the game manager.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game
{

// The reading direction of a selection (also the event log's direction code).
enum class SwipeDir : int
{
    None = 0,
    Right = 1,
    Left = 2,
    // Toward row 0.
    Down = 3,
    Up = 4,
};

// What happened; the game manager dispatches on it.
enum class CommandState : int
{
    // Nothing to do.
    Null = 0,
    // The swipe formed nothing accepted.
    NonElimination = 1,
    // Answer word: blocks removed, columns above fall.
    Elimination1 = 2,
    // Answer word on a clue-challenge board: the blocks stay.
    Elimination2 = 3,
    // Answer word: blocks removed and an emptied column between filled ones is closed.
    Elimination3 = 4,
    // A bonus word new in this level.
    BonusWord1 = 5,
    // A bonus word already found in this level.
    BonusWord2 = 6,
    // Blocks join the selection.
    MarkNodes = 7,
    // Blocks leave the selection.
    UnmarkNodes = 8,
};

// One result of the stage, copied by value into the game manager's queue and into each routine
// it starts, so no two consumers share an array. Built only by the stage; the game manager reads.
struct Command
{
    // Reading direction (a SwipeDir code).
    int Dir = 0;
    // Board cells (x column, y row from the bottom) of the blocks concerned.
    std::vector<Engine::Vector2Int> Poss;
    // Node ids of the blocks concerned.
    std::vector<std::int32_t> Ids;
    std::vector<char> Chars;
    // The letters of Chars as one text ("" for a command built from a state alone).
    std::string Word;
    CommandState State = CommandState::Null;
    // Node ids of the blocks that move sideways when columns close (Elimination3 only).
    std::vector<std::int32_t> MoveIds;
    // No answer word is left: the level is won once the letters have flown.
    bool Success = false;
    // The level-content library asked for a rebuilt board.
    bool Flush = false;
    // For an answer: its slot in the level's word list (a word may be in the list twice); -1
    // otherwise.
    int Slot = -1;

    Command() = default;
    explicit Command(CommandState state) : State(state) {}
    Command(std::vector<std::int32_t> ids, std::vector<char> chars, CommandState state)
        : Ids(std::move(ids)), Chars(std::move(chars)), Word(Chars.begin(), Chars.end()), State(state)
    {
    }
    Command(std::vector<std::int32_t> ids, std::vector<char> chars, std::vector<Engine::Vector2Int> poss,
            int dir, bool success, bool flush, CommandState state)
        : Dir(dir), Poss(std::move(poss)), Ids(std::move(ids)), Chars(std::move(chars)),
          Word(Chars.begin(), Chars.end()), State(state), Success(success), Flush(flush)
    {
    }
    Command(std::vector<std::int32_t> ids, std::vector<char> chars, std::vector<Engine::Vector2Int> poss,
            int dir, std::vector<std::int32_t> moveIds, bool success, bool flush, CommandState state)
        : Dir(dir), Poss(std::move(poss)), Ids(std::move(ids)), Chars(std::move(chars)),
          Word(Chars.begin(), Chars.end()), State(state), MoveIds(std::move(moveIds)), Success(success),
          Flush(flush)
    {
    }
};

} // namespace Game
