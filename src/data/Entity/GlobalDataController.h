// The service through which the game reads and changes the player's global state.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Config/IShownTheme.h"
#include "data/Controllers/IAnalysisCoinTrace.h"
#include "data/Controllers/IInduceRecords.h"
#include "data/Controllers/IInfoCoinLog.h"
#include "data/Entity/AdsAndOffers.h"
#include "data/Entity/PlayerProgress.h"
#include "data/Entity/PlayerRecords.h"
#include "data/Helpers/TimeHelper.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "docdb/Collection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game
{
enum class ELimitGiftT : int;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Entity
{

// Coins, props, rewards, level progress, themes, settings, tutorial and feature flags, sign-in
// and rating flags, advertising timers, limited offers and notification ids of the player.
//
// Holds the six records EntityInstaller supplies to it (the only live copies) and writes a
// record back before every operation that changed it returns; nothing is saved at exit. A write
// that fails (a full disk) is tried again with the next write of any record, and the player is
// told once by a toast until the records are saved again. Bound
// as its class alone, so the container never drives it: Initialize and Dispose are empty.
// The level statistics, analytics and remote configuration are optional until their services
// exist: without them their calls are skipped (no statistics, no analytics, a closed coin offer
// and no daily-unlock guide). Signals (UICoinSignal, UIThemeSignal)
// are delivered before the firing operation returns. Main thread only; not re-entrant from
// those signals' handlers beyond reading.
class GlobalDataController : public Di::IInitializable, public Di::IDisposable, public Config::IShownTheme
{
public:
    void Inject(Di::Injector& in);
    void Initialize() override {}
    void Dispose() override {}

    // ---- Write-back of whole records (update by id; the reward record and offers are upserted).
    void UpdateGlobalEntity();
    void UpdateRewardEntity();
    void UpdateSettingEntity();
    void UpdateNewerGuide();
    void UpdateBonusWordEntity();
    void UpdateCorrectWordEntity();
    // Upserts the whole offer record.
    void UpdateLimitGiftEntity(const LimitGiftEntity& entity);

    // ---- Coins. `result` is the reason text the statistics and analytics carry.
    std::int64_t Coin() const { return _globalEntity->Coin; }
    // Adds `coin` (negative to spend); the balance never goes below 0. A gain (1 or more) fires
    // UICoinSignal only when `isAnim` is true; a spend (0 or less) always fires it. Statistics and
    // analytics get the amount actually added or taken, with the new balance.
    void AddGold(std::int64_t coin, const std::string& result, bool isAnim);
    // False, changing nothing, when the balance is below `coin`; otherwise spends it.
    bool TrySubGold(std::int64_t coin, const std::string& result, bool isAnim);
    bool IsEnoughGold(std::int64_t coin) const { return _globalEntity->Coin >= coin; }

    // ---- Props: 1 shuffle, 2 hint, 3 spyglass, 4 parrot.
    std::int32_t Prop1() const { return _globalEntity->Prop1; }
    std::int32_t Prop2() const { return _globalEntity->Prop2; }
    std::int32_t Prop3() const { return _globalEntity->Prop3; }
    std::int32_t Prop4() const { return _globalEntity->Prop4; }
    // Adds `num` (may be negative) to the stock, never leaving it below 0, and writes the record.
    // No signal, no analytics.
    void AddProp1(std::int32_t num);
    void AddProp2(std::int32_t num);
    void AddProp3(std::int32_t num);
    void AddProp4(std::int32_t num);
    // Takes one from a stock of 1 or more and returns true; otherwise false and nothing written.
    bool TryUseProp1();
    bool TryUseProp2();
    bool TryUseProp3();
    bool TryUseProp4();
    // Adds `num` to the stock of prop 1..4 without writing the record (the next write of the
    // global record carries it); other types do nothing.
    void AddTutorialProp(std::int32_t propType, std::int32_t num);

    // ---- Rewards.
    // The passed-level step between two level-pass rewards (10).
    std::int32_t RRESULT_GOLD_LEVEL() const { return _rewardEntity->RRESULT_GOLD_LEVEL; }
    // The level-pass coins, asked by the result screen after the level end raised the current
    // level. False (isGain false) while replaying or when this level was already paid. Otherwise
    // true, and isGain tells whether a target was reached: when the pass count has reached or
    // passed NextRewardGoldLevel, 30 coins are paid once and the target moves past the pass
    // count, so a result screen missed at the due level is caught up at the next one.
    // `nextRewardLevel` is the target before the call.
    bool CheckRewardGold(bool& isGain, std::int32_t& nextRewardLevel);
    // The theme reward, by the same rule: the row of NextRewardThemeId is won once the pass count
    // has reached or passed its `unlockcond` (owned and shown without a signal), and the next id
    // becomes the target. `nextLevelData` is that row, or a placeholder row carrying only the id
    // when there is none (then false).
    bool CheckRewardTheme(bool& isGain, std::shared_ptr<ThemeConfigData>& nextLevelData);
    // Stores the bonus words found in `levelId`; at the front (not replaying) counts one toward
    // the bonus-word reward.
    void GainBonusToEntity(std::int64_t levelId, const std::vector<std::string>& boundsWord);
    // At the show of a level: gives its stored bonus words and false when the record holds
    // `gamingLevel`; otherwise clears the record, writes it and returns true.
    bool CheckBonusWordClear(std::int64_t gamingLevel, std::vector<std::string>& bonudsWord);
    // At the front with 25 counted bonus words: pays 25 coins, restarts the count, true.
    bool CheckBonusWordReward(std::int32_t& goldNum);
    float GetBonusWordSlider() const;
    void GetBonusWordCount(std::int32_t& max, std::int32_t& cur) const;
    // The Unix time at which the app lost focus (0: none pending).
    void SetLastLeaveGameTime(std::int64_t time);
    // The welcome-back reward: away more than 2 whole days pays min(days, 10) * 50 coins at once
    // and clears the leave time, so it is paid once per absence; a shorter absence clears the
    // leave time and pays nothing.
    bool CheckRegress(std::int32_t& rewardNum);
    void RegressRewardGoldGain(std::int32_t num);
    // The fifth-level reward is never offered.
    bool IsFifthLevelGold() const { return false; }
    void FifthRewadGoldGain(std::int32_t num);
    // The first daily gift was collected.
    bool IsRewardGain() const { return _rewardEntity->Gain; }
    void GainReward();
    // Local-clock stamp of the last daily-gift collection.
    std::int64_t LastGiftTime() const { return _globalEntity->LastGiftTime; }
    void SetLastGiftTime(std::int64_t time);

    // ---- Level progress.
    std::int32_t CurrentLevel() const { return _globalEntity->CurrentLevel; }
    std::int32_t UnlockMaxLevel() const { return _globalEntity->UnlockMaxLevel; }
    // The player is at the front, not replaying.
    bool RunningMaxLevel() const { return _progress.RunningMaxLevel(); }
    bool IsRunMaxUnlockLevel() const { return RunningMaxLevel(); }
    // Passed levels: CurrentLevel - 1, at least 0.
    std::int32_t PassLevel() const;
    // CurrentLevel - 2, at least 0.
    std::int32_t LastLevel() const;
    bool IsFirstPlay() const { return _globalEntity->FirstPlay; }
    // Makes `level` current (GlobalConst::CurrentLevelRequest: nothing happens).
    void EntryLevel(std::int32_t level);
    // Passing the current level: the next becomes current; reaching a new highest level also
    // restarts the first-find record at it.
    void CheckIncrementLevel();
    void ClearCorrectWordRecord(std::int64_t maxLevel);
    // Records `word` as found first at `gamingLevel` when the record is at that level and the
    // word is new.
    bool TryAddFirstCorrectWordRecord(std::int32_t gamingLevel, const std::string& word);

    // ---- Themes.
    std::int32_t ShowThemeId() const override { return _globalEntity->ShowThemeId; }
    // Shows and owns theme `themeId` (written when it changes). With `isDisplay` true, fires
    // UIThemeSignal (last shown id, shown id) whether or not it changed.
    void SetThemeId(std::int32_t themeId, bool isDisplay);
    // Announces the shown theme again when asked.
    void SetThemeId(bool isDisplay) { SetThemeId(ShowThemeId(), isDisplay); }
    bool IsGainThemeId(std::int32_t id) const;

    // ---- Settings.
    bool IsMusicOn() const { return _settingEntity->IsMusicOn; }
    bool IsSoundOn() const { return _settingEntity->IsSoundOn; }
    bool IsNotiOn() const { return _settingEntity->IsNotiOn; }
    void SetChangeMusic(bool isOn);
    void SetChangeSound(bool isOn);
    void SetChangeNoti(bool isOn);

    // ---- Tutorial and first-time flags.
    bool ShowGameTutorial() const { return !_globalEntity->FirstTutorial; }
    void SetFirstTutorial();
    bool ShowGainBonusTutorial() const { return !_newerGuideEntity->HasGainBonus; }
    void SetGainBonusTutorial();
    bool ShowInstTutorial() const { return !_newerGuideEntity->HasInstTutorial; }
    void SetInstTutorial();
    bool DailyTutorial() const { return _globalEntity->DailyTutorial; }
    void SetDailyTutorial();
    // Prop 1..4 counts as unlocked once its tutorial was shown; other ids are false.
    bool GetPropUnlock(std::int32_t id) const;
    // Sets the shown flag of prop 1..4, then writes the guide record for every id.
    void SetUnlockProp(std::int32_t id, bool isunlock);
    // The daily-unlock tip is due at the level right after the remote unlock level, once, when
    // the remote record asks for the guide.
    bool IsCanShowDailyUnlockTip() const;
    void SetDailyUnlockTip();
    // True once: at the first picture (quotation) challenge entered, also across restarts.
    bool TryEnterGameOfPhoto();
    bool TryEnterGameOfQuotes();
    bool IsNeedShowWordLib(std::int32_t unlock1, std::int32_t unlock2, std::int32_t unlock3,
                           std::int32_t unlock4, std::int32_t firstTutorialLevel) const;

    // ---- Social sign-in.
    bool FacebookLogin() const { return _globalEntity->FacebookLogin; }
    void SetFacebookLogin(bool status);
    // The outcome of the last sign-in of this run; in memory only.
    bool FacebookLoginStatus() const { return _facebookLoginStatus; }
    void SetFacebookLoginStatus(bool status) { _facebookLoginStatus = status; }

    // ---- Rating request: due at the first level at or past 41 until SetRate.
    bool IsRate() const;
    void SetRate();

    // ---- Advertisement removal and banner.
    bool RemoveADs() const { return _globalEntity->RemoveADs; }
    void SetRemoveADs(bool remove);
    // Ads not removed and the highest unlocked level above 20.
    bool ShowBanner() const;

    // ---- Interstitial times (Unix seconds); every setter writes the global record.
    std::int64_t NextInstTime() const { return _globalEntity->NextInstTime; }
    void SetInstTime(std::int64_t time);
    std::int64_t NextInstTipTime() const { return _globalEntity->NextInstTipTime; }
    std::int64_t NextInstGoldTipTime() const { return _globalEntity->NextInstGoldTipTime; }
    // The video offer's time when `isRewardAd`, else the coin offer's.
    void SetInstTipTime(std::int64_t time, bool isRewardAd);
    std::int64_t RemoveInstTime() const { return _globalEntity->RemoveInstTime; }
    void SetRemoveInstTime(std::int64_t time);
    std::int64_t LastActiveTime() const { return _globalEntity->LastActiveTime; }
    // Stores now as the last pause of the app.
    void SetLastActiveTime();
    // Stores its argument in NextInstTime, exactly like SetInstTime. Nothing in the game calls it
    // and nothing should: the daily calendar keeps its own stamp.
    void SetLastDaily(std::int64_t lastDailyTicks);
    // Whether the ad-free time has ended (RemoveInstTime before now); logs the minutes left.
    bool RemoveAdIsOverTime() const;
    // Whether the coin offer of ad-free time may be shown now; counts it (and writes) when so.
    // The count restarts, and is written, at the first question of a new local day.
    bool TryGoldInstTip();
    // True once per install: the first video offer before an interstitial.
    bool CheckIsFristShowRewardInstTip();

    // ---- In-game coin-gift offer.
    std::int64_t LastGamePopGiftTime() const { return _rewardEntity->LastGamePopGiftTime; }
    std::int64_t LastPopLevel() const { return _rewardEntity->LastPopLevel; }
    void UpdatePopGiftTime();

    // ---- Limited-time offers.
    std::optional<LimitGiftEntity> GetLimitGiftEntityById(std::int32_t id) const;
    std::optional<LimitGiftEntity> GetLimitGiftEntityById(ELimitGiftT id) const;
    // Records that offer type `id` was shown (its countdown ended). A stored offer of that id
    // keeps its members; a missing one is stored bare. With `isPurchasing`, the record's
    // PuchasingRecord "1" gets now. The pause between two offers then starts.
    void SaveLimitGift(std::int32_t id, bool isPurchasing);
    void NewLimitGift(std::int32_t id);
    void ChangeIntervalState(bool isLimitIntervalTiming);
    bool IsLimitIntervalTiming() const { return _globalEntity->IsLimitIntervalTiming; }
    std::int32_t LastShowLimitGiftId() const { return _globalEntity->LastShowLimitGiftId; }
    std::int64_t LastLimitGiftRecordTime() const { return _globalEntity->LastLimitGiftRecordTime; }
    std::int32_t CurShowLimitGiftId() const { return _globalEntity->CurShowLimitGiftId; }

    // ---- Notification ids.
    std::int32_t Notification1800ID() const { return _globalEntity->Notification1800ID; }
    void SetNotification1800ID(std::int32_t id);
    std::int32_t Notification1200ID() const { return _globalEntity->Notification1200ID; }
    void SetNotification1200ID(std::int32_t id);

    // The global record as it is now, and putting such a copy back (in memory; the next save
    // writes it): a purchase whose save failed takes its goods back this way.
    const GlobalEntity& GlobalState() const { return *_globalEntity; }
    void RestoreGlobalState(const GlobalEntity& record) { *_globalEntity = record; }

    // Whether some record's last write failed (it is written again with the next save).
    bool HasUnsavedChanges() const { return _unsaved != 0; }

private:
    enum : unsigned
    {
        GlobalRecord = 1,
        RewardRecord = 2,
        SettingRecord = 4,
        GuideRecord = 8,
        BonusWordRecord = 16,
        FirstWordRecord = 32,
        OfferRecords = 64,
    };
    // Writes the records named and every one whose last write failed.
    void Save(unsigned records);
    void AddProp(std::int32_t& stock, std::int32_t num);
    bool TryUseProp(std::int32_t& stock);
    std::int64_t Now() const;

    Di::SignalBus* _signalBus = nullptr;
    GlobalEntity* _globalEntity = nullptr;
    RewardEntity* _rewardEntity = nullptr;
    SettingEntity* _settingEntity = nullptr;
    NewerGuideEntity* _newerGuideEntity = nullptr;
    BonusWordEntity* _bonusWordEntity = nullptr;
    CorrectWordFirstEntity* _correctWordFirstEntity = nullptr;
    Config::ConfigController* _configController = nullptr;
    Controllers::IAnalysisCoinTrace* _analysisController = nullptr;
    Controllers::IInfoCoinLog* _infoController = nullptr;
    DocDb::Collection<GlobalEntity>* _globalCollection = nullptr;
    DocDb::Collection<RewardEntity>* _rewardECollection = nullptr;
    DocDb::Collection<SettingEntity>* _settingCollection = nullptr;
    DocDb::Collection<NewerGuideEntity>* _newerGuideCollection = nullptr;
    DocDb::Collection<BonusWordEntity>* _bonusWordCollection = nullptr;
    DocDb::Collection<CorrectWordFirstEntity>* _correctWordFirstCollection = nullptr;
    DocDb::Collection<LimitGiftEntity>* _limitGiftCollection = nullptr;
    Controllers::IInduceRecords* _induceController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    // The ads and offers rules and the progress rules over the records above (made once they are
    // injected).
    AdsAndOffers _adsAndOffers;
    PlayerProgress _progress;
    bool _facebookLoginStatus = false;
    unsigned _unsaved = 0;
    std::map<std::int32_t, LimitGiftEntity> _unsavedOffers;
};

} // namespace Game::Entity
