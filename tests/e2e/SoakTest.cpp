// The long session: one process plays numbered levels one after the other by swiping the answers
// it finds on the board (the game report names the answers; the screen shows where they are).
// Per level it records, at the level's start, the live scene objects and the held asset
// references, and the program's resident memory and CPU time; every PLINDOR_SOAK_EVERY levels
// (250) it prints a row: levels, resident and peak memory, objects and references at the level
// start, CPU milliseconds per frame of that stretch. Memory stays flat (peak growth under 10 MB
// after level 50), and after the first 50 levels (the effect pools fill as their effects are first
// used) the objects and references at a level's start never exceed what the first levels of its
// kind in the same theme needed (each theme's background scene has pictures and pieces of its own,
// so a later theme may need more than the first ones), among levels after the same biggest board
// so far (the block pool keeps as many blocks, each with its faces, as the biggest board needed).
// The daily challenges a result or the home screen leads to are played too (their result's level
// button leads back).
//
// Environment: PLINDOR_SOAK_LEVELS (the long form runs with more than 50), PLINDOR_SOAK_EVERY
// (250), PLINDOR_SOAK_WINDOW (set: the program runs in a window, e.g. under xvfb-run, instead of
// headless).
#include "GameReport.h"
#include "Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace
{

// Levels after which the effect pools are full: the bounds apply from there on.
constexpr long long PoolsWarmUp = 50;

long long EnvNumber(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

// A value in kB of /proc/<pid>/status ("VmRSS", "VmHWM").
long long StatusKb(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind(key + ":", 0) == 0)
        {
            return std::atoll(line.c_str() + key.size() + 1);
        }
    }
    return 0;
}

