// The rules' cost of one frame in which a word is selected and found: the press, the drag and
// the release through the game manager's touch callbacks, then its Tick (mark, verdict, removal,
// fall, save, match log, the answer's routines started), with no-op stand-ins for the board
// view; against the board matrix operations of the same answer alone.
#include "GameplayFixture.h"
#include "common/RatioReporter.h"

#include <chrono>

namespace
{

// The gameplay tests' container (real rules over in-memory databases, fakes for the view), set
// up outside a test.
class Rules final : public GameplayTest::GameplayFixture
{
public:
    Rules()
    {
        SetUp();
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
        StartLevel();
    }
    ~Rules() override { TearDown(); }
    void TestBody() override {}

    // A fresh copy of the level, the routines of the last answer stopped.
    void Reset(bool collect)
    {
        Manager().StopAllRoutines();
        if (collect)
        {
            Frame();
        }
        Level().GetLevelEntity(true);
        Level().CutMatrix();
        View->Calls.clear();
        Audio->Sounds.clear();
        Services->Logs.clear();
        Letters.clear();
    }

    void FindCat()
    {
        using Phase = Game::Controllers::TouchPhase;
        Game::Controllers::TouchData data;
        data.Phase = Phase::Began;
        data.StartPosition = {0, 0};
        data.RawStartPosition = {0, 0.635f};
        Manager().OnTouchBeginHandler(data);
        data.Phase = Phase::Moved;
        data.EndPosition = {2, 0};
        data.RawEndPosition = {2.54f, 0.635f};
        Manager().OnTouchMoveHandler(data);
        data.Phase = Phase::Ended;
        Manager().OnTouchEndHandler(data);
        Manager().Tick();
    }

    using GameplayFixture::Level;
};

void SelectAndFindAWord(benchmark::State& state)
{
    Rules rules;
    std::int64_t round = 0;
    for (auto _ : state)
    {
        rules.Reset(++round % 64 == 0);
        const auto start = std::chrono::steady_clock::now();
        rules.FindCat();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (rules.Level().Remainder() != 1)
        {
            state.SkipWithError("the answer was not found");
            break;
        }
    }
}
BENCHMARK(SelectAndFindAWord)->UseManualTime();

// The floor: the same answer's removal, fall and board string on the level in play's grids.
void BoardMatrixOfTheAnswer(benchmark::State& state)
{
    Rules rules;
    auto& level = rules.Level();
    const std::string board = level.GetRawMatrix();
    const std::vector<std::int32_t> cat{level.GetNodeIdByVec({0, 0}), level.GetNodeIdByVec({1, 0}),
                                        level.GetNodeIdByVec({2, 0})};
    for (auto _ : state)
    {
        level.ResolveMatrix(board);
        const auto start = std::chrono::steady_clock::now();
        level.ClearMatrix(cat);
        if (level.CutAndCheckerMatrix())
        {
            level.CombineMatrix();
        }
        else
        {
            level.SaveMatrix();
        }
        benchmark::DoNotOptimize(level.RawMtx());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BoardMatrixOfTheAnswer)->UseManualTime();

// For the reading of the ratio: one store of the level record, which the answer does once.
void SaveTheLevelRecord(benchmark::State& state)
{
    Rules rules;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rules.Level().SaveLevelData());
    }
}
BENCHMARK(SaveTheLevelRecord);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatio(argc, argv, "SelectAndFindAWord", "BoardMatrixOfTheAnswer",
                               "one found word's frame / its board matrix work");
}
