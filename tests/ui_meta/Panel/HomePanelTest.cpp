// The home panel in the booted game: the once-a-run checks of its first show, the daily button's
// branches, the coin video's label and the start button.
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Helpers/TimeHelper.h"
#include "services/Controllers/InduceController.h"
#include "ui_meta/Panel/UIMain.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"
#include "ui_shell/ShellFixture.h"
#include "ui_shell/UIRunState.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace
{
using Strings = std::vector<std::string>;

class HomePanel : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (int i = 0; i < 400 && !ui->HasUI("Main"); ++i)
        {
            Steps(1);
        }
        ASSERT_TRUE(ui->HasUI("Main"));
        _watch = bus->Subscribe<Game::Signal::UISignal>(
            [this](const Game::Signal::UISignal& s)
            { requests.push_back(s.Name + ":" + std::to_string(static_cast<int>(s.eState))); });
        _starts = bus->Subscribe<Game::Signal::GameStartSignal>([this](const Game::Signal::GameStartSignal& s)
                                                                { starts.push_back(s); });
    }

    Game::UI::Panel::UIMain* Home()
    {
        Game::UI::Panel::UIMain* home = nullptr;
        panels->TryGetUIClass(home);
        return home;
    }
    // Closes the home panel and opens it again (a new panel object).
    void Reopen()
    {
        Request("Main", Framework::UI::EState::EClose);
        Steps(2);
        requests.clear();
        log.clear();
        Request("Main", Framework::UI::EState::EShow);
        Steps(1);
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    Game::UI::ItemEx::UI_WidgetSpecicalGoldReward* WelcomeBack()
    {
        for (Gui::Object* child : toolkit.GetRoot().Children())
        {
            if (auto* popup = dynamic_cast<Game::UI::ItemEx::UI_WidgetSpecicalGoldReward*>(child);
                popup != nullptr && !popup->IsDisposed())
            {
                return popup;
            }
        }
        return nullptr;
    }
    std::int64_t Now() { return Container()->Resolve<Game::Helpers::TimeHelper>().GetTimeStamp(); }

    Strings requests;
    std::vector<Game::Signal::GameStartSignal> starts;

private:
    Di::Connection _watch;
    Di::Connection _starts;
};

// The first show of a run decides between the welcome-back reward, the daily gift and an offer;
// later shows, also of a panel made again, decide nothing.
TEST_F(HomePanel, FirstShowOfARunChoosesWelcomeBackGiftOrOfferOnce)
{
    struct Case
    {
        const char* name;
        bool away;
        bool giftDue;
        bool firstOfRun;
        bool gift;
        bool offer;
        std::int64_t coins;
    };
    const Case cases[] = {
        {"welcome back and the gift", true, true, true, true, true,
         4 * Game::GlobalConst::RegressRewardNumPerDay},
        {"welcome back only", true, false, true, false, true, 4 * Game::GlobalConst::RegressRewardNumPerDay},
        {"the gift only", false, true, true, true, false, 0},
        {"neither", false, false, true, false, true, 0},
        {"a later show", true, true, false, false, false, 0},
    };
    auto& runState = Container()->Resolve<Game::UI::UIRunState>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        data->SetLastLeaveGameTime(c.away ? Now() - 4 * Game::GlobalConst::SecPerDay : 0);
        data->SetLastGiftTime(c.giftDue ? 0 : std::numeric_limits<std::int64_t>::max() / 4);
        runState.FirstEnterMain = c.firstOfRun;
        const std::int64_t coins = data->Coin();
        Reopen();
        Game::UI::ItemEx::UI_WidgetSpecicalGoldReward* popup = WelcomeBack();
        EXPECT_EQ(popup != nullptr, c.away && c.firstOfRun);
        if (popup != nullptr)
        {
            EXPECT_EQ(std::count(requests.begin(), requests.end(), "Gift:0"), 0)
                << "the gift waits for the popup";
            popup->m_BtnCollect->FireClick();
            Steps(300);
            EXPECT_EQ(WelcomeBack(), nullptr);
        }
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "Gift:0"), c.gift ? 1 : 0)
            << ::testing::PrintToString(requests);
        EXPECT_EQ(Logged("open GetGiftInfo"), c.offer);
        EXPECT_EQ(data->Coin() - coins, c.coins);
        EXPECT_FALSE(runState.FirstEnterMain);
        Request("Gift", Framework::UI::EState::EClose);
        Steps(1);
    }
}

TEST_F(HomePanel, StartButtonEntersTheHighestUnlockedLevelAndClosesHome)
{
    ASSERT_NE(Home(), nullptr);
    Home()->onBtnStart();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Level, data->UnlockMaxLevel());
    EXPECT_EQ(starts[0].Type, Game::GameType::Common);
    EXPECT_FALSE(starts[0].Force);
    UiTime(0.5f);
    Steps(1);
    EXPECT_NE(std::find(requests.begin(), requests.end(), "Main:2"), requests.end())
        << "closed after its exit";
}

// Locked: only the tip, with the level that unlocks. Unlocked: today's challenge starts with its
// date (its level from the day when the record has none), or the calendar opens when it is done.
// Locked (the shipped unlock level 25 not yet passed): a tip names level 26 and nothing starts. From
// level 26 on: today's first challenge, a picture or a quotation, number 1, dated today.
TEST_F(HomePanel, DailyButtonBranches)
{
    std::vector<Game::Signal::TipSignal> tips;
    Di::Connection tipWatch = bus->Subscribe<Game::Signal::TipSignal>(
        [&tips](const Game::Signal::TipSignal& t) { tips.push_back(t); });
    auto& induce = Container()->Resolve<Game::Controllers::InduceController>();
    Home()->OnDailyClick();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].TipType, 2);
    EXPECT_NE(tips[0].Message.find("level 26"), std::string::npos) << tips[0].Message;
    EXPECT_TRUE(starts.empty());

    while (data->UnlockMaxLevel() < 25)
    {
        data->EntryLevel(data->UnlockMaxLevel());
        data->CheckIncrementLevel();
    }
    EXPECT_FALSE(induce.IsUnlockDaily()) << "level 25 is not past the unlock level";
    data->EntryLevel(data->UnlockMaxLevel());
    data->CheckIncrementLevel();
    ASSERT_EQ(data->UnlockMaxLevel(), 26);
    ASSERT_TRUE(induce.IsUnlockDaily());
    Home()->OnDailyClick();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Level, 1);
    EXPECT_TRUE(starts[0].Type == Game::GameType::Photo || starts[0].Type == Game::GameType::Quotes);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &local);
    EXPECT_EQ(starts[0].StartDate, today);
}

// The coin video's label shows what the video grants; a closed record takes the button away.
TEST_F(HomePanel, CoinVideoShowsTheRemoteAmount)
{
    Game::UI::Panel::UIMain* home = Home();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->m_BtnAdGold, nullptr);
    auto& induce = Container()->Resolve<Game::Controllers::InduceController>();
    EXPECT_EQ(home->HomeCoinAmount(), induce.HomeCoin().amount);
    ASSERT_NE(home->m_BtnAdGold->m_txt_num, nullptr);
    EXPECT_EQ(home->m_BtnAdGold->m_txt_num->DisplayText(), "+" + std::to_string(induce.HomeCoin().amount));
    EXPECT_EQ(home->m_BtnAdGold->Visible(), induce.HomeCoin().open == 1);
}

} // namespace
