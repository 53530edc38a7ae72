// The top overlay's tutorials: the first level's hand, the prop tips, the daily, bonus-word and
// interstitial tips with their arrows.
#include "ui_shell/Panel/TopTutorials.h"

#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/View/CharacterNode.h"
#include "ui/Controller.h"
#include "ui/Image.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_shell/Panel/OverlayMask.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game::UI::Panel
{

// Turns tutorial signals into tips, a guiding hand and swinging arrows on the top overlay.
// OnTutorialHandler picks the page and passes the signal to the step or tip method for its type,
// which shows or hides widgets and takes or releases the mask under the view's key. Animations
// repeat by starting their next leg from a tween's completion. Each loop holds a number drawn from
// the shared _nextLoop counter, and a completion whose number is no longer current does nothing.
// Inject and Attach must come before the first signal; the signal bus is required, the other
// services may be null.
void TopTutorials::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_tutorialController, Di::Optional);
    in(_mainCamera, "MainCamera", Di::Optional);
    in(_levelDataController, Di::Optional);
}

// Ends the hand loop, the three arrow loops and the hand pulse. The pulse number is zeroed before
// its tween is killed, so a completion that still ran would find its loop over.
void TopTutorials::Close()
{
    KillHand();
    for (int slot = 0; slot < 3; ++slot)
    {
        StopPingPong(slot);
    }
    _handPulse = 0;
    _handPulseTween.Kill(false);
}

// A page the controller doesn't have is ignored and the current one stays: with 4 pages, asking
// for 5 changes nothing. There is no lower check; the callers here pass 0 to 5.
void TopTutorials::SetTutorialPage(int page)
{
    if (page < _view->m_Tutorial->PageCount())
    {
        _view->m_Tutorial->SetSelectedIndex(page);
    }
}

void TopTutorials::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    // Hidden for every signal, so a message from the first level doesn't linger under another
    // tutorial; GameStep shows it again for steps 1 and 3.
    _view->m_GameTip->SetVisible(false);
    switch (signal.TutorialType)
    {
    case Signal::TutorialType::Game:
        SetTutorialPage(0);
        GameStep(signal);
        break;
    case Signal::TutorialType::Prop:
        SetTutorialPage(1);
        PropStep(signal);
        break;
    case Signal::TutorialType::Daily:
        SetTutorialPage(2);
        DailyStep(signal);
        break;
    case Signal::TutorialType::GainBounds:
        ShowBonusTip(signal.MsgPosition);
        break;
    case Signal::TutorialType::InstAD:
        ShowInstTip();
        break;
    default:
        break;
    }
}

// Steps 1 and 3 start a hand stroke with its message, and steps 2 and 4 end it. Another number
// leaves a running hand as it is. Without a camera the stroke is laid out from the point (0, 0).
void TopTutorials::GameStep(const Signal::TutorialSignal& signal)
{
    _mask->Hide(_view);
    const int no = signal.TutorialNo;
    if (no == 2 || no == 4)
    {
        _view->m_GameTip->SetVisible(false);
        _view->m_Hand->SetVisible(false);
        _view->m_TutorialArrow->SetVisible(false);
        KillHand();
        return;
    }
    if (no != 1 && no != 3)
    {
        return;
    }
    _view->m_Hand->SetVisible(true);
    _view->m_GameTip->SetVisible(true);
    _view->m_GameTip->m_Arrow->SetVisible(false);
    Gui::Vec2 p{0, 0};
    if (_mainCamera != nullptr)
    {
        const Engine::Vector3 ui = Framework::Utils::UIPosUtil::WorldToUILogicPos(
            *_mainCamera, _view->GetToolkit()->GetRoot(),
            Engine::Vector3{signal.MsgPosition.x, signal.MsgPosition.y, 0});
        p = {ui.x, ui.y};
    }
    Gui::Vec2 s;
    Gui::Vec2 t;
    float duration = 1.0f;
    if (no == 1)
    {
        // Step 1 strokes straight down, measured from the mask's graph. With p = (100, 200) the
        // graph goes to (125, 215), the hand starts at (195, 288) and ends at (195, 872).
        Gui::Object* graph2 = _view->m_Mask->m_Graph2;
        graph2->SetPosition({p.x + 25.0f, p.y + 15.0f});
        const Gui::Vec2 anchor = graph2->Position();
        s = {anchor.x + 70.0f, anchor.y + 73.0f};
        t = {s.x, s.y + 584.0f};
    }
    else
    {
        // Step 3 strokes leftward and ends at p: with p = (100, 200) it runs from (800, 200) to
        // (100, 200). The longer way gets 1.25 s, which keeps the speed close to that of step 1.
        s = {p.x + 700.0f, p.y};
        t = p;
        duration = 1.25f;
    }
    PlayHand(s, t, true, duration);
    _view->m_GameTip->m_TxtTip->SetText(signal.Message);
    _view->m_GameTip->SetY(s.y - _view->m_GameTip->Height());
    // The message stands above the board, never over the letters it asks for, and never off the
    // screen (where no board is laid out there is nothing to stand above).
    if (const std::optional<float> top = BoardTopY())
    {
        constexpr float gap = 16.0f;
        // With the board's top at 450 and a message 120 high this gives 450 - 16 - 120 = 314, and
        // a message placed at 380 moves up to 314. With the top at 100 it gives -36, so the
        // message stays where the hand put it.
        const float above = *top - gap - _view->m_GameTip->Height();
        if (above >= 0.0f)
        {
            _view->m_GameTip->SetY(std::min(_view->m_GameTip->Y(), above));
        }
    }
}

