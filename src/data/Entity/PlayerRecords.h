// The player's persisted records of the player database: global state, rewards, settings,
// tutorial flags, bonus words, first finds and limited-time offers.
#pragma once

#include "framework/Persist/StoredText.h"
#include "framework/UI/IUIData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Game::Entity
{

// A set of texts stored as a sub-document whose values are all null ({"1": null}).
using TextSet = std::map<std::string, std::monostate>;

// The player's global state: one document, id 1. Only FacebookID and the two first-entry flags
// have constructor defaults; the other creation values are set by EntityInstaller when the
// record is first made, so a stored document lacking a member reads it as zero or false.
struct GlobalEntity
{
    std::int64_t Id = 1;
    std::string FacebookID = "test_facebook_id";
    std::int32_t CurrentLevel = 0;
    std::int32_t UnlockMaxLevel = 0;
    std::int64_t Coin = 0;
    std::int32_t ShowThemeId = 0;
    TextSet DicGainThemeId;
    bool FirstPlay = false;
    bool FacebookLogin = false;
    std::int32_t Prop1 = 0;
    std::int32_t Prop2 = 0;
    std::int32_t Prop3 = 0;
    std::int32_t Prop4 = 0;
    bool RemoveADs = false;
    bool FirstTutorial = false;
    bool IsFifthLevelGoldGot = false;
    std::int64_t LastActiveTime = 0;
    bool DailyTutorial = false;
    std::int32_t Notification1200ID = 0;
    std::int32_t Notification1800ID = 0;
    std::int64_t LastGiftTime = 0;
    bool IsRate = false;
    std::int64_t LastLeaveGameTime = 0;
    std::int64_t LastLimitGiftRecordTime = 0;
    bool IsLimitIntervalTiming = false;
    std::int32_t CurShowLimitGiftId = 0;
    std::int32_t LastShowLimitGiftId = 0;
    std::int64_t NextInstTime = 0;
    bool IsHasPopDailyUnlockTip = false;
    bool IsFristEnterPhoto = true;
    bool IsFristEnterQuotes = true;
    bool IsNotFristShowRewardInstTip = false;
    std::int64_t NextInstTipTime = 0;
    std::int64_t RemoveInstTime = 0;
    std::int64_t NextInstGoldTipTime = 0;
    std::int64_t TodayGoldInstTipTimes = 0;
    std::int64_t LastInstGoldTipTime = 0;

    PLINDOR_RECORD(GlobalEntity, Id, FacebookID, CurrentLevel, UnlockMaxLevel, Coin, ShowThemeId,
                   DicGainThemeId, FirstPlay, FacebookLogin, Prop1, Prop2, Prop3, Prop4, RemoveADs,
                   FirstTutorial, IsFifthLevelGoldGot, LastActiveTime, DailyTutorial, Notification1200ID,
                   Notification1800ID, LastGiftTime, IsRate, LastLeaveGameTime, LastLimitGiftRecordTime,
                   IsLimitIntervalTiming, CurShowLimitGiftId, LastShowLimitGiftId, NextInstTime,
                   IsHasPopDailyUnlockTip, IsFristEnterPhoto, IsFristEnterQuotes, IsNotFristShowRewardInstTip,
                   NextInstTipTime, RemoveInstTime, NextInstGoldTipTime, TodayGoldInstTipTimes,
                   LastInstGoldTipTime)
};

// Level-pass and theme reward targets, the first daily gift and the in-game gift offer: one
// document, id 1. RRESULT_GOLD_LEVEL is not stored: it is 10 after every start.
struct RewardEntity
{
    std::int64_t Id = 1;
    std::int32_t NextRewardThemeId = 2;
    std::int32_t LastRewardThemeLevel = 0;
    std::int32_t NextRewardGoldLevel = 10;
    std::int32_t LastRewardGoldLevel = 0;
    std::int32_t RRESULT_GOLD_LEVEL = 10;
    bool Gain = false;
    std::int64_t LastGamePopGiftTime = 0;
    std::int64_t LastPopLevel = 0;

    PLINDOR_RECORD(RewardEntity, Id, NextRewardThemeId, LastRewardThemeLevel, NextRewardGoldLevel,
                   LastRewardGoldLevel, Gain, LastGamePopGiftTime, LastPopLevel)
};

// The switches of the settings screen: one document, id 1 (created with music and sound on).
struct SettingEntity
{
    std::int64_t Id = 1;
    bool IsMusicOn = false;
    bool IsSoundOn = false;
    bool IsNotiOn = false;

    PLINDOR_RECORD(SettingEntity, Id, IsMusicOn, IsSoundOn, IsNotiOn)
};

// Which tutorials were shown: one document, id 1. A prop counts as unlocked once its tutorial
// was shown (HasShowProp1 shuffle, 2 hint, 3 spyglass, 4 parrot).
struct NewerGuideEntity
{
    std::int64_t Id = 1;
    bool HasShowProp1 = false;
    bool HasShowProp2 = false;
    bool HasShowProp3 = false;
    bool HasShowProp4 = false;
    bool HasGainBonus = false;
    bool HasInstTutorial = false;

    PLINDOR_RECORD(NewerGuideEntity, Id, HasShowProp1, HasShowProp2, HasShowProp3, HasShowProp4, HasGainBonus,
                   HasInstTutorial)
};

// The bonus words found in one level and the count toward the bonus-word reward: one document,
// id 1. Words is absent (not stored) when no level's words are held.
struct BonusWordEntity
{
    std::int64_t Id = 1;
    std::int64_t SaveLevelId = 0;
    std::int32_t HasCollectCount = 0;
    std::optional<std::vector<std::string>> Words;

    PLINDOR_RECORD(BonusWordEntity, Id, SaveLevelId, HasCollectCount, Words)
};

// Answer words recorded as found first at the highest level: one document, id 1.
struct CorrectWordFirstEntity
{
    std::int64_t Id = 1;
    std::int64_t RecordLevelID = 1;
    TextSet DicRecordWords;

    PLINDOR_RECORD(CorrectWordFirstEntity, Id, RecordLevelID, DicRecordWords)
};

// One limited-time offer, id = its shop row id or its limited-offer type. No record exists by
// default.
struct LimitGiftEntity : Framework::UI::IUIData
{
    std::int32_t Id = 0;
    std::string PurchaseID;
    std::string Badge;
    std::string Badge2;
    std::string Name;
    std::int64_t ExpireTime = 0;
    std::int64_t NextShowTime = 0;
    std::int64_t ShowInterval = 0;
    std::int32_t Gold = 0;
    std::int32_t Prop1 = 0;
    std::int32_t Prop2 = 0;
    std::int32_t Prop3 = 0;
    bool BuyStatus = false;
    std::int32_t Cost = 0;
    std::int32_t MinLevel = 0;
    std::int64_t RequestTime = 0;
    std::map<std::string, std::int64_t> PuchasingRecord;

    PLINDOR_RECORD(LimitGiftEntity, Id, PurchaseID, Badge, Badge2, Name, ExpireTime, NextShowTime,
                   ShowInterval, Gold, Prop1, Prop2, Prop3, BuyStatus, Cost, MinLevel, RequestTime,
                   PuchasingRecord)
};

} // namespace Game::Entity
