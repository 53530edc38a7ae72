// What every row of the shop shares: its sheet row, the buy callback, the collaborators it is
// injected with, and the purchase of a tap.
#pragma once

#include "framework/UI/IUIElementEx.h"
#include "ui_meta/ItemEx/IUIShopItem.h"

#include <memory>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Framework::I18n
{
class LanSystem;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::SDK
{
class PurchaseController;
}

namespace Gui
{
class Component;
class List;
} // namespace Gui

namespace Game::UI::ItemEx
{

class ShopRow : public PkgShop::IUIShopItem, public Framework::UI::IUIElementEx
{
public:
    static constexpr const char* NotForSaleTip = "This pack is not for sale right now.";

    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    const BuyAction& OnBuyAction() const override { return _onBuyAction; }
    void OnBuyAction(BuyAction action) override { _onBuyAction = std::move(action); }
    void Init(std::shared_ptr<ShopConfigData> shopConfig) override { _shopConfig = std::move(shopConfig); }
    void Init(const Entity::LimitGiftEntity&) override {}

    const std::shared_ptr<ShopConfigData>& ShopConfig() const { return _shopConfig; }

protected:
    // Starts the purchase of the sheet row; without one nothing is bought and a toast says so.
    void Buy();
    // The store's price text of the row, or its default price.
    std::string PriceText() const;
    // Shows the themed small background of the current theme in `bg`.
    void ShowThemeBg(Gui::Component* bg) const;
    // Takes the prop buttons of `list`: props 1, 2 and 3 are its children `children[0..2]`.
    void TakePropButtons(Gui::List& list, const int (&children)[3]);
    // Shows the prop buttons whose counts are above 0 (their counts as titles) first, in prop order,
    // and hides the others behind them, so the list folds them; returns how many show.
    int ShowProps(Gui::List& list, const int (&counts)[3]);

    std::shared_ptr<ShopConfigData> _shopConfig;
    BuyAction _onBuyAction;
    Gui::Object* _propButtons[3] = {nullptr, nullptr, nullptr};
    SDK::PurchaseController* _purchaseController = nullptr;
    Framework::I18n::LanSystem* _lanSystem = nullptr;
    Config::ConfigController* _configController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
};

} // namespace Game::UI::ItemEx
