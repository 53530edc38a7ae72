// The shop panel and the limited-offer popup on the booted game scene, buying through the sandbox
// store.
#include "ui_meta/Panel/UIShop.h"

#include "ScreenPicture.h"
#include "data/Helpers/TimeHelper.h"
#include "platform/web/LoopbackServer.h"
#include "sdk/StandIns.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "ui_meta/ItemEx/ShopRows.h"
#include "ui_meta/MetaFixture.h"
#include "ui_meta/Panel/UILimitGiftPanel.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"

#include <chrono>
#include <thread>

using Framework::UI::EState;
using Game::UI::Panel::UILimitGiftPanel;
using Game::UI::Panel::UIShop;

// Runs the shop and the limited offer from opening to leaving, with purchases confirmed through
// the sandbox store and results read from the purse, the request log and the board lock. Rows are
// found by their sheet id, clicked, and confirmed in the store before the game is stepped to
// deliver the goods. The request log holds a panel's name and state, so an exact count of one
// entry shows that a repeated action closed the panel once. A derived fixture adds served records
// and a ready video for the offer made on leaving.
class ShopFixture : public MetaFixture
{
protected:
    Sdk::StoreStandIn& Store() { return Container()->Resolve<Sdk::StandIns>().Store(); }
    // Looks a row up by type and sheet id together, because position in the list shifts when a row
    // is missing. Rows of another type fail the cast and rows without a config are passed over;
    // with no match the result is null, which the tests also use as proof that a row is gone.
    template <class Row> Row* FindRow(UIShop& shop, int id)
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
    // Offer ends are built from the game's own clock, as whole seconds, so that they can be
    // compared with the time the panel counts by.
    std::int64_t Now() { return Container()->Resolve<Game::Helpers::TimeHelper>().GetTimeStamp(); }
};

TEST_F(ShopFixture, ListsTheSheetRowsWithTheStorePrices)
{
    auto* shop = Open<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    Gui::List& list = *shop->m_WidgetContent->m_ShopList;
    // The shipped sheet: remove ads (2), eleven packs (3..10, 12..14) and the VIP row (11).
    EXPECT_EQ(list.NumChildren(), 13);
    // The remove-ads row is expected at the very top, so this one is taken by position and not by
    // id.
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
    // One row fewer than the full sheet: 13 - 1 = 12.
    EXPECT_EQ(shop->m_WidgetContent->m_ShopList->NumChildren(), 12);
    EXPECT_EQ(FindRow<Game::UI::ItemEx::UI_WidgetAds>(*shop, 2), nullptr);
}

TEST_F(ShopFixture, APackBoughtThroughTheSandboxStoreGrantsOnce)
{
    auto* shop = Open<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    // The purse is compared with its value before the purchase, so the test does not depend on how
    // many coins a new player starts with.
    const std::int64_t before = data->Coin();
    FindRow<Game::UI::ItemEx::UI_WidgetCommonGift>(*shop, 4)->FireClick();
    // The click opens the store's confirmation; without it there would be nothing for Confirm to
    // answer, so the test stops here if it is not up.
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
    // The data handed to the shop names the screen to go back to. It is what makes leaving produce
    // the request Daily:0 checked below.
    bus->Fire(Game::Signal::UISignal("Shop", EState::EShow, std::make_shared<Game::UI::UIShopData>("Daily")));
    UiTime(0.5f);
    auto* shop = Panel<UIShop>("Shop");
    ASSERT_NE(shop, nullptr);
    shop->OnBackClick();
    // A second tap while the shop is already leaving must add nothing, hence the exact count of
    // one close below.
    shop->OnBackClick();
    EXPECT_GE(shop->LastStay(), 0);
    UiTime(1.0f);
    // Leaving has two valid routes, depending on whether a video is ready. The test looks at what
    // was requested and takes the matching one.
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
    // The cost is in cents: 99 is shown as $0.99 on the button.
    offer->Cost = 99;
    // Ninety seconds leave the offer running while the panel opens; from there on the test hands
    // the panel its times directly.
    offer->ExpireTime = Now() + 90;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", EState::EShow, offer));
    UiTime(0.5f);
    auto* panel = Panel<UILimitGiftPanel>("LimitGiftPanel");
    ASSERT_NE(panel, nullptr);
    auto& content = *panel->m_Content;
    EXPECT_EQ(content.m_BtnCollect->GetText(), "$0.99");
    EXPECT_EQ(content.m_TxtDiscount->GetText(), "\n60%");
    EXPECT_TRUE(content.m_DiscountGroup->Visible());
    // Gold is the one content set on this offer, so the list holds a single label, which is drawn
    // at one and a half times its size.
    EXPECT_EQ(content.m_PropList->NumChildren(), 1);
    EXPECT_FLOAT_EQ(content.m_PropList->ScaleX(), 1.5f);
    EXPECT_EQ(content.m_CIcon->SelectedIndex(), 1);
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(panel));
    // The argument is the current time, so the end minus 61 leaves 61 seconds on the display.
    panel->ShowDurationAt(offer->ExpireTime - 61);
    EXPECT_EQ(content.m_TxtTime->DisplayText(), Game::Helpers::TimeHelper::FormatSec(61));
    EXPECT_FALSE(panel->IsClosing());
    // Zero seconds left already counts as the end. The call one second later finds the panel
    // closing and must not request a second close.
    panel->ShowDurationAt(offer->ExpireTime);
    panel->ShowDurationAt(offer->ExpireTime + 1);
    EXPECT_TRUE(panel->IsClosing());
    // The board is free as soon as closing starts, before any time has passed for the panel to go
    // away.
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(panel));
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "LimitGiftPanel:2"), 1);
}

