// The meta screens played through the screen: the level choice from the top bar, the settings'
// music switch and a pack bought in the shop through the sandbox store.
#include "HomeSteps.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
bool ShowsBoard(const E2e::Screen& screen)
{
    return screen.Blocks().size() >= 9;
}

E2e::Screen Home(E2e::Session& session)
{
    E2e::StartAtHome(session);
    return session.WaitUntil([](const E2e::Screen& s) { return s.Named("BtnLevelC") != nullptr && s.Named("BtnSet") != nullptr; });
}
} // namespace

TEST(MetaScreens, TheLevelChoiceStartsTheNewLevel)
{
    E2e::Session session("meta-level-choice");
    const E2e::Screen home = Home(session);
    const E2e::Node* choose = home.Named("BtnLevelC");
    ASSERT_NE(choose, nullptr) << home.Json();
    session.Tap(*choose, 40);
    const E2e::Screen level = session.WaitForText("NEW LEVEL", 300);
    ASSERT_NE(level.WithText("CHAPTER 1"), nullptr) << level.Json();
    const E2e::Node* row = level.WithText("NEW LEVEL");
    ASSERT_NE(row, nullptr) << level.Json();
    session.Tap(*row, 40);
    const E2e::Screen board = session.WaitUntil(ShowsBoard, 900);
    EXPECT_TRUE(ShowsBoard(board)) << board.Json();
    EXPECT_EQ(board.WithText("NEW LEVEL"), nullptr);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
}

TEST(MetaScreens, TheMusicSwitchIsStored)
{
    E2e::Session session("meta-music");
    const E2e::Screen home = Home(session);
    session.Tap(*home.Named("BtnSet"), 40);
    E2e::Screen settings = session.WaitForText("Music", 300);
    const E2e::Node* music = settings.Named("BtnMusic");
    ASSERT_NE(music, nullptr) << settings.Json();
    // Off, on, off again.
    session.Tap(*music, 15);
    session.Tap(*music, 15);
    session.Tap(*music, 30);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json setting = session.Record("SettingEntity");
    ASSERT_TRUE(setting.is_object());
    EXPECT_FALSE(setting.value("IsMusicOn", true));
}

TEST(MetaScreens, APackBoughtInTheShopAddsItsCoins)
{
    E2e::Session::Options options;
    options.playerDir = std::filesystem::temp_directory_path() / ("plindor-e2e-shop-player-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.playerDir);
    std::filesystem::create_directories(options.playerDir);
    // The sandbox store answers its confirm step with "buy" for the player.
    std::ofstream(options.playerDir / "settings.json") << R"({"StandIns": {"Store": {"AutoConfirm": "buy"}}})";
    E2e::Session session("meta-shop", options);
    const E2e::Screen home = Home(session);
    const E2e::Node* coins = home.Named("BtnShop");
    ASSERT_NE(coins, nullptr) << home.Json();
    session.Tap(*coins, 40);
    const E2e::Screen shop = session.WaitForText("Coin Pouch", 300);
    const E2e::Node* pouch = shop.WithText("Coin Pouch");
    ASSERT_NE(pouch, nullptr) << shop.Json();
    session.Tap(*pouch, 90);
    session.Wait(60);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json global = session.Record("GlobalEntity");
    ASSERT_TRUE(global.is_object());
    // The first gift's 200 coins and the pack's 400.
    EXPECT_EQ(global.value("Coin", 0), 600);
    std::filesystem::remove_all(options.playerDir);
}
