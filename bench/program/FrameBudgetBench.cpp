// The frame budget of the whole program, each figure against the smallest program doing the same
// job, as a ratio: start-up to the home screen against an empty SDL program (with the loading
// screen's frames undrawn, and drawn); the CPU of a frame of play (a word found, its letters
// flying), of the home screen and of the shop against an SDL program replaying that frame's own
// visible draw calls with every picture already at its drawn size (DrawFloor.cpp --draws, from
// the list the game's renderer writes with PLINDOR_DRAW_LIST), on the same software renderer; the
// same frames drawn with every call as it comes (PLINDOR_PLAIN_DRAWING), and the older floor of a
// scene dump's objects each blended 1:1, beside them. A frame's
// cost is the difference of two runs of different lengths, divided by the frames between them, so
// start-up and shut-down cancel out. Every run of the game starts from a copy of one prepared
// player folder and replays the same script (the headless program runs a fixed time step), so
// each length measures the same frames. Peak memory of each run is the peak_MB counter.
#include "GameReport.h"
#include "HomeSteps.h"
#include "Session.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const fs::path Work = fs::temp_directory_path() / ("plindor-frame-budget-" + std::to_string(::getpid()));

struct Usage
{
    double cpuSeconds = 0;
    long peakKb = 0;
    bool ok = false;
};

// Runs a program to its end (output discarded): its CPU time and peak memory. The game draws every
// frame; with `skipDrawing` only the frames it pictures (Headless.SkipDrawing), its steps unchanged.
Usage Run(const std::vector<std::string>& args, bool skipDrawing = false)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        // Headless runs draw only the frames they picture unless told otherwise; every measured
        // frame of the game is drawn, unless the run is the undrawn start.
        ::setenv("PLINDOR_SETTING_HEADLESS_SKIPDRAWING", skipDrawing ? "true" : "false", 1);
        ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& arg : args)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Usage result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKb = usage.ru_maxrss;
    return result;
}

// A fresh copy of the prepared player folder.
fs::path FreshPlayer()
{
    static int count = 0;
    const fs::path player = Work / ("player-" + std::to_string(++count));
    fs::remove_all(player);
    fs::copy(Work / "base", player, fs::copy_options::recursive);
    return player;
}

// Runs the game on a fresh player folder with `script` up to `frames`; with `dumps`, a scene dump
// is written at each of those frames (as dump-<frame>.json in the work folder).
Usage RunGame(const std::vector<std::string>& script, long frames, const std::vector<long>& dumps = {},
              bool skipDrawing = false)
{
    const fs::path player = FreshPlayer();
    const fs::path file = Work / "script.txt";
    std::ofstream out(file);
    for (const std::string& line : script)
    {
        out << line << "\n";
    }
    for (const long frame : dumps)
    {
        out << frame << " dump " << (Work / ("dump-" + std::to_string(frame) + ".json")).string() << "\n";
    }
    out.close();
    const Usage usage = Run({PLINDOR_EXE, "--headless", "--frames", std::to_string(frames), "--data-dir",
                             player.string(), "--script", file.string()},
                            skipDrawing);
    fs::remove_all(player);
    return usage;
}

// A run with the renderer drawing every call as it comes (PLINDOR_PLAIN_DRAWING): the drawing
// as it was before the renderer skipped what is not seen, for the figures before and after.
Usage Plain(const std::function<Usage()>& run)
{
    ::setenv("PLINDOR_PLAIN_DRAWING", "1", 1);
    const Usage usage = run();
    ::unsetenv("PLINDOR_PLAIN_DRAWING");
    return usage;
}

