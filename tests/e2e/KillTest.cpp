// Kills mid-session: the real program is played (answers swiped, buttons tapped) and killed with
// SIGKILL at random frames, then started again on the same player folder. After every restart the
// player database passes its integrity check, progress never goes backwards, the purse and the
// props are what they were at the kill when it came between two frames (nothing lost, nothing
// granted twice), no transaction is recorded twice, and the level in play resumes or counts as
// won: the next level entered is the one in play or the one after (or, when the level in play was
// a won level played again, the current one), never an unplayable board.
//
// Environment: PLINDOR_KILLS (4), PLINDOR_KILL_SEED (1; "random" draws one, printed).
#include "GameReport.h"
#include "Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{

long long EnvNumber(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

// "ok", or what SQLite's integrity check says.
std::string IntegrityCheck(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK)
        {
            result.clear();
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

} // namespace

TEST(KillTest, KillsAtRandomFramesLoseNothingAndGrantNothingTwice)
{
    ::setenv("PLINDOR_SETTING_STANDINS_ADS_AUTOCLOSESECONDS", "6", 0);
    ::setenv("PLINDOR_SETTING_STANDINS_STORE_AUTOCONFIRM", "buy", 0);
    const long long kills = EnvNumber("PLINDOR_KILLS", 4);
    const char* seedText = std::getenv("PLINDOR_KILL_SEED");
    const std::uint64_t seed = seedText != nullptr && std::string(seedText) == "random"
                                   ? std::random_device{}() % 1000000000u
                                   : static_cast<std::uint64_t>(EnvNumber("PLINDOR_KILL_SEED", 1));
    std::printf("kill test: %lld kills, seed %llu\n", kills, static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    const auto uniform = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };

    const fs::path player = fs::temp_directory_path() / ("plindor-kill-" + std::to_string(::getpid()));
    fs::remove_all(player);
    fs::create_directories(player);
    // What the last dump before a kill showed, and whether the kill came right after it.
    std::optional<E2e::GameReport> before;
    bool exact = false;
    long long broken = 0;
    int exactKills = 0;
    for (long long kill = 0; kill <= kills && broken == 0; ++kill)
    {
        E2e::Session::Options options;
        options.playerDir = player;
        E2e::Session session("kill-" + std::to_string(kill), options);
        E2e::Screen screen = session.Start(1);
        screen = session.Wait(150);
        const std::string where = "seed " + std::to_string(seed) + ", restart " + std::to_string(kill);
        if (before)
        {
            EXPECT_EQ(IntegrityCheck(E2e::SaveFile(player)), "ok") << where;
            const auto after = E2e::GameReport::From(screen);
            ASSERT_TRUE(after) << where << ": no game report after the restart\n" << session.Log();
            EXPECT_GE(after->unlockMaxLevel, before->unlockMaxLevel) << where << ": progress went backwards";
            EXPECT_GE(after->currentLevel, std::min(before->currentLevel, before->unlockMaxLevel)) << where;
            if (exact)
            {
                EXPECT_EQ(after->coins, before->coins) << where << ": coins changed across the kill";
                EXPECT_EQ(after->props, before->props) << where << ": props changed across the kill";
            }
            std::set<std::string> transactions;
            for (const auto& record : session.Records("PurchaseTransactionEntity"))
            {
                // (A record's id is the store's transaction id.)
                const std::string id =
                    record.is_object() && record.contains("Id") ? record["Id"].dump() : record.dump();
                EXPECT_TRUE(transactions.insert(id).second)
                    << where << ": transaction " << id << " recorded twice: " << record.dump();
            }
            // The level in play resumes or counts as won.
            const std::int64_t inPlay = before->inLevel ? before->levelId : 0;
            screen = E2e::EnterLevel(session, screen);
            const auto entered = E2e::GameReport::From(screen);
            if (inPlay > 0 && entered && entered->inLevel)
            {
                // A daily challenge or a won level played again is not what the home's start button
                // resumes: then the current numbered level comes.
                const bool resumed = entered->levelId == inPlay || entered->levelId == inPlay + 1;
                const bool current =
                    entered->levelId == before->currentLevel || entered->levelId == before->unlockMaxLevel;
                const bool replay = inPlay != before->currentLevel || inPlay < before->unlockMaxLevel;
                EXPECT_TRUE(resumed || (replay && current))
                    << where << ": level " << inPlay << " was in play (current level " << before->currentLevel
                    << ", highest " << before->unlockMaxLevel << "), level " << entered->levelId << " came";
                EXPECT_EQ(entered->boardLetters, entered->answerLetters)
                    << where << ": the resumed board is broken";
            }
            else if (inPlay > 0)
            {
                ADD_FAILURE() << where << ": no level could be entered after the restart\n" << screen.Json();
            }
            broken += ::testing::Test::HasFailure() ? 1 : 0;
        }
        if (kill == kills || ::testing::Test::HasFailure())
        {
            session.Quit();
            break;
        }
        // Play for a while: mostly answers (words flying, levels ending, rewards), some taps.
        screen = E2e::EnterLevel(session, screen);
        const int steps = uniform(1, 12);
        for (int step = 0; step < steps && session.Running(); ++step)
        {
            const auto report = E2e::GameReport::From(screen);
            if (report && report->inLevel && !report->answers.empty() && uniform(0, 3) != 0)
            {
                const auto run = screen.Run(report->answers[static_cast<std::size_t>(
                    uniform(0, static_cast<int>(report->answers.size()) - 1))]);
                screen = run.empty() ? session.Wait(10) : session.Swipe(run, uniform(1, 40));
            }
            else
            {
                const auto buttons =
                    screen.All([](const E2e::Node& n) { return n.touchable && n.kind == "ui"; });
                screen = buttons.empty() ? session.Wait(uniform(1, 30))
                                         : session.Tap(*buttons[static_cast<std::size_t>(
                                                           uniform(0, static_cast<int>(buttons.size()) - 1))],
                                                       uniform(1, 40));
            }
        }
        before = E2e::GameReport::From(screen);
        exact = uniform(0, 1) == 0;
        if (exact)
        {
            // Between two frames: the program waits for its next script line.
            session.Kill();
            ++exactKills;
        }
        else
        {
            // Somewhere inside the next frames.
            session.Launch({}, 60);
            std::this_thread::sleep_for(std::chrono::microseconds(uniform(0, 400000)));
            session.Kill();
        }
    }
    fs::remove_all(player);
    std::printf("kill test: %lld kills (%d between frames), %lld broken invariants\n", kills, exactKills,
                broken);
}
