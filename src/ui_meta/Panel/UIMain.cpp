// The home panel: its buttons, its first-show checks and its switches to other panels.
#include "ui_meta/Panel/UIMain.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/GiftController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/SDK/AnalysisController.h"
#include "services/SDK/UserController.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/ShellServices.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"
#include "ui_shell/UIRunState.h"

#include <string>

namespace Game::UI::Panel
{
namespace
{
// Runs the home screen: it wires the buttons, makes the once-per-run checks for login, returning
// players, gifts and offers, and hands over to levels or other panels through signals on the bus.
// OnCreate subscribes and sets handlers, OnShow refreshes what can change between showings, and
// OnClose undoes the subscriptions. Panels opened above it send a switch signal that fades this
// one out or back in, while starting play leaves through ExitMain, which closes the panel after
// its exit effect. Services injected as optional are checked for null before use.
std::string FormatFirst(std::string text, const std::string& value)
{
    // Replaces the first "{0}" alone, so "Reach {0}" with "10" becomes "Reach 10". A text without
    // the mark comes back unchanged.
    const auto at = text.find("{0}");
    if (at != std::string::npos)
    {
        text.replace(at, 3, value);
    }
    return text;
}
} // namespace

void UIMain::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_dailyDataController);
    in(_audioController, Di::Optional);
    in(_rewardAnimation, Di::Optional);
    in(_tutorialController, Di::Optional);
    in(_globalUIController);
    in(_uiController);
    in(_analysisController, Di::Optional);
    in(_adController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_giftController, Di::Optional);
    in(_userController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_welcomeBack, Di::Optional);
    in(_runState);
    in(_signalBus);
    in(_container);
    in(_application, Di::Optional);
}

// Feeds both the number on the video button and the coins granted in OnRewardADHandler, so the two
// follow the same source. Without the controller the built-in default stands in.
int UIMain::HomeCoinAmount() const
{
    return _induceController != nullptr ? _induceController->HomeCoin().amount : DefaultHomeCoin;
}

