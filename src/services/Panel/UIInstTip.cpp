// The ad-free-time offer after a won level: its two looks, buttons, countdown and close.
#include "services/Panel/UIInstTip.h"

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/UIInstTipData.h"
#include "services/SDK/PurchaseController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::Panel
{

// The info and purchase controllers may be missing and are tested for null before each use. The
// pointers injected without the optional mark are used unchecked, so they have to be bound.
void UIInstTip::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_adController);
    in(_induceController);
    in(_globalDataController);
    in(_shopConfig);
    in(_audioController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_purchaseController, Di::Optional);
}

bool UIInstTip::IsRewardAdState() const
{
    return State() == 0;
}

int UIInstTip::State() const
{
    // Without data the answer is 0, the video offer, so the method can also be called before
    // OnCreate.
    return _instTipData != nullptr ? _instTipData->State : 0;
}

void UIInstTip::OnCreate(std::shared_ptr<Framework::UI::IUIData> data)
{
    // The cast gives null for missing data and for data of another type; both are replaced by
    // state 0 below.
    _instTipData = std::dynamic_pointer_cast<Controllers::UIInstTipData>(data);
    if (_instTipData == nullptr)
    {
        _instTipData = std::make_shared<Controllers::UIInstTipData>(0);
    }
    SetSortingOrder(PanelOrder);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnClose, [this] { OnBtnCloseClick(); }, true);
    // The video offer is done after this block. It looks up no shop row and subscribes to no
    // signal, so purchase and coin changes never reach it.
    if (IsRewardAdState())
    {
        UIExtensions::OnClickSet(
            *m_Content->m_BtnTip, [this] { OnTipClick(); }, true);
        return;
    }
    // The first row with shoptype 2 wins and null rows are skipped. If none matches, the pointer
    // stays null, which hides the purchase button in OnShow and turns its click into a no-op.
    for (const auto& row : _shopConfig->dataArray)
    {
        if (row != nullptr && row->shoptype == 2)
        {
            _removeAdShopConfiData = row;
            break;
        }
    }
    // The flag keeps a repeated OnCreate from subscribing twice, and tells Unsubscribe whether
    // there is anything to undo.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::PurchaseSignal>(this, &UIInstTip::OnPurchaseHandler);
        _signalBus->Subscribe<Signal::UICoinSignal>(this, &UIInstTip::OnCoinChanged);
        _subscribed = true;
    }
    UIExtensions::OnClickSet(
        *m_Content->m_BtnCoin, [this] { OnBtnGoldClick(); }, true);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnPurchase, [this] { OnBtnPurchaseClick(); }, true);
    RefreshCoinButton();
}

void UIInstTip::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    _adController->HideInstAD();
    // Stops a countdown left from an earlier show before a new one can start, so two never run
    // side by side.
    CancelCountdown();
    UIExtensions::UIEnterScale(*m_Content, {}, {});
    if (!IsRewardAdState())
    {
        m_Content->m_CState->SetSelectedIndex(1);
        auto* purchase = m_Content->m_BtnPurchase;
        purchase->SetVisible(_removeAdShopConfiData != nullptr);
        if (_removeAdShopConfiData != nullptr)
        {
            // Without a purchase controller there is no store to ask, so the sheet's default price
            // is shown.
            purchase->m_txtPrice->SetText(_purchaseController != nullptr
                                              ? _purchaseController->GetPriceString(*_removeAdShopConfiData)
                                              : _removeAdShopConfiData->defaultprice);
        }
        const CloudData_CoinInst& coinInst = _induceController->CoinInst();
        auto* coin = m_Content->m_BtnCoin;
        coin->m_txtTip->SetText(Helpers::TimeHelper::FormatSecFull(coinInst.exchangeSeconds));
        coin->m_txtPrice->SetText(std::to_string(coinInst.spendCoins));
        RefreshCoinButton();
        return;
    }
    m_Content->m_CState->SetSelectedIndex(0);
    AwaitForClose(tokenSource);
    // Integer division shows whole minutes, rounded down: 1800 seconds give 30 and 90 seconds give
    // 1.
    m_Content->m_InfoTip->SetVar("value", std::to_string(_induceController->InstAD().exchangeSeconds / 60))
        .FlushVars();
}

