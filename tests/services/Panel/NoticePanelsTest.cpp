// The interstitial notice panels "InstTip" and "InstTipPanel" on the booted game scene.
#include "data/Config/ConfigSheets.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/UIInstTipData.h"
#include "services/Panel/UIInstPanel.h"
#include "services/Panel/UIInstTip.h"
#include "services/SDK/PurchaseController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/TextField.h"
#include "ui_shell/ShellFixture.h"

using Framework::UI::EState;
using Game::UI::Panel::UIInstTip;

namespace
{
class NoticeFixture : public ShellFixture
{
protected:
    // Runs 110 frames before asking for the panel, then looks for it straight after the signal,
    // without another frame. The result is null if the child is absent or of another class, so
    // each test checks it before use.
    UIInstTip* Open(std::shared_ptr<Framework::UI::IUIData> data)
    {
        Steps(110);
        bus->Fire(Game::Signal::UISignal("InstTipPanel", EState::EShow, std::move(data)));
        return dynamic_cast<UIInstTip*>(toolkit.GetRoot().GetChild("InstTipPanel"));
    }
    // Asks the panel registry instead of using a panel pointer, so it can be called after the
    // panel has closed. A panel without an entry counts as not open.
    bool Open() const
    {
        const auto* info = panels->GetUIInfo("InstTipPanel");
        return info != nullptr && info->Exist;
    }
    Game::Controllers::ADController& Ads() { return Container()->Resolve<Game::Controllers::ADController>(); }
    int Spend() { return Container()->Resolve<Game::Controllers::InduceController>().CoinInst().spendCoins; }
};
} // namespace

// The first wait ends at 0.95 seconds, just short of the first change. The loop then checks at
// 1.05, 2.05 and so on up to 5.05 seconds, always a little past the whole second, so rounding of
// the float sums cannot decide the result.
TEST_F(NoticeFixture, CountdownReadsFourToZeroAndStartsTheVideoAtFiveSeconds)
{
    UIInstTip* panel = Open(nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsRewardAdState());
    EXPECT_EQ(panel->m_Content->m_CState->SelectedIndex(), 0);
    const std::string initial = panel->m_Content->m_TimeTip->GetText();
    UiTime(0.95f);
    EXPECT_EQ(panel->m_Content->m_TimeTip->GetText(), initial);
    for (int n = 4; n >= 0; --n)
    {
        UiTime(n == 4 ? 0.1f : 1.0f);
        EXPECT_EQ(panel->m_Content->m_TimeTip->GetText(), "VIDEO WILL STARTS IN " + std::to_string(n) + "S");
        if (n > 0)
        {
            EXPECT_FALSE(panel->IsClosing()) << n;
        }
    }
    // Reaching zero starts the closing and names the place of the reward video; nobody has pressed
    // a button.
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_EQ(Ads().RewardPlace(), "exchange_interstitial");
    // Closing takes time: IsClosing is already true while the registry still lists the panel, so
    // the test lets half a second and two frames pass first.
    UiTime(0.5f);
    Steps(2);
    EXPECT_FALSE(Open());
}

TEST_F(NoticeFixture, CloseAtThreeSecondsStartsNoVideo)
{
    UIInstTip* panel = Open(std::make_shared<Game::Controllers::UIInstTipData>(0));
    ASSERT_NE(panel, nullptr);
    UiTime(3.0f);
    panel->m_Content->m_BtnClose->FireClick();
    // The second click arrives while the panel is closing and must do no harm.
    panel->m_Content->m_BtnClose->FireClick();
    // Brings the total to six seconds, past the five at which the video would have started, which
    // proves that closing also stops the countdown.
    UiTime(3.0f);
    Steps(2);
    EXPECT_NE(Ads().RewardPlace(), "exchange_interstitial");
    EXPECT_FALSE(Open());
}

// Data of an unrelated type must be treated like no data at all: the panel falls back to the video
// offer instead of failing on the cast.
TEST_F(NoticeFixture, ForeignDataOpensTheVideoOffer)
{
    struct Other : Framework::UI::IUIData
    {
    };
    UIInstTip* panel = Open(std::make_shared<Other>());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsRewardAdState());
}

