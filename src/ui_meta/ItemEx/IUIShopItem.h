// The contract of the shop's row widgets.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Entity/PlayerRecords.h"

#include <functional>
#include <memory>

namespace Gui
{
class Object;
}

namespace Game::UI::PkgShop
{

// The shop makes a row, injects it, calls Init once and Show at every show. A tap on the row starts
// the purchase of its product; OnBuyAction, when set, is told first (with the row).
class IUIShopItem
{
public:
    using BuyAction = std::function<void(Gui::Object* row)>;

    virtual ~IUIShopItem() = default;
    virtual const BuyAction& OnBuyAction() const = 0;
    virtual void OnBuyAction(BuyAction action) = 0;
    // The sheet row the widget sells.
    virtual void Init(std::shared_ptr<ShopConfigData> shopConfig) = 0;
    // An offer record; only the limited-offer row acts on it.
    virtual void Init(const Entity::LimitGiftEntity& entity) = 0;
    // Fills the row's texts and pictures.
    virtual void Show() = 0;
};

} // namespace Game::UI::PkgShop
