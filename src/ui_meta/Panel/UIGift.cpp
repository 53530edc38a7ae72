// The daily gift popup: its three boxes, the chosen reward and its claim.
#include "ui_meta/Panel/UIGift.h"

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/GiftController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

using PkgGift::UI_GiftItem;

namespace
{
// Runs the choice of a box, the reveal of its reward and a single claim. OnGiftClick draws the
// reward while the chosen box is still moving, so RevealReward finds _configData and the
// RewardState page set when the move ends. A claim button or the rewarded-video signal then leads
// to ProcessGiftReward, and Close shrinks the content before it fires the close. One-way flags
// guard these steps: _giftClicked the choice, _canCollected the grant, _closing the shrink. The
// box move and the coin flight share _alive, which tells them whether the panel may still be
// touched.
constexpr int TypeCoins = 100;
constexpr const char* GoldSound = "Assets/AssetBundle/Audio/add_gold.ogg";
} // namespace

std::string UIGift::RewardName(int type)
{
    switch (type)
    {
    case 1:
        return "Shuffle";
    case 2:
        return "Hint";
    case 3:
        return "Spyglass";
    case 4:
        return "Parrot";
    case TypeCoins:
        return "Coins";
    default:
        return "";
    }
}

std::string UIGift::RewardIconName(int type)
{
    switch (type)
    {
    case 1:
        return "reward_prop_reset";
    case 2:
        return "reward_prop_tip";
    case 3:
        return "reward_prop_search";
    case 4:
        return "reward_prop_parrot";
    // Coins and unknown types share this icon, whereas RewardName gives an unknown type an empty
    // name.
    default:
        return "reward_coin";
    }
}

void UIGift::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_giftController);
    in(_globalUIController);
    in(_uiController);
    in(_rewardAnimation, Di::Optional);
    in(_audioController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_adController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_timeHelper);
}

// Callers use the result without a null test, so n has to be 1, 2 or 3.
UI_GiftItem* UIGift::Box(int n) const
{
    switch (n)
    {
    case 1:
        return m_Content->m_Container->m_Gift1;
    case 2:
        return m_Content->m_Container->m_Gift2;
    case 3:
        return m_Content->m_Container->m_Gift3;
    default:
        return nullptr;
    }
}

void UIGift::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    _signalBus->Subscribe<Signal::RewardADSignal>(this, &UIGift::OnRewardADHandler);
    _subscribed = true;
    _giftClicked = false;
    for (int n = 1; n <= 3; ++n)
    {
        // The number is captured by value, so each box reports its own when tapped.
        Box(n)->OnClick().Set([this, n] { OnGiftClick(n); });
    }
    UIExtensions::OnClickSet(
        *m_Content->m_BtnCollectAd, [this] { OnBtnCollection(); }, true);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnClaim, [this] { OnClaimClick(); }, true);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnCollect_once, [this] { OnClaimClick(); }, true);
}

void UIGift::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    SetSortingOrder(UIController::ORDER_GFIT);
    _canCollected = true;
    m_Content->m_Show->Play(
        [this]
        {
            for (int n = 1; n <= 3; ++n)
            {
                // A box can be tapped while the opening transition still plays; without this test
                // the idle loop would start on boxes that OnGiftClick has already stopped and is
                // animating.
                if (!_giftClicked)
                {
                    Box(n)->m_scale->Play({}, -1);
                }
            }
        });
    Box(1)->m_Box->SetSelectedIndex(1);
    Box(2)->m_Box->SetSelectedIndex(0);
    Box(3)->m_Box->SetSelectedIndex(2);
    Signal::UIMainFadeSignal fade;
    // Close fires the counterpart with FadeOut false after its shrink.
    fade.FadeOut = true;
    _signalBus->Fire(fade);
}

