// The rate-us popup, the welcome-back reward and the reward-video offer popup on the booted game scene.
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Helpers/TimeHelper.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/TextField.h"
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"
#include "ui_shell/Panel/UITopPanel.h"
#include "ui_shell/ShellFixture.h"

#include <algorithm>

using Game::UI::ItemEx::UI_WidgetEvaluate;
using Game::UI::ItemEx::UI_WidgetInduceAd;
using Game::UI::ItemEx::UI_WidgetSpecicalGoldReward;

namespace
{
// Matches a part of the line, so whatever the log writes around the store address does not matter.
int StorePageOpens(const std::vector<std::string>& log)
{
    return static_cast<int>(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& line)
                      { return line.find("store page market://details?id=") != std::string::npos; }));
}

// The coin steps that reach the top bar.
struct CoinSteps
{
    // The handler captures this, so the object has to stay where it was built while it is
    // subscribed. Signals without IsTweenValue are left out. The steps list is declared before the
    // connection, so it exists before the subscription is made and is destroyed after it.
    explicit CoinSteps(Di::SignalBus& bus)
        : connection(bus.Subscribe<Game::Signal::UICoinSignal>(
              [this](const Game::Signal::UICoinSignal& s)
              {
                  if (s.IsTweenValue)
                  {
                      steps.push_back(s.AddNum);
                  }
              }))
    {
    }
    std::vector<long long> steps;
    Di::Connection connection;
};
} // namespace

TEST_F(ShellFixture, RateUsTable)
{
    struct Row
    {
        const char* name;
        std::vector<int> taps; // star indexes, then: -1 confirm, -2 close
        int rating;
        int storeOpens;
    };
    // The rating is the last tapped index plus 1, or 5 when no star was tapped. Confirming opens
    // the store page for 4 and 5 but not for 2 or 3, closing never does in these rows, and a
    // second confirm opens nothing more.
    const Row rows[] = {
        {"no tap, confirm", {-1}, 5, 1},
        {"third star, confirm", {2, -1}, 3, 0},
        {"fourth then second, confirm", {3, 1, -1}, 2, 0},
        {"close", {-2}, 5, 0},
        {"fourth star, confirm twice", {3, -1, -1}, 4, 1},
    };
    Steps(110);
    // Entering level 41 makes the rating request due. Initialize of the first popup uses it up,
    // and it must stay used up through all the later rows.
    data->EntryLevel(41);
    EXPECT_TRUE(data->IsRate());
    for (const Row& row : rows)
    {
        // The log is emptied for each row, so the store count belongs to this popup alone.
        log.clear();
        auto* popup = UI_WidgetEvaluate::CreateInstance(toolkit);
        ASSERT_NE(popup, nullptr) << row.name;
        Container()->Inject(*popup);
        popup->Initialize();
        EXPECT_EQ(popup->Parent(), &toolkit.GetRoot()) << row.name;
        EXPECT_FALSE(data->IsRate()) << row.name;
        for (int i = 0; i < UI_WidgetEvaluate::StarNum; ++i)
        {
            ASSERT_NE(popup->btnStars[i], nullptr) << row.name;
            // All stars start selected, which agrees with the rating of 5 that an untouched popup
            // reports.
            EXPECT_TRUE(popup->btnStars[i]->Selected()) << row.name;
        }
        for (int tap : row.taps)
        {
            if (tap >= 0)
            {
                popup->btnStars[tap]->FireClick();
                for (int i = 0; i < UI_WidgetEvaluate::StarNum; ++i)
                {
                    // A tap selects every star up to its own and clears the rest. In the third
                    // row, index 3 lights stars 0 to 3, then index 1 leaves only 0 and 1, for a
                    // rating of 2.
                    EXPECT_EQ(popup->btnStars[i]->Selected(), i <= tap) << row.name;
                }
            }
            else
            {
                (tap == -1 ? static_cast<Gui::Object*>(popup->m_Content->m_BtnOK)
                           : static_cast<Gui::Object*>(popup->m_Content->m_BtnClose))
                    ->FireClick();
            }
        }
        EXPECT_EQ(popup->StarCount, row.rating) << row.name;
        // Gives the popup time to close; it must be disposed by the end of the wait, whichever
        // button was tapped.
        UiTime(0.5f);
        EXPECT_TRUE(popup->IsDisposed()) << row.name;
        EXPECT_EQ(StorePageOpens(log), row.storeOpens) << row.name;
        EXPECT_FALSE(data->IsRate()) << row.name;
        Steps(1);
    }
}