// Finds the highest row holding a letter, where '0' marks an empty cell and row 0 is the lowest.
// The inner break leaves only the current row, so a later row with a letter overwrites the count:
// if row 3 is the last such row, the count is 4 and the world height is 4 cells. An empty board
// gives no value, like a missing camera or level.
std::optional<float> TopTutorials::BoardTopY() const
{
    if (_mainCamera == nullptr || _levelDataController == nullptr)
    {
        return std::nullopt;
    }
    const auto& letters = _levelDataController->CMatrix();
    int rows = 0;
    for (int y = 0; y < letters.Rows(); ++y)
    {
        for (int x = 0; x < letters.Columns(); ++x)
        {
            if (letters(y, x) != '0')
            {
                rows = y + 1;
                break;
            }
        }
    }
    if (rows == 0)
    {
        return std::nullopt;
    }
    const Engine::Vector3 ui = Framework::Utils::UIPosUtil::WorldToUILogicPos(
        *_mainCamera, _view->GetToolkit()->GetRoot(),
        Engine::Vector3{0, static_cast<float>(rows) * View::CharacterNode::CellSize, 0});
    return ui.y;
}

// Replaces a running hand loop with a new one. The old loop is killed first, and the new number
// comes from a counter that is raised before use, so it differs from 0, which means no loop.
void TopTutorials::PlayHand(Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration)
{
    KillHand();
    _handAnim = ++_nextLoop;
    _view->m_TutorialArrow->SetVisible(withArrow);
    if (withArrow)
    {
        _view->m_TutorialArrow->SetPosition(start.x, start.y - 30.0f);
        // The angle runs from start to target in degrees: the downward stroke of step 1 gives 90
        // and the leftward stroke of step 3 gives 180.
        const float angle =
            std::atan2(target.y - start.y, target.x - start.x) * 180.0f / std::numbers::pi_v<float>;
        _view->m_TutorialArrow->SetRotation(std::fabs(angle));
    }
    HandLoopStep(_handAnim, start, target, withArrow, duration);
}

