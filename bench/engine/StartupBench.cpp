// Whole-process start-up to the first frame: `plindor --headless --frames 1` against an empty SDL
// program that makes a software renderer and presents one frame, and against the floor program
// that also does the start-up's unavoidable work (StartupFloor.cpp). Prints both ratios.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn, so each child inherits this process's environment, including the
// SDL_AUDIODRIVER value that main sets before the first run.
extern char** environ;

namespace
{
// Runs the program to its end with its output discarded; false when it fails.
bool RunProcess(std::vector<std::string> args)
{
    // The pointers refer to the characters of args, which is taken by value so that they are
    // writable. args must not change until posix_spawn has returned. The list has to end with a
    // null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output descriptors of the child go to /dev/null, so its text neither mixes with the
    // report nor adds terminal time to the measurement.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the executable. It
    // returns an error number instead of setting errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        return false;
    }
    int status = 0;
    // Blocks until the child ends, which makes one call span the program's whole life. A child
    // killed by a signal counts as failed, like one with a nonzero exit code.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only composes the path and creates nothing. The process id keeps two benchmark processes running
// at once out of each other's folder.
std::string DataDir()
{
    return (std::filesystem::temp_directory_path() / ("plindor-startup-bench-" + std::to_string(::getpid())))
        .string();
}

void BM_PlindorHeadlessFirstFrame(benchmark::State& state)
{
    // One folder serves all iterations, so later runs find whatever the first one left there. It
    // is removed after the loop, also when a failure breaks out of it.
    const std::string dir = DataDir();
    for (auto _ : state)
    {
        if (!RunProcess({PLINDOR_EXE, "--headless", "--frames", "1", "--data-dir", dir}))
        {
            state.SkipWithError("plindor failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_StartupFloorFirstFrame(benchmark::State& state)
{
    // The suffix keeps the floor program's files apart from the game's.
    const std::string dir = DataDir() + "-floor";
    for (auto _ : state)
    {
        if (!RunProcess({STARTUP_FLOOR_EXE, PLINDOR_DATA_DIR, dir}))
        {
            state.SkipWithError("the floor program failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_EmptySdlFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        if (!RunProcess({EMPTY_SDL_EXE}))
        {
            state.SkipWithError("the empty SDL program failed");
            break;
        }
    }
}

// The work happens in child processes, so wall time is what counts: this process's own CPU time
// would miss it. The iteration count and the real-time setting become part of the benchmark's
// name, which main looks up.
BENCHMARK(BM_PlindorHeadlessFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
BENCHMARK(BM_StartupFloorFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
BENCHMARK(BM_EmptySdlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// The console report, keeping each benchmark's mean wall time per run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // Leaves out aggregate rows and failed runs, so a benchmark that failed has no entry
            // and main prints no ratio for it.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
            {
                // The accumulated time is in seconds for all iterations together: 2 s over 40
                // iterations gives 0.05, which main prints as 50.00 ms.
                means[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> means;
};
} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a value the caller has already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These keys must match the registrations above, iteration count included. Otherwise find
    // returns end() and the ratio line is silently left out, as it also is when a filter skips one
    // of the pair.
    const auto game = reporter.means.find("BM_PlindorHeadlessFirstFrame/iterations:40/real_time");
    const auto empty = reporter.means.find("BM_EmptySdlFirstFrame/iterations:40/real_time");
    const auto floor = reporter.means.find("BM_StartupFloorFirstFrame/iterations:40/real_time");
    if (game != reporter.means.end() && empty != reporter.means.end() && empty->second > 0)
    {
        std::printf("start-up to the first frame: plindor %.2f ms, empty SDL program %.2f ms, ratio %.2f\n",
                    game->second * 1e3, empty->second * 1e3, game->second / empty->second);
    }
    if (game != reporter.means.end() && floor != reporter.means.end() && floor->second > 0)
    {
        std::printf("start-up to the first frame: plindor %.2f ms, floor program %.2f ms, ratio %.2f\n",
                    game->second * 1e3, floor->second * 1e3, game->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