// User and system CPU time of a process in milliseconds.
double CpuMs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos)
    {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
    {
        if (i == 14 || i == 15)
        {
            ticks += std::atof(field.c_str());
        }
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Plays `levels` levels in one process, printing a row every `every` levels; the bounds on
// objects, references and memory apply once more than PoolsWarmUp levels were played.
void PlayLevelAfterLevel(long long levels, long long every)
{
    ::setenv("PLINDOR_SETTING_STANDINS_ADS_AUTOCLOSESECONDS", "6", 0);
    ::setenv("PLINDOR_SETTING_STANDINS_STORE_AUTOCONFIRM", "cancel", 0);
    E2e::Session::Options options;
    // In a window (under Xvfb where no display exists) for the peak memory of a windowed session.
    options.headless = std::getenv("PLINDOR_SOAK_WINDOW") == nullptr;
    E2e::Session session("soak", options);
    E2e::Screen screen = session.Start(1);
    screen = session.Wait(150);
    const std::size_t logStart = session.Log().size();
    std::printf("soak: %lld levels\n%8s %10s %10s %9s %10s %12s\n", levels, "levels", "RSS MB", "peak MB",
                "objects", "assetRefs", "CPU ms/frame");
    long long peakAt50 = 0;
    // Per kind of level (numbered, each daily kind), theme and biggest board so far: after the
    // pools' warm-up, the objects and references at the start of its first levels set the bound
    // for all later ones.
    constexpr int WarmUp = 5;
    // A sound or effect first used late is loaded then and kept for the rest of the run: a few
    // more references once, where a leak adds some at every level.
    constexpr std::int64_t Slack = 8;
    using Key = std::tuple<std::int64_t, std::int64_t, std::size_t>;
    std::map<Key, std::int64_t> maxObjects;
    std::map<Key, std::int64_t> maxRefs;
    std::map<Key, int> started;
    std::size_t mostLetters = 0;
    double cpuMark = CpuMs(session.Pid());
    std::int64_t frameMark = session.Frame();
    long long played = 0;
    long long daily = 0;
    for (long long level = 1; level <= levels && session.Running(); ++level)
    {
        screen = E2e::EnterLevel(session, screen);
        auto report = E2e::GameReport::From(screen);
        ASSERT_TRUE(report && report->inLevel) << "level " << level << " did not start:\n" << screen.Json();
        const std::int64_t id = report->levelId;
        const std::int64_t kind = report->gameType;
        mostLetters = std::max(mostLetters, report->answerLetters.size());
        const Key key{kind, report->themeId, mostLetters};
        daily += kind != 1 ? 1 : 0;
        if (level > PoolsWarmUp && ++started[key] <= WarmUp)
        {
            maxObjects[key] = std::max(maxObjects[key], report->objects);
            maxRefs[key] = std::max(maxRefs[key], report->assetRefs);
        }
        else if (level > PoolsWarmUp)
        {
            EXPECT_LE(report->objects, maxObjects[key] + Slack)
                << "level " << id << " (kind " << kind << ", theme " << report->themeId << ", biggest board "
                << mostLetters << " letters): more live objects at its start";
            EXPECT_LE(report->assetRefs, maxRefs[key] + Slack)
                << "level " << id << " (kind " << kind << ", theme " << report->themeId << ", biggest board "
                << mostLetters << " letters): more asset references at its start";
        }
        // Swipe the answers until none is left; a board still moving is waited for.
        int misses = 0;
        while (report && report->inLevel && report->levelId == id && !report->answers.empty() && misses < 40)
        {
            // A limited-time offer over the board is closed; a tutorial holds the board until its
            // "Got it" is tapped.
            if (const E2e::Node* close = screen.AtPath("LimitGiftPanel/Content/BtnClose"))
            {
                screen = session.Tap(*close, 30);
                report = E2e::GameReport::From(screen);
                continue;
            }
            if (const E2e::Node* gotIt = screen.WithText("Got it"))
            {
                screen = session.Tap(*gotIt, 30);
                report = E2e::GameReport::From(screen);
                continue;
            }
            // The tip of a bonus word found holds the board until its OK is tapped.
            if (const E2e::Node* ok = screen.AtPath("TopPanel/GainBonusTip/OK");
                ok != nullptr && ok->touchable)
            {
                // Counted as a miss: a tip that does not close ends the run with its screen.
                ++misses;
                screen = session.Tap(*ok, 30);
                report = E2e::GameReport::From(screen);
                continue;
            }
            std::vector<E2e::Point> run;
            for (const std::string& word : report->answers)
            {
                run = screen.Run(word);
                if (!run.empty())
                {
                    break;
                }
            }
            const std::size_t left = report->answers.size();
            screen = run.empty() ? session.Wait(15) : session.Swipe(run, 20);
            report = E2e::GameReport::From(screen);
            // A swipe that took no answer counts too, so that a board something holds ends the
            // run with the screen instead of swiping for ever.
            misses += run.empty() || (report && report->inLevel && report->levelId == id &&
                                      report->answers.size() == left)
                          ? 1
                          : 0;
        }
        ASSERT_LT(misses, 40) << "level " << id << ": no answer could be found on the board:\n"
                              << screen.Json();
        ++played;
        if (level == 50)
        {
            peakAt50 = StatusKb(session.Pid(), "VmHWM");
        }
        if (level % every == 0 || level == levels)
        {
            const double cpu = CpuMs(session.Pid());
            const std::int64_t frames = std::max<std::int64_t>(1, session.Frame() - frameMark);
            std::printf("%8lld %10.1f %10.1f %9lld %10lld %12.2f\n", level,
                        StatusKb(session.Pid(), "VmRSS") / 1024.0, StatusKb(session.Pid(), "VmHWM") / 1024.0,
                        static_cast<long long>(report ? report->objects : 0),
                        static_cast<long long>(report ? report->assetRefs : 0),
                        (cpu - cpuMark) / static_cast<double>(frames));
            std::fflush(stdout);
            cpuMark = cpu;
            frameMark = session.Frame();
        }
    }
    if (peakAt50 > 0)
    {
        const long long growth = StatusKb(session.Pid(), "VmHWM") - peakAt50;
        EXPECT_LT(growth, 10 * 1024) << "peak memory grew by " << growth << " kB after level 50";
    }
    const std::string log = session.Log();
    EXPECT_TRUE(E2e::FaultLines(log, logStart).empty()) << log.substr(logStart);
    const long long peak = StatusKb(session.Pid(), "VmHWM");
    EXPECT_EQ(session.Quit(), 0);
    std::printf("soak: %lld levels played (%lld of them daily challenges) in %lld frames, peak RSS %.1f MB\n",
                played, daily, static_cast<long long>(session.Frame()), static_cast<double>(peak) / 1024.0);
}

} // namespace

// The short form that every test run plays: the driver plays a new player's first level to its
// end by swiping, no fault is logged, and the program quits cleanly.
TEST(Soak, ANewPlayersFirstLevelIsPlayedToItsEndWithoutAFault)
{
    PlayLevelAfterLevel(1, 1);
}

// The long session (`make soak`, PLINDOR_SOAK_LEVELS levels): its bounds need more than the pools'
// warm-up of 50 levels.
TEST(Soak, LevelAfterLevelMemoryAndObjectsStayFlat)
{
    const long long levels = EnvNumber("PLINDOR_SOAK_LEVELS", 0);
    if (levels <= PoolsWarmUp)
    {
        GTEST_SKIP() << "the long session needs PLINDOR_SOAK_LEVELS over " << PoolsWarmUp << " (make soak)";
    }
    PlayLevelAfterLevel(levels, std::max(1LL, EnvNumber("PLINDOR_SOAK_EVERY", 250)));
}
