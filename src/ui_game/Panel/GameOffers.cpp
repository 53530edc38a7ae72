// The offers of the game panel: the coin video button, the pop gift and the limited-time offer.
#include "ui_game/Panel/GameOffers.h"

#include "assets/PrefabInstantiator.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/TutorialController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "ui/Controller.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{
namespace
{
// Shows three offers on the game view and pays out what their videos earn. Attach binds signals
// and clicks to the handlers; a RewardADSignal is matched by its place name to decide what is
// paid. Coins are booked in the global data and then fly to the top bar, while props go to their
// stock and are reported through the panel's hook. The limited offer is not cached here: each
// refresh reads the controller's last gift again. Inject has to run before Attach, which
// subscribes at once, and Close ends the subscriptions and releases the feathers.
constexpr const char* PopGiftName = "game_gift_box";
constexpr const char* GameCoinName = "game_coin";
} // namespace

void GameOffers::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_levelDataController);
    in(_globalUiController);
    in(_uiController);
    // From here on a pointer may stay null, so its uses are guarded; the ones above are required
    // and used unchecked.
    in(_adController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_tutorialController, Di::Optional);
    in(_timeHelper, Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

void GameOffers::Attach(PkgGame::UI_Game& view, GameType mode, Hooks hooks)
{
    _view = &view;
    _mode = mode;
    _hooks = std::move(hooks);
    Di::SignalBus& bus = *_signalBus;
    _connections.push_back(
        bus.Subscribe<Signal::RewardADSignal>([this](const auto& s) { OnRewardADHandler(s); }));
    // A video can become ready in the middle of a level, so the button is checked on this signal
    // too and not just at the show.
    _connections.push_back(
        bus.Subscribe<Signal::RewardLoadSignal>([this](const auto&) { CheckBtnADPlay(); }));
    _connections.push_back(
        bus.Subscribe<Signal::UILimitedTipSignal>([this](const auto& s) { LimitedTipHandler(s); }));
    // Rewrites the time left and hides the button once the offer has run out; no timer of its own
    // is kept here.
    _connections.push_back(
        bus.Subscribe<Signal::UILimitedPerMinSignal>([this](const auto&) { ShowLimitGiftText(); }));
    UIExtensions::OnClickSet(
        *view.m_BtnAD, [this] { OnGameADClick(); }, false);
    // Starting hidden makes the first ready video count as a new appearance in CheckBtnADPlay, so
    // the button fades in.
    view.m_BtnAD->SetVisible(false);
    UIExtensions::OnClickSet(
        *view.m_BtnLimitGift, [this] { onBtnLimitGift(); }, false);
    view.m_BtnLimitGift->SetVisible(false);
    // Create takes the three services by reference, so the null checks have to stand before it in
    // the condition.
    if (_assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr &&
        _effYumao.Create(*view.m_WidgetPopGift->m_GpPartTrail, *_assetBundleSystem, *_instantiator, *_scene))
    {
        // The feathers drift whenever the pop gift is on screen; its graph is drawn only then.
        _effYumao.Play();
    }
    view.m_WidgetPopGift->SetVisible(false);
}

void GameOffers::Close()
{
    // The subscribed lambdas capture this, so the connections must not outlive the object.
    _connections.clear();
    _effYumao.Release();
}

void GameOffers::ShowAtLevelStart()
{
    CheckBtnADPlay();
    if (_limitGiftController != nullptr && _limitGiftController->LastGift().has_value())
    {
        ShowLimitGiftText();
    }
}

void GameOffers::DropEndOffers()
{
    // CheckPopGiftShow sends its own offer request with the current level; the other modes send
    // one with level 0 and ignore the answer.
    if (_mode == GameType::Common)
    {
        CheckPopGiftShow();
    }
    else if (_limitGiftController != nullptr)
    {
        _limitGiftController->RequestGiftInfo("level_start", 0, "");
    }
}

// ---- The coin video button

void GameOffers::CheckBtnADPlay()
{
    Gui::Button* button = _view != nullptr ? _view->m_BtnAD : nullptr;
    if (button == nullptr)
    {
        return;
    }
    // The limit itself is still without a button: level 9 hides it, level 10 is the first that can
    // show it.
    if (_mode == GameType::Common && _globalDataController->CurrentLevel() <= BTNAD_UNLOCK_LEVEL)
    {
        button->SetVisible(false);
        return;
    }
    const bool ready = _adController != nullptr && _adController->IsRewardADReady();
    // Read before the setters below change it. After a click the button is still visible but not
    // touchable, which counts as not shown, so the next ready video fades it in again.
    const bool shown = button->Visible() && button->Touchable();
    button->SetVisible(ready);
    button->SetTouchable(ready);
    // A button already up is not faded in again.
    if (ready && !shown)
    {
        PlayBtnADAnim(true);
    }
}

void GameOffers::PlayBtnADAnim(bool fadeIn)
{
    Gui::Object* button = _view->m_BtnAD;
    Gui::Toolkit& toolkit = *_view->GetToolkit();
    // A fade still running on the button is stopped first, or two tweens would write its alpha
    // against each other.
    toolkit.Tweens().Kill(button, false);
    toolkit.Tweens()
        .ToValue(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, 0.5f)
        .SetTarget(button)
        .OnUpdate([button](float value) { button->SetAlpha(value); });
}

void GameOffers::OnGameADClick()
{
    // Blocks a second tap during the fade, which leaves the button visible at alpha 0.
    // CheckBtnADPlay makes it touchable again when a video is ready.
    _view->m_BtnAD->SetTouchable(false);
    PlayBtnADAnim(false);
    if (_adController != nullptr && _induceController != nullptr)
    {
        _adController->ShowRewardedVideo(
            GameCoinName, std::make_shared<CloudData>(_induceController->GameCoin()), true, false);
    }
}

void GameOffers::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    // Only a finished reward pays, and without the induce controller there is no record to take an
    // amount from.
    if (signal.ADStatus != ADStatus::REWARD || _induceController == nullptr)
    {
        return;
    }
    if (signal.PlaceID == GameCoinName)
    {
        const int amount = _induceController->GameCoin().amount;
        // The gold is booked before the flight, so a missing top bar or camera costs only the
        // animation.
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
    // Kind and amount are read from the record when the video pays, not when the gift was shown.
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
    // The number is both the prop's stock and its button, the same numbering
    // GamePropBar::ShowGainEff uses: "lightning" fills stock 2 and bursts on the hint button.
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
        // An unknown kind, and also "coinsFree", ends here: no prop, no log, no hook.
        return;
    }
    if (_infoController != nullptr)
    {
        _infoController->GamePropEventLog("got_" + record.current, "game_gift", amount);
    }
    if (_hooks.propsGained)
    {
        _hooks.propsGained(button);
    }
}

