// The player's advertising timers, limited-time offers and notification ids.
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Net/ServiceRecords.h"
#include "engine/Debug.h"

#include <string>

namespace Game::Entity
{

void GlobalDataController::SetRemoveADs(bool remove)
{
    _globalEntity->RemoveADs = remove;
    UpdateGlobalEntity();
}

bool GlobalDataController::ShowBanner() const
{
    return !_globalEntity->RemoveADs && _globalEntity->UnlockMaxLevel > GlobalConst::UNLOCK_BANNER_LEVEL;
}

void GlobalDataController::SetInstTime(std::int64_t time)
{
    _globalEntity->NextInstTime = time;
    UpdateGlobalEntity();
}

void GlobalDataController::SetInstTipTime(std::int64_t time, bool isRewardAd)
{
    if (isRewardAd)
    {
        _globalEntity->NextInstTipTime = time;
    }
    else
    {
        _globalEntity->NextInstGoldTipTime = time;
    }
    UpdateGlobalEntity();
}

void GlobalDataController::SetRemoveInstTime(std::int64_t time)
{
    _globalEntity->RemoveInstTime = time;
    UpdateGlobalEntity();
}

void GlobalDataController::SetLastActiveTime()
{
    _globalEntity->LastActiveTime = Now();
    UpdateGlobalEntity();
}

void GlobalDataController::SetLastDaily(std::int64_t lastDailyTicks)
{
    SetInstTime(lastDailyTicks);
}

bool GlobalDataController::RemoveAdIsOverTime() const
{
    const std::int64_t now = Now();
    Engine::Debug::Log("剩余免广告时长：" + std::to_string((_globalEntity->RemoveInstTime - now) / 60) +
                       "分钟");
    return _globalEntity->RemoveInstTime < now;
}

bool GlobalDataController::TryGoldInstTip()
{
    const std::int64_t todayZero = Helpers::TimeHelper::DateToTimeStamp(_timeHelper->LocalToday());
    if (_globalEntity->LastInstGoldTipTime < todayZero && _globalEntity->TodayGoldInstTipTimes != 0)
    {
        _globalEntity->TodayGoldInstTipTimes = 0;
        UpdateGlobalEntity();
    }
    if (_induceController == nullptr || !_induceController->CoinInst().IsOpen() || !RemoveAdIsOverTime())
    {
        return false;
    }
    if (Now() <= _globalEntity->NextInstGoldTipTime)
    {
        return false;
    }
    if (_globalEntity->TodayGoldInstTipTimes >= _induceController->CoinInst().maxTimes)
    {
        return false;
    }
    _globalEntity->TodayGoldInstTipTimes += 1;
    _globalEntity->LastInstGoldTipTime = _timeHelper->GetLocalTimeStamp();
    UpdateGlobalEntity();
    return true;
}

bool GlobalDataController::CheckIsFristShowRewardInstTip()
{
    if (_globalEntity->IsNotFristShowRewardInstTip)
    {
        return false;
    }
    _globalEntity->IsNotFristShowRewardInstTip = true;
    UpdateGlobalEntity();
    return true;
}

void GlobalDataController::UpdatePopGiftTime()
{
    _rewardEntity->LastGamePopGiftTime = Now();
    _rewardEntity->LastPopLevel = _globalEntity->UnlockMaxLevel;
    UpdateRewardEntity();
}

std::optional<LimitGiftEntity> GlobalDataController::GetLimitGiftEntityById(std::int32_t id) const
{
    return _limitGiftCollection->FindById(id);
}

std::optional<LimitGiftEntity> GlobalDataController::GetLimitGiftEntityById(ELimitGiftT id) const
{
    return GetLimitGiftEntityById(static_cast<std::int32_t>(id));
}

void GlobalDataController::SaveLimitGift(std::int32_t id, bool isPurchasing)
{
    const std::int64_t now = Now();
    LimitGiftEntity entity = GetLimitGiftEntityById(id).value_or(LimitGiftEntity{});
    entity.Id = id;
    if (isPurchasing)
    {
        entity.PuchasingRecord["1"] = now;
    }
    UpdateLimitGiftEntity(entity);
    _globalEntity->LastShowLimitGiftId = id;
    _globalEntity->LastLimitGiftRecordTime = now;
    _globalEntity->CurShowLimitGiftId = 0;
    _globalEntity->IsLimitIntervalTiming = true;
    UpdateGlobalEntity();
}

void GlobalDataController::NewLimitGift(std::int32_t id)
{
    _globalEntity->LastLimitGiftRecordTime = Now();
    _globalEntity->CurShowLimitGiftId = id;
    UpdateGlobalEntity();
}

void GlobalDataController::ChangeIntervalState(bool isLimitIntervalTiming)
{
    _globalEntity->LastLimitGiftRecordTime = Now();
    _globalEntity->IsLimitIntervalTiming = isLimitIntervalTiming;
    UpdateGlobalEntity();
}

void GlobalDataController::SetNotification1800ID(std::int32_t id)
{
    _globalEntity->Notification1800ID = id;
    UpdateGlobalEntity();
}

void GlobalDataController::SetNotification1200ID(std::int32_t id)
{
    _globalEntity->Notification1200ID = id;
    UpdateGlobalEntity();
}

} // namespace Game::Entity
