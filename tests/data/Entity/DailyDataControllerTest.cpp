// The month calendar of daily challenges.
#include "PlayerFixture.h"
#include "docdb/Record.h"

namespace PlayerTest
{
namespace
{

using Game::GameType;

// The daily calendar is driven by a clock the tests move, and its live month record is compared
// with the stored one. CheckDailyData takes over the current date, SetCurrentDayNo opens and
// selects a day, and SetDailyLevelCompleted finishes the selected one for a star. Some tests write
// the live month record directly to reach a state quickly. The cursors Type1Index to Type4Index
// give the next level number of each kind of puzzle and outlive a change of month, unlike stars
// and opened days.
class DailyCalendar : public PlayerFixture
{
protected:
    // The month record counts in whole seconds, so a date is stamped as the seconds of its
    // midnight.
    static std::int64_t Stamp(int year, int month, int day) { return DateTime{year, month, day}.ToSeconds(); }
    // The month record and the day records in the file equal the live ones.
    void ExpectStored()
    {
        // Both records are turned into documents first, so a difference in any stored member shows
        // up. The stored record must exist, as it is dereferenced unchecked.
        EXPECT_EQ(DocDb::ToDocument(*Stored<TodayDailyEntity>()),
                  DocDb::ToDocument(Live<TodayDailyEntity>()));
    }
};

TEST_F(DailyCalendar, FirstRunResetsTheMonthOnceAndStampsIt)
{
    Start(true, true);
    const auto stored = Stored<TodayDailyEntity>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->LastDailyTicks, Stamp(2026, 3, 14));
    const DailyInfo& info = Calendar->GetTodayDailyInfo();
    EXPECT_EQ(info.DayNo, 14);
    EXPECT_EQ(info.GameType, GameType::Photo);
    EXPECT_EQ(info.LevelNo, 1);
    EXPECT_EQ(info.DailyDate, (DateTime{2026, 3, 14}));
    Calendar->SetDailyLevelCompleted(true);
    // One day on, still in March: the day number moves to 15, but the star earned on the 14th must
    // survive.
    Clock.AdvanceSeconds(86400);
    Calendar->CheckDailyData();
    EXPECT_EQ(Calendar->GetStarCount(), 1) << "a later check in the same month keeps the stars";
    EXPECT_EQ(Calendar->GetTodayDailyInfo().DayNo, 15);
}

TEST_F(DailyCalendar, MonthChangeResetsTheMonthButKeepsCursorsAndTheme)
{
    Start(true, true);
    Calendar->SetFristDailyInfo();
    Calendar->SetCurrentDayNo(10);
    Calendar->SetCurDailyCoinNumEntity(-2);
    Calendar->SetDailyLevelCompleted(true);
    Calendar->SendTheme();
    // This has to be a copy, because the live record goes away with Stop and the cursors are
    // compared after the restart.
    const TodayDailyEntity before = Live<TodayDailyEntity>();
    ASSERT_EQ(before.StarCount, 1);
    ASSERT_EQ(Stored<DailyEntity>(10)->Status, DailyEntity::StatusCompleted);
    Stop();
    // The clock jumps to April while nothing is running, so the new month is first noticed during
    // the second start.
    Clock.SetUtcMilliseconds(UtcMs(2026, 4, 2));
    Start(true, true);
    const TodayDailyEntity& month = Live<TodayDailyEntity>();
    EXPECT_EQ(month.StarCount, 0);
    EXPECT_EQ(month.CurrentDaily, 0);
    EXPECT_FALSE(month.IsMonthGainTheme);
    EXPECT_TRUE(month.GoldUnlockDays.empty());
    EXPECT_EQ(month.DayLevelNoDic.size(), 1u) << "only today's number, computed after the reset";
    EXPECT_EQ(month.LastDailyTicks, Stamp(2026, 4, 2));
    EXPECT_EQ(month.Type2Index, before.Type2Index);
    EXPECT_EQ(month.Type4Index, before.Type4Index);
    EXPECT_EQ(month.ThemeId, 1001);
    EXPECT_TRUE(month.IsNotFirstDaily);
    EXPECT_EQ(month.IsFristDailyEvent, before.IsFristDailyEvent);
    const auto day = Stored<DailyEntity>(10);
    // The record of day 10 is reused from month to month, so its completed status and its coins (5
    // - 2 = 3) must go back to open and 5.
    EXPECT_EQ(day->Status, DailyEntity::StatusOpen);
    EXPECT_EQ(day->RemainCoinNum, 5);
    ExpectStored();
}

// EntryDay is the day of March on which the player first enters the calendar, with 0 for no entry
// yet. Without an entry both days tested are picture days. After one, days with the parity of the
// entry day are picture days and the others quotations: entry 14 makes 16 a picture and 31 a
// quotation.
struct ParityCase
{
    int EntryDay;
    int Day;
    GameType Type;
};

TEST_F(DailyCalendar, DayParityTable)
{
    const std::vector<ParityCase> cases = {
        {0, 14, GameType::Photo},   {0, 15, GameType::Photo},  {14, 14, GameType::Photo},
        {14, 15, GameType::Quotes}, {14, 16, GameType::Photo}, {14, 31, GameType::Quotes},
        {14, 1, GameType::Quotes},  {15, 15, GameType::Photo}, {15, 16, GameType::Quotes},
        {15, 31, GameType::Photo},  {15, 1, GameType::Photo},
    };
    Start(true, true);
    for (const ParityCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "entry " << c.EntryDay << ", day " << c.Day);
        // The entry is recorded once, so both flags are cleared by hand. Otherwise the first
        // recorded case would decide the parity for the rest.
        Live<TodayDailyEntity>().IsNotFirstDaily = false;
        Live<TodayDailyEntity>().IsFristDailyEvent = false;
        if (c.EntryDay != 0)
        {
            Clock.SetUtcMilliseconds(UtcMs(2026, 3, c.EntryDay));
            // The check comes before the entry so that the calendar has moved to the entry day
            // when it records the parity.
            Calendar->CheckDailyData();
            Calendar->SetFristDailyInfo();
        }
        EXPECT_EQ(Calendar->GetType(c.Day), c.Type);
    }
}

