// The ads and offers rules on their own, over plain records and a set clock.
#include "data/Entity/AdsAndOffers.h"

#include "LogCapture.h"
#include "data/Helpers/Clock.h"
#include "data/Helpers/TimeHelper.h"
#include "docdb/Database.h"

#include <gtest/gtest.h>

namespace
{

using Game::Entity::AdsAndOffers;
using Game::Entity::GlobalEntity;
using Game::Entity::LimitGiftEntity;
using Game::Entity::RewardEntity;

// Holds the records, clock and store that the rules work on, so a test can read each effect
// directly from the fields.
class AdsAndOffersRules : public testing::Test
{
protected:
    // The rules get pointers to the fixture's members and must not outlive it. The null stands for
    // the absent remote configuration, and the first two callbacks only count saves.
    AdsAndOffers Rules()
    {
        return AdsAndOffers({&_global, &_reward, &_limitGifts, nullptr, &_time, [this] { ++_globalSaves; },
                             [this] { ++_rewardSaves; },
                             [this](const LimitGiftEntity& entity) { _limitGifts.Upsert(entity); }});
    }

    TestSupport::LogCapture _log;
    // In milliseconds, while the records hold seconds: 1'700'000'000'000 becomes 1'700'000'000.
    // Members are built in this order, so the clock must precede _time and _player must precede
    // _limitGifts.
    Game::Helpers::ManualClock _clock{1'700'000'000'000};
    Game::Helpers::TimeHelper _time{_clock};
    DocDb::Database _player = DocDb::Database::OpenInMemory();
    DocDb::Collection<LimitGiftEntity> _limitGifts = _player.GetCollection<LimitGiftEntity>();
    GlobalEntity _global;
    RewardEntity _reward;
    int _globalSaves = 0;
    int _rewardSaves = 0;
};

TEST_F(AdsAndOffersRules, EveryChangeIsWrittenThroughTheOwnersWriteBack)
{
    AdsAndOffers rules = Rules();
    // The flag picks the field: true sets NextInstTipTime, false NextInstGoldTipTime.
    rules.SetInstTipTime(5, true);
    rules.SetInstTipTime(6, false);
    EXPECT_EQ(_global.NextInstTipTime, 5);
    EXPECT_EQ(_global.NextInstGoldTipTime, 6);
    rules.UpdatePopGiftTime();
    EXPECT_EQ(_reward.LastGamePopGiftTime, 1'700'000'000);
    // One save for each change: two to the global record, one to the reward record.
    EXPECT_EQ(_globalSaves, 2);
    EXPECT_EQ(_rewardSaves, 1);
}

TEST_F(AdsAndOffersRules, WithoutTheRemoteConfigurationTheCoinOfferStaysClosed)
{
    AdsAndOffers rules = Rules();
    EXPECT_FALSE(rules.TryGoldInstTip());
    // A refused offer must not use up one of the day's tries.
    EXPECT_EQ(_global.TodayGoldInstTipTimes, 0);
}

TEST_F(AdsAndOffersRules, ShownOfferIsStoredAndStartsThePause)
{
    AdsAndOffers rules = Rules();
    rules.NewLimitGift(3);
    EXPECT_EQ(_global.CurShowLimitGiftId, 3);
    // Stores the offer through the third callback, then clears the current id that NewLimitGift
    // set and starts the interval.
    rules.SaveLimitGift(3, true);
    const auto stored = rules.GetLimitGiftEntityById(3);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->PuchasingRecord.at("1"), 1'700'000'000);
    EXPECT_EQ(_global.CurShowLimitGiftId, 0);
    EXPECT_TRUE(_global.IsLimitIntervalTiming);
    EXPECT_EQ(_global.LastShowLimitGiftId, 3);
}

} // namespace
