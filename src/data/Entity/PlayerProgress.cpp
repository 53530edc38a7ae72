// The player's level progress and the rewards it earns.
#include "data/Entity/PlayerProgress.h"

#include "data/Entity/GlobalConst.h"
#include "data/Net/ServiceRecords.h"
#include "engine/Debug.h"

#include <algorithm>

namespace Game::Entity
{

// Moves the player between levels and pays the rewards earned on the way, working on records and
// callbacks held in _parts. CheckIncrementLevel advances the level; the gold and theme checks then
// compare the passed count with their next target. Those two and the bonus-word reward pay only
// while the current level is the highest unlocked, so replaying an older level earns none of them.
// Methods that change a record call its save callback before returning.
bool PlayerProgress::RunningMaxLevel() const
{
    return _parts.global->CurrentLevel == _parts.global->UnlockMaxLevel;
}

std::int32_t PlayerProgress::PassLevel() const
{
    // The level in play is not passed yet: at level 5 the count is 4. The floor of 0 covers a
    // stored level of 0.
    return std::max(_parts.global->CurrentLevel - 1, 0);
}

std::int32_t PlayerProgress::LastLevel() const
{
    return std::max(_parts.global->CurrentLevel - 2, 0);
}

void PlayerProgress::EntryLevel(std::int32_t level)
{
    // This value asks for the level already stored, so nothing is changed or saved.
    if (level == GlobalConst::CurrentLevelRequest)
    {
        return;
    }
    _parts.global->CurrentLevel = level;
    _parts.global->FirstPlay = false;
    _parts.saveGlobal();
}

void PlayerProgress::CheckIncrementLevel()
{
    GlobalEntity& global = *_parts.global;
    global.CurrentLevel += 1;
    // Only a step past the highest level opens new ground: from 5 with highest 5, both become 6
    // and the first finds restart. From 3 with highest 5, only the current level moves, to 4.
    if (global.UnlockMaxLevel < global.CurrentLevel)
    {
        global.UnlockMaxLevel = global.CurrentLevel;
        ClearCorrectWordRecord(global.UnlockMaxLevel);
    }
    _parts.saveGlobal();
}

void PlayerProgress::ClearCorrectWordRecord(std::int64_t maxLevel)
{
    _parts.firstWords->DicRecordWords.clear();
    _parts.firstWords->RecordLevelID = maxLevel;
    _parts.saveFirstWords();
}

bool PlayerProgress::TryAddFirstCorrectWordRecord(std::int32_t gamingLevel, const std::string& word)
{
    CorrectWordFirstEntity& record = *_parts.firstWords;
    // Finds count only for the level stamped by ClearCorrectWordRecord, and each word once;
    // anything else leaves the record unsaved.
    if (record.RecordLevelID != gamingLevel || record.DicRecordWords.count(word) != 0)
    {
        return false;
    }
    record.DicRecordWords.emplace(word, std::monostate{});
    _parts.saveFirstWords();
    return true;
}

// The return value tells whether the check applies at this level, and isGain whether coins were
// paid. nextRewardLevel is read before any payment, so on a gain it holds the target just reached,
// not the following one.
bool PlayerProgress::CheckRewardGold(bool& isGain, std::int32_t& nextRewardLevel)
{
    RewardEntity& reward = *_parts.reward;
    const std::int32_t current = _parts.global->CurrentLevel;
    nextRewardLevel = reward.NextRewardGoldLevel;
    isGain = false;
    // Remembering the level of the last payment keeps a repeated call at the same level from
    // paying again.
    if (!RunningMaxLevel() || current == reward.LastRewardGoldLevel)
    {
        return false;
    }
    const std::int32_t passed = PassLevel();
    isGain = passed >= reward.NextRewardGoldLevel;
    if (!isGain)
    {
        return true;
    }
    reward.LastRewardGoldLevel = current;
    // Every target reached so far is settled by this one payment: the next lies past the pass count.
    const std::int64_t step = std::max(reward.RRESULT_GOLD_LEVEL, 1);
    // With 37 levels passed, a target of 10 and a step of 10, behind is 27 and the target moves by
    // 3 steps to 40. Passing exactly 10 moves it to 20. The step is at least 1, so the division is
    // defined.
    const std::int64_t behind = passed - static_cast<std::int64_t>(reward.NextRewardGoldLevel);
    reward.NextRewardGoldLevel =
        static_cast<std::int32_t>(reward.NextRewardGoldLevel + (behind / step + 1) * step);
    _parts.payCoins(GlobalConst::GAME_LEVELPASS_COIN, "关卡完成");
    _parts.saveReward();
    return true;
}

// Follows the gold check's pattern, but a gain grants one theme and moves on by one id. Further
// themes already earned wait for a later level, since LastRewardThemeLevel blocks a second grant
// at this one.
bool PlayerProgress::CheckRewardTheme(bool& isGain, std::shared_ptr<ThemeConfigData>& nextLevelData)
{
    RewardEntity& reward = *_parts.reward;
    const std::int32_t current = _parts.global->CurrentLevel;
    nextLevelData = _parts.themeRow(reward.NextRewardThemeId);
    isGain = false;
    if (RunningMaxLevel() && nextLevelData != nullptr && reward.LastRewardThemeLevel != current)
    {
        isGain = nextLevelData->unlockcond <= PassLevel();
        if (!isGain)
        {
            return true;
        }
        reward.LastRewardThemeLevel = current;
        _parts.ownTheme(reward.NextRewardThemeId);
        reward.NextRewardThemeId += 1;
        _parts.saveReward();
        return true;
    }
    // The caller gets a non-null row carrying just the id, also when no theme row exists for it.
    nextLevelData = std::make_shared<ThemeConfigData>();
    nextLevelData->id = reward.NextRewardThemeId;
    return false;
}

void PlayerProgress::GainBonusToEntity(std::int64_t levelId, const std::vector<std::string>& boundsWord)
{
    BonusWordEntity& bonus = *_parts.bonusWords;
    bonus.SaveLevelId = levelId;
    bonus.Words = boundsWord;
    // The word list is replaced on every call, while the collected count grows only at the highest
    // level.
    if (RunningMaxLevel())
    {
        bonus.HasCollectCount += 1;
    }
    _parts.saveBonusWords();
}

bool PlayerProgress::CheckBonusWordClear(std::int64_t gamingLevel, std::vector<std::string>& bonudsWord)
{
    BonusWordEntity& bonus = *_parts.bonusWords;
    bonudsWord.clear();
    // A level id of 0 means no words are held. For the level they were saved under, the words are
    // handed back and false is returned; otherwise they are dropped, but HasCollectCount carries
    // over to the next level.
    if (bonus.SaveLevelId != 0 && bonus.SaveLevelId == gamingLevel)
    {
        if (bonus.Words)
        {
            bonudsWord = *bonus.Words;
        }
        return false;
    }
    bonus.SaveLevelId = 0;
    bonus.Words.reset();
    _parts.saveBonusWords();
    return true;
}

bool PlayerProgress::CheckBonusWordReward(std::int32_t& goldNum)
{
    BonusWordEntity& bonus = *_parts.bonusWords;
    goldNum = 0;
    if (!RunningMaxLevel() || bonus.HasCollectCount < GlobalConst::BounsRewardWordCount)
    {
        return false;
    }
    _parts.payCoins(GlobalConst::BounsRewardGoldNum, "额外单词收集");
    goldNum = static_cast<std::int32_t>(GlobalConst::BounsRewardGoldNum);
    // The count restarts from 0, so words beyond the required number are not carried over.
    bonus.HasCollectCount = 0;
    _parts.saveBonusWords();
    return true;
}

float PlayerProgress::GetBonusWordSlider() const
{
    return static_cast<float>(_parts.bonusWords->HasCollectCount) /
           static_cast<float>(GlobalConst::BounsRewardWordCount);
}

void PlayerProgress::GetBonusWordCount(std::int32_t& max, std::int32_t& cur) const
{
    max = GlobalConst::BounsRewardWordCount;
    cur = _parts.bonusWords->HasCollectCount;
}

bool PlayerProgress::CheckRegress(std::int32_t& rewardNum)
{
    GlobalEntity& global = *_parts.global;
    rewardNum = 0;
    // Zero means no leave time is pending, which is also how a settled absence is stored.
    if (global.LastLeaveGameTime == 0)
    {
        return false;
    }
    const std::int64_t away = _parts.now() - global.LastLeaveGameTime;
    Engine::Debug::Log("==================CheckRegress.leaveDuration = " + std::to_string(away));
    // Integer division drops a part day, so only full days count toward the minimum and the
    // reward.
    const std::int64_t days = away / GlobalConst::SecPerDay;
    // The absence is settled either way: paid once now, or too short to pay.
    global.LastLeaveGameTime = 0;
    const bool paid = days >= GlobalConst::RegressMinDay;
    if (paid)
    {
        // Days beyond the maximum add nothing to the payment.
        rewardNum = static_cast<std::int32_t>(std::min(days, GlobalConst::RegressMaxDay) *
                                              GlobalConst::RegressRewardNumPerDay);
        _parts.payCoins(rewardNum, "回归奖励");
    }
    _parts.saveGlobal();
    return paid;
}

bool PlayerProgress::IsRate() const
{
    return !_parts.global->IsRate && _parts.global->CurrentLevel >= GlobalConst::RateShowLevel;
}

bool PlayerProgress::IsCanShowDailyUnlockTip() const
{
    if (_parts.induce == nullptr)
    {
        return false;
    }
    const CloudData_DailyUnlock& unlock = _parts.induce->DailyUnlock();
    // The tip fits a single level, the one after minLevel: with minLevel 10 it can show only while
    // the highest level is 11.
    return _parts.global->UnlockMaxLevel == unlock.minLevel + 1 && !_parts.global->IsHasPopDailyUnlockTip &&
           unlock.IsShowGuide();
}

bool PlayerProgress::IsNeedShowWordLib(std::int32_t unlock1, std::int32_t unlock2, std::int32_t unlock3,
                                       std::int32_t unlock4, std::int32_t firstTutorialLevel) const
{
    const std::int32_t front = _parts.global->UnlockMaxLevel;
    // On a replayed level the word library shows without looking at any tutorial.
    if (front != _parts.global->CurrentLevel)
    {
        return true;
    }
    const NewerGuideEntity& guide = *_parts.guide;
    // A prop unlocking at this level whose tutorial has not been shown keeps the word library
    // hidden.
    if ((unlock1 == front && !guide.HasShowProp1) || (unlock2 == front && !guide.HasShowProp2) ||
        (unlock3 == front && !guide.HasShowProp3) || (unlock4 == front && !guide.HasShowProp4))
    {
        return false;
    }
    if (firstTutorialLevel == front)
    {
        return _parts.global->FirstTutorial;
    }
    return true;
}

} // namespace Game::Entity
