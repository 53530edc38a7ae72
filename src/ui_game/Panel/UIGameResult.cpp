// The game panel at the level end (the interstitial, the result and its reversal for the next level)
// and its ad, gift and offer buttons.
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/GameManager.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "ui/Controller.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{
namespace
{
constexpr const char* SoundFail = "Assets/AssetBundle/Audio/game_fail.ogg";
constexpr const char* MusicSuccess = "Assets/AssetBundle/Audio/bg_game_suc.ogg";
constexpr const char* SoundFireworks = "Assets/AssetBundle/Audio/game_suc_yanhua.ogg";
constexpr const char* PopGiftName = "game_gift_box";
constexpr const char* GameCoinName = "game_coin";

// Hands `done` to the transition as its end callback. With no transition `done` runs inside this
// call, so a view without the animation still moves on to its next step.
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

// The same rule for the way back: `done` follows the reversed transition, or runs at once when
// there is none.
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

// The optional services may stay null, which is why the methods below test them before use. The
// container is not optional, and EnterResult uses it without a test.
void UIGame::InjectResultAndOffers(Di::Injector& in)
{
    in(_diContainer);
    in(_adController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_timeHelper, Di::Optional);
}

// The subscriptions are kept in _connections and their handlers hold a bare `this`, so the
// connections must not outlive the panel.
void UIGame::CreateResultAndOffers()
{
    Di::SignalBus& bus = *_signalBus;
    _connections.push_back(
        bus.Subscribe<Signal::RewardADSignal>([this](const auto& s) { OnRewardADHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::RewardLoadSignal>([this](const auto&) { CheckBtnADPlay(); }));
    _connections.push_back(
        bus.Subscribe<Signal::UILimitedTipSignal>([this](const auto& s) { LimitedTipHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UILimitedPerMinSignal>([this](const auto&) { ShowLimitGiftText(); }));
    if (m_BtnAD != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_BtnAD, [this] { OnGameADClick(); }, false);
    }
    if (m_BtnLimitGift != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_BtnLimitGift, [this] { onBtnLimitGift(); }, false);
    }
}

// Works out both buttons from the present state instead of waiting for the next signal. With no
// stored offer the limited gift button is left as it is.
void UIGame::ShowResultAndOffers()
{
    CheckBtnADPlay();
    if (_limitGiftController != nullptr && _limitGiftController->LastGift().has_value())
    {
        ShowLimitGiftText();
    }
}

// Common mode goes through CheckPopGiftShow, which makes the same "level_start" request with the
// real level number. The other modes request with level 0, ignore the answer here and get no pop
// gift.
void UIGame::DropEndOffers()
{
    if (_eGameMode == GameType::Common)
    {
        CheckPopGiftShow();
    }
    else if (_limitGiftController != nullptr)
    {
        _limitGiftController->RequestGiftInfo("level_start", 0, "");
    }
}

// ---- Level end and the result

void UIGame::OnGameEndSignalHandler(const Signal::GameEndSignal& signal)
{
    // A failed level gets only its sound here; the result path below is for success alone.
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
    // Without the ad controller nobody would call the continuation further down, so the result is
    // shown directly.
    if (_adController == nullptr)
    {
        ShowResult();
        return;
    }
    _adController->RequestRewardAD();
    // The level-end interstitial (or its notice) runs first; the result follows it, unless the panel
    // has gone by then.
    _adController->ShowInterstitial(1, WhileAlive([this] { ShowResult(); }));
}

// Fades the board's objects out over half a second. HideResultAfter fades the same _viewObjects
// back to full alpha, so an object added to that list takes part in both.
void UIGame::ResultPreview()
{
    if (_widgetPanelTop != nullptr)
    {
        _widgetPanelTop->SetTouch(false);
    }
    for (Gui::Object* object : _viewObjects)
    {
        GetToolkit()->Tweens().Fade(*object, 0.0f, 0.5f);
    }
}

// Puts the board into its result state and starts the mode's transition. The result widget itself
// comes later, in EnterResult, which runs when that transition ends.
void UIGame::ShowResult()
{
    // The banner stands on the ledge of the background at the foot of the board.
    if (m_GroupResult != nullptr && _backgroundController != nullptr && _bgCamera != nullptr)
    {
        const Engine::Vector3 anchor = Framework::Utils::UIPosUtil::WorldToUIPos(
            *_bgCamera, GetToolkit()->GetRoot(), _backgroundController->GetUICustomTextWorldPos());
        // The banner is placed by its far edge: with an anchor at y 900 and a height of 200 it
        // gets y 723, so the edge lies at 923, 23 units past the anchor.
        m_GroupResult->SetY(anchor.y - m_GroupResult->Height() + 23);
    }
    StopRoutine(_updatePerSec);
    // The search nudge ends with the level: no button shakes under the result.
    StopRoutine(_timerSearchTip);
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(SoundFireworks, false);
    }
    _effBoom.Play();
    _effSahua.Play();
    if (m_CState != nullptr)
    {
        // HideResultAfter reads page 2 as the sign that a result was begun, even if the widget was
        // not made yet.
        m_CState->SetSelectedIndex(2);
    }
    // The earlier text routine is stopped before the handle is overwritten; otherwise it would run
    // on beside the new one with nothing left to stop it by.
    StopRoutine(_customTextPlayEnumerator);
    if (_gameManager != nullptr)
    {
        _customTextPlayEnumerator = _gameManager->StartRoutine(CustomTextPlayEnumerator());
    }
    if (m_WidgetPopGift != nullptr)
    {
        m_WidgetPopGift->SetVisible(false);
    }
    ItemEx::UI_WidgetWorldVerList* list = AnswerList();
    // The transition may end after the panel has gone, so the step is wrapped to run only while
    // the panel lives.
    auto enter = WhileAlive([this] { EnterResult(); });
    // _isNeedRevert is true for the modes that play a transition here, since HideResultAfter must
    // play it backwards before the next level's list may show. Daily and Quotes play none and have
    // nothing to reverse.
    switch (_eGameMode)
    {
    case GameType::Common:
        _isNeedRevert = true;
        PlayOrRun(list != nullptr ? list->m_EffMove : nullptr, enter);
        break;
    case GameType::Photo:
        _isNeedRevert = true;
        PlayOrRun(list != nullptr && list->m_WidgetPicture != nullptr ? list->m_WidgetPicture->m_EffToResult
                                                                      : nullptr,
                  [this, enter] { Delay(0, enter); });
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
        Delay(0, enter);
        break;
    }
}

// Makes the result widget if there is none, then shows it. HideResultAfter clears the pointer, so
// the next result starts with a new widget. If creation fails the method ends before the return
// button is rebound.
void UIGame::EnterResult()
{
    if (_widgetResult == nullptr)
    {
        ItemEx::UI_WidgetResult* result = ItemEx::UI_WidgetResult::CreateInstance(*GetToolkit());
        if (result == nullptr)
        {
            Engine::Debug::LogError("UIGame: the result widget could not be made");
            return;
        }
        // Dependencies are filled in before OnCreate, so the widget can already use them there.
        _diContainer->Inject(*result);
        result->OnCreate(this, _eGameMode);
        UIExtensions::AddChild_ShowDynamicCreateWin(*this, *result, true);
        _widgetResult = result;
    }
    // The return (and the back key) leaves the result for home while it shows.
    BindResultReturn();
    // In Common mode the answer list becomes a child of the result widget. HideResultAfter has to
    // take it back before it disposes of that widget.
    if (_eGameMode == GameType::Common && m_WidgetVer != nullptr && _widgetResult->m_WidgetContent != nullptr)
    {
        // Under the result's sliders and reward panels.
        _widgetResult->m_WidgetContent->AddChildAt(m_WidgetVer, 0);
    }
    _widgetResult->SetVisible(true);
    _widgetResult->OnShow();
}

void UIGame::BindResultReturn()
{
    if (_widgetPanelTop != nullptr)
    {
        // The widget is looked up at the moment of the press, not captured, because
        // HideResultAfter may have cleared it in the meantime.
        _widgetPanelTop->SetBtnReturnCallback(WhileAlive(
            [this]
            {
                if (_widgetResult != nullptr)
                {
                    _widgetResult->onClickClose();
                }
            }));
    }
}

// Undoes ShowResult and EnterResult for the next level: the list returns to the panel, the mode's
// transition runs backwards, the faded objects come back and the result widget goes last.
void UIGame::HideResultAfter()
{
    // Nothing to undo if no result was begun. Both signs are tested because page 2 is set before
    // the widget exists.
    if (_widgetResult == nullptr && (m_CState == nullptr || m_CState->SelectedIndex() != 2))
    {
        return;
    }
    if (m_WidgetVer != nullptr)
    {
        // The list stays unseen during the reversal; `reverted` below brings its alpha back to 1.
        m_WidgetVer->SetAlpha(0.0f);
        if (m_WidgetVer->Parent() != this)
        {
            // This must come before the Dispose below, or the list would still be a child of the
            // widget being disposed of.
            AddChildAt(m_WidgetVer, 0);
        }
        if (m_TxtM_Level != nullptr)
        {
            // One step below the level text: if the text sorts at 10, the list gets 9.
            m_WidgetVer->SetSortingOrder(m_TxtM_Level->SortingOrder() - 1);
        }
    }
    if (m_CState != nullptr)
    {
        m_CState->SetSelectedIndex(0);
    }
    Engine::Debug::Log("---------> _eGameMode : " + std::string(GameTypeName(_eGameMode)));
    // When the reversal ends the new level's answer list shows (its show waited for this) and the list
    // is seen again.
    std::weak_ptr<char> alive = _alive;
    // The weak pointer is tested before any member is touched, since the reversal can end after
    // the panel is destroyed.
    auto reverted = [this, alive]
    {
        if (alive.expired())
        {
            return;
        }
        // The waiting step is moved out and the member cleared before the call. It therefore runs
        // once, and a new step stored while it runs is not wiped afterwards. _isNeedRevert is also
        // false by then, so the step sees the reversal as finished.
        auto step = std::move(_resultTweenComplete);
        _resultTweenComplete = nullptr;
        _isNeedRevert = false;
        if (step)
        {
            step();
        }
        if (m_WidgetVer != nullptr)
        {
            // Waits for the word transition if there is one, otherwise shows the list at once. The
            // callback captures the list pointer and not the panel.
            PlayOrRun(m_EffWordShow, [ver = m_WidgetVer] { ver->SetAlpha(1.0f); });
        }
    };
    ItemEx::UI_WidgetWorldVerList* list = AnswerList();
    // When a transition is missing, or the mode has none, `reverted` runs right here, before the
    // fades and the Dispose below. The waiting step must therefore cope with the result widget
    // still being present.
    switch (_eGameMode)
    {
    case GameType::Common:
        PlayReverseOrRun(list != nullptr ? list->m_EffMove : nullptr, reverted);
        break;
    case GameType::Photo:
        PlayReverseOrRun(list != nullptr && list->m_WidgetPicture != nullptr
                             ? list->m_WidgetPicture->m_EffToResult
                             : nullptr,
                         reverted);
        break;
    case GameType::Parrot:
        PlayReverseOrRun(list != nullptr ? list->m_EffCludes : nullptr, reverted);
        break;
    default:
        reverted();
        break;
    }
    _tipHasProg = 0;
    _effSahua.Stop();
    if (ItemEx::UI_WidgetCustomTxt* banner = Banner())
    {
        banner->ResetTween();
    }
    StopRoutine(_customTextPlayEnumerator);
    Gui::Toolkit& toolkit = *GetToolkit();
    if (_widgetPanelTop != nullptr && _widgetPanelTop->m_GroupTLeft != nullptr)
    {
        toolkit.Tweens().Fade(*_widgetPanelTop->m_GroupTLeft, 1.0f, 0.3f).SetEase(Gui::Ease::Linear);
    }
    for (Gui::Object* object : _viewObjects)
    {
        toolkit.Tweens().Fade(*object, 1.0f, 0.5f);
    }
    BindReturn();
    if (_widgetResult != nullptr)
    {
        // Called from the widget's own click handler: it is destroyed at the end of the frame.
        _widgetResult->Dispose();
        // With the pointer cleared, a late press on the return finds no widget, and EnterResult
        // will build a new one.
        _widgetResult = nullptr;
    }
}

// ---- The coin video button

void UIGame::CheckBtnADPlay()
{
    if (m_BtnAD == nullptr)
    {
        return;
    }
    // The limit applies to Common mode only and includes the unlock level itself: with a limit of
    // 5 the button is hidden at level 5 and can first appear at level 6.
    if (_eGameMode == GameType::Common && _globalDataController->CurrentLevel() <= BTNAD_UNLOCK_LEVEL)
    {
        m_BtnAD->SetVisible(false);
        return;
    }
    const bool ready = _adController != nullptr && _adController->IsRewardADReady();
    // Read before the two setters change it. Touchable counts as well, because OnGameADClick
    // leaves the button visible but untouchable while it fades out; such a button has to be faded
    // in again.
    const bool shown = m_BtnAD->Visible() && m_BtnAD->Touchable();
    m_BtnAD->SetVisible(ready);
    m_BtnAD->SetTouchable(ready);
    // A button already up is not faded in again.
    if (ready && !shown)
    {
        PlayBtnADAnim(true);
    }
}

void UIGame::PlayBtnADAnim(bool fadeIn)
{
    if (m_BtnAD == nullptr)
    {
        return;
    }
    Gui::Object* button = m_BtnAD;
    // Ends the running fade first, or a fade-out and a fade-in would both write the alpha.
    // SetTarget below ties the new tween to the button so that this call can find it next time.
    GetToolkit()->Tweens().Kill(button, false);
    GetToolkit()
        ->Tweens()
        .ToValue(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, 0.5f)
        .SetTarget(button)
        .OnUpdate([button](float value) { button->SetAlpha(value); });
}

// Only starts the video. The coins are paid in OnRewardADHandler, when a reward signal returns
// with the same place name.
void UIGame::OnGameADClick()
{
    if (m_BtnAD != nullptr)
    {
        // Blocks a second tap while the button fades; CheckBtnADPlay makes it touchable again when
        // a video is ready.
        m_BtnAD->SetTouchable(false);
    }
    PlayBtnADAnim(false);
    if (_adController != nullptr && _induceController != nullptr)
    {
        _adController->ShowRewardedVideo(
            GameCoinName, std::make_shared<CloudData>(_induceController->GameCoin()), true, false);
    }
}

// Pays out for the two placements this panel starts, told apart by PlaceID. Other statuses and
// other places are ignored, and without the induce controller there is no amount to pay.
void UIGame::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    if (signal.ADStatus != ADStatus::REWARD || _induceController == nullptr)
    {
        return;
    }
    if (signal.PlaceID == GameCoinName)
    {
        const int amount = _induceController->GameCoin().amount;
        // The gold is booked before the flight starts, so the animation only shows a payment
        // already made.
        _globalDataController->AddGold(amount, ReasonGameCoin, false);
        if (_infoController != nullptr)
        {
            _infoController->GameCoinEventLog(amount, "ad");
        }
        RewardCoinFlight(amount);
        return;
    }
    if (signal.PlaceID != PopGiftName)
    {
        return;
    }
    // The gift is read from the controller when the reward arrives, since the signal is used only
    // for its status and place.
    const CloudData& record = _induceController->PopGiftData();
    const int amount = Controllers::InduceController::GetPopGiftAmount(record);
    if (record.current == "coinsReward")
    {
        _globalDataController->AddGold(amount, ReasonPopGiftCoins, false);
        if (_infoController != nullptr)
        {
            _infoController->GameCoinEventLog(amount, "game_gift");
        }
        RewardCoinFlight(amount);
        return;
    }
    // The number tells ShowGainEff which prop button to use and matches the AddProp call, not the
    // order of the branches: "get_start" is 3 and "lightning" is 2.
    int button = 0;
    if (record.current == "shuffle")
    {
        _globalDataController->AddProp1(amount);
        button = 1;
    }
    else if (record.current == "get_start")
    {
        _globalDataController->AddProp3(amount);
        button = 3;
    }
    else if (record.current == "lightning")
    {
        _globalDataController->AddProp2(amount);
        button = 2;
    }
    else
    {
        // An unknown kind gives nothing and is not logged.
        return;
    }
    if (_infoController != nullptr)
    {
        _infoController->GamePropEventLog("got_" + record.current, "game_gift", amount);
    }
    ShowGainEff(button);
    ShowProps();
}

void UIGame::RewardCoinFlight(int coins)
{
    ItemEx::UI_WidgetPanelTop* top = _globalUiController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController->StageCamera();
    if (top == nullptr)
    {
        return;
    }
    // Without a camera there is no world position to fly from, so only the coin display is
    // refreshed.
    if (camera == nullptr)
    {
        top->RefreshCoin(nullptr);
        return;
    }
    // The panel's middle in root coordinates, which the conversion below works from: a panel of
    // 1080 by 1920 starts from its local point (540, 960).
    const Gui::Vec2 centre = LocalToRoot({Width() * 0.5f, Height() * 0.5f});
    top->ShowCoinAnim(Framework::Utils::UIPosUtil::LogicGloablPosToWorld(*camera, GetToolkit()->GetRoot(),
                                                                         Engine::Vector2{centre.x, centre.y}),
                      coins);
}

// ---- The pop gift

void UIGame::CheckPopGiftShow()
{
    const int level = _globalDataController->CurrentLevel();
    // The limited offer goes first: the request is made on every call, and if it yields an offer
    // the pop gift is dropped for this time.
    if (_limitGiftController != nullptr &&
        _limitGiftController->RequestGiftInfo("level_start", level, "").has_value())
    {
        return;
    }
    if (_induceController == nullptr || !_induceController->IsCanShowPopGift())
    {
        return;
    }
    // Only page 1 lets the gift box through, so it cannot open over the result on page 2.
    if (m_CState == nullptr || m_CState->SelectedIndex() != 1)
    {
        return;
    }
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode))
    {
        return;
    }
    const CloudData& record = _induceController->PopGiftData();
    // "coinsFree" needs no video; every other kind is offered only while a rewarded video is ready
    // to pay for it.
    if (record.current != "coinsFree" && (_adController == nullptr || !_adController->IsRewardADReady()))
    {
        return;
    }
    // Reached only after all checks have passed, so a gift that was held back does not update the
    // time.
    _globalDataController->UpdatePopGiftTime();
    // The signal carries its own copy of the record, and the place name is the one
    // OnRewardADHandler matches when the reward comes back.
    Signal::UIInduceAdPanelSignal gift(std::make_shared<CloudData>(record), PopGiftName);
    gift.IsShowBox = true;
    _signalBus->Fire(gift);
}

