// Time stamps, countdown texts, random picks and the game-type tests.
#include "data/Helpers/ArrayHelper.h"
#include "data/Helpers/GameType.h"
#include "data/Helpers/TimeHelper.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

using Game::Helpers::DateTime;
using Game::Helpers::ManualClock;
using Game::Helpers::TimeHelper;

TEST(TimeHelper, FormatSecTable)
{
    // The expected texts fit one second being taken off first: 61 leaves 60 and reads "1m 0s",
    // 3602 leaves 3601 and reads "1h". Units change only above a full hour or day, so 3601 still
    // gives "60m 0s" and 86401 gives "24h". Zero and negative input end at "0m 0s".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {61, "1m 0s"},
        {3601, "60m 0s"},
        {3602, "1h"},
        {3662, "1h 1m 1s"},
        {86401, "24h"},
        {86402, "1d"},
        {90061, "1d 1h 1m"},
        {3631, "1h"},
        {2, "0m 1s"},
        {1, "0m 0s"},
        {0, "0m 0s"},
        {-5, "0m 0s"},
        {172801 + 3600, "2d 1h 0m"},
    };
    for (const auto& [sec, text] : cases)
    {
        EXPECT_EQ(TimeHelper::FormatSec(sec), text) << sec;
    }
}

TEST(TimeHelper, FormatSecFullTable)
{
    // Minutes round up, so 1 second gives 1 and 3599 gives 60. From 3600 on the text is in hours:
    // an exact multiple has no decimal, the rest get one, so 3601 / 3600 reads "1.0".
    const std::vector<std::pair<int, std::string>> cases = {
        {59, "1 MINUTES"}, {1, "1 MINUTES"},  {0, "0 MINUTES"},    {3599, "60 MINUTES"},
        {3600, "1 HOURS"}, {7200, "2 HOURS"}, {5400, "1.5 HOURS"}, {3601, "1.0 HOURS"},
    };
    for (const auto& [sec, text] : cases)
    {
        EXPECT_EQ(TimeHelper::FormatSecFull(sec), text) << sec;
    }
}

TEST(TimeHelper, StampsRoundToNearestSecond)
{
    // 2026-03-10 12:00:00.6 UTC rounds up; .5 goes to the even neighbour.
    const std::int64_t noon = DateTime{2026, 3, 10, 12, 0, 0}.ToSeconds();
    ManualClock clock(noon * 1000 + 600);
    TimeHelper time(clock);
    EXPECT_EQ(time.GetTimeStamp(true), noon + 1);
    EXPECT_EQ(time.GetTimeStamp(false), noon * 1000 + 600);
    // 1001.5 goes up to 1002 while 1000.5 below goes down to 1000; cutting off the fraction or
    // rounding halves up would fail one of the two.
    clock.SetUtcMilliseconds(1001 * 1000 + 500);
    EXPECT_EQ(time.GetTimeStamp(true), 1002);
    clock.SetUtcMilliseconds(1000 * 1000 + 500);
    EXPECT_EQ(time.GetTimeStamp(true), 1000);
    // Back to noon: the day's start must be noon less 43200 seconds, even though the stamp itself
    // rounds up to noon + 1.
    clock.SetUtcMilliseconds(noon * 1000 + 600);
    EXPECT_EQ(time.GetUtcDayZero(true) % 86400, 0);
    EXPECT_EQ(time.GetUtcDayZero(true), noon - 12 * 3600);
}

TEST(TimeHelper, LocalStampDiffersByZoneOffset)
{
    // The second argument is the zone offset in seconds, 7200 here. The time is a whole second, so
    // rounding cannot blur the difference.
    ManualClock clock(1'700'000'000'000, 2 * 3600);
    TimeHelper time(clock);
    EXPECT_EQ(time.GetLocalTimeStamp(true) - time.GetUtcTimeStamp(true), 7200);
    EXPECT_EQ(TimeHelper::DateToTimeStamp(time.LocalNow(), true), time.GetLocalTimeStamp(true));
    EXPECT_EQ(time.GetStartTimeStamp().Hour, 2);
}

