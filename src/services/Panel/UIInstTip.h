// The panel "InstTipPanel", shown after a won level instead of the interstitial: ad-free time for a
// video (with a countdown that starts the video by itself) or for coins or the ad removal.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <memory>

struct ShopConfig;
struct ShopConfigData;

namespace Di
{
class SignalBus;
}

namespace Game::Controllers
{
class ADController;
class IAudioController;
class InduceController;
class InfoController;
struct UIInstTipData;
} // namespace Game::Controllers

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::SDK
{
class PurchaseController;
}

namespace Game::Signal
{
struct PurchaseSignal;
struct UICoinSignal;
} // namespace Game::Signal

namespace Game::UI::Panel
{

// Opened by the advertising service only, one panel object per opening, its state fixed by the data
// (missing or foreign data: the video offer). Every outcome (video, coins, purchase, close, countdown
// end) runs its advertising call once and then closes: the content pops out, then the panel closes
// itself; a second outcome during the pop-out does nothing. The countdown runs on the UI clock and
// ends silently when the panel closes. In the coin state the coin button follows the balance (enabled
// exactly while the coins suffice), the price is the store's localized one (the sheet's default only
// when the store has none), and without a remove-ads row the purchase option is hidden.
// Main thread only.
class UIInstTip : public PkgCommon::UI_InstTipPanel, public Framework::UI::ILayout
{
public:
    static constexpr int PanelOrder = 2147483147;
    static constexpr const char* CountdownText = "VIDEO WILL STARTS IN {0}S";
    static constexpr const char* CoinReason = "去除插屏广告";
    static constexpr const char* CoinPlace = "exchange_interstitial";
    static constexpr int CountdownSteps = 5;

    void Inject(Di::Injector& in);
    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}
    void Dispose() override;

    void OnTipClick();
    void OnBtnGoldClick();
    void OnBtnPurchaseClick();
    void OnBtnCloseClick();
    void OnPurchaseHandler(const Signal::PurchaseSignal& signal);

    bool IsRewardAdState() const;
    int State() const;
    bool IsClosing() const { return _closing; }

private:
    void AwaitForClose(std::uint64_t token);
    void CancelCountdown();
    void CloseAnim();
    void OnCoinChanged(const Signal::UICoinSignal& signal);
    void RefreshCoinButton();
    void Unsubscribe();

    Di::SignalBus* _signalBus = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    ShopConfig* _shopConfig = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    SDK::PurchaseController* _purchaseController = nullptr;

    // The running countdown's token; CancelCountdown moves it on.
    std::uint64_t tokenSource = 0;
    Gui::TweenHandle _task;
    std::shared_ptr<ShopConfigData> _removeAdShopConfiData;
    std::shared_ptr<Controllers::UIInstTipData> _instTipData;
    bool _closing = false;
    bool _subscribed = false;
};

} // namespace Game::UI::Panel