void UIMain::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    m_GroupBottom->SetY(m_GroupBottom->Y() + UIExtensions::GetBottomY(_globalDataController->ShowBanner()));
    // The amount the video grants, as the remote record says.
    m_BtnAdGold->m_txt_num->SetVar("value", std::to_string(HomeCoinAmount()));
    m_BtnAdGold->m_txt_num->FlushVars();
    // Guards against a second OnCreate before a close, which would otherwise register the handlers
    // twice.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::UIPanelSwitchWindowSignal>(this, &UIMain::onMainPanelSwitch);
        _signalBus->Subscribe<Signal::RewardADSignal>(this, &UIMain::OnRewardADHandler);
        _signalBus->Subscribe<Signal::UIMainFadeSignal>(this, &UIMain::OnMainFadeHandler);
        _subscribed = true;
    }
    if (_audioController != nullptr)
    {
        _audioController->PlayMusic(Music, true);
    }
    UIExtensions::OnClickSet(
        *m_BtnStart, [this] { onBtnStart(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnWordLib, [this] { onWordLib(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnTheme, [this] { onBtnTheme(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnAdGold, [this] { OnADClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnDaily, [this] { OnDailyClick(); }, true);
    // Kept so that onBtnStart and the welcome-back check can disable its buttons; both allow for
    // null.
    _uiWidgetPanelTop = _globalUIController->ShowPanelTopWidget(EWidgetTopType::EMain);
}

void UIMain::OnShow(std::shared_ptr<Framework::UI::IUIData> data)
{
    // Must come before ShowDailyButton and the badge, which read the daily data.
    _dailyDataController->CheckDailyData();
    // The flag lives in the run state, not in the panel, so a home panel created later in the same
    // run does not repeat the checks. It is cleared before they run.
    if (_runState->FirstEnterMain)
    {
        _runState->FirstEnterMain = false;
        FirstShowChecks();
    }
    // An earlier switch or fade signal may have left the panel transparent.
    SetAlpha(1.0f);
    // Null data or another data type gives a null pointer here, and the return effect is skipped.
    if (const auto* mainData = dynamic_cast<const UI::UIMainData*>(data.get());
        mainData != nullptr && mainData->IsBackMainAnim)
    {
        m_EffBackMain->Play();
    }
    ShowDailyButton();
    // Today's challenge on the daily button's badge.
    if (ItemEx::UI_CommonDailyItem* badge = ItemEx::AsCommonDailyItem(m_BtnDaily->m_Daily))
    {
        // The badge gets its dependencies from the container here, before Show can use them.
        _container->Inject(*badge);
        badge->Show(false);
    }
    // A closed home coin record takes the video button away.
    m_BtnAdGold->SetVisible(_induceController == nullptr || _induceController->HomeCoin().open == 1);
    if (_adController != nullptr)
    {
        _adController->RequestRewardAD();
    }
}

// Login comes first, then at most one popup: the welcome-back one takes priority over the gift. An
// offer is requested when the welcome-back branch runs or when there is no gift to show; a gift
// shown directly from here ends the checks without that request.
void UIMain::FirstShowChecks()
{
    if (_userController != nullptr)
    {
        _userController->AutoLogin();
    }
    std::int32_t reward = 0;
    if (_globalDataController->CheckRegress(reward))
    {
        if (_uiWidgetPanelTop != nullptr)
        {
            // Keeps the top bar from being used under the welcome-back popup; OnWelcomeBackClosed
            // brings it back to its home state.
            _uiWidgetPanelTop->DisableAllButtons();
        }
        if (_welcomeBack != nullptr)
        {
            _welcomeBack->ShowRegress(reward, [this] { OnWelcomeBackClosed(); });
        }
        else
        {
            Engine::Debug::LogWarning("UIMain: no welcome-back popup is bound; " + std::to_string(reward) +
                                      " coins were granted without it");
            // With no popup to close, the closing step is run directly, so the gift check and the
            // top bar's return still happen.
            OnWelcomeBackClosed();
        }
        RequestOpenOffer();
        return;
    }
    if (_giftController != nullptr && _giftController->ShowGift())
    {
        _signalBus->Fire(Signal::UISignal(UIController::UI_GIFT, Framework::UI::EState::EShow));
        return;
    }
    RequestOpenOffer();
}

void UIMain::RequestOpenOffer()
{
    if (_limitGiftController != nullptr)
    {
        _limitGiftController->RequestGiftInfo("open", _globalDataController->CurrentLevel(), "");
    }
}

void UIMain::OnWelcomeBackClosed()
{
    // The gift check that the welcome-back branch skipped is made up for here. If a gift opens,
    // the top bar is reset by hand; otherwise the switch signal does it, since onMainPanelSwitch
    // shows the top bar in its home form.
    if (_giftController != nullptr && _giftController->ShowGift())
    {
        _signalBus->Fire(Signal::UISignal(UIController::UI_GIFT, Framework::UI::EState::EShow));
        if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop())
        {
            top->ShowInitData(EWidgetTopType::EMain);
        }
        return;
    }
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
}

void UIMain::ShowDailyButton()
{
    // Without the controller the daily challenge counts as locked. The new mark needs both an
    // unlocked button and an uncompleted challenge.
    const bool unlocked = _induceController != nullptr && _induceController->IsUnlockDaily();
    m_BtnDaily->SetVisible(unlocked);
    m_BtnDaily->m_DailyStatus->SetSelectedIndex(unlocked ? 0 : 1);
    m_BtnDaily->m_DailyTitle->SetText("DAILY");
    m_DailyNew->SetVisible(unlocked && _dailyDataController->HasUnCompletedDaily());
}

void UIMain::OnLanguage()
{
    // The start button shows the highest unlocked level, the same value onBtnStart passes to the
    // game.
    UIExtensions::SetTitle(*m_BtnStart, std::to_string(_globalDataController->UnlockMaxLevel()));
}

void UIMain::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::UIPanelSwitchWindowSignal>(this, &UIMain::onMainPanelSwitch);
        _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &UIMain::OnRewardADHandler);
        _signalBus->TryUnsubscribe<Signal::UIMainFadeSignal>(this, &UIMain::OnMainFadeHandler);
        _subscribed = false;
    }
    // The fade drives this panel's alpha, so it must not go on running once the panel is closed.
    _tweenerFade.Kill();
}

void UIMain::OnBackClick()
{
    Engine::Debug::Log("UIMain: the back key on the home screen ends the game");
    if (_application != nullptr)
    {
        _application->Quit();
    }
}

// Plays the exit effect and requests the close when it ends, so the panel outlives this call. The
// callback captures the bus alone and does not touch the panel.
void UIMain::ExitMain()
{
    Di::SignalBus* bus = _signalBus;
    const auto close = [bus]
    { bus->Fire(Signal::UISignal(UIController::UI_MAIN, Framework::UI::EState::EClose)); };
    m_EffExitMain->Play(close);
}

void UIMain::onBtnStart()
{
    if (_uiWidgetPanelTop != nullptr)
    {
        // The panel stays visible during its exit effect, so the top bar is disabled first to keep
        // its buttons from opening something over the starting level.
        _uiWidgetPanelTop->DisableAllButtons();
    }
    if (_analysisController != nullptr)
    {
        _analysisController->T08();
        _analysisController->T06("开始游戏");
    }
    // The level and the bus are read into locals before ExitMain, so the start signal needs
    // nothing more from the panel.
    const int level = _globalDataController->UnlockMaxLevel();
    Di::SignalBus* bus = _signalBus;
    ExitMain();
    // The level starts at once; the home panel fades out over it.
    Signal::GameStartSignal start(level, GameType::Common, false);
    bus->Fire(start);
}

void UIMain::onWordLib()
{
    if (_analysisController != nullptr)
    {
        _analysisController->T06("免费金币");
    }
    // This panel handles the switch signal itself and fades out as the word panel opens. That
    // panel, or whoever closes it, has to send the opposite signal to bring the home screen back.
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(true));
    _signalBus->Fire(Signal::UISignal(UIController::UI_WORDS, Framework::UI::EState::EShow));
}

void UIMain::onBtnTheme()
{
    if (_analysisController != nullptr)
    {
        _analysisController->T06("游戏主题");
    }
    // Same order as for the word panel: fade the home screen first, then ask for the theme panel.
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(true));
    _signalBus->Fire(Signal::UISignal(UIController::UI_THEME, Framework::UI::EState::EShow));
}

