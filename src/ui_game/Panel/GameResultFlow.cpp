// The level end of the game panel: the interstitial, the banner, the fireworks and the result.
#include "ui_game/Panel/GameResultFlow.h"

#include "assets/PrefabInstantiator.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "services/Controllers/ADController.h"
#include "ui/Controller.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{
namespace
{
constexpr const char* SoundFail = "Assets/AssetBundle/Audio/game_fail.ogg";
constexpr const char* MusicSuccess = "Assets/AssetBundle/Audio/bg_game_suc.ogg";
constexpr const char* SoundFireworks = "Assets/AssetBundle/Audio/game_suc_yanhua.ogg";

// The follow-up step runs whether or not there is a transition. With a null transition `done` runs
// inside this call, so a caller must have its state ready before calling. An empty `done` is then
// skipped.
void PlayOrRun(Gui::Transition* transition, std::function<void()> done)
{
    if (transition != nullptr)
    {
        transition->Play(std::move(done));
    }
    else if (done)
    {
        done();
    }
}

// Counterpart of PlayOrRun: HideResultAfter uses it to run backwards the transition that
// ShowResult played forwards, with the same immediate `done` when the transition is null.
void PlayReverseOrRun(Gui::Transition* transition, std::function<void()> done)
{
    if (transition != nullptr)
    {
        transition->PlayReverse(std::move(done));
    }
    else if (done)
    {
        done();
    }
}
} // namespace

void GameResultFlow::Inject(Di::Injector& in)
{
    in(_diContainer);
    in(_audioController, Di::Optional);
    in(_adController, Di::Optional);
    in(_backgroundController, Di::Optional);
    in(_bgCamera, "BgCamera", Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
    _routines.Inject(in);
}

// Keeps plain pointers to the view and the owner, so both must outlive their use here. The
// pointers, the mode and the hooks are stored before the early return; without the bundles, the
// instantiator or the scene only the two effects are left uncreated.
void GameResultFlow::Attach(PkgGame::UI_Game& view, ItemEx::IResultPanel& owner, GameType mode, Hooks hooks)
{
    _view = &view;
    _owner = &owner;
    _mode = mode;
    _hooks = std::move(hooks);
    if (_assetBundleSystem == nullptr || _instantiator == nullptr || _scene == nullptr)
    {
        return;
    }
    for (auto [holder, effect] :
         {std::pair{view.m_Gp_SaHua, &_effSahua}, std::pair{view.m_GpBoom, &_effBoom}})
    {
        if (holder != nullptr)
        {
            holder->SetSortingOrder(10000);
            effect->Create(*holder, *_assetBundleSystem, *_instantiator, *_scene);
        }
    }
}

// Stops the banner routine before anything else, since that routine holds a pointer to a widget of
// the view. Ending `_life` cuts off the guarded callbacks still pending, and a show left waiting
// by WhenReverted is dropped without being run.
void GameResultFlow::Close()
{
    StopBanner();
    _life.End();
    _resultTweenComplete = nullptr;
    _effBoom.Release();
    _effSahua.Release();
}

ItemEx::UI_WidgetCustomTxt* GameResultFlow::Banner() const
{
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetCustomTxt*>(_view->m_WidgetCustom_Txt) : nullptr;
}

ItemEx::UI_WidgetWorldVerList* GameResultFlow::AnswerList() const
{
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetWorldVerList*>(_view->m_WidgetVer) : nullptr;
}

void GameResultFlow::OnGameEnd(const Signal::GameEndSignal& signal)
{
    // A lost level gets its sound here and nothing more; the music, the ad and the result belong
    // to a success.
    if (!signal.Success)
    {
        if (_audioController != nullptr)
        {
            _audioController->PlayAudio(SoundFail, false);
        }
        return;
    }
    if (_audioController != nullptr)
    {
        _audioController->PlayMusic(MusicSuccess, true);
    }
    if (_adController == nullptr)
    {
        ShowResult();
        return;
    }
    _adController->RequestRewardAD();
    // The level-end interstitial (or its notice) runs first; the result follows it, unless the panel
    // has gone by then.
    _adController->ShowInterstitial(1, _life.Guard([this] { ShowResult(); }));
}

// Records each object's touch state before switching it off, at the same index as in
// `_fadedObjects`, for HideResultAfter to give back. The two calls go in pairs: a second Preview
// in between would record the disabled state as the original one.
void GameResultFlow::Preview()
{
    if (ItemEx::UI_WidgetPanelTop* top = TopBar())
    {
        top->SetTouch(false);
    }
    // The faded buttons take no press while the result stands over them.
    _fadedTouchable.clear();
    for (Gui::Object* object : _fadedObjects)
    {
        _fadedTouchable.push_back(object->Touchable());
        object->SetTouchable(false);
        _view->GetToolkit()->Tweens().Fade(*object, 0.0f, 0.5f);
    }
}

// Needs Attach first, as the view is used unchecked. Sets the scene, then plays the transition of
// the mode, whose end leads to EnterResult.
void GameResultFlow::ShowResult()
{
    PkgGame::UI_Game& view = *_view;
    // The banner stands on the ledge of the background at the foot of the board.
    if (_backgroundController != nullptr && _bgCamera != nullptr)
    {
        const Engine::Vector3 anchor = Framework::Utils::UIPosUtil::WorldToUIPos(
            *_bgCamera, view.GetToolkit()->GetRoot(), _backgroundController->GetUICustomTextWorldPos());
        // With an anchor y of 900 and a height of 200 the group gets y 723, so y plus height comes
        // to 923, 23 past the anchor.
        view.m_GroupResult->SetY(anchor.y - view.m_GroupResult->Height() + 23);
    }
    // The praise timer and the search nudge end with the level: no button shakes under the result.
    if (_hooks.levelEnded)
    {
        _hooks.levelEnded();
    }
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(SoundFireworks, false);
    }
    _effBoom.Play();
    _effSahua.Play();
    // Page 2 is the result page. HideResultAfter tests for it and goes back to page 0.
    view.m_CState->SetSelectedIndex(2);
    // Stopped before a new start, so that two banner loops never run side by side.
    StopBanner();
    if (_routines.Available())
    {
        _banner = _routines.Start(CustomTextPlayEnumerator());
    }
    view.m_WidgetPopGift->SetVisible(false);
    ItemEx::UI_WidgetWorldVerList* list = AnswerList();
    auto enter = _life.Guard([this] { EnterResult(); });
    // `_isNeedRevert` is true for the modes that play a transition on the answer list, which must
    // later be run backwards. Daily and Quotes leave the list as it is, so WhenReverted need not
    // wait for them.
    switch (_mode)
    {
    case GameType::Common:
        _isNeedRevert = true;
        PlayOrRun(list != nullptr ? list->m_EffMove : nullptr, enter);
        break;
    case GameType::Photo:
        _isNeedRevert = true;
        // The picture's word labels fade out under the result and take no press there.
        if (list != nullptr)
        {
            list->m_WidgetPicture->SetTouchable(false);
        }
        PlayOrRun(list != nullptr ? list->m_WidgetPicture->m_EffToResult : nullptr,
                  [this, enter] { _routines.Delay(0, enter); });
        break;
    case GameType::Parrot:
        _isNeedRevert = true;
        PlayOrRun(list != nullptr ? list->m_EffCludes : nullptr, enter);
        break;
    case GameType::Daily:
        _isNeedRevert = false;
        enter();
        break;
    case GameType::Quotes:
        _isNeedRevert = false;
        _routines.Delay(0, enter);
        break;
    }
}