TEST(DateTime, RoundTripsAndParses)
{
    // A leap day just before midnight: adding one day must cross into March, and February must
    // count 29 days.
    const DateTime d{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(DateTime::FromSeconds(d.ToSeconds()), d);
    EXPECT_EQ(d.AddDays(1).ToDateText(), "2024-03-01");
    EXPECT_EQ(d.DaysInMonth(), 29);
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParseDate("2026-12-27", parsed));
    EXPECT_EQ(parsed.Day, 27);
    // Each text breaks one rule: empty, month 13, a day February 2026 lacks, a two-digit year,
    // wrong separators, a letter within the month.
    for (const char* bad : {"", "2026-13-01", "2026-02-30", "26-12-27", "2026/12/27", "2026-1a-01"})
    {
        EXPECT_FALSE(DateTime::TryParseDate(bad, parsed)) << bad;
    }
}

TEST(EnumEx, IsDailyOnlyFalseForCommon)
{
    using Game::GameType;
    EXPECT_FALSE(Game::EnumEx::IsDaily(GameType::Common));
    // The kinds are listed by hand, so a new one is covered only once it is added here.
    for (GameType t : {GameType::Photo, GameType::Parrot, GameType::Daily, GameType::Quotes})
    {
        EXPECT_TRUE(Game::EnumEx::IsDaily(t));
    }
}

TEST(GameTypeName, NamesEachKindAndWritesAnyOtherValueAsItsNumber)
{
    using Game::GameType;
    const std::vector<std::pair<GameType, std::string>> cases = {
        {GameType::Common, "Common"},    {GameType::Photo, "Photo"},        {GameType::Parrot, "Parrot"},
        {GameType::Daily, "Daily"},      {GameType::Quotes, "Quotes"},      {static_cast<GameType>(0), "0"},
        {static_cast<GameType>(6), "6"}, {static_cast<GameType>(-1), "-1"},
    };
    for (const auto& [type, name] : cases)
    {
        EXPECT_EQ(Game::GameTypeName(type), name);
    }
}

TEST(ArrayHelper, RandPicksDistinctElements)
{
    std::mt19937 random(7);
    const std::vector<std::string> words = {"A", "B", "C", "D", "E"};
    // Asking for all five must give them back in source order, since whole vectors are compared.
    EXPECT_EQ(Game::Helpers::ArrayHelper::Rand(words, 5, random), words);
    EXPECT_TRUE(Game::Helpers::ArrayHelper::Rand(words, 0, random).empty());
    // Two independent picks from five would coincide in one round of five, so twenty rounds make a
    // missing duplicate check very likely to show.
    for (int round = 0; round < 20; ++round)
    {
        const auto two = Game::Helpers::ArrayHelper::Rand(words, 2, random);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
}

TEST(ArrayHelper, RandWithTooFewDistinctElementsFinishes)
{
    std::mt19937 random(7);
    // Three picks are wanted but only two distinct values exist; a loop that waited for a third
    // would never end.
    const std::vector<std::string> words = {"A", "A", "B", "A"};
    const auto picked = Game::Helpers::ArrayHelper::Rand(words, 3, random);
    // Compared as sets, so the order and number of picks stay open; only the values count.
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"A", "B"}));
}

// The pick depends on the engine alone: two engines with the same seed pick the same elements.
TEST(ArrayHelper, RandReplaysFromTheSameSeed)
{
    const std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::mt19937 first(42);
    std::mt19937 second(42);
    // Both engines carry their state from round to round, so later rounds agree only if each pair
    // of calls draws equally often.
    for (int round = 0; round < 5; ++round)
    {
        EXPECT_EQ(Game::Helpers::ArrayHelper::Rand(numbers, 3, first),
                  Game::Helpers::ArrayHelper::Rand(numbers, 3, second));
    }
}
