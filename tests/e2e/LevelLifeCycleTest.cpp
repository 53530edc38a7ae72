// A level's life through the screen: paused and resumed in the middle, left for the home screen
// and resumed from it with the words already found kept.
#include "Play.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// The app goes to the background in the middle of level 1 and comes back: the foreground time is
// reported, a "resume" offer is asked for, and the level plays on to its end.
TEST(LevelLifeCycle, PausedAndResumedInTheMiddleTheLevelPlaysOn)
{
    E2e::Session session("pause-resume");
    session.Start();
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    ASSERT_TRUE(E2e::SwipeWords(session, {"PINK"}));
    session.AppEvent("unfocus", 2);
    session.AppEvent("pause", 60);
    session.AppEvent("resume", 2);
    session.AppEvent("focus", 30);
    ASSERT_TRUE(E2e::SwipeWords(session, {"BLACK", "RED"}));
    const E2e::Screen after = session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
    EXPECT_TRUE(after.Blocks().empty());
    session.Wait(60);
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    EXPECT_EQ(session.Record("GlobalEntity").value("CurrentLevel", 0), 2);
    EXPECT_GT(session.Record("GlobalEntity").value("LastActiveTime", std::int64_t{0}), 0)
        << "the pause stored it";
    EXPECT_NE(session.Log().find("resume GetGiftInfo"), std::string::npos) << "the resume asked for an offer";
    EXPECT_NE(ReadText(session.Player() / "analytics.jsonl").find("\"T02\""), std::string::npos);
}
