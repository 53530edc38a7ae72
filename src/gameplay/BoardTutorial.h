// The board's side of the tutorials: the first level's four steps and the hold a prop tutorial
// keeps on the board.
#pragma once

#include "engine/Routine.h"

#include <functional>

namespace Framework
{
class ClaimLock;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Controllers
{
class ICharacterController;
class ITutorialSteps;
} // namespace Game::Controllers

namespace Game::Signal
{
struct TutorialSignal;
}

namespace Game::UI
{
class IGlobalUI;
}

namespace Game
{

class StageController;

// The first-level tutorial (only while it is due): step 1 after the drop-in lights PINK, step 2
// from every answer's removal, step 3 from every letter flight (lights BLACK once the board has
// settled), step 4 from step 2 (done, saved). A word that cannot be read on the board lights
// nothing and locks nothing; the step is skipped and logged.
//
// The prop tutorial: at the end of a level's drop-in, a level with a prop tutorial has its board
// held under the tutorial's owner until the tutorial gives it back; a tutorial whose first step
// has not shown PropTutorialStartSeconds later gives the board back itself (Watch). The hold is
// a claim on the game manager's board lock. Without the tutorial steps nothing happens. Main
// thread only.
class BoardTutorial
{
public:
    // The first-level tutorial's two words and its messages.
    static constexpr const char* TutorialWord1 = "PINK";
    static constexpr const char* TutorialWord2 = "BLACK";
    static constexpr const char* LanGameTip1 = "Swipe the word [b][color=#D264DC]PINK[/color][/b]";
    static constexpr const char* LanGameTip2 = "Great! Now play the word [b][color=#D264DC]BLACK[/color][/b]";
    // A prop tutorial whose first step has not shown this long after the drop-in gives the board back.
    static constexpr float PropTutorialStartSeconds = 3.0f;

    // The services it works with; the tutorial steps and the global UI are optional.
    struct Parts
    {
        const StageController* stage = nullptr;
        Controllers::ICharacterController* characters = nullptr;
        Controllers::ITutorialSteps* tutorial = nullptr;
        Entity::GlobalDataController* globalData = nullptr;
        const Entity::LevelDataController* levelData = nullptr;
        UI::IGlobalUI* globalUI = nullptr;
        // The board lock the prop tutorial's hold is a claim on.
        Framework::ClaimLock* lock = nullptr;
        // Falls and column closings of answers are still running.
        std::function<bool()> boardMoving;
    };

    BoardTutorial() = default;
    explicit BoardTutorial(Parts parts) : _parts(std::move(parts)) {}

    void Step1();
    void Step2();
    Engine::Routine Step3();
    void Step4();

    // At the end of a level's drop-in: holds the board when the level in play has a prop
    // tutorial, and then returns true (the caller runs Watch).
    bool HoldForPropTutorial();
    // The prop tutorial's first step showed.
    void OnTutorial(const Signal::TutorialSignal& signal);
    // Gives the board back when the tutorial has not started in time.
    Engine::Routine Watch();
    // Drops the hold (a level's end, the return home, a tutorial that never started).
    void Release();
    // A level starts: the hold is dropped and no prop tutorial has started yet.
    void Restart()
    {
        Release();
        _propTutorialStarted = false;
    }
    bool HoldsBoard() const { return _holdsClaim; }

private:
    // The top bar takes touches or not while the first-level tutorial runs.
    void SetTopBarTouch(bool touch);

    Parts _parts;
    bool _holdsClaim = false;
    bool _propTutorialStarted = false;
};

} // namespace Game
