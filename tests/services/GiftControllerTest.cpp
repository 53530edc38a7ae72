// The daily gift box: due rule and weighted draw.
#include "ServicesFixture.h"

#include <map>
#include <random>

namespace ServicesTest
{
namespace
{

// Checks how the daily gift is drawn and when it is due. The weighted pick is tested on its own
// with every possible draw; the controller is then tested on a started game with three known rows,
// first for its fixed first gift, then for how often each row comes up, and last for the day
// change. Rows are built here with a count of 1.
std::shared_ptr<GiftConfigData> GiftRow(int id, int type, int weight)
{
    return std::make_shared<GiftConfigData>(GiftConfigData{id, type, 1, weight});
}

TEST(GiftDraw, EveryValueOfRPicksTheRowWhoseRangeHoldsIt)
{
    const struct
    {
        // The two weights add up to 4 in each case, so r runs from 0 to 3. With 3 and 1, r = 0 to
        // 2 falls to row 1 and r = 3 to row 2; a weight of 0 is never picked.
        int first;
        int second;
        std::vector<int> picks; // row id for r = 0, 1, 2, 3
    } cases[] = {{3, 1, {1, 1, 1, 2}}, {1, 3, {1, 2, 2, 2}}, {0, 4, {2, 2, 2, 2}}};
    for (const auto& c : cases)
    {
        const std::vector<std::shared_ptr<GiftConfigData>> rows = {GiftRow(1, 100, c.first),
                                                                   GiftRow(2, 1, c.second)};
        for (int r = 0; r < 4; ++r)
        {
            const auto pick = Controllers::GiftController::PickByWeight(rows, r);
            ASSERT_NE(pick, nullptr);
            EXPECT_EQ(pick->id, c.picks[static_cast<std::size_t>(r)])
                << c.first << "," << c.second << " r=" << r;
        }
        // A draw equal to the total weight lies past the last range and gives null.
        EXPECT_EQ(Controllers::GiftController::PickByWeight(rows, 4), nullptr);
    }
}

class GiftTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Start();
        Gifts->dataArray = {GiftRow(1, 100, 3), GiftRow(2, 1, 1), GiftRow(3, 4, 50)};
    }
    Controllers::GiftController& Gift() { return Get<Controllers::GiftController>(); }
};

TEST_F(GiftTest, FirstGiftIsTheFirstRowWith200)
{
    const auto first = Gift().RandomGift();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->count, 200);
    // The 200 is set on a copy: the row in the table must keep its count of 1.
    EXPECT_EQ(Gifts->dataArray[0]->count, 1);
}

TEST_F(GiftTest, DrawFrequenciesFollowTheWeights)
{
    // Takes the first gift, so that the draws below go by weight.
    Gdc->GainReward();
    // The fixed seed makes each run repeat the same draws. The engine is shared so that copies of
    // the lambda advance one state.
    auto engine = std::make_shared<std::mt19937_64>(2026);
    // The distribution includes its upper end, hence bound - 1: the draw stays below the total
    // weight.
    Gift().SetRandom([engine](std::int64_t bound)
                     { return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(*engine); });
    std::map<int, int> counts;
    // The shuffle is not introduced yet: only coins can be drawn (the parrot never is).
    for (int i = 0; i < 100; ++i)
    {
        ++counts[Gift().RandomGift()->id];
    }
    EXPECT_EQ(counts, (std::map<int, int>{{1, 100}}));
    // Now row 2 can be drawn too, and weights 3 and 1 share the draws. Row 3 stays out despite its
    // weight of 50, which would otherwise win nearly all of them.
    Gdc->SetUnlockProp(1, true);
    counts.clear();
    constexpr int Draws = 8000;
    for (int i = 0; i < Draws; ++i)
    {
        ++counts[Gift().RandomGift()->id];
    }
    EXPECT_EQ(counts.count(3), 0u);
    // Expected 6000 and 2000; four standard deviations is about 155.
    EXPECT_NEAR(counts[1], 6000, 200);
    EXPECT_NEAR(counts[2], 2000, 200);
}

TEST_F(GiftTest, GiftIsDueOncePerLocalDay)
{
    EXPECT_TRUE(Gift().ShowGift());
    Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14, 23, 59));
    Gdc->SetLastGiftTime(Get<Helpers::TimeHelper>().GetLocalTimeStamp());
    EXPECT_FALSE(Gift().ShowGift());
    EXPECT_EQ(Gift().GetReward()->id, 1);
    // Sixty seconds take the clock from 23:59 to 00:00 of the next day. The gift is due again
    // after one minute, so the rule compares days, not hours passed.
    Clock.AdvanceSeconds(60);
    EXPECT_TRUE(Gift().ShowGift());
}

} // namespace
} // namespace ServicesTest