void GameOffers::RewardCoinFlight(int coins)
{
    ItemEx::UI_WidgetPanelTop* top = _globalUiController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController->StageCamera();
    if (top == nullptr)
    {
        return;
    }
    // Without a camera no world position can be worked out for the flight, so the top bar's coin
    // display is refreshed directly.
    if (camera == nullptr)
    {
        top->RefreshCoin(nullptr);
        return;
    }
    // The flight starts at the middle of the view: a view of 1080 by 1920 gives the local point
    // (540, 960), which is then taken to root and to world coordinates.
    const Gui::Vec2 centre = _view->LocalToRoot({_view->Width() * 0.5f, _view->Height() * 0.5f});
    top->ShowCoinAnim(Framework::Utils::UIPosUtil::LogicGloablPosToWorld(
                          *camera, _view->GetToolkit()->GetRoot(), Engine::Vector2{centre.x, centre.y}),
                      coins);
}

// ---- The pop gift

void GameOffers::CheckPopGiftShow()
{
    const int level = _globalDataController->CurrentLevel();
    // The conditions run in order and the first that fails ends the call. An offer returned by
    // this request takes precedence over the pop gift.
    if (_limitGiftController != nullptr &&
        _limitGiftController->RequestGiftInfo("level_start", level, "").has_value())
    {
        return;
    }
    if (_induceController == nullptr || !_induceController->IsCanShowPopGift())
    {
        return;
    }
    if (_view->m_CState->SelectedIndex() != 1)
    {
        return;
    }
    if (_tutorialController != nullptr && _tutorialController->HasTutorial(_levelDataController->Id(), _mode))
    {
        return;
    }
    const CloudData& record = _induceController->PopGiftData();
    // "coinsFree" needs no video and passes without an ad controller; the other kinds need one
    // that is ready.
    if (record.current != "coinsFree" && (_adController == nullptr || !_adController->IsRewardADReady()))
    {
        return;
    }
    // Stamped only after the last check, so a gift that was held back leaves the time as it was.
    _globalDataController->UpdatePopGiftTime();
    // The place name sent along is the one OnRewardADHandler compares when the video rewards.
    Signal::UIInduceAdPanelSignal gift(std::make_shared<CloudData>(record), PopGiftName);
    gift.IsShowBox = true;
    _signalBus->Fire(gift);
}

