// The tutorial steps: which levels open a tutorial, the step signals, the saved flags.
#pragma once

#include "data/Helpers/GameType.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "gameplay/Services/IInstADTutorial.h"
#include "gameplay/Services/ITutorialSteps.h"

#include <cstdint>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class SpriteRenderer;
}

namespace Gui
{
class Object;
}

namespace Game
{
namespace Entity
{
class GlobalDataController;
}
namespace Services
{
class IAnalysisEvents;
}
} // namespace Game

namespace Game::Controllers
{

// Decides nothing on screen: each step fires TutorialSignal with its type, number, text and
// positions, which the top overlay and the game panel draw. It counts the steps of the first-level
// and parrot tutorials (in memory only), saves the shown-tutorial flags through
// GlobalDataController (each at once) and unlocks the board with GameLockSignal when a prop
// tutorial ends. The board side of the first-level tutorial is the game manager's.
//
// The parrot tutorial runs strictly in order: a step called out of order does nothing (step 3
// still keeps the positions it is given). Positions of Game steps are board coordinates, all
// others UI-root coordinates. Bound as a single instance with its interfaces. Main thread only.
class TutorialController : public ITutorialSteps,
                           public IInstADTutorial,
                           public Di::IInitializable,
                           public Di::IDisposable
{
public:
    static constexpr const char* TutorialMaskId = "TutorialMask";
    static constexpr const char* ShuffleTip =
        "Use [b][color=#D264DC]SHUFFLE[/color][/b] whenever you want a new perspective!";
    static constexpr const char* HintTip =
        "Tap to use [b][color=#D264DC]HINT[/color][/b] to reveal a letter of an answer.";
    static constexpr const char* SpyglassTip =
        "The [b][color=#D264DC]SPYGLASS[/color][/b] will get you moving if you get stuck!";
    static constexpr const char* ParrotClueTip = "Tap here to change the clue of the word for free";
    static constexpr const char* ParrotHideTip = "Tap here to hide the clue window";
    static constexpr const char* ParrotOpenTip = "Tap here to open the clue window";

    void Inject(Di::Injector& in);
    // Hides the tutorial mask.
    void Initialize() override;
    void Dispose() override {}

    // True when that numbered level opens a tutorial now: level 1 the first-level tutorial, 3 the
    // shuffle, 6 the spyglass, 25 the hint tutorial, each while not done; daily challenges never.
    bool HasTutorial(std::int64_t level, GameType type) const override;
    // HasTutorial for numbered levels above 1 (a prop tutorial locks the board until its Got it).
    bool HasPropTutorial(GameType type, std::int64_t level) const override;
    const void* LockOwner() const override { return this; }
    int GameTutorialStep() const override { return GameTutorialNo; }

    // First-level tutorial steps (from the game manager's board steps).
    void ShowGame1Tutorial(Engine::Vector2 msgPosition, const std::string& text) override;
    void ShowGame2Tutorial(Engine::Vector2 msgPosition) override;
    void ShowGame3Tutorial(Engine::Vector2 msgPosition, const std::string& text) override;
    void ShowGame4Tutorial(Engine::Vector2 msgPosition) override;

    // Prop tutorials: step 1 from the game panel, step 2 from the overlay's Got it.
    void ResetTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition);
    void ResetTutorialStep2(bool gotIt);
    void TipTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition);
    void TipTutorialStep2(bool gotIt);
    void SearchTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition);
    void SearchTutorialStep2(bool gotIt);

    // Parrot tutorial, 401 to 405. Step 2's message sits below the widget's clue label: the
    // game panel passes that point (UI-root coordinates).
    void ParrotTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition);
    void ParrotTutorialStep2(Engine::Vector2 clueLabelPosition);
    void ParrotTutorialStep3(Engine::Vector2 tipPosition, Engine::Vector2 arrowPosition);
    void ParrotTutorialStep4();
    void ParrotTutorialStep5();

    void DailyTutorial1(Engine::Vector2 position);
    void DailyTutorial2() override;
    // Locks the board, then points at the centre of WordLibButton.
    void ShowGainBoundsTutorial() override;
    void ShowInstADTutorial() override;

    int GameTutorialNo = 0;
    int ParrotTutorialNo = 0;
    // The game panel's bonus-words button, set by the panel each time it shows.
    Gui::Object* WordLibButton = nullptr;

private:
    void Fire(int type, int number, const std::string& message, Engine::Vector2 msg = {},
              Engine::Vector3 arrow = {}, bool gotIt = false);
    void EndPropTutorial(std::int32_t prop, int number, bool gotIt);

    Engine::SpriteRenderer* _tutorialMask = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Services::IAnalysisEvents* _analysisController = nullptr;
    Engine::Vector2 _tipPos;
    Engine::Vector2 _arrowPos;
};

} // namespace Game::Controllers
