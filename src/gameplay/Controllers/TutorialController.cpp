// Tutorial queries, step signals and flags.
#include "gameplay/Controllers/TutorialController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "ui/Object.h"

namespace Game::Controllers
{
namespace
{
// The prop numbers of the newer-guide flags.
constexpr std::int32_t ShuffleProp = 1;
constexpr std::int32_t HintProp = 2;
constexpr std::int32_t SpyglassProp = 3;
constexpr std::int32_t ParrotProp = 4;
} // namespace

void TutorialController::Inject(Di::Injector& in)
{
    in(_tutorialMask, TutorialMaskId, Di::Optional);
    // This and the signal bus are required and used without a null test, while the mask and the
    // analysis events are optional and checked first.
    in(_globalDataController);
    in(_signalBus);
    in(_analysisController, Di::Optional);
}

void TutorialController::Initialize()
{
    if (_tutorialMask != nullptr)
        _tutorialMask->SetEnabled(false);
}

bool TutorialController::HasTutorial(std::int64_t level, GameType type) const
{
    if (type != GameType::Common)
        return false;
    // Level 1 follows its own setting. The other levels ask whether their prop is still locked, so
    // the tutorial stops being offered once EndPropTutorial has set that flag. The parrot has no
    // level here, so its tutorial is never reported.
    switch (level)
    {
    case 1:
        return _globalDataController->ShowGameTutorial();
    case 3:
        return !_globalDataController->GetPropUnlock(ShuffleProp);
    case 6:
        return !_globalDataController->GetPropUnlock(SpyglassProp);
    case 25:
        return !_globalDataController->GetPropUnlock(HintProp);
    default:
        return false;
    }
}

bool TutorialController::HasPropTutorial(GameType type, std::int64_t level) const
{
    // Excluding level 1 leaves out the basic game tutorial, so only levels 3, 6 and 25 can pass.
    return type == GameType::Common && level > 1 && HasTutorial(level, type);
}

// Every tutorial step goes out through this one signal. The type separates the families: 0 for the
// game steps, 1 for props, 2 for daily, 3 and 4 for the single-step ones at the end. Among prop
// steps the hundreds tell the tutorials apart, so 202 is the second hint step. The cast from int
// is unchecked, so callers must pass a valid type.
void TutorialController::Fire(int type, int number, const std::string& message, Engine::Vector2 msg,
                              Engine::Vector3 arrow, bool gotIt)
{
    Signal::TutorialSignal signal;
    signal.Message = message;
    signal.MsgPosition = msg;
    signal.ArrowPosition = arrow;
    signal.TutorialType = static_cast<Signal::TutorialType>(type);
    signal.TutorialNo = number;
    signal.IsGotIt = gotIt;
    _signalBus->Fire(signal);
}

void TutorialController::ShowGame1Tutorial(Engine::Vector2 msgPosition, const std::string& text)
{
    // Set before the signal is fired, so a listener that reads it finds the step being announced.
    GameTutorialNo = 1;
    Fire(0, 1, text, msgPosition);
}

void TutorialController::ShowGame2Tutorial(Engine::Vector2 msgPosition)
{
    GameTutorialNo = 2;
    Fire(0, 2, {}, msgPosition);
}

void TutorialController::ShowGame3Tutorial(Engine::Vector2 msgPosition, const std::string& text)
{
    GameTutorialNo = 3;
    Fire(0, 3, text, msgPosition);
}

void TutorialController::ShowGame4Tutorial(Engine::Vector2 msgPosition)
{
    GameTutorialNo = 4;
    Fire(0, 4, {}, msgPosition);
}

// Shared ending of the shuffle, hint and spyglass tutorials. The order matters to listeners: the
// step signal is fired before the prop is marked unlocked, and the lock signal after it.
void TutorialController::EndPropTutorial(std::int32_t prop, int number, bool gotIt)
{
    Fire(1, number, {}, {}, {}, gotIt);
    _globalDataController->SetUnlockProp(prop, true);
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void TutorialController::ResetTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition)
{
    Fire(1, 101, ShuffleTip, tipPosition, buttonPosition);
}

void TutorialController::ResetTutorialStep2(bool gotIt)
{
    EndPropTutorial(ShuffleProp, 102, gotIt);
}

void TutorialController::TipTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition)
{
    Fire(1, 201, HintTip, tipPosition, buttonPosition);
}

