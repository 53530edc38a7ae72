// Level generation, rebuild and shuffle against a floor that only fills a board at random.
#include "contentlib/Blocklist.h"
#include "contentlib/BoardService.h"
#include "contentlib/LevelCatalogue.h"
#include "contentlib/Random.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

const ContentLib::LevelCatalogue& Catalogue()
{
    static const ContentLib::LevelCatalogue catalogue(ContentLib::ThemeCatalogue::Builtin());
    return catalogue;
}

// Generates levels 1..2000 once per iteration and reports the median and 99th percentile per level.
void GenerateAllLevels(benchmark::State& state)
{
    std::vector<double> micros;
    for (auto _ : state)
    {
        micros.clear();
        for (int level = 1; level <= ContentLib::LevelCatalogue::LevelCount; ++level)
        {
            const auto start = std::chrono::steady_clock::now();
            auto content = Catalogue().Level(level);
            benchmark::DoNotOptimize(content);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(GenerateAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same letters of the largest levels dropped into random columns, nothing checked.
void RandomFillFloor(benchmark::State& state)
{
    const auto content = *Catalogue().Level(ContentLib::LevelCatalogue::LevelCount);
    std::string letters;
    for (const auto& word : content.words)
    {
        letters += word;
    }
    ContentLib::Random random(1);
    for (auto _ : state)
    {
        std::vector<int> heights(static_cast<std::size_t>(content.cols), 0);
        std::string mtx(static_cast<std::size_t>(content.rows * content.cols), '0');
        for (const char letter : letters)
        {
            int x = 0;
            do
            {
                x = static_cast<int>(random.Below(static_cast<std::uint64_t>(content.cols)));
            } while (heights[static_cast<std::size_t>(x)] >= content.rows);
            const int y = heights[static_cast<std::size_t>(x)]++;
            mtx[static_cast<std::size_t>((content.rows - 1 - y) * content.cols + x)] = letter;
        }
        benchmark::DoNotOptimize(mtx);
    }
}
BENCHMARK(RandomFillFloor)->Unit(benchmark::kMicrosecond);

// One 7 x 7 level generated (the largest size).
void GenerateLargestLevel(benchmark::State& state)
{
    int level = 1001;
    for (auto _ : state)
    {
        auto content = Catalogue().Level(level);
        benchmark::DoNotOptimize(content);
        level = level == ContentLib::LevelCatalogue::LevelCount ? 1001 : level + 1;
    }
}
BENCHMARK(GenerateLargestLevel)->Unit(benchmark::kMicrosecond);

// The rebuild verdict on a fresh 7 x 7 board (solvable: full search until an order is found).
void RebuildVerdictSolvable(benchmark::State& state)
{
    const auto content = *Catalogue().Level(1999);
    ContentLib::BoardService service;
    for (auto _ : state)
    {
        auto answer = service.IsNeedRebuild(1999, content.mtx, content.WordsText(), content.RcText());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(RebuildVerdictSolvable)->Unit(benchmark::kMicrosecond);

// The rebuild verdict on the largest level's letters sorted into the bottom rows, where few words
// read: a search through most orders, then (when none is left) a new board.
void RebuildVerdictDead(benchmark::State& state)
{
    const auto content = *Catalogue().Level(1999);
    std::string letters;
    for (const auto& word : content.words)
    {
        letters += word;
    }
    std::sort(letters.begin(), letters.end());
    std::string mtx(static_cast<std::size_t>(content.rows * content.cols) - letters.size(), '0');
    mtx += letters;
    ContentLib::BoardService service;
    for (auto _ : state)
    {
        auto answer = service.IsNeedRebuild(1999, mtx, content.WordsText(), content.RcText());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(RebuildVerdictDead)->Unit(benchmark::kMicrosecond);

// The board of a 7-word 7 x 7 level, whose every order of finds the builder follows.
const ContentLib::LevelContent& SevenWordBoard()
{
    static const ContentLib::LevelContent content = []
    {
        for (int level = ContentLib::LevelCatalogue::LevelCount;; --level)
        {
            auto found = *Catalogue().Level(level);
            if (found.words.size() == 7 && found.rows == 7 && found.cols == 7)
            {
                return found;
            }
        }
    }();
    return content;
}

// The screen of every board reachable from a 7-word 7 x 7 board (blocked words and dead ends).
void ScreenSevenWordBoard(benchmark::State& state)
{
    const auto& content = SevenWordBoard();
    const auto board = *ContentLib::Board::Parse(content.mtx, content.rows, content.cols);
    for (auto _ : state)
    {
        bool deadEnd = false;
        auto screening = ContentLib::ScreenReachableBoards(
            board, content.words, ContentLib::Blocklist::Builtin(), 20'000, nullptr, &deadEnd);
        benchmark::DoNotOptimize(screening);
    }
}
BENCHMARK(ScreenSevenWordBoard)->Unit(benchmark::kMicrosecond);

// The floor of that search: the smallest program following every order of finds on the same
// board (each board met once, a dead end noted), with no blocked word looked for.
void DeadEndSearchFloor(benchmark::State& state)
{
    const auto& content = SevenWordBoard();
    const auto board = *ContentLib::Board::Parse(content.mtx, content.rows, content.cols);
    for (auto _ : state)
    {
        std::unordered_set<std::string> seen;
        bool deadEnd = false;
        const auto search = [&](const auto& self, const ContentLib::Board& at, unsigned remaining) -> void
        {
            if (remaining == 0 || !seen.insert(at.Text() + std::to_string(remaining)).second)
            {
                return;
            }
            bool moved = false;
            for (std::size_t i = 0; i < content.words.size(); ++i)
            {
                if ((remaining >> i & 1u) == 0)
                {
                    continue;
                }
                for (const auto& run : at.FindRuns(content.words[i]))
                {
                    moved = true;
                    auto next = at;
                    next.Remove(run, static_cast<int>(content.words[i].size()));
                    self(self, next, remaining & ~(1u << i));
                }
            }
            deadEnd = deadEnd || !moved;
        };
        search(search, board, (1u << content.words.size()) - 1u);
        benchmark::DoNotOptimize(deadEnd);
    }
}
BENCHMARK(DeadEndSearchFloor)->Unit(benchmark::kMicrosecond);

// A shuffle of a 7 x 7 board.
void Shuffle(benchmark::State& state)
{
    const auto content = *Catalogue().Level(1999);
    ContentLib::BoardService service;
    for (auto _ : state)
    {
        auto answer = service.Shuffle(1999, content.mtx, content.WordsText(), content.RcText());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(Shuffle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
