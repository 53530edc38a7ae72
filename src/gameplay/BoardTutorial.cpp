// The first-level tutorial's board steps and the prop tutorial's hold on the board.
#include "gameplay/BoardTutorial.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"
#include "framework/Core/ClaimLock.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/UI/IGlobalUI.h"
#include "gameplay/View/ICharacterController.h"

namespace Game
{

// Leads the player through the first level and holds the board for prop tutorials. The first part
// advances on the step number kept by the tutorial service: Step1 lights the first word, its
// removal brings Step2 and its letter flight Step3, and the removal of the second word reaches
// Step4 through Step2. The top bar is shut in Step1 and opened again in Step4. The second part
// shares two flags: HoldForPropTutorial takes the claim, OnTutorial notes the start, and Watch or
// Release gives the claim back.
void BoardTutorial::SetTopBarTouch(bool touch)
{
    if (_parts.globalUI != nullptr)
    {
        if (UI::IWidgetPanelTop* top = _parts.globalUI->GetWidgetPanelTop())
        {
            top->SetTouch(touch);
        }
    }
}

void BoardTutorial::Step1()
{
    if (_parts.tutorial == nullptr || !_parts.globalData->ShowGameTutorial() ||
        _parts.levelData->GameType() != GameType::Common || _parts.globalData->CurrentLevel() != 1)
    {
        return;
    }
    // The word is looked up before anything is shut or lit, so an unreadable word leaves the top
    // bar usable.
    const std::vector<std::int32_t> ids = _parts.stage->GetNodeIdsByWord(TutorialWord1);
    if (ids.empty())
    {
        Engine::Debug::LogWarning(std::string("GameManager: the tutorial word ") + TutorialWord1 +
                                  " cannot be read on the board; its step is left out");
        return;
    }
    SetTopBarTouch(false);
    _parts.characters->HighLightNodes(ids);
    _parts.tutorial->ShowGame1Tutorial({0.635f, 5.08f}, LanGameTip1);
}

// Called at each removal, so the step number decides: 1 moves on to the second message, 3 finishes
// the tutorial, and other values do nothing.
void BoardTutorial::Step2()
{
    if (_parts.tutorial == nullptr || !_parts.globalData->ShowGameTutorial())
    {
        return;
    }
    if (_parts.tutorial->GameTutorialStep() == 1)
    {
        _parts.tutorial->ShowGame2Tutorial({0.0f, 0.0f});
    }
    else if (_parts.tutorial->GameTutorialStep() == 3)
    {
        Step4();
    }
}

Engine::Routine BoardTutorial::Step3()
{
    if (_parts.tutorial == nullptr || !_parts.globalData->ShowGameTutorial() ||
        _parts.tutorial->GameTutorialStep() != 2)
    {
        co_return;
    }
    // BLACK is read once the falls and the column closing of the answer are done, so that the
    // lit blocks are the ones that then spell it.
    while (_parts.boardMoving && _parts.boardMoving())
    {
        co_await Engine::NextFrame{};
    }
    // Asked again because frames may have passed in the loop above, and the tutorial can have
    // ended or moved on meanwhile.
    if (!_parts.globalData->ShowGameTutorial() || _parts.tutorial->GameTutorialStep() != 2)
    {
        co_return;
    }
    const std::vector<std::int32_t> ids = _parts.stage->GetNodeIdsByWord(TutorialWord2);
    if (ids.empty())
    {
        Engine::Debug::LogWarning(std::string("GameManager: the tutorial word ") + TutorialWord2 +
                                  " cannot be read on the board; its step is left out");
        // Step1 lit the first word's blocks alone, so the whole board is lit again when there is
        // no second word to show.
        _parts.characters->HighLightAllNodes();
        co_return;
    }
    _parts.characters->HighLightNodes(ids);
    _parts.tutorial->ShowGame3Tutorial({0.0f, 0.635f}, LanGameTip2);
}

// Does not test the tutorial pointer itself; Step2 has done so before calling.
void BoardTutorial::Step4()
{
    _parts.globalData->SetFirstTutorial();
    _parts.characters->HighLightAllNodes();
    _parts.tutorial->ShowGame4Tutorial({0.0f, 0.0f});
    SetTopBarTouch(true);
}

bool BoardTutorial::HoldForPropTutorial()
{
    if (_parts.tutorial == nullptr ||
        !_parts.tutorial->HasPropTutorial(_parts.levelData->GameType(), _parts.globalData->CurrentLevel()))
    {
        return false;
    }
    // The prop tutorial holds the board until its Got it; the game manager's own claim goes.
    _parts.lock->Set(_parts.tutorial->LockOwner(), true);
    _holdsClaim = true;
    return true;
}

void BoardTutorial::OnTutorial(const Signal::TutorialSignal& signal)
{
    // The remainder by 100 picks out the first step of a prop tutorial: 301 gives 1 and counts as
    // a start, 302 gives 2 and does not.
    if (signal.TutorialType == Signal::TutorialType::Prop && signal.TutorialNo % 100 == 1)
    {
        _propTutorialStarted = true;
    }
}

Engine::Routine BoardTutorial::Watch()
{
    co_await Engine::WaitSeconds{PropTutorialStartSeconds};
    // Both flags matter: a hold already dropped needs no release, and a tutorial that has started
    // keeps the board for as long as it likes.
    if (_holdsClaim && !_propTutorialStarted)
    {
        Engine::Debug::LogWarning("GameManager: the prop tutorial of level " +
                                  std::to_string(_parts.globalData->CurrentLevel()) +
                                  " did not start; the board is playable");
        Release();
    }
}

// Can be called at any time, also twice: the claim is cleared only if _holdsClaim says it was
// taken here, which lets Restart call it without asking.
void BoardTutorial::Release()
{
    if (_holdsClaim && _parts.tutorial != nullptr)
    {
        _parts.lock->Set(_parts.tutorial->LockOwner(), false);
    }
    _holdsClaim = false;
}

} // namespace Game