TEST_F(DailyCalendar, FirstEntryIsRecordedOnce)
{
    Start(true, true);
    Calendar->SetFristDailyInfo();
    EXPECT_TRUE(Stored<TodayDailyEntity>()->IsFristDailyEvent);
    Clock.AdvanceSeconds(86400);
    Calendar->CheckDailyData();
    // The 14th is even and sets the flag. Recording again on the 15th would clear it and swap the
    // kinds of the whole month.
    Calendar->SetFristDailyInfo();
    EXPECT_TRUE(Live<TodayDailyEntity>().IsFristDailyEvent);
}

struct WrapCase
{
    GameType Type;
    // A pointer to member lets one loop body test four different cursors.
    std::int32_t TodayDailyEntity::*Cursor;
    std::int32_t Last;
};

TEST_F(DailyCalendar, CursorOfEveryKindWrapsFromItsLastNumberToOne)
{
    const std::vector<WrapCase> cases = {
        {GameType::Parrot, &TodayDailyEntity::Type1Index, 10},
        {GameType::Photo, &TodayDailyEntity::Type2Index, 101},
        {GameType::Daily, &TodayDailyEntity::Type3Index, 213},
        {GameType::Quotes, &TodayDailyEntity::Type4Index, 85},
    };
    Start(true, true);
    TodayDailyEntity& month = Live<TodayDailyEntity>();
    for (const WrapCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // Starting one short of the end shows both edges. For pictures the cursor goes 100, 101,
        // 1, 2, so the last number is still used and 0 is skipped.
        month.*c.Cursor = c.Last - 1;
        Calendar->SetCurrentTypeLevel(c.Type);
        EXPECT_EQ(month.*c.Cursor, c.Last);
        Calendar->SetCurrentTypeLevel(c.Type);
        EXPECT_EQ(month.*c.Cursor, 1);
        EXPECT_EQ(Calendar->GetLevelNo(c.Type, 3), 1);
        Calendar->SetCurrentTypeLevel(c.Type);
        EXPECT_EQ(month.*c.Cursor, 2);
    }
    // A kind without a cursor must change nothing and has level number 0. The copy is needed
    // because `month` refers to the live record and would otherwise be compared with itself.
    const TodayDailyEntity before = month;
    Calendar->SetCurrentTypeLevel(GameType::Common);
    EXPECT_EQ(DocDb::ToDocument(month), DocDb::ToDocument(before));
    EXPECT_EQ(Calendar->GetLevelNo(GameType::Common, 3), 0);
}

