// The month calendar of daily challenges.
#include "data/Entity/DailyDataController.h"

#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"

#include <algorithm>

namespace Game::Entity
{
namespace
{
// Runs a month of daily challenges over one month record and a set of day records, with the
// selected day cached in _dailyInfo and _dailyEntity. Initialize leads to CheckDailyData, which
// fixes _today, resets the month when it has turned and lets CalcDailyInfo fill both caches;
// operations on the selected day rely on that having run. Month fields are changed in memory and
// saved by UpdateTodayDaily, the selected day's record by UpdateDailyEntity. CalcDailyInfo also
// stores the day's challenge number, so even a refresh writes the month record.
constexpr std::int32_t MonthDays = 31;

// The cursor after `index`: one more, and from `last` (or a value out of range) back to 1.
std::int32_t NextCursor(std::int32_t index, std::int32_t last)
{
    const std::int32_t next = index + 1;
    // With `last` 10, index 9 gives 10 and index 10 gives 1. The test below 1 catches a negative
    // stored cursor: -5 would step to -4 and becomes 1.
    return next > last || next < 1 ? 1 : next;
}
} // namespace

std::int64_t DailyDataController::DayStamp(const Helpers::DateTime& date)
{
    // The time of day is dropped first, so two stamps of the same day are equal and can be
    // compared as days.
    return Helpers::TimeHelper::DateToTimeStamp(date.Date());
}

void DailyDataController::Initialize()
{
    _collection = *_dailyCollection;
    CheckDailyData();
}

void DailyDataController::Dispose()
{
    _collection = DocDb::Collection<DailyEntity>();
}

void DailyDataController::CheckDailyData()
{
    _today = _timeHelper->LocalToday();
    Helpers::DateTime monthStart = _today;
    monthStart.Day = 1;
    TodayDailyEntity& month = *_monthDaily;
    // A stamp of 31 March lies before 1 April and resets the month; a stamp of 1 April itself does
    // not. The initial stamp 0 also counts as an earlier month.
    if (month.LastDailyTicks < DayStamp(monthStart))
    {
        UpdateAllDaily();
        month.StarCount = 0;
        month.IsMonthGainTheme = false;
        month.CurrentDaily = 0;
        month.GoldUnlockDays.clear();
        month.DayLevelNoDic.clear();
        // Stamped so that the reset runs once per month.
        month.LastDailyTicks = DayStamp(_today);
        UpdateTodayDaily();
    }
    // Needed without a month change too: `_today` may have moved to another day, and CurrentDaily
    // 0 follows it.
    _dailyInfo = CalcDailyInfo();
}

const DailyInfo& DailyDataController::RefreshDailyInfo()
{
    _dailyInfo = CalcDailyInfo();
    return _dailyInfo;
}

DailyInfo DailyDataController::CalcDailyInfo()
{
    const std::int32_t day = _monthDaily->CurrentDaily > 0 ? _monthDaily->CurrentDaily : _today.Day;
    DailyInfo info;
    info.GameType = GetType(day);
    info.DayNo = day;
    info.DailyDate = _today;
    // Only the day number is replaced, so the date stays in the month and year of `_today`.
    info.DailyDate.Day = day;
    info.Today = _today;
    info.DailyStatus = GetDailyStatus(day);
    // Uses the cursor as it stands now, so recomputing a day after its kind's cursor moved
    // replaces the number stored for that day.
    info.LevelNo = GetLevelNo(info.GameType, day);
    // Keeps the cached record on the same day as the info; coin marks and completion are written
    // through this copy.
    _dailyEntity = GetDailyEntityById(day);
    return info;
}

GameType DailyDataController::GetType(std::int32_t dayNo) const
{
    if (!_monthDaily->IsNotFirstDaily)
    {
        return GameType::Photo;
    }
    const bool even = dayNo % 2 == 0;
    // After a first entry on the 7th the flag is false: day 9 is odd, false equals false, so it is
    // a picture day, while day 8 is a quotation day.
    return even == _monthDaily->IsFristDailyEvent ? GameType::Photo : GameType::Quotes;
}

std::int32_t DailyDataController::GetDailyStatus(std::int32_t dayNo) const
{
    const auto entity = _collection.FindById(dayNo);
    return entity ? entity->Status : DailyEntity::StatusOpen;
}

DailyEntity DailyDataController::GetDailyEntityById(std::int32_t dayOfMonth)
{
    if (auto entity = _collection.FindById(dayOfMonth))
    {
        return *entity;
    }
    DailyEntity entity;
    entity.Id = dayOfMonth;
    entity.Status = DailyEntity::StatusOpen;
    entity.RemainCoinNum = GlobalConst::CHAR_GOLD_DEFAULT_NUM;
    _collection.Insert(entity);
    return entity;
}

std::int32_t DailyDataController::GetLevelNo(GameType gameType, std::int32_t dayNo)
{
    switch (gameType)
    {
    case GameType::Parrot:
        return CheckDailyLevelNo(dayNo, _monthDaily->Type1Index);
    case GameType::Photo:
        return CheckDailyLevelNo(dayNo, _monthDaily->Type2Index);
    case GameType::Daily:
        return CheckDailyLevelNo(dayNo, _monthDaily->Type3Index);
    case GameType::Quotes:
        return CheckDailyLevelNo(dayNo, _monthDaily->Type4Index);
    default:
        return 0;
    }
}

std::int32_t DailyDataController::CheckDailyLevelNo(std::int32_t dayNo, std::int32_t levelNo)
{
    const std::int32_t stored = levelNo == 0 ? 1 : levelNo;
    _monthDaily->DayLevelNoDic[dayNo] = stored;
    UpdateTodayDaily();
    return stored;
}

void DailyDataController::SetFristDailyInfo()
{
    // The parity must be set only once; setting it again on a day of the other parity would swap
    // the kinds of all days.
    if (_monthDaily->IsNotFirstDaily)
    {
        return;
    }
    _monthDaily->IsFristDailyEvent = _today.Day % 2 == 0;
    _monthDaily->IsNotFirstDaily = true;
    UpdateTodayDaily();
}

void DailyDataController::SetDailyTicks()
{
    _monthDaily->LastDailyTicks = DayStamp(_today);
    UpdateTodayDaily();
}

const DailyInfo& DailyDataController::SetCurrentDayNo(std::int32_t dayNo)
{
    TodayDailyEntity& month = *_monthDaily;
    if (dayNo < _today.Day)
    {
        month.CurrentDaily = dayNo;
    }
    else if (dayNo == _today.Day)
    {
        month.CurrentDaily = 0;
    }
    month.LastDailyTicks = DayStamp(_today);
    if (!HasGoldUnlock(dayNo))
    {
        // Must run before CalcDailyInfo below, while `_dailyInfo` still describes the day selected
        // before. The new day then gets its number from the advanced cursor if it is of the same
        // kind.
        SetCurrentTypeLevel(_dailyInfo.GameType);
        // Remembering the day keeps a later selection of it from advancing a cursor again.
        month.GoldUnlockDays.push_back(dayNo);
    }
    UpdateTodayDaily();
    _dailyInfo = CalcDailyInfo();
    return _dailyInfo;
}

void DailyDataController::SetCurrentTypeLevel(GameType type)
{
    TodayDailyEntity& month = *_monthDaily;
    switch (type)
    {
    case GameType::Parrot:
        month.Type1Index = NextCursor(month.Type1Index, GlobalConst::TYPE_1_COUNT);
        break;
    case GameType::Photo:
        // Cursors 1 to 101 address the picture challenges; 0 is no challenge.
        month.Type2Index = NextCursor(month.Type2Index, GlobalConst::TYPE_2_COUNT - 1);
        break;
    case GameType::Daily:
        month.Type3Index = NextCursor(month.Type3Index, GlobalConst::TYPE_3_COUNT);
        break;
    case GameType::Quotes:
        month.Type4Index = NextCursor(month.Type4Index, GlobalConst::TYPE_4_COUNT);
        break;
    default:
        break;
    }
}

void DailyDataController::SetDailyLevelCompleted(bool success)
{
    if (!success)
    {
        return;
    }
    TodayDailyEntity& month = *_monthDaily;
    month.CurrentDaily = 0;
    SetCurrentTypeLevel(_dailyInfo.GameType);
    month.LastDailyTicks = DayStamp(_today);
    month.StarCount += 1;
    UpdateTodayDaily();
    // `_dailyEntity` still holds the day just played although CurrentDaily is already 0.
    // Recomputing the info before this point would load today's record and mark that one completed
    // instead.
    _dailyEntity.Status = DailyEntity::StatusCompleted;
    UpdateDailyEntity(_dailyEntity);
}

bool DailyDataController::HasGoldUnlock(std::int32_t dayNo) const
{
    const auto& days = _monthDaily->GoldUnlockDays;
    return std::find(days.begin(), days.end(), dayNo) != days.end();
}

bool DailyDataController::IsNeedGoldUnlock(std::int32_t dayNo) const
{
    return dayNo == _dailyInfo.DayNo || dayNo == _timeHelper->LocalToday().Day || HasGoldUnlock(dayNo);
}

bool DailyDataController::HasUnCompletedDaily() const
{
    for (const std::int32_t day : _monthDaily->GoldUnlockDays)
    {
        if (GetDailyStatus(day) == DailyEntity::StatusOpen)
        {
            return true;
        }
    }
    // Reads the cached status, which dates from the last CalcDailyInfo, whereas the loop above
    // looks up each stored record.
    return _dailyInfo.DailyStatus == DailyEntity::StatusOpen;
}

bool DailyDataController::TryGetUnCompletedDaily(std::int32_t& dayNo, bool& needGold) const
{
    for (const std::int32_t day : _monthDaily->GoldUnlockDays)
    {
        if (GetDailyStatus(day) == DailyEntity::StatusOpen)
        {
            dayNo = day;
            needGold = false;
            return true;
        }
    }
    const std::int32_t clockDay = _timeHelper->LocalToday().Day;
    // The lowest open day wins. With days 1 and 2 completed, no opened day still open, day 5 today
    // and day 1 selected, the result is day 3 with needGold true.
    for (std::int32_t day = 1; day <= clockDay; ++day)
    {
        if (GetDailyStatus(day) == DailyEntity::StatusOpen)
        {
            dayNo = day;
            needGold = !IsNeedGoldUnlock(day);
            return true;
        }
    }
    dayNo = 0;
    needGold = false;
    return false;
}

void DailyDataController::SetCurDailyCoinNumEntity(std::int32_t subNum)
{
    _dailyEntity.RemainCoinNum += subNum;
    UpdateDailyEntity(_dailyEntity);
}

// Saves the day record only; the status in `_dailyInfo` changes at the next recomputation.
void DailyDataController::UpdateDailyEntity(const DailyEntity& entity)
{
    _collection.Update(entity);
}

// Writes the whole month record, so callers change all the fields they need first and then save
// once.
void DailyDataController::UpdateTodayDaily()
{
    _todayDailyCollection->Update(*_monthDaily);
}

void DailyDataController::UpdateAllDaily()
{
    // Runs to 31 whatever the month's length, since records may remain from a longer month. Days
    // without a record are skipped, not created.
    for (std::int32_t day = 1; day <= MonthDays; ++day)
    {
        if (auto entity = _collection.FindById(day))
        {
            entity->Status = DailyEntity::StatusOpen;
            entity->RemainCoinNum = GlobalConst::CHAR_GOLD_DEFAULT_NUM;
            _collection.Update(*entity);
        }
    }
}

bool DailyDataController::TryGetSliderInfo(std::int32_t& rewardGold, std::int32_t& maxValue,
                                           std::int32_t& targetValue) const
{
    struct Tier
    {
        std::int32_t Limit;
        std::int32_t Gold;
    };
    // Limits are total stars for the month and must rise from tier to tier, because the first one
    // that fits is taken.
    constexpr Tier tiers[] = {{GlobalConst::DailyRewardLimit1, GlobalConst::DailyRewardGold1},
                              {GlobalConst::DailyRewardLimit2, GlobalConst::DailyRewardGold2},
                              {GlobalConst::DailyRewardLimit3, GlobalConst::DailyRewardGold3},
                              {GlobalConst::DailyRewardLimit4, GlobalConst::DailyRewardGold4}};
    const std::int32_t stars = _monthDaily->StarCount;
    std::int32_t floor = 0;
    for (const Tier& tier : tiers)
    {
        // A count equal to the limit still belongs to the tier and shows it full.
        if (stars <= tier.Limit)
        {
            rewardGold = tier.Gold;
            // Size and progress are measured from the previous limit. If the first two limits were
            // 5 and 10, 7 stars would give a size of 5 and a progress of 2.
            maxValue = tier.Limit - floor;
            targetValue = stars - floor;
            return true;
        }
        floor = tier.Limit;
    }
    rewardGold = 0;
    maxValue = 0;
    targetValue = 0;
    return false;
}

bool DailyDataController::IsBeynondMaxReward() const
{
    // Strictly above the last limit, matching the point where TryGetSliderInfo starts to return
    // false.
    return _monthDaily->StarCount > GlobalConst::DailyRewardLimit4;
}

std::int32_t DailyDataController::NextRewardThemeId() const
{
    // The first theme is 1001, the next 1002. ThemeId survives the month reset, so the sequence
    // continues across months.
    return _monthDaily->ThemeId == 0 ? 1001 : _monthDaily->ThemeId + 1;
}

void DailyDataController::SendTheme()
{
    // Stored before the theme is handed on, because NextRewardThemeId counts from this field and
    // would return the following id afterwards.
    _monthDaily->ThemeId = NextRewardThemeId();
    _monthDaily->IsMonthGainTheme = true;
    _globalDataController->SetThemeId(_monthDaily->ThemeId, false);
    UpdateTodayDaily();
}

} // namespace Game::Entity