// ---- The limited-time offer

void GameOffers::ShowLimitGiftText()
{
    auto* button = _view != nullptr ? _view->m_BtnLimitGift : nullptr;
    if (button == nullptr)
    {
        return;
    }
    // A pointer to the optional keeps two cases apart without a copy: null for no controller,
    // empty for no offer.
    const std::optional<Entity::LimitGiftEntity>* last =
        _limitGiftController != nullptr ? &_limitGiftController->LastGift() : nullptr;
    const std::int64_t now = _timeHelper != nullptr ? _timeHelper->GetTimeStamp(true) : 0;
    // The end itself counts as run out: with ExpireTime 1000 the button shows 1 left at 999 and is
    // hidden at 1000.
    if (last == nullptr || !last->has_value() || now >= (*last)->ExpireTime)
    {
        // Hidden at once when the offer is gone or has run out.
        button->SetVisible(false);
        return;
    }
    const Entity::LimitGiftEntity& offer = **last;
    button->m_TxtTime->SetText(Helpers::TimeHelper::FormatSec(offer.ExpireTime - now));
    button->m_TxtDiscount->SetText(offer.Badge + "\n" + offer.Badge2);
    // The joined text always holds a line break, so the two badges are tested themselves. One of
    // them is enough to show the group.
    button->m_DiscountGroup->SetVisible(!offer.Badge.empty() || !offer.Badge2.empty());
    // One positive prop count is enough for page 0; page 1 is for an offer with none.
    const bool noProp = offer.Prop1 <= 0 && offer.Prop2 <= 0 && offer.Prop3 <= 0;
    button->m_CState->SetSelectedIndex(noProp ? 1 : 0);
    button->SetVisible(true);
}

void GameOffers::LimitedTipHandler(const Signal::UILimitedTipSignal& signal)
{
    Engine::Debug::Log(std::string("LimitGift LimitedTipHandler visibleTip :") +
                       (signal.IsForceVisableTip ? "True" : "False"));
    // The signal's flag goes only into the log; the refresh is the same for both values.
    ShowLimitGiftText();
}

void GameOffers::onBtnLimitGift()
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
    if (_infoController != nullptr)
    {
        // Logged before the time check, so a click on an offer that has just run out is counted
        // too.
        _infoController->GameBtnLimitGiftEventLog(Controllers::InfoController::eventlog_clicklimitgift,
                                                  last->PurchaseID);
    }
    // The button is refreshed only on signals, so the offer can run out between two of them and is
    // checked again here. Without a clock it counts as run out.
    if (_timeHelper == nullptr || _timeHelper->GetTimeStamp(true) >= last->ExpireTime)
    {
        ShowLimitGiftText();
        return;
    }
    // The panel gets its own copy of the offer, which stays the same if the controller's last gift
    // changes.
    _signalBus->Fire(Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EShow,
                                      std::make_shared<Entity::LimitGiftEntity>(*last)));
}

} // namespace Game::UI::Panel