TEST_F(DailyCalendar, SliderTable)
{
    struct SliderCase
    {
        int Stars;
        int Gold;
        int Max;
        int Target;
        bool Result;
    };
    // Rewards come in steps of five stars, and a full step still shows as 5 of 5 rather than 0 of
    // the next. Five stars give 5 towards 25 gold, six give 1 towards 50, and beyond 20 there is
    // no step left.
    const std::vector<SliderCase> cases = {
        {0, 25, 5, 0, true},   {5, 25, 5, 5, true},  {6, 50, 5, 1, true},
        {20, 100, 5, 5, true}, {21, 0, 0, 0, false},
    };
    Start(true, true);
    for (const SliderCase& c : cases)
    {
        SCOPED_TRACE(c.Stars);
        Live<TodayDailyEntity>().StarCount = c.Stars;
        // Starting at -1 proves that the three outputs are written even when the answer is false.
        std::int32_t gold = -1;
        std::int32_t max = -1;
        std::int32_t target = -1;
        EXPECT_EQ(Calendar->TryGetSliderInfo(gold, max, target), c.Result);
        EXPECT_EQ(gold, c.Gold);
        EXPECT_EQ(max, c.Max);
        EXPECT_EQ(target, c.Target);
        EXPECT_EQ(Calendar->IsBeynondMaxReward(), c.Stars > 20);
    }
}

TEST_F(DailyCalendar, SelectingADayOpensItOnceAndAdvancesTheCursorOnce)
{
    Start(true, true);
    Calendar->SetFristDailyInfo();
    // True from this call means that the day can be played without paying, so false is right for a
    // day not yet opened.
    EXPECT_FALSE(Calendar->IsNeedGoldUnlock(9));
    const DailyInfo& info = Calendar->SetCurrentDayNo(9);
    EXPECT_EQ(info.DayNo, 9);
    EXPECT_EQ(info.GameType, GameType::Quotes);
    EXPECT_EQ(Live<TodayDailyEntity>().Type2Index, 2) << "the previously selected day was a picture day";
    EXPECT_EQ(Live<TodayDailyEntity>().CurrentDaily, 9);
    // Opening a day for the first time advances the cursor of the day selected before it: 9 moves
    // the picture cursor to 2, then 14 moves the quotation cursor to 2. Going back to 9 moves
    // neither, as it is already open.
    Calendar->SetCurrentDayNo(14);
    Calendar->SetCurrentDayNo(9);
    const TodayDailyEntity& month = Live<TodayDailyEntity>();
    EXPECT_EQ(month.GoldUnlockDays, (std::vector<std::int32_t>{9, 14}));
    EXPECT_EQ(month.Type2Index, 2);
    EXPECT_EQ(month.Type4Index, 2);
    EXPECT_TRUE(Calendar->HasGoldUnlock(9));
    ExpectStored();
}

TEST_F(DailyCalendar, TodayAndTheSelectedDayPlayWithoutPaying)
{
    Start(true, true);
    Calendar->SetCurrentDayNo(3);
    Calendar->SetCurrentDayNo(14);
    // The list of opened days is emptied so that 5 can pass solely as the selected day and 14
    // solely as today. Day 6 is neither.
    Live<TodayDailyEntity>().GoldUnlockDays = {};
    Live<TodayDailyEntity>().CurrentDaily = 5;
    Calendar->RefreshDailyInfo();
    EXPECT_TRUE(Calendar->IsNeedGoldUnlock(5));
    EXPECT_TRUE(Calendar->IsNeedGoldUnlock(14));
    EXPECT_FALSE(Calendar->IsNeedGoldUnlock(6));
}

TEST_F(DailyCalendar, NextOpenDayPrefersOpenedDaysInTheirOrder)
{
    Start(true, true);
    Calendar->SetCurrentDayNo(12);
    Calendar->SetCurrentDayNo(4);
    std::int32_t day = 0;
    bool needGold = true;
    EXPECT_TRUE(Calendar->TryGetUnCompletedDaily(day, needGold));
    // Day 12 was opened before day 4, so the order of opening decides, not the day number.
    EXPECT_EQ(day, 12);
    EXPECT_FALSE(needGold);
    // Completion applies to the selected day, and that is still 4, so 12 has to be selected again
    // first.
    Calendar->SetCurrentDayNo(12);
    Calendar->SetDailyLevelCompleted(true);
    EXPECT_TRUE(Calendar->TryGetUnCompletedDaily(day, needGold));
    EXPECT_EQ(day, 4);
    Calendar->SetCurrentDayNo(4);
    Calendar->SetDailyLevelCompleted(true);
    EXPECT_TRUE(Calendar->TryGetUnCompletedDaily(day, needGold));
    // With the opened days done, the search falls back to the lowest day not completed, which has
    // to be paid for.
    EXPECT_EQ(day, 1);
    EXPECT_TRUE(needGold);
}

