// A player back after twelve days: the home panel shows the welcome-back reward, whose coins are in
// the purse already, and collecting it takes the popup away without paying twice.
#include "Session.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

TEST(WelcomeBack, PlayerBackAfterTwelveDaysCollectsFiveHundredCoinsOnce)
{
    const std::filesystem::path player =
        std::filesystem::temp_directory_path() / ("plindor-e2e-welcome-" + std::to_string(::getpid()));
    std::filesystem::remove_all(player);
    std::int64_t coinsBefore = 0;
    {
        E2e::Session first("welcome-back-first", {player});
        first.Start();
        first.WaitUntil([](const E2e::Screen& s) { return s.AtPath("Main/BtnStart") != nullptr; });
        ASSERT_EQ(first.Quit(), 0) << first.Log();
        coinsBefore = first.Record("GlobalEntity").value("Coin", 0LL);
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The leave time of the global record as a quit twelve days ago leaves it.
    ASSERT_TRUE(E2e::SetGlobal(player, {{"LastLeaveGameTime", now - 12 * 86400 - 60}}));

    E2e::Session back("welcome-back-again", {player});
    back.Start();
    const std::string title = "Welcome back\xEF\xBC\x81";
    E2e::Screen shown = back.WaitForText(title, 1200);
    ASSERT_NE(shown.WithText(title), nullptr) << shown.Json();
    shown = back.WaitUntilStill(300, 10);
    const E2e::Node* collect = shown.AtPath("BtnCollect");
    ASSERT_NE(collect, nullptr) << shown.Json();
    back.Tap(*collect, 10);
    back.Tap(*collect, 10);
    const E2e::Screen after =
        back.WaitUntil([&](const E2e::Screen& s) { return s.WithText(title) == nullptr; }, 600);
    EXPECT_EQ(after.WithText(title), nullptr) << after.Json();
    back.Wait(120);
    ASSERT_EQ(back.Quit(), 0) << back.Log();
    const nlohmann::json global = back.Record("GlobalEntity");
    EXPECT_EQ(global.value("Coin", 0LL), coinsBefore + 500);
    std::filesystem::remove_all(player);
}
