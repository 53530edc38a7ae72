// The game panel's praise word after each found answer and the nudge of the spyglass button.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "di/Injector.h"
#include "engine/Routine.h"
#include "ui_game/Panel/PanelRoutines.h"

namespace Game
{
class StageController;
}

namespace Game::Controllers
{
class AudioController;
}

namespace Game::UI::Panel
{

// The praise word: each found answer shows the next of four praise pages, back to the first when
// PRISEWORDTIMER seconds have passed since the last one (a timer counting down once a second for the
// whole level). The nudge: after SearchNudgeSeconds seconds in which the board could mark a first
// letter and none was marked, the spyglass button shakes with its sound, and the count starts again;
// a found answer restarts the count. Both run on the game loop (PanelRoutines); without a game manager
// neither runs. Works on the praise widget and the spyglass button of the view it is attached to.
// Main thread only.
class GamePraise
{
public:
    static constexpr int PRISEWORDTIMER = 10;
    // Seconds without a marked first letter before the spyglass button is shaken.
    static constexpr int SearchNudgeSeconds = 30;

    void Inject(Di::Injector& in);
    // Works on `view` (its praise widget and spyglass button) until Stop; `view` outlives that use.
    void Attach(PkgGame::UI_Game& view) { _view = &view; }

    // A correct word begins its flight: the praise page shows and the nudge count starts again.
    void OnCorrectWord();
    // The once-a-second countdown of the praise word (kept when it runs already).
    void StartPraiseTimer();
    void StopPraiseTimer() { _routines.Stop(_praiseTimer); }
    // The nudge count (restarted when it runs already).
    void StartNudge();
    void StopNudge() { _routines.Stop(_nudge); }
    void ResetNudgeCount() { _nudgeCount = 0; }
    // Stops both.
    void Stop();

    int PraiseIndex() const { return _praiseIndex; }
    int PraiseTimer() const { return _praiseSeconds; }
    int NudgeCount() const { return _nudgeCount; }
    bool PraiseTimerRunning() const { return _routines.IsRunning(_praiseTimer); }
    bool NudgeRunning() const { return _routines.IsRunning(_nudge); }

private:
    Engine::Routine UpdatePerSec();
    Engine::Routine SearchTipEnumerator();

    StageController* _stageController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    PanelRoutines _routines;
    PkgGame::UI_Game* _view = nullptr;

    int _praiseIndex = 0;
    int _praiseSeconds = PRISEWORDTIMER;
    int _nudgeCount = 0;
    Engine::RoutineHandle _praiseTimer;
    Engine::RoutineHandle _nudge;
};

} // namespace Game::UI::Panel
