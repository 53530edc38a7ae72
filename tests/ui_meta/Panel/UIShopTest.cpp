// The shop panel and the limited-offer popup on the booted game scene, buying through the sandbox
// store.
#include "ui_meta/MetaFixture.h"

#include "data/Helpers/TimeHelper.h"
#include "sdk/StandIns.h"
#include "ui_meta/ItemEx/ShopRows.h"
#include "ui_meta/Panel/UILimitGiftPanel.h"
#include "ui_meta/Panel/UIShop.h"

using Framework::UI::EState;
using Game::UI::Panel::UILimitGiftPanel;
using Game::UI::Panel::UIShop;

class ShopFixture : public MetaFixture
{
protected:
    Sdk::StoreStandIn& Store() { return Container()->Resolve<Sdk::StandIns>().Store(); }
    template <class Row>
    Row* FindRow(UIShop& shop, int id)
    {
        Gui::List& list = *shop.m_WidgetContent->m_ShopList;
        for (int i = 0; i < list.NumChildren(); ++i)
        {
            auto* row = dynamic_cast<Row*>(list.GetChildAt(i));
            if (row != nullptr && row->ShopConfig() && row->ShopConfig()->id == id)
            {
                return row;
            }
        }
        return nullptr;
    }
    std::int64_t Now() { return Container()->Resolve<Game::Helpers::TimeHelper>().GetTimeStamp(); }
};

TEST_F(ShopFixture, ListsTheSheetRowsWithTheStorePrices)
{
    auto* shop = Open<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    Gui::List& list = *shop->m_WidgetContent->m_ShopList;
    // The shipped sheet: remove ads (2), eleven packs (3..10, 12..14) and the VIP row (11).
    EXPECT_EQ(list.NumChildren(), 13);
    auto* ads = dynamic_cast<Game::UI::ItemEx::UI_WidgetAds*>(list.GetChildAt(0));
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->m_BtnADS->GetText(), "$2.99");
    auto* pouch = FindRow<Game::UI::ItemEx::UI_WidgetCommonGift>(*shop, 3);
    ASSERT_NE(pouch, nullptr);
    EXPECT_EQ(pouch->m_PackageIcon->SelectedIndex(), 0);
    EXPECT_EQ(pouch->m_LabGoldInfo->GetText(), "400");
    EXPECT_FALSE(pouch->m_GroupSellInfo->Visible());
    auto* hints = FindRow<Game::UI::ItemEx::UI_WidgetCommonGift>(*shop, 13);
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->m_CPropNum->SelectedIndex(), 1);
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(shop));
}

TEST_F(ShopFixture, WithAdsRemovedThereIsNoRemoveAdsRow)
{
    data->SetRemoveADs(true);
    auto* shop = Open<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_WidgetContent->m_ShopList->NumChildren(), 12);
    EXPECT_EQ(FindRow<Game::UI::ItemEx::UI_WidgetAds>(*shop, 2), nullptr);
}

TEST_F(ShopFixture, APackBoughtThroughTheSandboxStoreGrantsOnce)
{
    auto* shop = Open<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    const std::int64_t before = data->Coin();
    FindRow<Game::UI::ItemEx::UI_WidgetCommonGift>(*shop, 4)->FireClick();
    ASSERT_TRUE(Store().IsConfirming());
    Store().Confirm(true);
    Steps(5);
    EXPECT_EQ(data->Coin() - before, 1200);
    EXPECT_TRUE(shop->IsPaid());
    // A repeated delivery of the same transaction grants nothing more.
    Steps(60);
    EXPECT_EQ(data->Coin() - before, 1200);
    // Buying the remove-ads row takes it out of the list at once.
    FindRow<Game::UI::ItemEx::UI_WidgetAds>(*shop, 2)->FireClick();
    Store().Confirm(true);
    Steps(5);
    EXPECT_TRUE(data->RemoveADs());
    Steps(1);
    EXPECT_EQ(FindRow<Game::UI::ItemEx::UI_WidgetAds>(*shop, 2), nullptr);
}

TEST_F(ShopFixture, LeavingReportsTheStayOnceAndReturnsToTheCaller)
{
    bus->Fire(Game::Signal::UISignal("Shop", EState::EShow, std::make_shared<Game::UI::UIShopData>("Daily")));
    UiTime(0.5f);
    auto* shop = Panel<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    shop->OnBackClick();
    shop->OnBackClick();
    EXPECT_GE(shop->LastStay(), 0);
    UiTime(1.0f);
    if (!Requested("Shop:2"))
    {
        // A video is ready: the coins-for-a-video offer shows first, and its close leaves the shop.
        EXPECT_TRUE(shop->m_WidgetAD->Visible() || shop->m_WidgetInduceAd->Visible());
        shop->OnADCloseClick();
        shop->OnADCloseClick();
        UiTime(1.0f);
    }
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Shop:2"), 1);
    EXPECT_TRUE(Requested("Daily:0"));
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Shop"), nullptr);
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(shop));
}

TEST_F(ShopFixture, TheLimitedOfferCountsDownAndClosesOnceAtItsEnd)
{
    auto offer = std::make_shared<Game::Entity::LimitGiftEntity>();
    offer->PurchaseID = "plindor.offer.15";
    offer->Name = "Shuffle Offer";
    offer->Badge2 = "60%";
    offer->Gold = 300;
    offer->Cost = 99;
    offer->ExpireTime = Now() + 90;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", EState::EShow, offer));
    UiTime(0.5f);
    auto* panel = Panel<UILimitGiftPanel>("LimitGiftPanel");
    ASSERT_NE(panel, nullptr);
    auto& content = *panel->m_Content;
    EXPECT_EQ(content.m_BtnCollect->GetText(), "$0.99");
    EXPECT_EQ(content.m_TxtDiscount->GetText(), "\n60%");
    EXPECT_TRUE(content.m_DiscountGroup->Visible());
    EXPECT_EQ(content.m_PropList->NumChildren(), 1);
    EXPECT_FLOAT_EQ(content.m_PropList->ScaleX(), 1.5f);
    EXPECT_EQ(content.m_CIcon->SelectedIndex(), 1);
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(panel));
    panel->ShowDurationAt(offer->ExpireTime - 61);
    EXPECT_EQ(content.m_TxtTime->DisplayText(), Game::Helpers::TimeHelper::FormatSec(61));
    EXPECT_FALSE(panel->IsClosing());
    panel->ShowDurationAt(offer->ExpireTime);
    panel->ShowDurationAt(offer->ExpireTime + 1);
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(panel));
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "LimitGiftPanel:2"), 1);
}

TEST_F(ShopFixture, AnOfferShownAfterItsEndClosesAtOnce)
{
    auto offer = std::make_shared<Game::Entity::LimitGiftEntity>();
    offer->PurchaseID = "plindor.offer.16";
    offer->ExpireTime = Now() - 1;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", EState::EShow, offer));
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "LimitGiftPanel:2"), 1);
}
