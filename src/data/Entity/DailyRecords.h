// The records of the month calendar of daily challenges, and the computed info of a day.
#pragma once

#include "data/Helpers/DateTime.h"
#include "data/Helpers/GameType.h"
#include "framework/Persist/StoredText.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game::Entity
{

// The month record of the calendar: one document, id 1, owned by DailyDataController.
struct TodayDailyEntity
{
    std::int32_t Id = 1;
    // Local-clock stamp of 00:00 of the day of the last daily action; 0 at first.
    std::int64_t LastDailyTicks = 0;
    // The selected earlier day of this month; 0 means today.
    std::int32_t CurrentDaily = 0;
    // Content cursors: clue (1..10), picture (1..101), board-only (1..213), quotation (1..85).
    std::int32_t Type1Index = 1;
    std::int32_t Type2Index = 1;
    std::int32_t Type3Index = 1;
    std::int32_t Type4Index = 1;
    // Daily challenges completed this month.
    std::int32_t StarCount = 0;
    // Id of the last month-reward theme given; 0 before the first.
    std::int32_t ThemeId = 0;
    bool IsMonthGainTheme = false;
    // Days of this month opened for play by selecting them, in the order they were opened.
    std::vector<std::int32_t> GoldUnlockDays;
    // The challenge number last computed for each day.
    std::map<std::int32_t, std::int32_t> DayLevelNoDic;
    // The player entered the daily challenges at least once, and did so on an even day.
    bool IsNotFirstDaily = false;
    bool IsFristDailyEvent = false;

    PLINDOR_RECORD(TodayDailyEntity, Id, LastDailyTicks, CurrentDaily, Type1Index, Type2Index, Type3Index,
                   Type4Index, StarCount, ThemeId, IsMonthGainTheme, GoldUnlockDays, DayLevelNoDic,
                   IsNotFirstDaily, IsFristDailyEvent)
};

// One day of the month calendar, id = the day of the month (1 to 31).
struct DailyEntity
{
    static constexpr std::int32_t StatusOpen = 0;
    static constexpr std::int32_t StatusCompleted = 1;

    std::int64_t Id = 0;
    std::int32_t Status = StatusOpen;
    // Coin marks still to be collected on that day's answer list.
    std::int32_t RemainCoinNum = 5;

    PLINDOR_RECORD(DailyEntity, Id, Status, RemainCoinNum)
};

// The daily level in play: one document, id 1, owned by LevelDataController.
struct DailyInfoEntity
{
    std::int64_t Id = 1;
    std::string TodayContentId;
    std::string TodayTheme;
    bool TodayComplete = false;
    std::int32_t TodayTryCount = 0;

    PLINDOR_RECORD(DailyInfoEntity, Id, TodayContentId, TodayTheme, TodayComplete, TodayTryCount)
};

// The computed description of the selected day; not stored. IsCurrent and RemainCoinNum are not
// filled by the calendar.
struct DailyInfo
{
    std::int32_t DayNo = 0;
    Helpers::DateTime DailyDate;
    Helpers::DateTime Today;
    Game::GameType GameType = Game::GameType::Common;
    bool IsCurrent = false;
    std::int32_t DailyStatus = 0;
    std::int32_t LevelNo = 0;
    std::int32_t RemainCoinNum = 0;
};

} // namespace Game::Entity