TEST_F(ShopFixture, AnOfferShownAfterItsEndClosesAtOnce)
{
    auto offer = std::make_shared<Game::Entity::LimitGiftEntity>();
    offer->PurchaseID = "plindor.offer.16";
    // The end lies one second in the past, so the panel has nothing to count down and its close
    // request must come from the showing itself.
    offer->ExpireTime = Now() - 1;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", EState::EShow, offer));
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "LimitGiftPanel:2"), 1);
}

// The remote records give the shop's leaving offer the click rule: the offer is the common
// reward-video popup, handed the shop-close record.
class ShopClickOfferFixture : public ShopFixture
{
protected:
    // The server's answer and the settings are in place before the base set-up runs, because that
    // is where the game starts and asks for its records.
    void SetUp() override
    {
        // The shop-close record is open, worth 25 coins, and has its click rule set to 1. The
        // gift-box record is closed with an amount of 0.
        server.Answer(
            "/api/adconfig", 200,
            R"({"status":200,"message":"ok","data":{"game_gift_box":{"open":0,"current":"coinsReward","amount":0},)"
            R"("shop_close_coin":{"open":1,"current":"coinsReward",)"
            R"("amount":25,"clickReward":1}}})");
        playerSettings =
            R"({"Induce": {"Url": ")" + server.Url() + R"("}, "StandIns": {"Ads": {"LoadDelaySeconds": 0}}})";
        ShopFixture::SetUp();
        // The start-up refresh of the records comes back over the loopback; a video loads.
        auto& induce = Container()->Resolve<Game::Controllers::InduceController>();
        auto& ads = Container()->Resolve<Game::Controllers::ADController>();
        // Waits for two independent things, the record and the video. Each round steps the game
        // once and sleeps 5 ms, since the server's reply needs real time as well as game steps;
        // 600 rounds give it about three seconds at least before the assertions fail.
        for (int i = 0; i < 600 && (induce.ShopClose().clickReward != 1 || !ads.IsRewardADReady()); ++i)
        {
            Steps(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(induce.ShopClose().clickReward, 1) << ::testing::PrintToString(log);
        ASSERT_TRUE(ads.IsRewardADReady());
    }
    // Opens the shop, leaves it and lets the offer pop in.
    Game::UI::ItemEx::UI_WidgetInduceAd* LeaveToOffer()
    {
        // The panel is kept in the fixture, so that a test can go on checking the shop after it
        // has been given the popup.
        shop = Open<UIShop>("Shop");
        // A fatal assertion cannot be used in a function that returns a value, so a failed opening
        // is passed on as null for the caller to assert.
        if (shop == nullptr)
        {
            return nullptr;
        }
        shop->OnBackClick();
        UiTime(1.0f);
        return dynamic_cast<Game::UI::ItemEx::UI_WidgetInduceAd*>(shop->m_WidgetInduceAd);
    }
    Sdk::AdNetworkStandIn& Ads() { return Container()->Resolve<Sdk::StandIns>().Ads(); }
    long Leaves() const { return std::count(requests.begin(), requests.end(), "Shop:2"); }

    WebTest::LoopbackServer server;
    UIShop* shop = nullptr;
};

TEST_F(ShopClickOfferFixture, ThePopupShowsTheRecordAndItsVideoRewardReachesThePurseBeforeTheShopLeaves)
{
    auto* popup = LeaveToOffer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(shop->m_WidgetAD->Visible());
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->AdId(), "shop_close_coin");
    EXPECT_EQ(popup->m_CState->SelectedIndex(), 0);
    EXPECT_EQ(popup->m_CIcon->SelectedIndex(), 0);
    EXPECT_EQ(popup->m_TxtBaseNum->GetText(), "25");
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(popup));
    // Read before the video starts, so that the reward can be measured as a difference.
    const std::int64_t before = data->Coin();

