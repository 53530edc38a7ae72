// The board work of the first level played through the level in play (read the board, then for
// each answer: empty its cells, let the letters fall, close columns or write the board string)
// against the level-content library's own board rules doing the same on a plain string.
#include "LevelInPlayBindings.h"
#include "contentlib/Board.h"
#include "engine/Debug.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Game::Entity;

// A back end answering the first level and nothing else.
class FirstLevelOnly final : public TarnelSDK::IWordSDK
{
public:
    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    std::string getPlatformName() override { return "Bench"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap&) override {}
    void Event(const TarnelSDK::MessageMap&) override {}
    void LogGameStart(const TarnelSDK::MessageMap&) override {}
    void LogGameEnd(const TarnelSDK::MessageMap&) override {}
    void LogGamePause() override {}
    void LogGameResume() override {}
    std::string GetChapter() override { return {}; }
    std::string GetLevelContent(std::int32_t, bool) override
    {
        return R"({"level_id":1,"content_id":"1-bench","level_content":{"theme":"T","mtx":"X","w":"X","rc":"1,1"}})";
    }
    std::string GetDailyChallenge(const std::string&) override { return {}; }
    std::string IsNeedRebuild(std::int32_t, const std::string&, const std::string&,
                              const std::string&) override
    {
        return {};
    }
    std::string Shuffle(std::int32_t, const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    std::string GetGiftInfo(const TarnelSDK::MessageMap&) override { return {}; }
    std::string GetUniqInfo() override { return {}; }
};

// The three answers of the first level: first cell, direction code, length.
struct Swipe
{
    int x;
    int y;
    int direction;
    int length;
};
constexpr Swipe Swipes[] = {{1, 3, 3, 4}, {4, 0, 2, 5}, {2, 0, 1, 3}};

std::vector<std::int32_t> IdsOf(const LevelDataController& level, const Swipe& swipe)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < swipe.length; ++i)
    {
        const int x = swipe.x + (swipe.direction == 1 ? i : swipe.direction == 2 ? -i : 0);
        const int y = swipe.y + (swipe.direction == 4 ? i : swipe.direction == 3 ? -i : 0);
        ids.push_back(level.GetNodeIdByVec({x, y}));
    }
    return ids;
}

void LevelInPlayBoard(benchmark::State& state)
{
    Engine::Debug::SetQuiet(true);
    DocDb::Database player = DocDb::Database::OpenInMemory();
    DocDb::Database words = DocDb::Database::OpenInMemory();
    Di::Container c;
    TestSupport::BindLevelInPlay(c, std::make_shared<TarnelSDK::Word>(std::make_unique<FirstLevelOnly>()),
                                 player, words, [] { return std::int64_t{1}; });
    c.Initialize();
    auto& level = c.Resolve<LevelDataController>();
    if (!level.GetLevelEntity(true))
    {
        state.SkipWithError("the first level did not load");
        return;
    }
    const std::string board = LevelContentFactories::FirstLevelMtx;
    for (auto _ : state)
    {
        level.ResolveMatrix(board);
        for (const Swipe& swipe : Swipes)
        {
            level.ClearMatrix(IdsOf(level, swipe));
            if (level.CutAndCheckerMatrix())
            {
                level.CombineMatrix();
                level.ReplaceActualRows();
                level.ReplaceMatrix();
            }
            else
            {
                level.SaveMatrix();
            }
        }
        benchmark::DoNotOptimize(level.RawMtx());
    }
    c.Dispose();
}
BENCHMARK(LevelInPlayBoard);

// The floor: the library's string board with the same three removals.
void LibraryBoardFloor(benchmark::State& state)
{
    const std::string board = LevelContentFactories::FirstLevelMtx;
    for (auto _ : state)
    {
        auto grid = ContentLib::Board::Parse(board, 5, 5);
        for (const Swipe& swipe : Swipes)
        {
            grid->Remove({swipe.x, swipe.y, static_cast<ContentLib::Direction>(swipe.direction)},
                         swipe.length);
        }
        benchmark::DoNotOptimize(grid->Text());
    }
}
BENCHMARK(LibraryBoardFloor);

} // namespace

BENCHMARK_MAIN();