// Plays one round: back to the start at full opacity, the move, then a fade of 0.5 s whose
// completion calls this method again. A round lasts 1.5 s for step 1 and 1.75 s for step 3. The
// number is checked on entry and again after the move, so a killed or replaced loop starts no
// further tween.
void TopTutorials::HandLoopStep(std::uint64_t loop, Gui::Vec2 start, Gui::Vec2 target, bool withArrow,
                                float duration)
{
    if (loop != _handAnim)
    {
        return;
    }
    Gui::TweenManager& tweens = _view->GetToolkit()->Tweens();
    Gui::Image* hand = _view->m_Hand;
    Gui::Image* arrow = withArrow ? _view->m_TutorialArrow : nullptr;
    hand->SetPosition(start);
    hand->SetAlpha(1.0f);
    if (arrow != nullptr)
    {
        arrow->SetAlpha(1.0f);
        arrow->SetWidth(0.0f);
    }
    const Gui::Vec2 arrowAt = arrow != nullptr ? arrow->Position() : Gui::Vec2{};
    _handTween = tweens.Move(*hand, target, duration);
    if (arrow != nullptr)
    {
        // The arrow's origin stays put while its width follows the distance to the hand. With the
        // arrow at (195, 258) and the hand arriving at (195, 872), the width ends at 614.
        _handTween.OnUpdate([hand, arrow, arrowAt](float)
                            { arrow->SetWidth(std::hypot(hand->X() - arrowAt.x, hand->Y() - arrowAt.y)); });
    }
    _handTween.OnComplete(
        [this, loop, start, target, withArrow, duration, hand, arrow]
        {
            if (loop != _handAnim)
            {
                return;
            }
            Gui::TweenManager& tw = _view->GetToolkit()->Tweens();
            if (arrow != nullptr)
            {
                // This fade lasts as long as the hand's, so the hand's completion alone can start
                // the next round with both widgets faded out.
                _arrowFade = tw.Fade(*arrow, 0.0f, 0.5f);
            }
            _handFade = tw.Fade(*hand, 0.0f, 0.5f)
                            .OnComplete([this, loop, start, target, withArrow, duration]
                                        { HandLoopStep(loop, start, target, withArrow, duration); });
        });
}

// Clears the number before killing the tweens, so a late step finds its loop ended. The hand and
// arrow keep their visibility; GameStep hides them itself on steps 2 and 4.
void TopTutorials::KillHand()
{
    _handAnim = 0;
    _handTween.Kill(false);
    _handFade.Kill(false);
    _arrowFade.Kill(false);
}

void TopTutorials::PointTipAt(Engine::Vector3 button)
{
    // The tip stands above the prop's button with its arrow pointing down at the button's top.
    if (button.x == 0 && button.y == 0)
    {
        return;
    }
    constexpr float buttonHalfHeight = 98.0f;
    constexpr float gap = 10.0f;
    constexpr float margin = 20.0f;
    const float rootWidth = _view->GetToolkit()->GetRoot().Width();
    const float width = _view->m_TutorialTip->Width();
    // Centres the tip on the button but keeps it 20 from the screen's sides. With a root 1080
    // wide, a tip 600 wide and a button at 900, x would be 600 and is held at 460; the arrow then
    // goes to 440 inside the tip, still over the button. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires, when the tip is too wide.
    const float x = std::clamp(button.x - width * 0.5f, margin, std::max(margin, rootWidth - width - margin));
    Gui::Object* arrow = _view->m_TutorialTip->m_Arrow;
    arrow->SetX(button.x - x);
    // The arrow's y is taken as its pivot point, so the part below the pivot is added: y 300,
    // height 40 and pivot 0.5 give 320. A button at y 1500 then puts the tip at 1500 - 98 - 10 -
    // 320 = 1072.
    const float arrowBottom = arrow->Y() + arrow->Height() * (1.0f - arrow->PivotY());
    _view->m_TutorialTip->SetPosition(x, button.y - buttonHalfHeight - gap - arrowBottom);
}

void TopTutorials::RestoreOrder()
{
    _view->SetSortingOrder(UIController::ORDER_TOP);
}