    // The video starts: the popup closes, the shop waits for the video's end.
    popup->m_BtnAd->FireClick();
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_FALSE(popup->IsShowing());
    // More than enough time for a plain leave, as the same wait is after the video has closed. The
    // shop must still be there.
    UiTime(1.0f);
    Steps(2);
    EXPECT_EQ(Leaves(), 0);
    ASSERT_EQ(Panel<UIShop>("Shop"), shop);
    // Clicked (the record's rule) and closed: the reward, once, then the shop leaves.
    Ads().PressAd();
    Ads().PressClose();
    // Checked before any time passes, which proves the order: the coins are in the purse while the
    // shop has yet to leave. The same check after the leave shows they were not paid twice.
    EXPECT_EQ(data->Coin() - before, 25);
    UiTime(1.0f);
    EXPECT_EQ(Leaves(), 1);
    EXPECT_EQ(data->Coin() - before, 25);
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Shop"), nullptr);
    // With the shop gone from the root, the pointer serves here as the owner to look up in the
    // lock.
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(popup));
}

TEST_F(ShopClickOfferFixture, ClosingThePopupOrItsVideoLeavesWithoutCoins)
{
    struct Case
    {
        const char* name;
        bool watch; // the video is started and closed without its click
    };
    for (const Case c : {Case{"the popup's close button", false}, Case{"a video closed early", true}})
    {
        SCOPED_TRACE(c.name);
        // Leaves counts over the whole log, so the close from the first case would make the second
        // one read 2.
        requests.clear();
        auto* popup = LeaveToOffer();
        ASSERT_NE(popup, nullptr);
        const std::int64_t before = data->Coin();
        if (c.watch)
        {
            popup->m_BtnAd->FireClick();
            ASSERT_TRUE(Ads().IsShowing());
            UiTime(1.0f);
            EXPECT_EQ(Leaves(), 0);
            // No PressAd before this, so the click rule is not met and the purse must stay as it
            // was.
            Ads().PressClose();
        }
        else
        {
            // This route never starts a video, so the shop has nothing to wait for and leaves
            // after the popup.
            popup->m_BtnClose->FireClick();
        }
        UiTime(1.0f);
        EXPECT_EQ(Leaves(), 1);
        EXPECT_EQ(data->Coin(), before);
        Steps(2);
        EXPECT_EQ(toolkit.GetRoot().GetChild("Shop"), nullptr);
        EXPECT_FALSE(Manager().BoardLock().IsHeldBy(popup));
        EXPECT_FALSE(Manager().BoardLock().IsHeldBy(shop));
        // The next video loads for the next case.
        for (int i = 0; i < 300 && !Container()->Resolve<Game::Controllers::ADController>().IsRewardADReady();
             ++i)
        {
            Steps(1);
        }
    }
}

// The leaving offer's picture: its popup is drawn over the shop (kept for the eye when
// PLINDOR_SCREENS_DIR names a folder).
TEST_F(ShopClickOfferFixture, LeavingOfferForTheEye)
{
    // A new player's first daily gift is over the home: closed first.
    Request("Gift", EState::EClose);
    Steps(2);
    Request("Shop", EState::EShow);
    Steps(30);
    // Taken before leaving, as the picture that the offer is compared with.
    const TestScreens::Picture shop = TestScreens::Shoot(*app, "shop-before-leaving.png", [&] { Steps(1); });
    ASSERT_FALSE(shop.Empty());
    Gui::Object* popup = LeaveToOffer();
    ASSERT_NE(popup, nullptr);
    Steps(30);
    const TestScreens::Picture offer = TestScreens::Shoot(*app, "shop-leaving-offer.png", [&] { Steps(1); });
    // More than a fifth of the popup's own rectangle must differ from the shop picture. Measuring
    // inside that rectangle keeps changes elsewhere on the screen from passing for a popup.
    EXPECT_GT(offer.ChangedInside(shop, TestScreens::RectOf(*popup)), 0.2)
        << "the offer popup stands over the shop";
    // A flat or blank rectangle would also differ from the shop, so the popup must show more than
    // 16 colours too.
    EXPECT_GT(offer.ColoursInside(TestScreens::RectOf(*popup)), 16);
}