void GameResultFlow::EnterResult()
{
    // The widget is made once and reused until HideResultAfter disposes of it. If it can't be
    // made, the pointer stays null and the view stays on page 2, which is enough for
    // HideResultAfter to still do its work.
    if (_widgetResult == nullptr)
    {
        ItemEx::UI_WidgetResult* result = ItemEx::UI_WidgetResult::CreateInstance(*_view->GetToolkit());
        if (result == nullptr)
        {
            Engine::Debug::LogError("UIGame: the result widget could not be made");
            return;
        }
        _diContainer->Inject(*result);
        result->OnCreate(_owner, _mode);
        UIExtensions::AddChild_ShowDynamicCreateWin(*_view, *result, true);
        _widgetResult = result;
    }
    // The return (and the back key) leaves the result for home while it shows.
    BindResultReturn();
    // In this mode the answer list moves from the view into the result widget. HideResultAfter has
    // to move it back before it disposes of the widget.
    if (_mode == GameType::Common)
    {
        // Under the result's sliders and reward panels.
        _widgetResult->m_WidgetContent->AddChildAt(_view->m_WidgetVer, 0);
    }
    _widgetResult->SetVisible(true);
    _widgetResult->OnShow();
}

// The callback stays on the top bar after the result has gone, so it looks at `_widgetResult` when
// pressed, not when bound.
void GameResultFlow::BindResultReturn()
{
    if (ItemEx::UI_WidgetPanelTop* top = TopBar())
    {
        top->SetBtnReturnCallback(_life.Guard(
            [this]
            {
                if (_widgetResult != nullptr)
                {
                    _widgetResult->onClickClose();
                }
            }));
    }
}

// Holds one step only: a second call during the wait replaces the first. HideResultAfter runs it
// once the reversal ends.
void GameResultFlow::WhenReverted(std::function<void()> show)
{
    // Over the last level's result the new list waits until the reversal has ended.
    if (_isNeedRevert)
    {
        _resultTweenComplete = std::move(show);
    }
    else if (show)
    {
        show();
    }
}

