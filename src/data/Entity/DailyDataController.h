// The month calendar of daily challenges: kinds, challenge numbers, unlocked and completed days,
// stars and reward tiers.
#pragma once

#include "data/Entity/DailyRecords.h"
#include "data/Helpers/DateTime.h"
#include "data/Helpers/GameType.h"
#include "data/Helpers/TimeHelper.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "docdb/Collection.h"

#include <cstdint>

namespace Game::Entity
{

class GlobalDataController;

// Keeps the calendar of the current local month. Holds the one live month record (supplied by
// EntityInstaller) and writes it, and any day record it changes, before the changing operation
// returns. Days are those of the local calendar of the injected clock, read at each
// CheckDailyData (`_today`); IsNeedGoldUnlock and TryGetUnCompletedDaily read the clock itself.
// Picture and quotation challenges alternate by day; clue and board-only cursors are kept but no
// day has those kinds. Bound with its interfaces: Initialize checks the calendar once. Main
// thread only; nothing here reports an error (a day without a record reads as open).
class DailyDataController : public Di::IInitializable, public Di::IDisposable
{
public:
    void Inject(Di::Injector& in)
    {
        in(_globalDataController);
        in(_monthDaily);
        in(_todayDailyCollection);
        in(_dailyCollection);
        in(_timeHelper);
    }

    // Takes the day-record collection, then checks the calendar.
    void Initialize() override;
    // Drops the day-record collection; later calls find no day records.
    void Dispose() override;

    // Reads the local date; starts a new month when the month record's stamp lies before this
    // month (day records reset, stars, selection, unlocked days and day numbers cleared, cursors
    // and theme kept, the month stamped and saved), then recomputes the selected day's info.
    void CheckDailyData();
    // The month record.
    const TodayDailyEntity& MonthDaily() const { return *_monthDaily; }
    // The last computed info of the selected day.
    const DailyInfo& GetTodayDailyInfo() const { return _dailyInfo; }
    // Recomputes the selected day's info and returns it.
    const DailyInfo& RefreshDailyInfo();
    // Photo before the first entry; afterwards picture and quotation days alternate, the day of
    // the first entry being a picture day.
    GameType GetType(std::int32_t dayNo) const;
    // The stored status of the day (DailyEntity::StatusOpen when it has no record).
    std::int32_t GetDailyStatus(std::int32_t dayNo) const;
    // The day's record; a missing one is inserted as open with 5 coin marks.
    DailyEntity GetDailyEntityById(std::int32_t dayOfMonth);
    // The challenge number of a day: the kind's current cursor, stored for the day; 0 (nothing
    // stored) for a numbered level.
    std::int32_t GetLevelNo(GameType gameType, std::int32_t dayNo);
    // Stores `levelNo` (0 stored as 1) for the day, saves and returns the stored number.
    std::int32_t CheckDailyLevelNo(std::int32_t dayNo, std::int32_t levelNo);
    // Records the player's first entry into the daily challenges (once).
    void SetFristDailyInfo();
    // Stamps the month record with `_today` and saves.
    void SetDailyTicks();
    // Selects a day for play: an earlier day becomes CurrentDaily, today clears it, a later day
    // leaves it. A day opened for the first time advances the cursor of the previously selected
    // kind and joins GoldUnlockDays. Saves and returns the recomputed info.
    const DailyInfo& SetCurrentDayNo(std::int32_t dayNo);
    // Advances the content cursor of a daily kind, wrapping from its last number to 1; other
    // kinds do nothing. The caller saves.
    void SetCurrentTypeLevel(GameType type);
    // With `success`: clears the selection, advances the kind's cursor, adds a star, saves the
    // month record and marks the selected day completed. False does nothing.
    void SetDailyLevelCompleted(bool success);
    // Whether a calendar cell reacts to a tap: the day is not after `_today`.
    bool DailyItemClick(std::int32_t dayNo) const { return dayNo <= _today.Day; }
    bool HasGoldUnlock(std::int32_t dayNo) const;
    // True when the day plays without paying: the selected day, today by the clock, or opened.
    bool IsNeedGoldUnlock(std::int32_t dayNo) const;
    // An opened day still open, else the selected day still open.
    bool HasUnCompletedDaily() const;
    // The next open day to offer: the first opened day still open (no payment), else the first
    // open day from 1 to today by the clock (payment unless IsNeedGoldUnlock); false when none.
    bool TryGetUnCompletedDaily(std::int32_t& dayNo, bool& needGold) const;
    std::int32_t GetCurrentRemainCoinNum() const { return _dailyEntity.RemainCoinNum; }
    // Adds `subNum` (negative when marks were collected) to the selected day's coin marks; saves.
    void SetCurDailyCoinNumEntity(std::int32_t subNum);
    void UpdateDailyEntity(const DailyEntity& entity);
    void UpdateTodayDaily();
    // Sets every existing day record back to open with 5 coin marks.
    void UpdateAllDaily();
    // The month's star tier: coins of the tier, its size and the stars within it; false above 20.
    bool TryGetSliderInfo(std::int32_t& rewardGold, std::int32_t& maxValue, std::int32_t& targetValue) const;
    bool IsBeynondMaxReward() const;
    std::int32_t GetStarCount() const { return _monthDaily->StarCount; }
    // The id of the next month-reward theme (from 1001).
    std::int32_t NextRewardThemeId() const;
    // Gives the next month-reward theme (owned and shown, no signal) and saves.
    void SendTheme();
    std::int32_t GetDailyCommonBgIndex() const { return 2; }
    std::int32_t GetDailyItemBgIndex() const { return 2; }

private:
    DailyInfo CalcDailyInfo();
    static std::int64_t DayStamp(const Helpers::DateTime& date);

    GlobalDataController* _globalDataController = nullptr;
    TodayDailyEntity* _monthDaily = nullptr;
    DocDb::Collection<TodayDailyEntity>* _todayDailyCollection = nullptr;
    DocDb::Collection<DailyEntity>* _dailyCollection = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    DocDb::Collection<DailyEntity> _collection;
    Helpers::DateTime _today;
    DailyInfo _dailyInfo;
    DailyEntity _dailyEntity;
};

} // namespace Game::Entity
