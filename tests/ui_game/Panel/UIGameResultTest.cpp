// The game panel at the level end: the result widget takes the answer list, its next-level button
// brings the panel back for the next level (the new list waits for the reversal), its return leaves
// for home; the coin video button and the rewards of the panel's video placements.
#include "GameFixture.h"
#include "engine/ParticleEmitter.h"
#include "engine/Settings.h"
#include "framework/ABSystem/Asset.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "platform/web/LoopbackServer.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"

#include <chrono>
#include <mutex>
#include <thread>

using Game::UI::ItemEx::UI_WidgetResult;

class ResultPanelFixture : public GameFixture
{
protected:
    // Finds every answer of the level in play; true once the result widget shows.
    bool WinLevel()
    {
        auto& manager = Get<Game::GameManager>();
        for (int word = 0; word < 20 && manager.IsGameStart(); ++word)
        {
            const std::vector<Engine::Vector2Int> cells = NextAnswer();
            if (cells.empty())
            {
                break;
            }
            Swipe(cells.front(), cells.back());
            if (!StepUntil([this] { return Settled(); }, 900))
            {
                return false;
            }
        }
        return StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 600);
    }
    // Waits until the result offers its next-level button.
    bool WayOn()
    {
        return StepUntil([this] { return Panel()->Result() != nullptr && Panel()->Result()->WayOnOffered(); },
                         900);
    }
    Game::UI::ItemEx::UI_WidgetPanelTop* Top()
    {
        return Get<Game::UI::GlobalUIController>().GetWidgetPanelTop();
    }
};

