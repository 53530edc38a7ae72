// The rules of the player's level progress and of the rewards it earns.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Controllers/IInduceRecords.h"
#include "data/Entity/PlayerRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Entity
{

// Level progress (current and highest level, the first-find record), the level-pass, theme,
// bonus-word and welcome-back rewards, and the flags that follow the progress (rating request,
// daily-unlock tip, word library). GlobalDataController holds one and forwards these operations to
// it; every change is written back through the player state's own write-backs before the call
// returns, and coins go through the player state's purse. Main thread only.
class PlayerProgress
{
public:
    // What it works on: the player state's records and services, and its write-backs.
    struct Parts
    {
        GlobalEntity* global = nullptr;
        RewardEntity* reward = nullptr;
        NewerGuideEntity* guide = nullptr;
        BonusWordEntity* bonusWords = nullptr;
        CorrectWordFirstEntity* firstWords = nullptr;
        // The remote daily-unlock record; optional (no daily-unlock tip without it).
        Controllers::IInduceRecords* induce = nullptr;
        // The theme row of an id, or null.
        std::function<std::shared_ptr<ThemeConfigData>(std::int32_t)> themeRow;
        // Shows and owns a theme without announcing it.
        std::function<void(std::int32_t)> ownTheme;
        // Pays coins (with the reason the statistics carry) and logs the system's coin event.
        std::function<void(std::int64_t, const std::string&)> payCoins;
        // Now, in Unix seconds.
        std::function<std::int64_t()> now;
        std::function<void()> saveGlobal;
        std::function<void()> saveReward;
        std::function<void()> saveBonusWords;
        std::function<void()> saveFirstWords;
    };

    PlayerProgress() = default;
    explicit PlayerProgress(Parts parts) : _parts(std::move(parts)) {}

    bool RunningMaxLevel() const;
    std::int32_t PassLevel() const;
    std::int32_t LastLevel() const;
    void EntryLevel(std::int32_t level);
    void CheckIncrementLevel();
    void ClearCorrectWordRecord(std::int64_t maxLevel);
    bool TryAddFirstCorrectWordRecord(std::int32_t gamingLevel, const std::string& word);

    bool CheckRewardGold(bool& isGain, std::int32_t& nextRewardLevel);
    bool CheckRewardTheme(bool& isGain, std::shared_ptr<ThemeConfigData>& nextLevelData);
    void GainBonusToEntity(std::int64_t levelId, const std::vector<std::string>& boundsWord);
    bool CheckBonusWordClear(std::int64_t gamingLevel, std::vector<std::string>& bonudsWord);
    bool CheckBonusWordReward(std::int32_t& goldNum);
    float GetBonusWordSlider() const;
    void GetBonusWordCount(std::int32_t& max, std::int32_t& cur) const;
    bool CheckRegress(std::int32_t& rewardNum);

    bool IsRate() const;
    bool IsCanShowDailyUnlockTip() const;
    bool IsNeedShowWordLib(std::int32_t unlock1, std::int32_t unlock2, std::int32_t unlock3,
                           std::int32_t unlock4, std::int32_t firstTutorialLevel) const;

private:
    Parts _parts;
};

} // namespace Game::Entity
