// The player state's ads and offers operations, held by AdsAndOffers.
#include "data/Entity/GlobalDataController.h"

namespace Game::Entity
{

// Hands the player state's ads and offers calls straight to _adsAndOffers, with arguments
// unchanged and results returned as they came. Nothing is checked, stored or signalled at this
// level, so a change of rule belongs in AdsAndOffers, and a change of signature has to be made on
// both sides.
void GlobalDataController::SetRemoveADs(bool remove)
{
    _adsAndOffers.SetRemoveADs(remove);
}

bool GlobalDataController::ShowBanner() const
{
    return _adsAndOffers.ShowBanner();
}

void GlobalDataController::SetInstTime(std::int64_t time)
{
    _adsAndOffers.SetInstTime(time);
}

void GlobalDataController::SetInstTipTime(std::int64_t time, bool isRewardAd)
{
    _adsAndOffers.SetInstTipTime(time, isRewardAd);
}

void GlobalDataController::SetRemoveInstTime(std::int64_t time)
{
    _adsAndOffers.SetRemoveInstTime(time);
}

void GlobalDataController::SetLastActiveTime()
{
    _adsAndOffers.SetLastActiveTime();
}

void GlobalDataController::SetLastDaily(std::int64_t lastDailyTicks)
{
    _adsAndOffers.SetLastDaily(lastDailyTicks);
}

bool GlobalDataController::RemoveAdIsOverTime() const
{
    return _adsAndOffers.RemoveAdIsOverTime();
}

// Not const, unlike RemoveAdIsOverTime, so it cannot be asked through a const controller.
bool GlobalDataController::TryGoldInstTip()
{
    return _adsAndOffers.TryGoldInstTip();
}

bool GlobalDataController::CheckIsFristShowRewardInstTip()
{
    return _adsAndOffers.CheckIsFristShowRewardInstTip();
}

void GlobalDataController::UpdatePopGiftTime()
{
    _adsAndOffers.UpdatePopGiftTime();
}

// The caller must test the optional before reading it, since reading an empty one is undefined
// behaviour.
std::optional<LimitGiftEntity> GlobalDataController::GetLimitGiftEntityById(std::int32_t id) const
{
    return _adsAndOffers.GetLimitGiftEntityById(id);
}

// The enum value is passed on without a cast, so how it maps to a gift id is left to AdsAndOffers.
std::optional<LimitGiftEntity> GlobalDataController::GetLimitGiftEntityById(ELimitGiftT id) const
{
    return _adsAndOffers.GetLimitGiftEntityById(id);
}

void GlobalDataController::SaveLimitGift(std::int32_t id, bool isPurchasing)
{
    _adsAndOffers.SaveLimitGift(id, isPurchasing);
}

void GlobalDataController::NewLimitGift(std::int32_t id)
{
    _adsAndOffers.NewLimitGift(id);
}

void GlobalDataController::ChangeIntervalState(bool isLimitIntervalTiming)
{
    _adsAndOffers.ChangeIntervalState(isLimitIntervalTiming);
}

void GlobalDataController::SetNotification1800ID(std::int32_t id)
{
    _adsAndOffers.SetNotification1800ID(id);
}

void GlobalDataController::SetNotification1200ID(std::int32_t id)
{
    _adsAndOffers.SetNotification1200ID(id);
}

} // namespace Game::Entity
