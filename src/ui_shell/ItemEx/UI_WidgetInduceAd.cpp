// The reward-video offer popup: its reward, watch button and close.
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"

#include "data/Controllers/IInfoCoinLog.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Net/ServiceRecords.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "ui/Controller.h"
#include "ui/Loader.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ShellServices.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::ItemEx
{

// Runs one offer at a time. Show copies the signal, fills the popup and sets _showing; the buttons
// and the video report act only while that flag is set, and InternalHide clears it. Show and
// InternalHide also fire GameLockSignal with false and true, both naming this object. Tapping the
// watch button leaves the popup open, and the matching RewardADSignal closes it later. Inject and
// then Initialize must come before Show, and Dispose takes back the subscription.
void UI_WidgetInduceAd::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_adController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_globalDataController);
    in(_infoController, Di::Optional);
    in(_globalUiController);
    in(_uiController, Di::Optional);
}

void UI_WidgetInduceAd::Initialize()
{
    // Keeps a repeated Initialize from adding a second subscription.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::RewardADSignal>(this, &UI_WidgetInduceAd::OnAdRewardHandler);
        _subscribed = true;
    }
    UIExtensions::OnClickSet(
        *m_BtnClaim, [this] { OnInduceClaimClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnClose, [this] { OnInduceCloseClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnAd, [this] { OnInduceAdClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnCollection, [this] { OnCollectionClick(); }, true);
    _widgetPanelTop = _globalUiController->GetWidgetPanelTop();
}

void UI_WidgetInduceAd::Dispose()
{
    // A popup that was never initialised has nothing to take back, and clearing the flag makes a
    // second Dispose skip this step.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &UI_WidgetInduceAd::OnAdRewardHandler);
        _subscribed = false;
    }
    PkgCommon::UI_WidgetInduceAd::Dispose();
}

void UI_WidgetInduceAd::Show(const Signal::UIInduceAdPanelSignal& signal,
                             std::function<void()> onViewCloseAnimFinish, bool isPublic,
                             std::function<void()> callback)
{
    // A closing still running ends now, with its callback.
    GetToolkit()->Tweens().Kill(this, true);
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    _onViewCloseAnimFinish = std::move(onViewCloseAnimFinish);
    _isPublic = isPublic;
    // Copied because the button handlers read the offer later, when the caller's signal may be
    // gone.
    _signal = std::make_unique<Signal::UIInduceAdPanelSignal>(signal);
    _showing = true;
    // Private mode appears at once, leaves pivot and scale alone and does not run callback.
    if (isPublic)
    {
        SetPivot(0.5f, 0.5f);
        SetScale(0.0f, 0.0f);
        Gui::TweenHandle scaleIn =
            GetToolkit()->Tweens().Scale(*this, {1.0f, 1.0f}, UIExtensions::TWEEN_TIME_DEFAULT);
        scaleIn.SetEase(Gui::Ease::BackOut);
        if (callback)
        {
            scaleIn.OnComplete(std::move(callback));
        }
    }
    // Has to follow the kill at the top, because completing an old shrink hides the popup.
    SetVisible(true);
    _adId = signal.AdName;
    m_IconReward->SetVisible(!signal.IsShowBox);
    m_CState->SetSelectedIndex(0);
    if (signal.CloudData == nullptr)
    {
        return;
    }
    const Game::CloudData& data = *signal.CloudData;
    struct Row
    {
        const char* current;
        int state;
        int icon;
        bool amountAsBase; // the base text is the amount, not "1"
        bool tipinfo;
    };
    // A name missing from this table keeps state 0 and leaves the icon and base number as they
    // were. For example, coinsFree with amount 50 selects state 2 and icon 4, shows "50" and does
    // not touch tipinfo, while lightning selects state 0 and icon 3 and shows "1".
    static constexpr Row rows[] = {
        {"shuffle", 0, 1, false, true},   {"get_start", 0, 2, false, true},  {"lightning", 0, 3, false, true},
        {"coinsFree", 2, 4, true, false}, {"coinsReward", 0, 0, true, true},
    };
    for (const Row& row : rows)
    {
        if (data.current != row.current)
        {
            continue;
        }
        m_CState->SetSelectedIndex(row.state);
        m_CIcon->SetSelectedIndex(row.icon);
        m_TxtBaseNum->SetText(row.amountAsBase ? std::to_string(data.amount) : "1");
        if (row.tipinfo)
        {
            SetTipInfo(data);
        }
        break;
    }
    // The offer records are asked only for the gift box placement; any other placement, or a
    // missing service, uses the record's own amount.
    const int amount = signal.AdName == GiftBoxAd && _induceController != nullptr
                           ? _induceController->PopGiftAmount(data)
                           : data.amount;
    m_TxtTip->SetVar("value", std::to_string(amount)).FlushVars();
}

void UI_WidgetInduceAd::SetTipInfo(const Game::CloudData& data)
{
    // Any clickReward other than 1 gets the text that mentions only the video.
    m_TxtTip->SetVar("tipinfo", data.clickReward == 1 ? TipClick : TipWatch).FlushVars();
}

void UI_WidgetInduceAd::OnInduceClaimClick()
{
    InternalHide();
}

void UI_WidgetInduceAd::OnInduceCloseClick()
{
    InternalHide();
}

void UI_WidgetInduceAd::OnInduceAdClick()
{
    // A tap during the shrink finds _showing false and starts no video; without a video service
    // the button does nothing.
    if (!_showing || _signal == nullptr || _adController == nullptr)
    {
        return;
    }
    // This placement takes its record from the offer records, not from the signal, and passes null
    // when that service is absent. The other placements pass a null record.
    if (_adId == ShopCloseAd)
    {
        std::shared_ptr<Game::CloudData> record =
            _induceController != nullptr
                ? std::make_shared<Game::CloudData>(_induceController->ShopCloseRecord())
                : nullptr;
        _adController->ShowRewardedVideo(ShopCloseAd, record, false, false);
        return;
    }
    _adController->ShowRewardedVideo(_signal->AdName, nullptr, false, false);
}

void UI_WidgetInduceAd::OnAdRewardHandler(const Signal::RewardADSignal& adSignal)
{
    // The signal carries a placement id, so a report for another placement leaves this popup open.
    if (_showing && adSignal.PlaceID == _adId)
    {
        InternalHide();
    }
}

void UI_WidgetInduceAd::OnCollectionClick()
{
    if (!_showing || _signal == nullptr || _signal->CloudData == nullptr)
    {
        return;
    }
    const int amount = _signal->CloudData->amount;
    // Credited before the flight, so the gold does not depend on whether the animation can play.
    // The InternalHide below clears _showing, which stops a second tap from crediting again.
    _globalDataController->AddGold(amount, FreeCoinReason, false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(amount, GiftPlace);
    }
    ShowCoinAnim(amount);
    InternalHide();
}

void UI_WidgetInduceAd::ShowCoinAnim(int goldNum)
{
    Gui::Toolkit* toolkit = GetToolkit();
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    // Prefers the bar taken in Initialize and asks again if there was none at that time.
    UI_WidgetPanelTop* top =
        _widgetPanelTop != nullptr ? _widgetPanelTop : _globalUiController->GetWidgetPanelTop();
    if (toolkit == nullptr || top == nullptr)
    {
        return;
    }
    // Without a camera no world start point can be computed, so the bar refreshes its coins with
    // no flight.
    if (camera == nullptr)
    {
        top->RefreshCoin(nullptr);
        return;
    }
    const Gui::Root& root = toolkit->GetRoot();
    // The start is half the root's size: a root of 1080 by 1920 gives the point 540, 960, which is
    // then converted to world space.
    const Engine::Vector3 start = Framework::Utils::UIPosUtil::LogicGloablPosToWorld(
        *camera, root, Engine::Vector2{root.Width() * 0.5f, root.Height() * 0.5f});
    top->ShowCoinAnim(start, goldNum);
}

void UI_WidgetInduceAd::InternalHide()
{
    if (!_showing)
    {
        return;
    }
    // Cleared before any callback runs, so a call that comes back here from the close callback
    // stops at the check above.
    _showing = false;
    // Taken out of the member so that this showing's callback runs once and the next Show can
    // store its own. The explicit null matters because a moved-from std::function is left in an
    // unspecified state.
    auto onClosed = std::move(_onViewCloseAnimFinish);
    _onViewCloseAnimFinish = nullptr;
    if (_isPublic)
    {
        GetToolkit()
            ->Tweens()
            .Scale(*this, {0.0f, 0.0f}, UIExtensions::TWEEN_TIME_DEFAULT)
            .SetEase(Gui::Ease::Linear)
            .OnComplete(
                [this, onClosed]
                {
                    // Shrunk to nothing: nothing of it is drawn until the next Show.
                    SetVisible(false);
                    // The lambda holds its own copy, so it does not depend on the member, which is
                    // already empty.
                    if (onClosed)
                    {
                        onClosed();
                    }
                });
    }
    else if (onClosed)
    {
        onClosed();
    }
    // In private mode the close callback has returned by now; in public mode the shrink has only
    // been started.
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

} // namespace Game::UI::ItemEx