E2e::Screen DumpAt(long frame)
{
    std::ifstream in(Work / ("dump-" + std::to_string(frame) + ".json"));
    return E2e::ParseScreen(frame, std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string Pixel(double v)
{
    return std::to_string(static_cast<int>(v));
}

std::vector<std::string> TapAt(long frame, E2e::Point at)
{
    return {std::to_string(frame) + " down " + Pixel(at.x) + " " + Pixel(at.y),
            std::to_string(frame + 2) + " up " + Pixel(at.x) + " " + Pixel(at.y)};
}

// The frames the benchmarks measure, found once by replaying the start with dumps.
struct Plan
{
    long home = 0;
    std::vector<std::string> toLevel;
    long level = 0;
    std::vector<std::string> play;
    long flight = 0;
    std::vector<std::string> toShop;
    long shop = 0;
};

const E2e::Node* Touchable(const E2e::Screen& screen, const std::string& name)
{
    for (const E2e::Node& node : screen.Nodes())
    {
        if (node.touchable && node.name == name)
        {
            return &node;
        }
    }
    return nullptr;
}

std::optional<Plan> MakePlan()
{
    Plan plan;
    std::vector<long> every;
    for (long f = 10; f <= 600; f += 10)
    {
        every.push_back(f);
    }
    RunGame({}, 600, every);
    for (const long f : every)
    {
        if (Touchable(DumpAt(f), "BtnStart") != nullptr)
        {
            plan.home = f;
            break;
        }
    }
    if (plan.home == 0)
    {
        std::cerr << "no home screen with its start button within 600 frames\n";
        return std::nullopt;
    }
    const E2e::Screen home = DumpAt(plan.home);
    plan.toLevel = TapAt(plan.home + 1, Touchable(home, "BtnStart")->Centre());
    every.clear();
    for (long f = plan.home + 10; f <= plan.home + 600; f += 10)
    {
        every.push_back(f);
    }
    RunGame(plan.toLevel, plan.home + 600, every);
    // The level is ready once its blocks stand still (the background may keep moving) and a
    // remaining answer can be read on the board.
    std::string before;
    for (const long f : every)
    {
        const E2e::Screen screen = DumpAt(f);
        const auto report = E2e::GameReport::From(screen);
        if (report && report->inLevel && !screen.Blocks().empty())
        {
            std::string blocks;
            for (const auto& block : screen.Blocks())
            {
                blocks += block.letter + std::to_string(block.centre.x) + "," +
                          std::to_string(block.centre.y) + ";";
            }
            bool readable = false;
            for (const std::string& word : report->answers)
            {
                readable = readable || !screen.Run(word).empty();
            }
            if (blocks == before && readable)
            {
                plan.level = f;
                break;
            }
            before = blocks;
        }
    }
    if (plan.level == 0)
    {
        std::cerr << "no settled level within 600 frames of the start button's tap (frame " << plan.home
                  << ")\n";
        return std::nullopt;
    }
    const E2e::Screen board = DumpAt(plan.level);
    const auto report = E2e::GameReport::From(board);
    for (const std::string& word : report->answers)
    {
        const auto run = board.Run(word);
        if (run.empty())
        {
            continue;
        }
        plan.play = plan.toLevel;
        long frame = plan.level + 1;
        plan.play.push_back(std::to_string(frame++) + " down " + Pixel(run.front().x) + " " +
                            Pixel(run.front().y));
        for (std::size_t i = 1; i < run.size(); ++i)
        {
            plan.play.push_back(std::to_string(frame++) + " move " + Pixel(run[i].x) + " " + Pixel(run[i].y));
        }
        plan.play.push_back(std::to_string(frame) + " up " + Pixel(run.back().x) + " " + Pixel(run.back().y));
        plan.flight = frame + 10;
        break;
    }
    if (const E2e::Node* shopButton = Touchable(home, "BtnShop"))
    {
        plan.toShop = TapAt(plan.home + 1, shopButton->Centre());
        RunGame(plan.toShop, plan.home + 120, {plan.home + 120});
        const auto shopReport = E2e::GameReport::From(DumpAt(plan.home + 120));
        if (shopReport)
        {
            for (const std::string& panel : shopReport->panels)
            {
                if (panel.find("Shop") != std::string::npos)
                {
                    plan.shop = plan.home + 120;
                }
            }
        }
    }
    return plan;
}

constexpr long Frames = 90;
std::map<std::string, double> g_cpu;

void Measure(benchmark::State& state, const std::string& name, const std::function<Usage()>& run)
{
    // The least CPU of the runs: another process on the machine only ever adds to a run's CPU, and
    // the frame figure is the difference of two runs, so the mean of a few runs was mostly noise.
    double least = 0;
    long peak = 0;
    for (auto _ : state)
    {
        const Usage usage = run();
        if (!usage.ok)
        {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(usage.cpuSeconds);
        least = least == 0 ? usage.cpuSeconds : std::min(least, usage.cpuSeconds);
        peak = std::max(peak, usage.peakKb);
    }
    g_cpu[name] = least;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void Register(const std::string& name, std::function<Usage()> run)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, run](benchmark::State& state) { Measure(state, name, run); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    fs::remove_all(Work);
    fs::create_directories(Work);
    // The prepared player: a new player's first start up to the home screen, the daily gift that
    // opens over it claimed, so that every measured run is a returning player's start that day.
    {
        // (Its screens are the end-to-end tests' to check, not the benchmark's.)
        E2e::Session session("frame-budget-player", E2e::Session::Options{.checkLayout = false});
        E2e::StartAtHome(session);
        if (session.Quit() != 0)
        {
            std::cerr << "the player could not be prepared:\n" << session.Log() << "\n";
            return 1;
        }
        fs::copy(session.Player(), Work / "base", fs::copy_options::recursive);
    }
    const auto plan = MakePlan();
    if (!plan)
    {
        std::cerr << "the home screen or a level could not be reached\n";
        return 1;
    }
    std::map<std::string, std::string> dumps;
    const auto dumpOf = [](long frame, const std::string& as)
    {
        const fs::path path = Work / (as + ".json");
        fs::copy_file(Work / ("dump-" + std::to_string(frame) + ".json"), path,
                      fs::copy_options::overwrite_existing);
        return path.string();
    };
    Register("StartupToHome", [&] { return RunGame({}, plan->home); });
    Register("StartupToHomeUndrawn", [&] { return RunGame({}, plan->home, {}, true); });
    Register("EmptySdl", [] { return Run({EMPTY_SDL_EXE}); });
    const std::string font = LATO_TTF;
    // The frame's own visible draw calls, as the game's renderer carries them out.
    const auto drawsOf = [](const std::vector<std::string>& script, long frame, const std::string& as)
    {
        const fs::path path = Work / (as + "-draws.json");
        ::setenv("PLINDOR_DRAW_LIST", path.c_str(), 1);
        RunGame(script, frame);
        ::unsetenv("PLINDOR_DRAW_LIST");
        return path.string();
    };
    RunGame({}, plan->home + 1, {plan->home + 1});
    const std::string homeDump = dumpOf(plan->home + 1, "home");
    // The start-up's floor: the bundle entries the game's start read up to the home screen, read
    // once, and the home screen's frame drawn once (StartupFloor.cpp).
    const std::string startupReads = (Work / "startup-reads.txt").string();
    ::setenv("PLINDOR_READ_LIST", startupReads.c_str(), 1);
    RunGame({}, plan->home, {}, true);
    ::unsetenv("PLINDOR_READ_LIST");
    const std::string startupDraws = (Work / "startup-home-draws.json").string();
    ::setenv("PLINDOR_DRAW_LIST", startupDraws.c_str(), 1);
    RunGame({}, plan->home);
    ::unsetenv("PLINDOR_DRAW_LIST");
    Register("StartupFloorToHome",
             [=]
             {
                 const fs::path scratch = Work / "startup-floor";
                 fs::remove_all(scratch);
                 const Usage usage =
                     Run({STARTUP_FLOOR_EXE, PLINDOR_DATA_DIR, scratch.string(), startupReads, startupDraws});
                 fs::remove_all(scratch);
                 return usage;
             });
    Register("Home/short", [&] { return RunGame({}, plan->home); });
    Register("Home/long", [&] { return RunGame({}, plan->home + Frames); });
    Register("HomePlain/short", [&] { return Plain([&] { return RunGame({}, plan->home); }); });
    Register("HomePlain/long", [&] { return Plain([&] { return RunGame({}, plan->home + Frames); }); });
    const std::string homeDraws = drawsOf({}, plan->home + 1, "home");
    Register("HomeFloor/short", [=] { return Run({DRAW_FLOOR_EXE, "--draws", homeDraws, "1"}); });
    Register("HomeFloor/long",
             [=] {
                 return Run({DRAW_FLOOR_EXE, "--draws", homeDraws, std::to_string(1 + Frames)});
             });
    Register("HomeDumpFloor/short", [=] { return Run({DRAW_FLOOR_EXE, homeDump, "1", font}); });
    Register("HomeDumpFloor/long",
             [=] {
                 return Run({DRAW_FLOOR_EXE, homeDump, std::to_string(1 + Frames), font});
             });
    if (!plan->play.empty())
    {
        RunGame(plan->play, plan->flight, {plan->flight});
        const std::string playDump = dumpOf(plan->flight, "play");
        Register("Play/short", [&] { return RunGame(plan->play, plan->level); });
        Register("Play/long", [&] { return RunGame(plan->play, plan->level + Frames); });
        Register("PlayPlain/short", [&] { return Plain([&] { return RunGame(plan->play, plan->level); }); });
        Register("PlayPlain/long",
                 [&] { return Plain([&] { return RunGame(plan->play, plan->level + Frames); }); });
        const std::string playDraws = drawsOf(plan->play, plan->flight, "play");
        Register("PlayFloor/short", [=] { return Run({DRAW_FLOOR_EXE, "--draws", playDraws, "1"}); });
        Register("PlayFloor/long",
                 [=] {
                     return Run({DRAW_FLOOR_EXE, "--draws", playDraws, std::to_string(1 + Frames)});
                 });
        Register("PlayDumpFloor/short", [=] { return Run({DRAW_FLOOR_EXE, playDump, "1", font}); });
        Register("PlayDumpFloor/long",
                 [=] {
                     return Run({DRAW_FLOOR_EXE, playDump, std::to_string(1 + Frames), font});
                 });
    }
    if (plan->shop > 0)
    {
        const std::string shopDump = dumpOf(plan->shop, "shop");
        Register("Shop/short", [&] { return RunGame(plan->toShop, plan->shop); });
        Register("Shop/long", [&] { return RunGame(plan->toShop, plan->shop + Frames); });
        Register("ShopPlain/short", [&] { return Plain([&] { return RunGame(plan->toShop, plan->shop); }); });
        Register("ShopPlain/long",
                 [&] { return Plain([&] { return RunGame(plan->toShop, plan->shop + Frames); }); });
        const std::string shopDraws = drawsOf(plan->toShop, plan->shop, "shop");
        Register("ShopFloor/short", [=] { return Run({DRAW_FLOOR_EXE, "--draws", shopDraws, "1"}); });
        Register("ShopFloor/long",
                 [=] {
                     return Run({DRAW_FLOOR_EXE, "--draws", shopDraws, std::to_string(1 + Frames)});
                 });
        Register("ShopDumpFloor/short", [=] { return Run({DRAW_FLOOR_EXE, shopDump, "1", font}); });
        Register("ShopDumpFloor/long",
                 [=] {
                     return Run({DRAW_FLOOR_EXE, shopDump, std::to_string(1 + Frames), font});
                 });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto perFrame = [](const std::string& name) -> std::optional<double>
    {
        const auto shortRun = g_cpu.find(name + "/short");
        const auto longRun = g_cpu.find(name + "/long");
        if (shortRun == g_cpu.end() || longRun == g_cpu.end())
        {
            return std::nullopt;
        }
        return (longRun->second - shortRun->second) / static_cast<double>(Frames);
    };
    std::printf("\n| measure | game | floor | ratio |\n|---|---|---|---|\n");
    // The floor of a frame replays that frame's own visible draw calls, each picture already at
    // its drawn size; the older floor (every object of the scene dump blended 1:1) beside it.
    if (g_cpu.count("StartupToHome") && g_cpu.count("StartupToHomeUndrawn") && g_cpu.count("EmptySdl"))
    {
        // The headless loading screen runs a fixed number of frames: drawn, each costs a frame's
        // drawing; undrawn, only the start-up's own work and the frames' steps remain.
        std::printf("| start-up to the home screen (frame %ld, the in-between frames undrawn), CPU | %.1f ms "
                    "| %.1f ms | %.1f |\n",
                    plan->home, g_cpu["StartupToHomeUndrawn"] * 1e3, g_cpu["EmptySdl"] * 1e3,
                    g_cpu["StartupToHomeUndrawn"] / g_cpu["EmptySdl"]);
        std::printf("| start-up to the home screen (frame %ld, every frame drawn), CPU | %.1f ms | %.1f ms | "
                    "%.1f |\n",
                    plan->home, g_cpu["StartupToHome"] * 1e3, g_cpu["EmptySdl"] * 1e3,
                    g_cpu["StartupToHome"] / g_cpu["EmptySdl"]);
    }
    if (g_cpu.count("StartupToHomeUndrawn") && g_cpu.count("StartupFloorToHome") &&
        g_cpu["StartupFloorToHome"] > 0)
    {
        std::printf("| start-up work to a touchable home (frame %ld, the loading bar's frames undrawn), CPU "
                    "| %.1f ms | "
                    "%.1f ms (the same bundle entries read once, the home frame drawn once) | %.2f |\n",
                    plan->home, g_cpu["StartupToHomeUndrawn"] * 1e3, g_cpu["StartupFloorToHome"] * 1e3,
                    g_cpu["StartupToHomeUndrawn"] / g_cpu["StartupFloorToHome"]);
    }
    if (g_cpu.count("StartupToHome") && g_cpu.count("StartupToHomeUndrawn"))
    {
        // The loading bar steps once a frame: its wait is its frames at 60 a second, whatever the
        // work; drawn, its frames also cost their drawing.
        std::printf(
            "| the loading bar apart: the wait for home at 60 frames a second (frame %ld) | %.2f s | | |\n",
            plan->home, static_cast<double>(plan->home) / 60.0);
        std::printf("| the loading bar apart: drawing its frames, CPU (every frame drawn minus undrawn) | "
                    "%.1f ms | | |\n",
                    (g_cpu["StartupToHome"] - g_cpu["StartupToHomeUndrawn"]) * 1e3);
    }
    for (const auto& [label, game, floor] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a frame of play (a found word flying), CPU", "Play", "PlayFloor"},
             {"a frame of the home screen, CPU", "Home", "HomeFloor"},
             {"a frame of the shop, CPU", "Shop", "ShopFloor"}})
    {
        const auto g = perFrame(game);
        const auto p = perFrame(game + "Plain");
        const auto f = perFrame(floor);
        const auto d = perFrame(game + "DumpFloor");
        if (g && f && *f > 0)
        {
            std::printf("| %s | %.2f ms | %.2f ms (visible draws replayed) | %.2f |\n", label.c_str(),
                        *g * 1e3, *f * 1e3, *g / *f);
            if (p)
            {
                std::printf("| %s, every call drawn (as before) | %.2f ms | %.2f ms (visible draws replayed) "
                            "| %.2f |\n",
                            label.c_str(), *p * 1e3, *f * 1e3, *p / *f);
            }
            if (d && *d > 0)
            {
                std::printf("| %s | %.2f ms | %.2f ms (scene dump, every object blended) | %.2f |\n",
                            label.c_str(), *g * 1e3, *d * 1e3, *g / *d);
            }
        }
        else
        {
            std::printf("| %s | not measured (the screen could not be reached) | | |\n", label.c_str());
        }
    }
    fs::remove_all(Work);
    return 0;
}
