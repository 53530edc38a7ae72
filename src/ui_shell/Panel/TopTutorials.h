// The top overlay's tutorials: the first level's hand loop, the prop tips, and the daily, bonus-word
// and interstitial tips with their arrow loops.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <optional>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Camera;
}

namespace Game::Controllers
{
class TutorialController;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Signal
{
struct TutorialSignal;
}

namespace Game::UI::Panel
{

class OverlayMask;

// The first-level hand loop runs one at a time until steps 2 or 4 end it; a prop step lifts the
// overlay to ORDER_TUTORIAL only while its tip shows (ORDER_TOP again when the tip goes); each arrow
// loop stops when its tip goes; Close stops every loop. A tutorial holds the mask under the overlay's
// own key. The tutorial service, the main camera and the level are optional (no step 2 from Got it,
// the hand at the origin, no board to stand above). Main thread only.
class TopTutorials
{
public:
    void Inject(Di::Injector& in);
    // Works on `view`'s tutorial widgets with `mask` until Close; both outlive that use.
    void Attach(PkgCommon::UI_TopPanel& view, OverlayMask& mask)
    {
        _view = &view;
        _mask = &mask;
    }
    void Close();

    // TutorialSignal: the step of the game, prop or daily tutorial, or the bonus-word or
    // interstitial tip.
    void OnTutorialHandler(const Signal::TutorialSignal& signal);
    void OnPropGotClick();
    void OnBonusOKClicked();
    void OnInstOKClicked();

    // Live loops of the first-level hand: 0 or 1.
    int HandLoops() const { return _handAnim != 0 ? 1 : 0; }
    int PropTutorialNo() const { return _propTutorialNo; }
    // The arrow loops running (daily, bonus-word and interstitial tips).
    int ArrowLoops() const;
    // The pulse of the parrot tip's hand runs: 0 or 1.
    int HandPulses() const { return _handPulse != 0 ? 1 : 0; }

private:
    void GameStep(const Signal::TutorialSignal& signal);
    void PropStep(const Signal::TutorialSignal& signal);
    void DailyStep(const Signal::TutorialSignal& signal);
    void ShowBonusTip(Engine::Vector2 point);
    void ShowInstTip();
    void PlayHand(Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration);
    void HandLoopStep(std::uint64_t loop, Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration);
    void KillHand();
    // Moves `target`'s x (or y) between `from` and `to` in 0.5 s (linear), back and forth, until the
    // loop of `slot` is stopped.
    void PingPong(int slot, Gui::Object& target, bool alongX, float from, float to);
    void StopPingPong(int slot);
    void RestoreOrder();
    // Places the prop tip above the button whose centre is `button` (UI-root coordinates).
    void PointTipAt(Engine::Vector3 button);
    void SetTutorialPage(int page);
    // The UI-root y just above the board's highest block (none without a board or camera).
    std::optional<float> BoardTopY() const;
    // The pointing hand of the parrot's clue tip: scaled to 1.1 and back, until its tip goes.
    void PulseHand(Gui::Object& hand, bool up);

    Di::SignalBus* _signalBus = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    PkgCommon::UI_TopPanel* _view = nullptr;
    OverlayMask* _mask = nullptr;

    int _propTutorialNo = 0;
    // The hand loop's number (0: none); a new loop or a kill changes it, so old steps stop.
    std::uint64_t _handAnim = 0;
    std::uint64_t _nextLoop = 0;
    Gui::TweenHandle _handTween;
    Gui::TweenHandle _handFade;
    Gui::TweenHandle _arrowFade;
    // The arrow loops: daily, bonus-word, interstitial.
    static constexpr int ArrowDaily = 0;
    static constexpr int ArrowBonus = 1;
    static constexpr int ArrowInst = 2;
    std::uint64_t _arrowLoop[3] = {0, 0, 0};
    Gui::TweenHandle _arrowTween[3];
    std::uint64_t _handPulse = 0;
    Gui::TweenHandle _handPulseTween;
};

} // namespace Game::UI::Panel