TEST_F(ShellFixture, WelcomeBackRewardFliesWhatWasCreditedOnce)
{
    Steps(110);
    auto& time = Container()->Resolve<Game::Helpers::TimeHelper>();
    // A day has 86400 seconds, so this puts the last leave five seconds past twelve full days ago.
    data->SetLastLeaveGameTime(time.GetTimeStamp() - 12 * 86400 - 5);
    const std::int64_t before = data->Coin();
    std::int32_t reward = 0;
    // CheckRegress both reports the reward and adds it to the balance. The popup that follows
    // shows and flies an amount that is already paid.
    ASSERT_TRUE(data->CheckRegress(reward));
    EXPECT_EQ(reward, 500);
    EXPECT_EQ(data->Coin(), before + 500);
    auto* popup = UI_WidgetSpecicalGoldReward::CreateInstance(toolkit);
    ASSERT_NE(popup, nullptr);
    Container()->Inject(*popup);
    int after = 0;
    popup->ShowRegress(reward, [&] { ++after; });
    toolkit.GetRoot().AddChild(popup);
    popup->MakeFullScreen();
    EXPECT_EQ(popup->m_TxtTitle->GetText(), "Welcome back！");
    // Subscribed before the first tap so that no coin step is missed.
    CoinSteps coins(*bus);
    Steps(30);
    // Four taps in a row, on collect twice, on close and on the bar's return button, stand for an
    // impatient player. Only one may count: one flight, one call of the after callback and no
    // second credit.
    popup->m_BtnCollect->FireClick();
    popup->m_BtnCollect->FireClick();
    popup->m_BtnClose->FireClick();
    global->GetWidgetPanelTop()->m_BtnReturn->FireClick();
    Steps(240);
    // Ten steps of 50 make up the 500 reward. They move the number shown in the top bar, while the
    // stored balance stays at the value CheckRegress left.
    EXPECT_EQ(coins.steps, std::vector<long long>(10, 50));
    EXPECT_EQ(data->Coin(), before + 500);
    EXPECT_EQ(after, 1);
    EXPECT_LT(toolkit.GetRoot().GetChildIndex(popup), 0); // gone (compared as an address only)
    // Once the flight is over, the number in the bar has caught up with the stored balance.
    EXPECT_EQ(global->GetWidgetPanelTop()->ShownCoin(), data->Coin());
    // The return button is the bar's own again: a tap after the popup went collects nothing.
    global->GetWidgetPanelTop()->m_BtnReturn->FireClick();
    Steps(10);
    EXPECT_EQ(data->Coin(), before + 500);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

namespace
{
// Builds an open offer record. A clickReward of 1 makes the popup use its click text; the default
// of 0 gives the watch text.
std::shared_ptr<Game::CloudData> Record(const std::string& current, int amount, int clickReward = 0)
{
    auto data = std::make_shared<Game::CloudData>();
    data->open = 1;
    data->current = current;
    data->amount = amount;
    data->clickReward = clickReward;
    return data;
}
} // namespace

TEST_F(ShellFixture, OfferPopupByCurrent)
{
    Steps(110);
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    ASSERT_NE(top, nullptr);
    UI_WidgetInduceAd* popup = top->InduceAd();
    ASSERT_NE(popup, nullptr);
    struct Row
    {
        const char* ad;
        const char* current;
        int amount;
        int clickReward;
        int state, icon;
        const char* base;
        const char* value;
    };
    // Shows how the amount becomes text. Lightning with 0 is shown as 1, while shuffle with 2
    // stays 2. For coinsReward the base number is 0 and the tip names 25. Only coinsFree uses
    // state 2, with its 50 in both places.
    const Row rows[] = {
        {"game_gift_box", "lightning", 0, 0, 0, 3, "1", "1"},
        {"game_gift_box", "coinsReward", 0, 0, 0, 0, "0", "25"},
        {"game_coin", "shuffle", 2, 1, 0, 1, "1", "2"},
        {"game_coin", "get_start", 1, 0, 0, 2, "1", "1"},
        {"game_gift_box", "coinsFree", 50, 0, 2, 4, "50", "50"},
    };
    for (const Row& row : rows)
    {
        Game::Signal::UIInduceAdPanelSignal signal(Record(row.current, row.amount, row.clickReward), row.ad);
        bus->Fire(signal);
        EXPECT_TRUE(top->OfferShowing()) << row.current;
        EXPECT_TRUE(top->MaskShown()) << row.current;
        EXPECT_EQ(popup->m_CState->SelectedIndex(), row.state) << row.current;
        EXPECT_EQ(popup->m_CIcon->SelectedIndex(), row.icon) << row.current;
        EXPECT_EQ(popup->m_TxtBaseNum->GetText(), row.base) << row.current;
        const std::string& shown = popup->m_TxtTip->DisplayText();
        // The value is looked for together with its bold tags, so the same digit elsewhere in the
        // tip cannot satisfy the check.
        EXPECT_NE(shown.find(std::string("[b]") + row.value + "[/b]"), std::string::npos)
            << row.current << shown;
        if (row.state == 0)
        {
            // A search limited to position 0 returns 0 only if the tip starts with the expected
            // text.
            EXPECT_EQ(
                shown.rfind(row.clickReward == 1 ? UI_WidgetInduceAd::TipClick : UI_WidgetInduceAd::TipWatch,
                            0),
                0u)
                << row.current << shown;
        }
        // A second request while this one shows is refused.
        bus->Fire(Game::Signal::UIInduceAdPanelSignal(Record("shuffle", 9), "game_coin"));
        EXPECT_EQ(popup->AdId(), row.ad) << row.current;
        popup->m_BtnClose->FireClick();
        // The offer must be fully gone before the next row, since a request made while one shows
        // is refused.
        UiTime(0.35f);
        EXPECT_FALSE(top->OfferShowing()) << row.current;
        EXPECT_FALSE(top->MaskShown()) << row.current;
    }
}

TEST_F(ShellFixture, FreeCoinsCreditOnceAndCloseOnce)
{
    Steps(110);
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    ASSERT_NE(top, nullptr);
    UI_WidgetInduceAd* popup = top->InduceAd();
    const std::int64_t before = data->Coin();
    int locks = 0;
    // Keeps a balance of the popup's own locks: plus 1 when it blocks touch, minus 1 when it gives
    // touch back. Signals of other owners add 0.
    auto lockCount = bus->Subscribe<Game::Signal::GameLockSignal>(
        [&](const Game::Signal::GameLockSignal& s)
        { locks += s.Owner == popup ? (s.Touchable ? -1 : 1) : 0; });
    CoinSteps coins(*bus);
    bus->Fire(Game::Signal::UIInduceAdPanelSignal(Record("coinsFree", 50), "game_gift_box"));
    EXPECT_EQ(locks, 1);
    // The free coins are paid on this tap, without a video. The second tap finds the offer already
    // taken.
    popup->m_BtnCollection->FireClick();
    popup->m_BtnCollection->FireClick();
    // A video report of the same placement after the close changes nothing more.
    bus->Fire(Game::Signal::RewardADSignal{"game_gift_box", Game::ADStatus::REWARD});
    popup->m_BtnClose->FireClick();
    // Zero means the one lock was answered by one unlock. Each further unlock from the repeated
    // closes would push the balance below zero.
    EXPECT_EQ(locks, 0);
    // Checked before any frame runs: the credit does not wait for the coins to fly.
    EXPECT_EQ(data->Coin(), before + 50);
    Steps(200);
    // Only the sum of the flight is compared, so this test does not depend on how the 50 is split
    // into steps.
    long long flown = 0;
    for (long long s : coins.steps)
    {
        flown += s;
    }
    EXPECT_EQ(flown, 50);
    EXPECT_FALSE(top->OfferShowing());
}

TEST_F(ShellFixture, VideoReportAtThePlacementClosesTheOffer)
{
    Steps(110);
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    UI_WidgetInduceAd* popup = top->InduceAd();
    bus->Fire(Game::Signal::UIInduceAdPanelSignal(Record("shuffle", 1), "game_coin"));
    // A report for another placement must leave the offer open; the popup compares the placement
    // with its own.
    bus->Fire(Game::Signal::RewardADSignal{"shop_close_coin", Game::ADStatus::SHOW});
    EXPECT_TRUE(popup->IsShowing());
    bus->Fire(Game::Signal::RewardADSignal{"game_coin", Game::ADStatus::SHOW});
    bus->Fire(Game::Signal::RewardADSignal{"game_coin", Game::ADStatus::REWARD});
    bus->Fire(Game::Signal::RewardADSignal{"game_coin", Game::ADStatus::CLOSE});
    // Read after the whole show, reward and close series, so the test does not fix which of the
    // three reports closes the offer.
    EXPECT_FALSE(popup->IsShowing());
    // The popup stops showing without any frame running; the mask is checked only after the
    // closing time has passed.
    UiTime(0.35f);
    EXPECT_FALSE(top->MaskShown());
}