void UIGift::OnGiftClick(int n)
{
    if (_giftClicked)
    {
        return;
    }
    _giftClicked = true;
    _selectedGift = Box(n);
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    tweens.Fade(*m_Content->m_Tip, 0.0f, moveDuration).SetEase(Gui::Ease::QuartIn);
    UI_GiftItem* chosen = _selectedGift;
    // The idle loop is stopped first so that it does not compete with the tweens that now drive
    // this box.
    chosen->m_scale->Stop(true, false);
    tweens.Move(*chosen, centerPos, moveDuration)
        .OnComplete(
            [this, chosen, alive = _alive]
            {
                // The lambda owns a share of the flag, so the test stays valid after the panel is
                // destroyed, when this and chosen no longer are.
                if (!*alive)
                {
                    return;
                }
                chosen->m_OpenBox->Play();
                RevealReward(*chosen);
            });
    tweens.Scale(*chosen, {moveScale, moveScale}, moveDuration).SetEase(Gui::Ease::QuartIn);
    for (int other = 1; other <= 3; ++other)
    {
        if (other == n)
        {
            continue;
        }
        UI_GiftItem* box = Box(other);
        box->m_scale->Stop(true, false);
        tweens.Scale(*box, {0.0f, 0.0f}, fadeDuration);
        box->SetTouchable(false);
    }
    // The draw happens in the same call that started the move, so its result is in place before
    // the 0.333 s move completes. On an empty draw RevealReward finds no reward and returns.
    _configData = _giftController->GetReward();
    if (!_configData)
    {
        NoGift();
        return;
    }
    const int type = _configData->type;
    m_Content->m_PropNum->SetText("+" + std::to_string(_configData->count) + " " + RewardName(type));
    const std::string icon = _uiController->GetCommonIconUrl(RewardIconName(type));
    m_Content->m_PropIcon->SetURL(icon);
    m_Content->m_RewardIcon->m_RewardIcon->SetURL(icon);
    // Doubling needs both the reward-gain state and an open login placement; without the induce
    // controller, only the single claim is offered.
    const bool canDouble = _globalDataController->IsRewardGain() && _induceController != nullptr &&
                           _induceController->GameLogin().IsOpen();
    m_Content->m_RewardState->SetSelectedIndex(canDouble ? 1 : 2);
}

void UIGift::RevealReward(UI_GiftItem& box)
{
    if (!_configData)
    {
        return;
    }
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    PkgGift::UI_GiftContent& content = *m_Content;
    // The opened box fades out: it takes no press from now on.
    box.SetTouchable(false);
    // The delays chain the steps: the fades and the rise end at 0.222 + 0.622 = 0.844 s, when the
    // icon starts to grow, and that growth ends at 0.844 + 0.622 = 1.466 s, when the button pops
    // in.
    tweens.Fade(box, 0.0f, 0.622f).SetDelay(0.222f);
    tweens.Fade(*content.m_RewardIcon, 1.0f, 0.622f).SetDelay(0.222f);
    const Gui::Vec2 from{content.m_RewardIcon->X(), content.m_RewardIcon->Y()};
    // The target is relative to the icon's present place: from y 400 it rises to 300.
    tweens.Move(*content.m_RewardIcon, {from.x, from.y - 100.0f}, 0.622f).SetDelay(0.222f);
    tweens.Fade(*content.m_Congratulations, 1.0f, 0.222f).SetDelay(0.844f);
    tweens.Scale(*content.m_RewardIcon, {1.888f, 1.888f}, 0.622f).SetDelay(0.844f);
    tweens.Fade(*content.m_PropNum, 1.0f, 0.622f).SetDelay(1.155f);
    // The page of RewardState decides which claim button pops in: the doubling one with the
    // single claim beside it (page 1), or the single claim alone (page 2).
    const bool canDouble = content.m_RewardState->SelectedIndex() == 1;
    Gui::Button* button = canDouble ? content.m_BtnCollectAd : content.m_BtnCollect_once;
    auto pop = tweens.Scale(*button, {1.0f, 1.0f}, 0.222f).SetEase(Gui::Ease::BackOut).SetDelay(1.466f);
    if (canDouble)
    {
        pop.OnComplete(
            [claim = content.m_BtnClaim]
            {
                // The single claim beside the doubling button appears only after that button has
                // finished its pop.
                if (auto* effect = claim->GetTransition("EffShow"))
                {
                    effect->Play();
                }
            });
    }
}

void UIGift::NoGift()
{
    // Nothing to grant: today's gift is spent, so the box opens again tomorrow.
    _canCollected = false;
    // ProcessGiftReward writes the same local-time stamp, so an empty draw uses up the day just as
    // a grant does.
    _globalDataController->SetLastGiftTime(Helpers::TimeHelper::DateToTimeStamp(_timeHelper->LocalNow()));
    _globalUIController->AddTip(NoGiftTip, false);
    Close();
}

void UIGift::OnClaimClick()
{
    ProcessGiftReward(false);
}

