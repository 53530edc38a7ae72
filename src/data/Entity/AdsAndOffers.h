// The advertising timers, limited-time offers and notification ids of the player state.
#pragma once

#include "data/Controllers/IInduceRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "data/Helpers/TimeHelper.h"
#include "docdb/Collection.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Game
{
enum class ELimitGiftT : int;
}

namespace Game::Entity
{

// The rules of the ads and offers over the records the player state owns. GlobalDataController
// holds one and forwards its ads and offers operations to it; every change is written back through
// the player state's own write-back before the call returns. Main thread only.
class AdsAndOffers
{
public:
    // What it works on: the player state's records and services, and its write-backs.
    struct Parts
    {
        GlobalEntity* global = nullptr;
        RewardEntity* reward = nullptr;
        DocDb::Collection<LimitGiftEntity>* limitGifts = nullptr;
        // The remote advertising configuration; optional (closed coin offer without it).
        Controllers::IInduceRecords* induce = nullptr;
        Helpers::TimeHelper* time = nullptr;
        std::function<void()> saveGlobal;
        std::function<void()> saveReward;
        std::function<void(const LimitGiftEntity&)> saveLimitGift;
    };

    AdsAndOffers() = default;
    explicit AdsAndOffers(Parts parts) : _parts(std::move(parts)) {}

    void SetRemoveADs(bool remove);
    bool ShowBanner() const;
    void SetInstTime(std::int64_t time);
    void SetInstTipTime(std::int64_t time, bool isRewardAd);
    void SetRemoveInstTime(std::int64_t time);
    void SetLastActiveTime();
    void SetLastDaily(std::int64_t lastDailyTicks);
    bool RemoveAdIsOverTime() const;
    bool TryGoldInstTip();
    bool CheckIsFristShowRewardInstTip();
    void UpdatePopGiftTime();
    std::optional<LimitGiftEntity> GetLimitGiftEntityById(std::int32_t id) const;
    std::optional<LimitGiftEntity> GetLimitGiftEntityById(ELimitGiftT id) const;
    void SaveLimitGift(std::int32_t id, bool isPurchasing);
    void NewLimitGift(std::int32_t id);
    void ChangeIntervalState(bool isLimitIntervalTiming);
    void SetNotification1800ID(std::int32_t id);
    void SetNotification1200ID(std::int32_t id);

private:
    Parts _parts;
};

} // namespace Game::Entity
