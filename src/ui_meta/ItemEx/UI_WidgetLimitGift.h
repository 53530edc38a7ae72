// The shop row of one live limited offer: its contents, badges, price and remaining time.
#pragma once

#include "bindings/PkgShop/PkgShopBindings.h"
#include "ui_meta/ItemEx/ShopRow.h"

#include <cstdint>
#include <functional>

namespace Game::Signal
{
struct UILimitedPerMinSignal;
}

namespace Game::Controllers
{
class LimitGiftController;
}

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::UI
{
class UIController;
}

namespace Game::UI::ItemEx
{

// Init with the offer record subscribes to the once-a-second signal (dropped at disposal); the time
// text counts down while the offer lives. At expiry the row stops selling: a tap buys nothing, and
// OnExpired (set by the shop) is told once so the row leaves the list. Coins come from the offer
// record, props from the offer's sheet row (props 1, 2, 3 are list children 0, 2, 1). Main thread
// only.
class UI_WidgetLimitGift : public PkgShop::UI_WidgetLimitGift, public ShopRow
{
public:
    void Inject(Di::Injector& in) override;
    void Init(const Entity::LimitGiftEntity& entity) override;
    using ShopRow::Init;
    void Show() override;
    void Dispose() override;

    // The time text for `now` (UTC seconds): the seconds left while before ExpireTime; at or after it
    // the row expires (once).
    void RefreshTimeAt(std::int64_t now);
    bool IsExpired() const { return _expired; }
    const Entity::LimitGiftEntity& Offer() const { return _entity; }
    void SetOnExpired(std::function<void(UI_WidgetLimitGift&)> onExpired)
    {
        _onExpired = std::move(onExpired);
    }

protected:
    void OnConstruct() override;

private:
    void OnLimitedTime(const Signal::UILimitedPerMinSignal& signal);
    void OnTap();

    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    UIController* _uiController = nullptr;
    Entity::LimitGiftEntity _entity;
    std::function<void(UI_WidgetLimitGift&)> _onExpired;
    bool _subscribed = false;
    bool _expired = false;
};

} // namespace Game::UI::ItemEx