void UIMain::OnADClick()
{
    if (_adController == nullptr || _induceController == nullptr)
    {
        return;
    }
    // Nothing is granted here; the coins come in OnRewardADHandler once the ad reports a reward
    // for HomeCoinPlace. The record is passed as a new shared copy, separate from the controller's
    // own.
    _adController->ShowRewardedVideo(HomeCoinPlace,
                                     std::make_shared<CloudData>(_induceController->HomeCoin()), true, false);
}

void UIMain::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    // The signal also carries other ad states and other places, so both must match, or a video
    // watched elsewhere would pay out the home coins too.
    if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != HomeCoinPlace)
    {
        return;
    }
    const int amount = HomeCoinAmount();
    // The coins are booked before any animation, so the grant does not depend on the view parts
    // checked below.
    _globalDataController->AddGold(amount, "主页面广告", false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(amount, "ad");
    }
    Gui::Toolkit* toolkit = GetToolkit();
    ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController->StageCamera();
    // The flight needs all four parts. If one is missing, a plain coin signal is sent instead of
    // the stepwise ones.
    if (_rewardAnimation == nullptr || toolkit == nullptr || top == nullptr || camera == nullptr)
    {
        _signalBus->Fire(Signal::UICoinSignal(false, 0));
        return;
    }
    // Finds the button's centre from its root position. A corner at (40, 600) with a size of 200
    // by 80 gives (140, 640), which is then turned into a world point for the animation.
    const Gui::Vec2 corner = m_BtnAdGold->LocalToRoot({0.0f, 0.0f});
    const Engine::Vector2 centre{corner.x + m_BtnAdGold->Width() / 2, corner.y + m_BtnAdGold->Height() / 2};
    const Engine::Vector3 start =
        Framework::Utils::UIPosUtil::LogicGloablPosToWorld(*camera, toolkit->GetRoot(), centre);
    // The coins may still be flying after the panel closes, so the callback holds the toolkit and
    // the bus, not the panel.
    Di::SignalBus* bus = _signalBus;
    _rewardAnimation->PlayCoinAnim(
        start, top->CoinTargetWorldPoint(), amount, 0.5f,
        [toolkit, bus](std::int64_t stepNum)
        {
            toolkit->PlaySound("Assets/AssetBundle/Audio/add_gold.ogg");
            bus->Fire(Signal::UICoinSignal(true, stepNum));
        },
        0);
}