// ---- The limited-time offer

void UIGame::ShowLimitGiftText()
{
    auto* button = m_BtnLimitGift;
    if (button == nullptr)
    {
        return;
    }
    // Two kinds of nothing: a null pointer means no controller, an empty optional means no offer.
    // Both hide the button.
    const std::optional<Entity::LimitGiftEntity>* last =
        _limitGiftController != nullptr ? &_limitGiftController->LastGift() : nullptr;
    const std::int64_t now = _timeHelper != nullptr ? _timeHelper->GetTimeStamp(true) : 0;
    // The end time itself counts as expired: with ExpireTime 1000 the button is hidden at 1000,
    // while at 940 it shows the remaining 60 seconds.
    if (last == nullptr || !last->has_value() || now >= (*last)->ExpireTime)
    {
        // Hidden at once when the offer is gone or has run out.
        button->SetVisible(false);
        return;
    }
    const Entity::LimitGiftEntity& offer = **last;
    if (button->m_TxtTime != nullptr)
    {
        button->m_TxtTime->SetText(Helpers::TimeHelper::FormatSec(offer.ExpireTime - now));
    }
    if (button->m_TxtDiscount != nullptr)
    {
        button->m_TxtDiscount->SetText(offer.Badge + "\n" + offer.Badge2);
    }
    if (button->m_DiscountGroup != nullptr)
    {
        button->m_DiscountGroup->SetVisible(!offer.Badge.empty() || !offer.Badge2.empty());
    }
    if (button->m_CState != nullptr)
    {
        // Page 1 is for offers without props; a single positive count is enough for page 0.
        const bool noProp = offer.Prop1 <= 0 && offer.Prop2 <= 0 && offer.Prop3 <= 0;
        button->m_CState->SetSelectedIndex(noProp ? 1 : 0);
    }
    button->SetVisible(true);
}