void UIGift::OnBtnCollection()
{
    if (_adController != nullptr && _canCollected)
    {
        // Nothing is granted here; the reward waits for the signal handled in OnRewardADHandler.
        _adController->ShowRewardedVideo(GameLoginPlace, nullptr, false, false);
    }
}

void UIGift::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    // Both tests are needed: other placements and other ad states arrive through the same signal.
    if (signal.ADStatus == ADStatus::REWARD && signal.PlaceID == GameLoginPlace)
    {
        ProcessGiftReward(true);
    }
}

void UIGift::ProcessGiftReward(bool isAdGain)
{
    // The buttons and the video both end here, and the first to pass lowers the flag, so a late
    // video signal after a single claim adds nothing.
    if (!_canCollected || !_configData)
    {
        return;
    }
    _canCollected = false;
    _globalDataController->GainReward();
    _globalDataController->SetLastGiftTime(Helpers::TimeHelper::DateToTimeStamp(_timeHelper->LocalNow()));
    // A count of 3 grants 3 by button and 6 by video.
    const int num = _configData->count * (isAdGain ? 2 : 1);
    const int type = _configData->type;
    // The range test leaves type 4 as the only value that can reach the default branch.
    if (type >= 1 && type <= 4)
    {
        switch (type)
        {
        case 1:
            _globalDataController->AddProp1(num);
            break;
        case 2:
            _globalDataController->AddProp2(num);
            break;
        case 3:
            _globalDataController->AddProp3(num);
            break;
        default:
            _globalDataController->AddProp4(num);
            break;
        }
        // Indexed by type - 1, so the order must follow types 1 to 4: type 2 logs the second name.
        static constexpr const char* LogNames[] = {"got_shuffle", "got_lightning", "got_get_start",
                                                   "got_parrot"};
        if (_infoController != nullptr)
        {
            _infoController->GamePropEventLog(LogNames[type - 1], "system", num);
        }
        Close();
        return;
    }
    // An unknown type adds nothing, yet the gift time is already stamped and the panel closes.
    if (type != TypeCoins)
    {
        Close();
        return;
    }
    // The coins are credited before the flight, so the balance does not depend on the animation
    // being played.
    _globalDataController->AddGold(num, GiftReason, false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(num, "system");
    }
    ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController->StageCamera();
    // Without any one of the flight's parts, a single plain coin signal replaces the one sent per
    // landing, and the panel closes at once.
    if (_rewardAnimation == nullptr || top == nullptr || camera == nullptr)
    {
        _signalBus->Fire(Signal::UICoinSignal());
        Close();
        return;
    }
    const Engine::Vector3 start = Framework::Utils::UIPosUtil::LocalToWorldPos(
        *camera, GetToolkit()->GetRoot(), *m_Content->m_RewardIcon, true);
    // The bus and toolkit are copied to locals because the landing callback may run when the
    // panel's members are gone.
    Di::SignalBus* bus = _signalBus;
    Gui::Toolkit* toolkit = GetToolkit();
    _rewardAnimation->PlayCoinAnim(
        start, top->CoinTargetWorldPoint(), num, 0.5f,
        // The flight outlives the panel: later coins only reach the top bar.
        [this, alive = _alive, bus, toolkit](std::int64_t share)
        {
            toolkit->PlaySound(GoldSound);
            bus->Fire(Signal::UICoinSignal(true, share));
            if (*alive)
            {
                Close();
            }
        },
        0);
}

void UIGift::Close()
{
    // Each coin that lands while the panel is alive calls this again; the flag keeps the shrink
    // from restarting.
    if (_closing)
    {
        return;
    }
    _closing = true;
    // The centred pivot makes the content shrink towards its middle.
    m_Content->SetPivot(0.5f, 0.5f);
    m_Content->SetScale(1.0f);
    GetToolkit()
        ->Tweens()
        .Scale(*m_Content, {0.0f, 0.0f}, 0.3f)
        .OnComplete(
            [bus = _signalBus]
            {
                bus->Fire(Signal::UISignal(UIController::UI_GIFT, Framework::UI::EState::EClose));
                Signal::UIMainFadeSignal fade;
                fade.FadeOut = false;
                bus->Fire(fade);
            });
}

void UIGift::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    *_alive = false;
    // The flag makes a second close skip the unsubscribe.
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &UIGift::OnRewardADHandler);
        _subscribed = false;
    }
}

} // namespace Game::UI::Panel