TEST_F(DailyCalendar, UncompletedDailyWhileAnOpenedOrTheSelectedDayIsOpen)
{
    Start(true, true);
    EXPECT_TRUE(Calendar->HasUnCompletedDaily());
    Calendar->SetCurrentDayNo(8);
    Calendar->SetDailyLevelCompleted(true);
    Calendar->SetCurrentDayNo(14);
    EXPECT_TRUE(Calendar->HasUnCompletedDaily());
    Calendar->SetDailyLevelCompleted(true);
    Calendar->CheckDailyData();
    // Days 1 to 7 are still unplayed, but they were neither opened nor selected and so do not
    // count here.
    EXPECT_FALSE(Calendar->HasUnCompletedDaily());
}

TEST_F(DailyCalendar, NoOpenDayLeftGivesFalse)
{
    Start(true, true);
    // Marking days 1 to 14 is enough, since today is the 14th and later days are not offered. On
    // failure the outputs become 0 and false, not what the caller put in.
    for (int d = 1; d <= 14; ++d)
    {
        DailyEntity done = Calendar->GetDailyEntityById(d);
        done.Status = DailyEntity::StatusCompleted;
        Calendar->UpdateDailyEntity(done);
    }
    std::int32_t day = -1;
    bool needGold = true;
    EXPECT_FALSE(Calendar->TryGetUnCompletedDaily(day, needGold));
    EXPECT_EQ(day, 0);
    EXPECT_FALSE(needGold);
}

TEST_F(DailyCalendar, AcrossMidnightTheTapsUseTheLastCheckedDay)
{
    Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14, 23, 59));
    Start(true, true);
    // It is now 00:01 on the 15th, but no check has run. A tap is still judged by the 14th, while
    // the payment question reads the clock itself.
    Clock.AdvanceSeconds(120);
    EXPECT_FALSE(Calendar->DailyItemClick(15));
    EXPECT_TRUE(Calendar->DailyItemClick(14));
    EXPECT_TRUE(Calendar->IsNeedGoldUnlock(15)) << "today by the clock";
    Calendar->CheckDailyData();
    EXPECT_TRUE(Calendar->DailyItemClick(15));
}

TEST_F(DailyCalendar, CompletingTheSelectedDayIsStored)
{
    Start(true, true);
    Calendar->SetCurrentDayNo(8);
    EXPECT_EQ(Calendar->GetCurrentRemainCoinNum(), 5);
    Calendar->SetCurDailyCoinNumEntity(-3);
    EXPECT_EQ(Stored<DailyEntity>(8)->RemainCoinNum, 2);
    Calendar->SetDailyLevelCompleted(false);
    EXPECT_EQ(Calendar->GetStarCount(), 0);
    Calendar->SetDailyLevelCompleted(true);
    EXPECT_EQ(Stored<DailyEntity>(8)->Status, DailyEntity::StatusCompleted);
    EXPECT_EQ(Stored<TodayDailyEntity>()->StarCount, 1);
    // Finishing a day also drops the selection, so a later completion needs a new SetCurrentDayNo.
    EXPECT_EQ(Live<TodayDailyEntity>().CurrentDaily, 0);
    EXPECT_EQ(Calendar->GetDailyStatus(8), DailyEntity::StatusCompleted);
    EXPECT_EQ(Calendar->GetDailyStatus(9), DailyEntity::StatusOpen);
    ExpectStored();
}

TEST_F(DailyCalendar, MonthRewardThemeIsOwnedAndShownQuietly)
{
    Start(true, true);
    EXPECT_EQ(Calendar->NextRewardThemeId(), 1001);
    Calendar->SendTheme();
    // The next theme is already 1002 although 1001 was granted just now. The granted theme is
    // owned and shown at once, without a theme signal.
    EXPECT_EQ(Calendar->NextRewardThemeId(), 1002);
    EXPECT_EQ(Gdc->ShowThemeId(), 1001);
    EXPECT_TRUE(Gdc->IsGainThemeId(1001));
    EXPECT_TRUE(ThemeSignals.empty());
    EXPECT_TRUE(Stored<TodayDailyEntity>()->IsMonthGainTheme);
}

} // namespace
} // namespace PlayerTest
