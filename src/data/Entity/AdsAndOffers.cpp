// The player's advertising timers, limited-time offers and notification ids.
#include "data/Entity/AdsAndOffers.h"

#include "data/Entity/GlobalConst.h"
#include "data/Net/ServiceRecords.h"
#include "engine/Debug.h"

#include <string>

namespace Game::Entity
{

// Keeps the advertising timers, limited-time offer state and notification ids in records reached
// through _parts. Each change is followed by the save function of the record it touched: global,
// reward or limit gift. The offer methods share one time field, and the coin tip check combines
// the ad-free time, its own deadline and a daily count.
void AdsAndOffers::SetRemoveADs(bool remove)
{
    _parts.global->RemoveADs = remove;
    _parts.saveGlobal();
}

bool AdsAndOffers::ShowBanner() const
{
    // The comparison is strict: a player exactly at UNLOCK_BANNER_LEVEL sees no banner yet.
    return !_parts.global->RemoveADs && _parts.global->UnlockMaxLevel > GlobalConst::UNLOCK_BANNER_LEVEL;
}

void AdsAndOffers::SetInstTime(std::int64_t time)
{
    _parts.global->NextInstTime = time;
    _parts.saveGlobal();
}

void AdsAndOffers::SetInstTipTime(std::int64_t time, bool isRewardAd)
{
    // The two deadlines are independent; TryGoldInstTip reads only the gold one.
    if (isRewardAd)
    {
        _parts.global->NextInstTipTime = time;
    }
    else
    {
        _parts.global->NextInstGoldTipTime = time;
    }
    _parts.saveGlobal();
}

void AdsAndOffers::SetRemoveInstTime(std::int64_t time)
{
    _parts.global->RemoveInstTime = time;
    _parts.saveGlobal();
}

void AdsAndOffers::SetLastActiveTime()
{
    _parts.global->LastActiveTime = _parts.time->GetTimeStamp();
    _parts.saveGlobal();
}

void AdsAndOffers::SetLastDaily(std::int64_t lastDailyTicks)
{
    // Writes the same field as SetInstTime, so whichever of the two is called last wins.
    SetInstTime(lastDailyTicks);
}

bool AdsAndOffers::RemoveAdIsOverTime() const
{
    const std::int64_t now = _parts.time->GetTimeStamp();
    // Whole minutes, for the log only: 150 left prints 2, and a time long past prints a negative
    // number.
    Engine::Debug::Log("剩余免广告时长：" + std::to_string((_parts.global->RemoveInstTime - now) / 60) +
                       "分钟");
    return _parts.global->RemoveInstTime < now;
}

bool AdsAndOffers::TryGoldInstTip()
{
    const std::int64_t todayZero = Helpers::TimeHelper::DateToTimeStamp(_parts.time->LocalToday());
    // The daily reset comes before the checks, so it is saved even when the tip is then refused.
    // LastInstGoldTipTime is written from the local clock below because it is compared with the
    // start of the local day here.
    if (_parts.global->LastInstGoldTipTime < todayZero && _parts.global->TodayGoldInstTipTimes != 0)
    {
        _parts.global->TodayGoldInstTipTimes = 0;
        _parts.saveGlobal();
    }
    if (_parts.induce == nullptr || !_parts.induce->CoinInst().IsOpen() || !RemoveAdIsOverTime())
    {
        return false;
    }
    if (_parts.time->GetTimeStamp() <= _parts.global->NextInstGoldTipTime)
    {
        return false;
    }
    // With maxTimes 3, counts 0, 1 and 2 pass and the fourth try of the day is refused.
    if (_parts.global->TodayGoldInstTipTimes >= _parts.induce->CoinInst().maxTimes)
    {
        return false;
    }
    // A true answer uses up one of the day's tips, so call this only when the tip will really be
    // shown.
    _parts.global->TodayGoldInstTipTimes += 1;
    _parts.global->LastInstGoldTipTime = _parts.time->GetLocalTimeStamp();
    _parts.saveGlobal();
    return true;
}

bool AdsAndOffers::CheckIsFristShowRewardInstTip()
{
    if (_parts.global->IsNotFristShowRewardInstTip)
    {
        return false;
    }
    // Saved before answering, so only the first call returns true.
    _parts.global->IsNotFristShowRewardInstTip = true;
    _parts.saveGlobal();
    return true;
}

void AdsAndOffers::UpdatePopGiftTime()
{
    _parts.reward->LastGamePopGiftTime = _parts.time->GetTimeStamp();
    _parts.reward->LastPopLevel = _parts.global->UnlockMaxLevel;
    _parts.saveReward();
}

std::optional<LimitGiftEntity> AdsAndOffers::GetLimitGiftEntityById(std::int32_t id) const
{
    return _parts.limitGifts->FindById(id);
}

std::optional<LimitGiftEntity> AdsAndOffers::GetLimitGiftEntityById(ELimitGiftT id) const
{
    return GetLimitGiftEntityById(static_cast<std::int32_t>(id));
}

void AdsAndOffers::SaveLimitGift(std::int32_t id, bool isPurchasing)
{
    const std::int64_t now = _parts.time->GetTimeStamp();
    // Starting from the stored entity keeps its earlier purchase record; an id not stored yet
    // starts blank.
    LimitGiftEntity entity = GetLimitGiftEntityById(id).value_or(LimitGiftEntity{});
    entity.Id = id;
    if (isPurchasing)
    {
        // The key is fixed, so a later purchase replaces the earlier time.
        entity.PuchasingRecord["1"] = now;
    }
    _parts.saveLimitGift(entity);
    _parts.global->LastShowLimitGiftId = id;
    _parts.global->LastLimitGiftRecordTime = now;
    // Clears the id NewLimitGift set; the interval then counts from the same `now` stored above.
    _parts.global->CurShowLimitGiftId = 0;
    _parts.global->IsLimitIntervalTiming = true;
    _parts.saveGlobal();
}

void AdsAndOffers::NewLimitGift(std::int32_t id)
{
    // This field holds the start of an offer here and the start of an interval elsewhere.
    // IsLimitIntervalTiming is left as it was, so only ChangeIntervalState can clear it.
    _parts.global->LastLimitGiftRecordTime = _parts.time->GetTimeStamp();
    _parts.global->CurShowLimitGiftId = id;
    _parts.saveGlobal();
}

void AdsAndOffers::ChangeIntervalState(bool isLimitIntervalTiming)
{
    _parts.global->LastLimitGiftRecordTime = _parts.time->GetTimeStamp();
    _parts.global->IsLimitIntervalTiming = isLimitIntervalTiming;
    _parts.saveGlobal();
}

void AdsAndOffers::SetNotification1800ID(std::int32_t id)
{
    _parts.global->Notification1800ID = id;
    _parts.saveGlobal();
}

void AdsAndOffers::SetNotification1200ID(std::int32_t id)
{
    _parts.global->Notification1200ID = id;
    _parts.saveGlobal();
}

} // namespace Game::Entity
