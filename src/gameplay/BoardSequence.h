// What the board does with each command of the queue: the marks, sounds and letter signals of a
// selection, and the routines an answer or a bonus word starts, up to the last letter's arrival.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/Command.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Controllers
{
class IAudioController;
class ICharacterController;
class ITutorialSteps;
} // namespace Game::Controllers

namespace Game
{

class BoardTutorial;
class StageController;

// One handler per command state (Null and unknown states are dropped; an answer or bonus command
// without ids or cells is dropped too). An answer removes its blocks (the shadows follow), lets
// the columns above fall (and closes an emptied column between filled ones), and flies its
// letters to its slot of the word list; on a clue board the blocks stay. After the last letter of
// the level's last answer lands the level succeeds; after an answer that asked for a rebuild the
// board is rebuilt (both the game manager's, through Parts). The routines run on the game
// manager's own routine host and each gets its own copy of the command's arrays. Fires
// UILetterChooseSignal for every command it handles, before the handler returns. Main thread only.
class BoardSequence
{
public:
    // Seconds the shadows take to follow a removal and a column closing.
    static constexpr float RemovalShadowDuration = 0.2f;
    static constexpr float ClosingShadowDuration = 0.1f;

    // What it works with; the tutorial steps are optional.
    struct Parts
    {
        StageController* stage = nullptr;
        Entity::LevelDataController* levelData = nullptr;
        Entity::GlobalDataController* globalData = nullptr;
        Controllers::ICharacterController* characters = nullptr;
        Controllers::IAudioController* audio = nullptr;
        Controllers::ITutorialSteps* tutorial = nullptr;
        Di::SignalBus* signalBus = nullptr;
        BoardTutorial* boardTutorial = nullptr;
        // Runs a routine among the game manager's own.
        std::function<void(Engine::Routine)> startRoutine;
        // Claims the game manager's own hold on the board (an answer that asks for a rebuild).
        std::function<void()> lockBoard;
        // The last answer's letters have landed; the level succeeds.
        std::function<void()> success;
        // An answer's letters have landed and the board is to be rebuilt.
        std::function<void()> flush;
    };

    BoardSequence() = default;
    explicit BoardSequence(Parts parts) : _parts(std::move(parts)) {}

    // Handles one command by its State.
    void Dispatch(const Command& command);
    // Tells the letter display what the selection reads and how it ended.
    void LetterChoose(bool touchState, const std::string& letters, int correct);
    // Falls and column closings of answers are still running.
    bool IsBoardMoving() const { return _boardMoving > 0; }
    // The routines were stopped: none is running any more.
    void Stopped() { _boardMoving = 0; }

private:
    void MarkNodes(const Command& command);
    void UnmarkNodes(const Command& command);
    void NonElimination(const Command& command);
    // Elimination1 and Elimination3: the blocks go, the columns fall (Elimination3 also closes).
    void Eliminate(const Command& command, bool closesColumns);
    void Elimination2(const Command& command);
    void BonusWord1(const Command& command);
    void BonusWord2(const Command& command);
    static bool Guard(const Command& command);

    Engine::Routine EliminationEnumerator(std::vector<std::int32_t> ids);
    Engine::Routine FallDownEnumerator(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                       std::string word);
    Engine::Routine FallDownEnumerator2(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                        std::string word, std::vector<std::int32_t> moveIds);
    Engine::Routine FlyCharacterEnumerator(std::vector<std::int32_t> ids, int dir, bool success, bool flush,
                                           std::vector<Engine::Vector2Int> cells, std::string word, int slot);
    Engine::Routine CollectBonusEnumerator(std::vector<std::int32_t> ids,
                                           std::vector<Engine::Vector2Int> cells, std::string word);

    Parts _parts;
    // Fall and column-closing routines of answers still running.
    int _boardMoving = 0;
};

} // namespace Game
