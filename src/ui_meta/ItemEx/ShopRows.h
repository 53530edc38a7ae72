// The shop's sheet rows: remove ads, a pack of coins and props, and the subscription-style row.
#pragma once

#include "bindings/PkgShop/PkgShopBindings.h"
#include "ui_meta/ItemEx/ShopRow.h"

namespace Game::UI::ItemEx
{

// The remove-ads row (sheet type 2): its price on BtnADS. Main thread only.
class UI_WidgetAds : public PkgShop::UI_WidgetAds, public ShopRow
{
public:
    void Show() override;

protected:
    void OnConstruct() override;
};

// A pack row (sheet type 3): themed background, title, coins, up to three props (children 0, 1, 2
// for shuffle, hint, spyglass), the price, the pack picture by its id and the discount label.
class UI_WidgetCommonGift : public PkgShop::UI_WidgetCommonGift, public ShopRow
{
public:
    void Show() override;

protected:
    void OnConstruct() override;
};

// The subscription-style row (sheet type 4): coins, price and discount label.
class UI_WidgetSub : public PkgShop::UI_WidgetSub, public ShopRow
{
public:
    void Show() override;

protected:
    void OnConstruct() override;
};

} // namespace Game::UI::ItemEx