TEST_F(NoticeFixture, ExactlyTheCoinsBuyAdFreeTimeAndTheButtonFollowsTheBalance)
{
    Steps(110);
    const int spend = Spend();
    // Adding the negative balance brings the coins to exactly zero, whatever the game started
    // with; the next line then leaves the player one coin short.
    data->AddGold(-data->Coin(), "test", false);
    data->AddGold(spend - 1, "test", false);
    UIInstTip* panel = Open(std::make_shared<Game::Controllers::UIInstTipData>(1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Content->m_CState->SelectedIndex(), 1);
    EXPECT_FALSE(panel->m_Content->m_BtnCoin->Enabled());
    EXPECT_EQ(panel->m_Content->m_BtnCoin->m_txtPrice->GetText(), std::to_string(spend));
    // Calls the handler directly, past the disabled button. The handler has to check the balance
    // itself, or the coins would go below zero.
    panel->OnBtnGoldClick();
    EXPECT_EQ(data->Coin(), spend - 1);
    EXPECT_FALSE(panel->IsClosing());
    // The missing coin arrives while the panel is open, so the button has to follow the balance
    // without the panel being opened again. The price then takes exactly everything and leaves 0.
    data->AddGold(1, "test", true);
    EXPECT_TRUE(panel->m_Content->m_BtnCoin->Enabled());
    panel->m_Content->m_BtnCoin->FireClick();
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_GT(data->RemoveInstTime(), 0);
    UiTime(0.5f);
    Steps(2);
    EXPECT_FALSE(Open());
}

TEST_F(NoticeFixture, StorePriceShownAndOtherPurchasesLeaveThePanelOpen)
{
    UIInstTip* panel = Open(std::make_shared<Game::Controllers::UIInstTipData>(1));
    ASSERT_NE(panel, nullptr);
    const auto& shop = Container()->Resolve<ShopConfig>();
    std::shared_ptr<ShopConfigData> removeAds;
    std::shared_ptr<ShopConfigData> pack;
    // Takes the first row of each kind; the null checks stop later rows from replacing it. The
    // pack must have gold and no ad removal, so that its purchase gives the panel no reason to
    // close.
    for (const auto& row : shop.dataArray)
    {
        if (row->shoptype == 2 && removeAds == nullptr)
        {
            removeAds = row;
        }
        if (row->removeads == 0 && row->gold > 0 && pack == nullptr)
        {
            pack = row;
        }
    }
    ASSERT_NE(removeAds, nullptr);
    ASSERT_NE(pack, nullptr);
    auto& purchases = Container()->Resolve<Game::SDK::PurchaseController>();
    EXPECT_TRUE(panel->m_Content->m_BtnPurchase->Visible());
    EXPECT_EQ(panel->m_Content->m_BtnPurchase->m_txtPrice->GetText(), purchases.GetPriceString(*removeAds));
    // The panel has to judge a purchase by its row: the gold pack leaves it open, and the ad
    // removal, fired on the same open panel, closes it.
    Game::Signal::PurchaseSignal other;
    other.ShopConfigData = pack;
    bus->Fire(other);
    EXPECT_FALSE(panel->IsClosing());
    Game::Signal::PurchaseSignal removal;
    removal.ShopConfigData = removeAds;
    bus->Fire(removal);
    EXPECT_TRUE(panel->IsClosing());
}

TEST_F(NoticeFixture, MaskTapShowsTheInterstitialAndCloses)
{
    Steps(110);
    int shows = 0;
    // Counts only signals that ask for the ad to be shown; others on the same type, with Show
    // false, add nothing.
    auto watch = bus->Subscribe<Game::Signal::ADInstSignal>([&](const Game::Signal::ADInstSignal& s)
                                                            { shows += s.Show ? 1 : 0; });
    Request("InstTip", EState::EShow);
    auto* mask = dynamic_cast<Game::UI::Panel::UIInstPanel*>(toolkit.GetRoot().GetChild("InstTip"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->SortingOrder(), Game::UI::Panel::UIInstPanel::PanelOrder);
    mask->OnBackClick();
    // Back and mask are used one after the other on the same panel, and together they must bring
    // up the interstitial once, not twice.
    mask->m_Mask->FireClick();
    EXPECT_EQ(shows, 1);
    Steps(2);
    EXPECT_FALSE(panels->GetUIInfo("InstTip")->Exist);
}
