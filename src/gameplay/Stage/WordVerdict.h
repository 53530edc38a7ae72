// The verdict on a released selection: an answer, a bonus word or neither, and what an answer
// changes on the board of the level in play.
#pragma once

#include "engine/Math.h"
#include "gameplay/Command.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Controllers
{
class IInfoMatchLog;
class ITutorialSteps;
} // namespace Game::Controllers

namespace Game
{

// An answer of the level in play (on a clue board only the first remaining answer) is found: the
// level record marks it, its blocks leave the grids, the columns fall, an emptied column between
// filled ones is closed, the record is stored and the library is asked whether the board must be
// rebuilt (Elimination1, Elimination3; on a clue board the blocks stay: Elimination2). Otherwise a
// word of the lexicon is a bonus word, new (BonusWord1, stored) or found before (BonusWord2),
// except on a level with a tutorial and, on picture, clue and quotation boards, for the level's
// own answers; anything else is NonElimination. A selection with an id no longer on the board is
// NonElimination, saving and logging nothing. Each verdict is logged to the event log, which is
// optional, as are the lexicon and the tutorial steps. Main thread only.
class WordVerdict
{
public:
    // What it works with.
    struct Parts
    {
        Entity::LevelDataController* levelData = nullptr;
        Controllers::IInfoMatchLog* log = nullptr;
        const Controllers::ITutorialSteps* tutorial = nullptr;
        // The lexicon: whether a text is a word (without it no word is a bonus word).
        std::function<bool(const std::string&)> isWord;
    };

    WordVerdict() = default;
    explicit WordVerdict(Parts parts) : _parts(std::move(parts)) {}

    Command Detect(const std::vector<std::int32_t>& ids);

private:
    Command Eliminate(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& cells,
                      int idx, int dir, const std::string& word, const std::vector<char>& chars);
    Command Eliminate2(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& cells,
                       int idx, int dir, const std::string& word, const std::vector<char>& chars);
    Command BonusWord(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& cells,
                      int dir, const std::string& word, const std::vector<char>& chars);
    void MatchWordLog(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& cells,
                      int dir, bool match, const std::string& word);

    Parts _parts;
};

} // namespace Game