void TutorialController::TipTutorialStep2(bool gotIt)
{
    EndPropTutorial(HintProp, 202, gotIt);
    if (_analysisController != nullptr)
        _analysisController->T0A_F();
}

void TutorialController::SearchTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition)
{
    Fire(1, 301, SpyglassTip, tipPosition, buttonPosition);
}

void TutorialController::SearchTutorialStep2(bool gotIt)
{
    EndPropTutorial(SpyglassProp, 302, gotIt);
}

void TutorialController::ParrotTutorialStep1(Engine::Vector2 tipPosition, Engine::Vector3 buttonPosition)
{
    // Starts the parrot chain 401, 402, 403, 404, 0 without looking at the current value, so
    // calling it again restarts the chain. The later steps each check for their predecessor's
    // number and do nothing when called early or twice.
    ParrotTutorialNo = 401;
    Fire(1, 401, "Tap here, the [b][color=#D264DC]parrot[/color][/b] will give the clue of the word",
         tipPosition, buttonPosition);
}

void TutorialController::ParrotTutorialStep2(Engine::Vector2 clueLabelPosition)
{
    if (ParrotTutorialNo != 401)
        return;
    Fire(1, 402, ParrotClueTip, clueLabelPosition);
    // Advanced after the signal, unlike GameTutorialNo, so the field still reads 401 at the moment
    // step 402 is fired.
    ParrotTutorialNo = 402;
}

void TutorialController::ParrotTutorialStep3(Engine::Vector2 tipPosition, Engine::Vector2 arrowPosition)
{
    // Stored ahead of the check, so the positions are refreshed even when this step is not due;
    // step 4 takes no arguments and reuses them.
    _tipPos = tipPosition;
    _arrowPos = arrowPosition;
    if (ParrotTutorialNo != 402)
        return;
    Fire(1, 403, ParrotHideTip, tipPosition, {arrowPosition.x, arrowPosition.y, 0});
    ParrotTutorialNo = 403;
}

void TutorialController::ParrotTutorialStep4()
{
    if (ParrotTutorialNo != 403)
        return;
    // Points at the same place as step 3, with only the message changed.
    Fire(1, 404, ParrotOpenTip, _tipPos, {_arrowPos.x, _arrowPos.y, 0});
    ParrotTutorialNo = 404;
}

void TutorialController::ParrotTutorialStep5()
{
    if (ParrotTutorialNo != 404)
        return;
    Fire(1, 405, {});
    // Back to 0, which no step accepts, so the unlock and the lock signal below happen once for
    // each run started by step 1.
    ParrotTutorialNo = 0;
    _globalDataController->SetUnlockProp(ParrotProp, true);
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void TutorialController::DailyTutorial1(Engine::Vector2 position)
{
    Fire(2, 1, {}, position);
}

void TutorialController::DailyTutorial2()
{
    Fire(2, 2, {});
}

void TutorialController::ShowGainBoundsTutorial()
{
    // Sent with false before the tutorial appears, the opposite value to the one that closes the
    // prop tutorials.
    _signalBus->Fire(Signal::GameLockSignal(false));
    Engine::Vector2 centre;
    if (WordLibButton != nullptr)
    {
        // Half the width and height is the button's middle in its own coordinates, (50, 30) for a
        // 100 x 60 button, which is then converted to root coordinates. Without a button the
        // signal carries the default position.
        const Gui::Vec2 root =
            WordLibButton->LocalToRoot({WordLibButton->Width() * 0.5f, WordLibButton->Height() * 0.5f});
        centre = {root.x, root.y};
    }
    Fire(3, 1, {}, centre);
}

void TutorialController::ShowInstADTutorial()
{
    Fire(4, 1, {});
}

} // namespace Game::Controllers