// Raises the overlay and takes the mask before looking at the step, so the closing steps 102, 202,
// 302 and 405 have to undo both. The number is kept for OnPropGotClick, which uses it to choose
// the follow-up.
void TopTutorials::PropStep(const Signal::TutorialSignal& signal)
{
    const int no = signal.TutorialNo;
    UIExtensions::OnClickSet(
        *_view->m_TutorialTip->m_BtnGotIt, [this] { OnPropGotClick(); }, true);
    _propTutorialNo = no;
    _view->SetSortingOrder(UIController::ORDER_TUTORIAL);
    _mask->Show(_view);
    _view->m_Hand->SetVisible(false);
    switch (no)
    {
    case 101:
    case 201:
    case 301:
    case 401:
    case 403:
    case 404:
    {
        // Steps 101, 201 and 301 select icon pages 0, 2 and 1; note that the order isn't numeric.
        // Steps 401, 403 and 404 give -1 and keep the icon and the tip's place, changing only the
        // text.
        const int page = no == 101 ? 0 : no == 201 ? 2 : no == 301 ? 1 : -1;
        if (page >= 0)
        {
            _view->m_TutorialTip->m_PropIcon->SetSelectedIndex(page);
        }
        _view->m_TutorialTip->m_TxtTip->SetText(signal.Message);
        if (no == 101 || no == 201 || no == 301)
        {
            PointTipAt(signal.ArrowPosition);
        }
        _view->m_TutorialTip->SetVisible(true);
        _view->m_Tutorial1Tip->SetVisible(false);
        break;
    }
    case 102:
    case 202:
    case 302:
        _mask->Hide(_view);
        _view->m_TutorialTip->SetVisible(false);
        RestoreOrder();
        break;
    case 402:
        _view->m_TutorialTip->SetVisible(false);
        _view->m_Tutorial2Tip->SetVisible(false);
        // Moved to the root, the tip is sorted against the overlay itself and stands one above it.
        // MsgPosition is then applied as root coordinates.
        _view->GetToolkit()->GetRoot().AddChild(_view->m_Tutorial1Tip);
        _view->m_Tutorial1Tip->SetSortingOrder(UIController::ORDER_TUTORIAL + 1);
        _view->m_Tutorial1Tip->SetPosition(signal.MsgPosition.x, signal.MsgPosition.y);
        _view->m_Tutorial1Tip->m_TxtTip->SetText(signal.Message);
        _view->m_Tutorial1Tip->SetVisible(true);
        // The number must be set before the call, because PulseHand returns at once when it is 0.
        // A fresh one also retires an earlier pulse.
        _handPulse = ++_nextLoop;
        PulseHand(*_view->m_Tutorial1Tip->m_Hand, true);
        break;
    case 405:
        for (Gui::Object* tip : {static_cast<Gui::Object*>(_view->m_Tutorial1Tip),
                                 static_cast<Gui::Object*>(_view->m_Tutorial2Tip),
                                 static_cast<Gui::Object*>(_view->m_TutorialTip)})
        {
            tip->SetVisible(false);
        }
        // The number goes first, so the pulse can't start another leg once its tip is hidden.
        _handPulse = 0;
        _handPulseTween.Kill(false);
        _mask->Hide(_view);
        RestoreOrder();
        break;
    default:
        break;
    }
}

// Passes the click on to the second step of the tutorial that was last shown; other numbers have
// no follow-up. The tip isn't hidden here: PropStep does that when step 102, 202 or 302 arrives.
// The number is cleared at the end, so another click calls nothing until a new step is shown.
void TopTutorials::OnPropGotClick()
{
    if (_tutorialController != nullptr)
    {
        switch (_propTutorialNo)
        {
        case 301:
            _tutorialController->SearchTutorialStep2(true);
            break;
        case 201:
            _tutorialController->TipTutorialStep2(true);
            break;
        case 101:
            _tutorialController->ResetTutorialStep2(true);
            break;
        default:
            break;
        }
    }
    _propTutorialNo = 0;
}

void TopTutorials::DailyStep(const Signal::TutorialSignal& signal)
{
    if (signal.TutorialNo == 1)
    {
        _mask->Show(_view);
        _view->m_DailyTutorial->SetVisible(true);
        // The tip stands centred above the given point: for (540, 900) and a tip of 400 by 300,
        // its corner goes to (340, 600).
        _view->m_DailyTutorial->SetPosition(signal.MsgPosition.x - _view->m_DailyTutorial->Width() * 0.5f,
                                            signal.MsgPosition.y - _view->m_DailyTutorial->Height());
        const float x = _view->m_DailyTutorial->m_Arrow->X();
        PingPong(ArrowDaily, *_view->m_DailyTutorial->m_Arrow, true, x, x + 30.0f);
    }
    else if (signal.TutorialNo == 2)
    {
        _view->m_DailyTutorial->SetVisible(false);
        StopPingPong(ArrowDaily);
        _mask->Hide(_view);
    }
}

void TopTutorials::ShowBonusTip(Engine::Vector2 point)
{
    _mask->Show(_view);
    // The point is converted from root coordinates, but only its height is used; the tip keeps its
    // own x.
    const Gui::Vec2 local = _view->RootToLocal({point.x, point.y});
    _view->m_GainBonusTip->SetY(local.y);
    _view->m_GainBonusTip->SetVisible(true);
    SetTutorialPage(4);
    UIExtensions::OnClickSet(
        *_view->m_GainBonusTip->m_OK, [this] { OnBonusOKClicked(); }, true);
    const float x = _view->m_GainBonusTip->m_Arrow->X();
    PingPong(ArrowBonus, *_view->m_GainBonusTip->m_Arrow, true, x, x - 30.0f);
}