void UIGame::LimitedTipHandler(const Signal::UILimitedTipSignal& signal)
{
    Engine::Debug::Log(std::string("LimitGift LimitedTipHandler visibleTip :") +
                       (signal.IsForceVisableTip ? "True" : "False"));
    // Whatever the flag says, the button is worked out again from the stored offer.
    ShowLimitGiftText();
}

void UIGame::onBtnLimitGift()
{
    if (_limitGiftController == nullptr)
    {
        return;
    }
    const std::optional<Entity::LimitGiftEntity>& last = _limitGiftController->LastGift();
    // The offer is checked before anything of it is read.
    if (!last.has_value())
    {
        ShowLimitGiftText();
        return;
    }
    // Logged before the expiry test, so a click on an offer that has just run out is counted too.
    if (_infoController != nullptr)
    {
        _infoController->GameBtnLimitGiftEventLog(Controllers::InfoController::eventlog_clicklimitgift,
                                                  last->PurchaseID);
    }
    // Without a clock the offer is treated as expired. The refresh then settles whether the button
    // stays.
    if (_timeHelper == nullptr || _timeHelper->GetTimeStamp(true) >= last->ExpireTime)
    {
        ShowLimitGiftText();
        return;
    }
    // The panel receives a copy, so a later change of the stored offer does not alter what it was
    // opened with.
    _signalBus->Fire(Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EShow,
                                      std::make_shared<Entity::LimitGiftEntity>(*last)));
}

} // namespace Game::UI::Panel