void UIInstTip::AwaitForClose(std::uint64_t token)
{
    // One wait of five seconds on the UI clock; each whole second passed rewrites the text.
    auto shown = std::make_shared<int>(0);
    // The counter is shared because this lambda is copied into both tween callbacks. A second is
    // written once, when it first exceeds the last one shown: at 1 the text says 4S, at 5 it says
    // 0S. During the first second the text is left as it was.
    auto show = [this, token, shown](int passed)
    {
        if (token != tokenSource || _closing || passed <= *shown)
        {
            return;
        }
        *shown = passed;
        std::string text = CountdownText;
        text.replace(text.find("{0}"), 3, std::to_string(CountdownSteps - passed));
        m_Content->m_TimeTip->SetText(text);
    };
    // The value runs evenly from 0 to 5 in 5 seconds, so it equals the seconds passed.
    _task = GetToolkit()
                ->Tweens()
                .ToValue(0.0f, static_cast<float>(CountdownSteps), static_cast<float>(CountdownSteps))
                .SetEase(Gui::Ease::Linear)
                .SetTarget(this);
    // The callback reads its own copy of the handle, because the member may refer to another tween
    // later.
    Gui::TweenHandle task = _task;
    // The small addition keeps a value such as 2.99999 from being cut down to 2 when it stands for
    // 3.
    _task.OnUpdate([show, task](float) { show(static_cast<int>(task.Value() + 1e-4f)); });
    // Writes the final zero, then acts like a tap on the video button. The token and closing flag
    // are tested again because the guard inside show ends only that lambda.
    _task.OnComplete(
        [this, token, show]
        {
            show(CountdownSteps);
            if (token == tokenSource && !_closing)
            {
                OnTipClick();
            }
        });
}

void UIInstTip::CancelCountdown()
{
    // The token moves on before the tween is killed, so a callback of the old countdown that still
    // runs finds a stale token and does nothing.
    ++tokenSource;
    _task.Kill(false);
}

void UIInstTip::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    Unsubscribe();
    CancelCountdown();
}

void UIInstTip::Dispose()
{
    // Repeats the work of OnClose for a panel disposed without being closed; doing both is
    // harmless. The base class comes last, after the callbacks that use the content are cut off.
    Unsubscribe();
    CancelCountdown();
    PkgCommon::UI_InstTipPanel::Dispose();
}

void UIInstTip::Unsubscribe()
{
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &UIInstTip::OnPurchaseHandler);
        _signalBus->TryUnsubscribe<Signal::UICoinSignal>(this, &UIInstTip::OnCoinChanged);
        _subscribed = false;
    }
}

// Reached from the button and from the end of the countdown. Whichever comes first sets the
// closing flag through CloseAnim, so the video is requested once.
void UIInstTip::OnTipClick()
{
    if (_closing)
    {
        return;
    }
    _adController->ShowGameRewardAD();
    CloseAnim();
}

void UIInstTip::OnBtnGoldClick()
{
    if (_closing)
    {
        return;
    }
    // Read once, so the amount charged and the amount logged are the same.
    const int spend = _induceController->CoinInst().spendCoins;
    // If the coins cannot be taken, nothing is logged or granted and the panel stays open.
    if (!_globalDataController->TrySubGold(spend, CoinReason, true))
    {
        return;
    }
    if (_infoController != nullptr)
    {
        _infoController->GameCoinCostEventLog(CoinPlace, spend);
    }
    _adController->OnGoldBuySuc();
    CloseAnim();
}

// Only starts the purchase and leaves the panel open. Success comes back as a PurchaseSignal to
// OnPurchaseHandler, which closes it; a failed or cancelled purchase leaves the other choices
// usable.
void UIInstTip::OnBtnPurchaseClick()
{
    if (_closing || _removeAdShopConfiData == nullptr)
    {
        return;
    }
    Engine::Debug::Log("-----> PURCHASE _shopConfig  " + std::to_string(_removeAdShopConfiData->id));
    if (_purchaseController != nullptr)
    {
        _purchaseController->Purchase(_removeAdShopConfiData);
    }
}

void UIInstTip::OnPurchaseHandler(const Signal::PurchaseSignal& signal)
{
    // The test is on the removeads field, not on the row offered here, so buying another product
    // that removes ads also ends the offer.
    if (_closing || signal.ShopConfigData == nullptr || signal.ShopConfigData->removeads != 1)
    {
        return;
    }
    _adController->OnPurchaseBuySuc();
    CloseAnim();
}

void UIInstTip::OnBtnCloseClick()
{
    if (_closing)
    {
        return;
    }
    // The argument tells the controller which offer was declined: true for the video, false for
    // coins or purchase.
    _adController->CloseTipAndShowInst(IsRewardAdState());
    CloseAnim();
}

void UIInstTip::OnCoinChanged(const Signal::UICoinSignal&)
{
    RefreshCoinButton();
}

void UIInstTip::RefreshCoinButton()
{
    // The video offer has no coin button to update. In the coin state this runs on creation, on
    // show and at each coin signal.
    if (IsRewardAdState())
    {
        return;
    }
    m_Content->m_BtnCoin->SetEnabled(
        _globalDataController->IsEnoughGold(_induceController->CoinInst().spendCoins));
}

void UIInstTip::CloseAnim()
{
    // Set before anything is fired or animated, so a signal handler or click during the exit finds
    // the panel already closing.
    _closing = true;
    CancelCountdown();
    _signalBus->Fire(Signal::UILockSignal(true));
    // The callback captures the bus instead of the panel, so it touches no panel member when the
    // animation ends. The bus has to outlive the animation.
    Di::SignalBus* bus = _signalBus;
    auto close = [bus] { bus->Fire(Signal::UISignal("InstTipPanel", Framework::UI::EState::EClose)); };
    UIExtensions::UIExitScale(*m_Content, {}, close);
}

} // namespace Game::UI::Panel
