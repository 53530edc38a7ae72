// The limited-offer popup "LimitGiftPanel": one offer with its title, badges, price, contents and
// remaining time, a buy button and a close button.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/PlayerRecords.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"

#include <cstdint>
#include <memory>

struct ShopConfigData;

namespace Di
{
class SignalBus;
}

namespace Game::Signal
{
struct PurchaseSignal;
struct UILimitedPerMinSignal;
} // namespace Game::Signal

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Controllers
{
class LimitGiftController;
}

namespace Game::SDK
{
class PurchaseController;
}

namespace Game::UI::Panel
{

// Opened with the offer's record as its data (a request without one closes it at once). The price is
// the store's localized text of the offer's product, as the shop row shows it. The board is locked
// under the popup's own claim while it shows. Closing starts on the close button, on any completed
// purchase, or at expiry, and runs once. The back key leaves it open. Main thread only.
class UILimitGiftPanel : public PkgCommon::UI_LimitGiftPanel, public Framework::UI::ILayout
{
public:
    static constexpr const char* UnavailableTip = "This offer is not available right now.";

    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}

    void OnCollectClick();
    void ClosePanel();
    // The remaining time for `now` (UTC seconds); at or after expiry the popup closes.
    void ShowDurationAt(std::int64_t now);
    bool IsClosing() const { return _closing; }

private:
    void ShowGift();
    void ShowDuration();
    void OnPurchaseHandler(const Signal::PurchaseSignal& signal);
    void OnLimitedTimeRefresh(const Signal::UILimitedPerMinSignal& signal);

    Di::SignalBus* _signalBus = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    SDK::PurchaseController* _purchaseController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    Entity::LimitGiftEntity _limitGiftEntity;
    std::shared_ptr<ShopConfigData> _shopConfig;
    bool _hasOffer = false;
    bool _subscribed = false;
    bool _closing = false;
};

} // namespace Game::UI::Panel