// Releases the mask, hides the tip and stops its arrow before firing the lock signal, so the
// signal goes out with the overlay already cleared.
void TopTutorials::OnBonusOKClicked()
{
    _mask->Hide(_view);
    _view->m_GainBonusTip->SetVisible(false);
    StopPingPong(ArrowBonus);
    SetTutorialPage(3);
    _signalBus->Fire(Signal::GameLockSignal(true));
}

void TopTutorials::ShowInstTip()
{
    SetTutorialPage(5);
    _mask->Show(_view);
    _view->m_InstTip->SetVisible(true);
    // The whole tip acts as the button, unlike the bonus tip, which has its own OK button.
    UIExtensions::OnClickSet(
        *_view->m_InstTip, [this] { OnInstOKClicked(); }, true);
    _view->m_Arrow->SetVisible(true);
    const float y = _view->m_Arrow->Y();
    // The arrow swings below its current place: from y 200 it jumps to 260 and then moves between
    // 260 and 310.
    PingPong(ArrowInst, *_view->m_Arrow, false, y + 60.0f, y + 110.0f);
}

void TopTutorials::OnInstOKClicked()
{
    _view->m_InstTip->SetVisible(false);
    _view->m_Arrow->SetVisible(false);
    StopPingPong(ArrowInst);
    _mask->Hide(_view);
    SetTutorialPage(3);
}

// Each leg stops the slot, takes a new number and, on completion, calls this method with the two
// ends swapped. A daily arrow at 50 goes to 80 and then back to 50; setting the start again at
// each turn causes no jump, as the arrow is already there. A slot therefore holds one loop at a
// time, and the target has to live until that loop is stopped, since the completion keeps a
// pointer to it.
void TopTutorials::PingPong(int slot, Gui::Object& target, bool alongX, float from, float to)
{
    StopPingPong(slot);
    const std::uint64_t loop = ++_nextLoop;
    _arrowLoop[slot] = loop;
    if (alongX)
    {
        target.SetX(from);
    }
    else
    {
        target.SetY(from);
    }
    Gui::TweenManager& tweens = _view->GetToolkit()->Tweens();
    Gui::Object* obj = &target;
    _arrowTween[slot] = (alongX ? tweens.MoveX(target, to, 0.5f) : tweens.MoveY(target, to, 0.5f))
                            .SetEase(Gui::Ease::Linear)
                            .OnComplete(
                                [this, slot, loop, obj, alongX, from, to]
                                {
                                    if (_arrowLoop[slot] == loop)
                                    {
                                        PingPong(slot, *obj, alongX, to, from);
                                    }
                                });
}

void TopTutorials::StopPingPong(int slot)
{
    // Zero matches no running loop, so a completion that still fires won't start the next leg.
    _arrowLoop[slot] = 0;
    _arrowTween[slot].Kill(false);
}

// Scales to 1.1 and back to 1.0 in legs of 0.5 s, one full pulse a second. Unlike PingPong it
// keeps the same number from leg to leg, so the loop goes on until that number is zeroed or
// replaced.
void TopTutorials::PulseHand(Gui::Object& hand, bool up)
{
    const std::uint64_t loop = _handPulse;
    if (loop == 0)
    {
        return;
    }
    const float to = up ? 1.1f : 1.0f;
    Gui::Object* obj = &hand;
    _handPulseTween = _view->GetToolkit()
                          ->Tweens()
                          .Scale(hand, {to, to}, 0.5f)
                          .OnComplete(
                              [this, obj, loop, up]
                              {
                                  if (_handPulse == loop)
                                  {
                                      PulseHand(*obj, !up);
                                  }
                              });
}

// Counts the slots with a nonzero number, giving 0 to 3.
int TopTutorials::ArrowLoops() const
{
    int n = 0;
    for (std::uint64_t loop : _arrowLoop)
    {
        n += loop != 0 ? 1 : 0;
    }
    return n;
}

} // namespace Game::UI::Panel