void GameResultFlow::HideResultAfter()
{
    PkgGame::UI_Game& view = *_view;
    // Either sign of a result is enough to go on: the widget may be missing while page 2 is
    // already up.
    if (_widgetResult == nullptr && view.m_CState->SelectedIndex() != 2)
    {
        return;
    }
    // The list stays unseen and untouchable through the reversal; the end of `m_EffWordShow` turns
    // both back on.
    view.m_WidgetVer->SetAlpha(0.0f);
    view.m_WidgetVer->SetTouchable(false);
    if (view.m_WidgetVer->Parent() != &view)
    {
        view.AddChildAt(view.m_WidgetVer, 0);
    }
    // One below the level text: a text order of 5 gives the list 4.
    view.m_WidgetVer->SetSortingOrder(view.m_TxtM_Level->SortingOrder() - 1);
    view.m_CState->SetSelectedIndex(0);
    Engine::Debug::Log("---------> _eGameMode : " + GameTypeName(_mode));
    // When the reversal ends the new level's answer list shows (its show waited for this) and the list
    // is seen again.
    std::weak_ptr<char> alive = _life.Weak();
    auto reverted = [this, alive]
    {
        if (alive.expired())
        {
            return;
        }
        // The step is taken out and the flag cleared before it runs, so a WhenReverted call made
        // from inside the step runs at once and isn't left waiting.
        auto step = std::move(_resultTweenComplete);
        _resultTweenComplete = nullptr;
        _isNeedRevert = false;
        if (step)
        {
            step();
        }
        if (ItemEx::UI_WidgetWorldVerList* shown = AnswerList())
        {
            // Takes back the touch block that ShowResult sets on the picture in Photo mode.
            shown->m_WidgetPicture->SetTouchable(true);
        }
        PlayOrRun(_view->m_EffWordShow,
                  [ver = _view->m_WidgetVer]
                  {
                      ver->SetAlpha(1.0f);
                      ver->SetTouchable(true);
                  });
    };
    ItemEx::UI_WidgetWorldVerList* list = AnswerList();
    switch (_mode)
    {
    case GameType::Common:
        PlayReverseOrRun(list != nullptr ? list->m_EffMove : nullptr, reverted);
        break;
    case GameType::Photo:
        PlayReverseOrRun(list != nullptr ? list->m_WidgetPicture->m_EffToResult : nullptr, reverted);
        break;
    case GameType::Parrot:
        PlayReverseOrRun(list != nullptr ? list->m_EffCludes : nullptr, reverted);
        break;
    // Modes without a list transition finish within this call.
    default:
        reverted();
        break;
    }
    _effSahua.Stop();
    if (ItemEx::UI_WidgetCustomTxt* banner = Banner())
    {
        banner->ResetTween();
    }
    StopBanner();
    Gui::Toolkit& toolkit = *view.GetToolkit();
    ItemEx::UI_WidgetPanelTop* top = TopBar();
    if (top != nullptr)
    {
        toolkit.Tweens().Fade(*top->m_GroupTLeft, 1.0f, 0.3f).SetEase(Gui::Ease::Linear);
    }
    for (std::size_t i = 0; i < _fadedObjects.size(); ++i)
    {
        Gui::Object* object = _fadedObjects[i];
        // Recorded states of true and false give back true and false by index. An object with no
        // record keeps its current state. The value is captured here because the records are
        // cleared right after the loop, while touch returns only when the 0.5 second fade ends.
        const bool touchable = i < _fadedTouchable.size() ? _fadedTouchable[i] : object->Touchable();
        toolkit.Tweens()
            .Fade(*object, 1.0f, 0.5f)
            .OnComplete(_life.Guard([object, touchable] { object->SetTouchable(touchable); }));
    }
    _fadedTouchable.clear();
    if (_hooks.resultTakenBack)
    {
        _hooks.resultTakenBack();
    }
    if (_widgetResult != nullptr)
    {
        // Called from the widget's own click handler: it is destroyed at the end of the frame.
        _widgetResult->Dispose();
        // Cleared so that the next EnterResult makes a new widget and the return callback finds
        // nothing to close.
        _widgetResult = nullptr;
    }
}

// The first tween gets the audio controller, the repeats after each BannerPeriod get none. The
// loop has no end of its own and runs until the routine is stopped.
Engine::Routine GameResultFlow::CustomTextPlayEnumerator()
{
    ItemEx::UI_WidgetCustomTxt* banner = Banner();
    if (banner == nullptr)
    {
        co_return;
    }
    banner->PlayTween(_audioController, true);
    while (true)
    {
        const Engine::WaitSeconds period{BannerPeriod};
        co_await period;
        banner->PlayTween(nullptr, false);
    }
}

} // namespace Game::UI::Panel