TEST_F(ResultPanelFixture, NextLevelFromTheResultReversesItAndShowsTheNewListAfterwards)
{
    ReachLevel(4);
    StartLevel(4);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WinLevel()) << DebugState();
    UI_WidgetResult* result = panel->Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(panel->m_CState->SelectedIndex(), 2);
    EXPECT_EQ(result->Mode(), Game::GameType::Common);
    // The numbered result holds the answer list, under its sliders.
    ASSERT_NE(result->m_WidgetContent, nullptr);
    EXPECT_EQ(panel->m_WidgetVer->Parent(), result->m_WidgetContent);
    EXPECT_EQ(result->m_WidgetContent->GetChildIndex(panel->m_WidgetVer), 0);
    EXPECT_TRUE(panel->BannerRunning());
    // Fireworks over the result: the burst in "GpBoom" and the steady confetti in "Gp_SaHua".
    ASSERT_NE(panel->FireworksBurst().Object(), nullptr);
    ASSERT_NE(panel->FireworksLoop().Object(), nullptr);
    EXPECT_TRUE(panel->FireworksLoop().Playing());
    Steps(2);
    std::size_t pieces = 0;
    for (const auto* emitter :
         panel->FireworksBurst().Object()->GetComponentsInChildren<Engine::ParticleEmitter>())
    {
        pieces += emitter->ParticleCount();
    }
    EXPECT_GT(pieces, 0u) << "the burst is in the air";
    ASSERT_TRUE(WayOn());
    EXPECT_EQ(player->CurrentLevel(), 5);

    Gui::Button* next = result->m_WidgetContent->m_BtnLevel;
    ASSERT_NE(next, nullptr);
    next->FireClick();
    Steps(1);
    EXPECT_EQ(panel->Result(), nullptr) << "the result goes with the reversal";
    EXPECT_EQ(Panel(), panel) << "the same panel plays on";
    EXPECT_EQ(panel->m_WidgetVer->Parent(), panel);
    EXPECT_EQ(panel->m_CState->SelectedIndex() == 2, false);
    EXPECT_FALSE(panel->BannerRunning());
    EXPECT_FALSE(panel->FireworksLoop().Playing()) << "the confetti stops with the result";
    // The new level's list is built only once the reversal has ended.
    ASSERT_TRUE(StepUntil([panel] { return !panel->ResultReverting(); }, 120));
    std::vector<std::string> answers;
    for (const std::string& w : level->Words())
    {
        if (!w.empty())
        {
            answers.push_back(w);
        }
    }
    auto* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FullWords().size(), answers.size());
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(panel->m_WidgetVer->Alpha(), 1.0f) << "the list is seen again";
    EXPECT_FLOAT_EQ(panel->m_BtnWordLib->Alpha(), 1.0f) << "the buttons faded back";
    EXPECT_FLOAT_EQ(Top()->m_BtnReturn->Alpha(), 1.0f);
    EXPECT_TRUE(Top()->Touchable());
    EXPECT_EQ(level->Id(), 5);

    // A second result of the same panel makes a fresh widget.
    ASSERT_TRUE(WinLevel()) << DebugState();
    ASSERT_NE(panel->Result(), nullptr);
    EXPECT_FALSE(panel->Result()->WayOnOffered());
    EXPECT_EQ(panel->m_WidgetVer->Parent(), panel->Result()->m_WidgetContent);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelFixture, ReturnFromTheResultGoesHomeWithTheTopBarWhole)
{
    ReachLevel(4);
    StartLevel(4);
    ASSERT_TRUE(WinLevel()) << DebugState();
    ASSERT_TRUE(WayOn());
    std::vector<std::string> shown;
    Di::Connection c = bus->Subscribe<Game::Signal::UISignal>(
        [&shown](const Game::Signal::UISignal& s)
        {
            if (s.eState == Framework::UI::EState::EShow)
            {
                shown.push_back(s.Name);
            }
        });
    // The back key presses the return, which leaves the result.
    auto& assets = Get<Framework::ABSystem::AssetBundleSystem>();
    const std::string loop = Panel()->FireworksLoop().Key();
    const auto references = [&assets](const std::string& key)
    {
        int count = 0;
        for (const auto& asset : assets.Assets())
        {
            count += asset->AssetPath() == key ? asset->References() : 0;
        }
        return count;
    };
    EXPECT_EQ(references(loop), 1);
    toolkit.GetRoot().DispatchBackKey();
    Steps(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(references(loop), 0) << "the closed panel gave its fireworks back";
    EXPECT_EQ(shown, std::vector<std::string>{Game::UI::UIController::UI_MAIN});
    Seconds(0.6f);
    auto* top = Top();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->Touchable());
    EXPECT_FLOAT_EQ(top->m_BtnReturn->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(top->m_BtnLevelC->Alpha(), 1.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelFixture, CoinVideoButtonFromLevelTenAndThePanelsVideoRewards)
{
    auto& ads = Get<Game::Controllers::ADController>();
    ads.RequestRewardAD();
    ASSERT_TRUE(StepUntil([&ads] { return ads.IsRewardADReady(); }, 300)) << "the test network fills";
    struct Row
    {
        int level;
        bool shown;
    };
    for (const Row row : {Row{9, false}, Row{10, true}})
    {
        SCOPED_TRACE(row.level);
        ReachLevel(row.level);
        StartLevel(row.level);
        Game::UI::Panel::UIGame* panel = Panel();
        ASSERT_NE(panel, nullptr);
        bus->Fire(Game::Signal::RewardLoadSignal{});
        EXPECT_EQ(panel->m_BtnAD->Visible(), row.shown);
        if (row.shown)
        {
            Seconds(0.6f);
            EXPECT_FLOAT_EQ(panel->m_BtnAD->Alpha(), 1.0f) << "faded in";
            // A second load report does not fade a button already up.
            bus->Fire(Game::Signal::RewardLoadSignal{});
            Steps(2);
            EXPECT_FLOAT_EQ(panel->m_BtnAD->Alpha(), 1.0f);
        }
        if (!row.shown)
        {
            // Home, as the return does.
            bus->Fire(Game::Signal::GameReturnMainSignal{});
            bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
            Steps(2);
        }
    }

    const std::int64_t before = player->Coin();
    const int amount = Get<Game::Controllers::InduceController>().GameCoin().amount;
    ASSERT_GT(amount, 0);
    struct Report
    {
        const char* place;
        Game::ADStatus status;
        int coins;
    };
    for (const Report report :
         {Report{"game_coin", Game::ADStatus::CLOSE, 0}, Report{"other_place", Game::ADStatus::REWARD, 0},
          Report{"game_coin", Game::ADStatus::REWARD, amount}})
    {
        const std::int64_t at = player->Coin();
        Game::Signal::RewardADSignal signal;
        signal.PlaceID = report.place;
        signal.ADStatus = report.status;
        bus->Fire(signal);
        EXPECT_EQ(player->Coin() - at, report.coins) << report.place;
    }
    EXPECT_EQ(player->Coin(), before + amount);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelFixture, ALevelStartedOverTheResultFromElsewhereTakesTheResultBack)
{
    ReachLevel(4);
    StartLevel(4);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WinLevel()) << DebugState();
    ASSERT_TRUE(WayOn());
    // As the level choice starts a level: no next-level button involved.
    Game::Signal::GameStartSignal start;
    start.Level = 5;
    bus->Fire(start);
    ASSERT_TRUE(StepUntil([panel] { return panel->Result() == nullptr && !panel->ResultReverting(); }, 120));
    EXPECT_EQ(panel->m_WidgetVer->Parent(), panel);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
    std::size_t answers = 0;
    for (const std::string& w : level->Words())
    {
        answers += w.empty() ? 0 : 1;
    }
    EXPECT_EQ(List()->FullWords().size(), answers);
    EXPECT_EQ(level->Id(), 5);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The pop gift's video pays what the advertising configuration names: coins, or a prop of the three
// kinds (an amount of 0 pays the default: 25 coins, one prop); a report for another placement or
// without its reward pays nothing.
TEST_F(ResultPanelFixture, PopGiftVideoPaysTheConfiguredReward)
{
    WebTest::LoopbackServer server;
    std::mutex mutex;
    std::string box;
    server.Server().Get("/api/adconfig",
                        [&](const httplib::Request&, httplib::Response& r)
                        {
                            std::lock_guard lock(mutex);
                            r.set_content(R"({"status":200,"message":"ok","data":{"game_gift_box":)" + box +
                                              "}}",
                                          "application/json");
                        });
    ASSERT_TRUE(Get<Engine::Settings>().OverlayJson(R"({"Induce": {"Url": ")" + server.Url() + R"("}})"));
    auto& induce = Get<Game::Controllers::InduceController>();
    struct Row
    {
        const char* current;
        int amount;
        int coins, shuffle, hint, spyglass;
    };
    const Row rows[] = {
        {"coinsReward", 0, 25, 0, 0, 0}, {"coinsReward", 40, 40, 0, 0, 0}, {"shuffle", 2, 0, 2, 0, 0},
        {"lightning", 0, 0, 0, 1, 0},    {"get_start", 3, 0, 0, 0, 3},
    };
    ReachLevel(12);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.current) + " " + std::to_string(row.amount));
        {
            std::lock_guard lock(mutex);
            box = R"({"open":1,"current":")" + std::string(row.current) + R"(","amount":)" +
                  std::to_string(row.amount) + R"(,"cdSeconds":90})";
        }
        StartLevel(12);
        ASSERT_NE(Panel(), nullptr);
        // The level start asks for the configuration again; the reply is waited for in real time.
        for (int i = 0; i < 3000 && !(induce.PopGiftData().current == row.current &&
                                      induce.PopGiftData().amount == row.amount);
             ++i)
        {
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(induce.PopGiftData().current, row.current);
        const std::int64_t coins = player->Coin();
        const int props[] = {player->Prop1(), player->Prop2(), player->Prop3()};
        for (const auto& [place, status] : {std::pair{"game_coin_other", Game::ADStatus::REWARD},
                                            std::pair{"game_gift_box", Game::ADStatus::CLOSE},
                                            std::pair{"game_gift_box", Game::ADStatus::REWARD}})
        {
            Game::Signal::RewardADSignal signal;
            signal.PlaceID = place;
            signal.ADStatus = status;
            bus->Fire(signal);
        }
        Steps(200);
        EXPECT_EQ(player->Coin() - coins, row.coins);
        EXPECT_EQ(player->Prop1() - props[0], row.shuffle);
        EXPECT_EQ(player->Prop2() - props[1], row.hint);
        EXPECT_EQ(player->Prop3() - props[2], row.spyglass);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The return home, then at once a level started from home while the panel is still leaving: the
// panel stays for the new level (its leaving does not close it under that level), and the top bar's
// return then leaves that level for home; a return pressed once the panel has gone does nothing.
TEST_F(ResultPanelFixture, ALevelStartedWhileThePanelLeavesKeepsItsPanel)
{
    ReachLevel(4);
    StartLevel(4);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Gui::Button* back = Top()->m_BtnReturn;
    ASSERT_NE(back, nullptr);
    back->FireClick();
    Steps(2);
    StartLevel(4);
    Seconds(1.5f);
    ASSERT_NE(Panel(), nullptr) << "the new level has its panel";
    EXPECT_TRUE(Get<Game::GameManager>().IsGameStart());
    Top()->m_BtnReturn->FireClick();
    Seconds(1.5f);
    EXPECT_EQ(Panel(), nullptr);
    // The top bar outlives the panel; its return, pressed now, reaches nothing that has gone.
    Top()->m_BtnReturn->FireClick();
    Steps(2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