void UIMain::OnDailyClick()
{
    if (_induceController == nullptr || !_induceController->IsUnlockDaily())
    {
        // The tip names the first level past minLevel: a minLevel of 9 reads as 10. Without the
        // controller it falls back to 0 and reads as 1.
        const int minLevel = _induceController != nullptr ? _induceController->DailyUnlock().minLevel : 0;
        Signal::TipSignal tip;
        tip.TipType = 2;
        tip.Message = FormatFirst(GlobalConst::UnlockDailyTip, std::to_string(minLevel + 1));
        _signalBus->Fire(tip);
        return;
    }
    _dailyDataController->SetFristDailyInfo();
    if (_tutorialController != nullptr)
    {
        _tutorialController->DailyTutorial2();
    }
    if (_analysisController != nullptr)
    {
        _analysisController->T06("Daily");
    }
    Entity::DailyInfo info = _dailyDataController->GetTodayDailyInfo();
    Di::SignalBus* bus = _signalBus;
    // Status 1 leads to the daily panel instead of starting today's level; other values go on to
    // the start below.
    if (info.DailyStatus == 1)
    {
        ExitMain();
        bus->Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EShow));
        return;
    }
    ExitMain();
    int level = info.LevelNo;
    // A level number of zero or less means none is set for the day, so it is looked up from the
    // game type and the day number.
    if (level <= 0)
    {
        level = _dailyDataController->GetLevelNo(info.GameType, info.DayNo);
        info.LevelNo = level;
    }
    Signal::GameStartSignal start(level, info.GameType, false);
    // The date travels with the start signal, tying the level to its calendar day.
    start.StartDate = info.DailyDate.ToDateText();
    bus->Fire(start);
}

void UIMain::onMainPanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal)
{
    // A fade still running is ended first; otherwise two tweens would pull the alpha towards
    // different targets when a window opens and closes quickly.
    if (_tweenerFade.IsAlive())
    {
        _tweenerFade.Kill(true);
    }
    float target = 0.0f;
    // Going back to the home screen targets full alpha and restores the home top bar; opening a
    // window targets zero and leaves the top bar to that window.
    if (!signal.IsMainToWindow)
    {
        target = 1.0f;
        _globalUIController->ShowPanelTopWidget(EWidgetTopType::EMain);
    }
    if (signal.IsImmediately)
    {
        SetAlpha(target);
        return;
    }
    Gui::Toolkit* toolkit = GetToolkit();
    // With no toolkit there is nothing to run a tween, so the alpha jumps to its target and the
    // panel still ends in the right state.
    if (toolkit == nullptr)
    {
        SetAlpha(target);
        return;
    }
    _tweenerFade = toolkit->Tweens().Fade(*this, target, UIExtensions::TWEEN_TIME_DEFAULT * 0.5f);
    _tweenerFade.SetEase(Gui::Ease::Linear);
}

void UIMain::OnMainFadeHandler(const Signal::UIMainFadeSignal& signal)
{
    if (Gui::Toolkit* toolkit = GetToolkit())
    {
        toolkit->Tweens().Fade(*this, signal.FadeOut ? 0.0f : 1.0f, 0.3f);
    }
}

} // namespace Game::UI::Panel
