// The player's coins, props and rewards, and the write-back of the player records.
#include "data/Entity/GlobalDataController.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"

#include <algorithm>
#include <limits>

namespace Game::Entity
{
namespace
{
template <class T> void WriteBack(const DocDb::Collection<T>* collection, const T& record, bool upsert)
{
    const bool written = upsert ? collection->Upsert(record) : collection->Update(record);
    if (!written)
    {
        Engine::Debug::LogError("GlobalDataController: " + collection->Name() + " was not written");
    }
}

// `balance` + `coin`, kept within 0 and the largest balance.
std::int64_t ClampedBalance(std::int64_t balance, std::int64_t coin)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    if (coin > 0 && balance > most - coin)
    {
        return most;
    }
    return std::max<std::int64_t>(balance + coin, 0);
}
} // namespace

void GlobalDataController::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalEntity);
    in(_rewardEntity);
    in(_settingEntity);
    in(_newerGuideEntity);
    in(_bonusWordEntity);
    in(_correctWordFirstEntity);
    in(_configController);
    in(_analysisController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_globalCollection);
    in(_rewardECollection);
    in(_settingCollection);
    in(_newerGuideCollection);
    in(_bonusWordCollection);
    in(_correctWordFirstCollection);
    in(_limitGiftCollection);
    in(_induceController, Di::Optional);
    in(_timeHelper);
    _adsAndOffers = AdsAndOffers({_globalEntity, _rewardEntity, _limitGiftCollection, _induceController, _timeHelper,
                                  [this] { UpdateGlobalEntity(); }, [this] { UpdateRewardEntity(); },
                                  [this](const LimitGiftEntity& entity) { UpdateLimitGiftEntity(entity); }});
}

std::int64_t GlobalDataController::Now() const
{
    return _timeHelper->GetTimeStamp();
}

void GlobalDataController::UpdateGlobalEntity()
{
    WriteBack(_globalCollection, *_globalEntity, false);
}

void GlobalDataController::UpdateRewardEntity()
{
    WriteBack(_rewardECollection, *_rewardEntity, true);
}

void GlobalDataController::UpdateSettingEntity()
{
    WriteBack(_settingCollection, *_settingEntity, false);
}

void GlobalDataController::UpdateNewerGuide()
{
    WriteBack(_newerGuideCollection, *_newerGuideEntity, false);
}

void GlobalDataController::UpdateBonusWordEntity()
{
    WriteBack(_bonusWordCollection, *_bonusWordEntity, false);
}

void GlobalDataController::UpdateCorrectWordEntity()
{
    WriteBack(_correctWordFirstCollection, *_correctWordFirstEntity, false);
}

void GlobalDataController::UpdateLimitGiftEntity(const LimitGiftEntity& entity)
{
    WriteBack(_limitGiftCollection, entity, true);
}

void GlobalDataController::AddGold(std::int64_t coin, const std::string& result, bool isAnim)
{
    const std::int64_t before = _globalEntity->Coin;
    const std::int64_t balance = ClampedBalance(before, coin);
    _globalEntity->Coin = balance;
    UpdateGlobalEntity();
    const std::int64_t change = balance - before;
    if (coin >= 1)
    {
        if (isAnim)
        {
            _signalBus->Fire(Signal::UICoinSignal{});
        }
        if (_infoController != nullptr)
        {
            _infoController->AddCoin(change);
        }
        if (_analysisController != nullptr)
        {
            _analysisController->TraceAddCoin(result, change, balance);
        }
        return;
    }
    _signalBus->Fire(Signal::UICoinSignal{});
    if (_infoController != nullptr)
    {
        _infoController->UseCoin(change);
    }
    if (_analysisController != nullptr)
    {
        _analysisController->TraceUseCoin(result, change, balance);
    }
}

bool GlobalDataController::TrySubGold(std::int64_t coin, const std::string& result, bool isAnim)
{
    if (_globalEntity->Coin < coin)
    {
        return false;
    }
    AddGold(-coin, result, isAnim);
    return true;
}

void GlobalDataController::AddProp(std::int32_t& stock, std::int32_t num)
{
    const std::int64_t sum = static_cast<std::int64_t>(stock) + num;
    stock =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

bool GlobalDataController::TryUseProp(std::int32_t& stock)
{
    if (stock < 1)
    {
        return false;
    }
    AddProp(stock, -1);
    UpdateGlobalEntity();
    return true;
}

void GlobalDataController::AddProp1(std::int32_t num)
{
    AddProp(_globalEntity->Prop1, num);
    UpdateGlobalEntity();
}

void GlobalDataController::AddProp2(std::int32_t num)
{
    AddProp(_globalEntity->Prop2, num);
    UpdateGlobalEntity();
}

void GlobalDataController::AddProp3(std::int32_t num)
{
    AddProp(_globalEntity->Prop3, num);
    UpdateGlobalEntity();
}

void GlobalDataController::AddProp4(std::int32_t num)
{
    AddProp(_globalEntity->Prop4, num);
    UpdateGlobalEntity();
}

bool GlobalDataController::TryUseProp1()
{
    return TryUseProp(_globalEntity->Prop1);
}

bool GlobalDataController::TryUseProp2()
{
    return TryUseProp(_globalEntity->Prop2);
}

bool GlobalDataController::TryUseProp3()
{
    return TryUseProp(_globalEntity->Prop3);
}

bool GlobalDataController::TryUseProp4()
{
    return TryUseProp(_globalEntity->Prop4);
}

void GlobalDataController::AddTutorialProp(std::int32_t propType, std::int32_t num)
{
    switch (propType)
    {
    case 1:
        AddProp(_globalEntity->Prop1, num);
        break;
    case 2:
        AddProp(_globalEntity->Prop2, num);
        break;
    case 3:
        AddProp(_globalEntity->Prop3, num);
        break;
    case 4:
        AddProp(_globalEntity->Prop4, num);
        break;
    default:
        break;
    }
}

bool GlobalDataController::CheckRewardGold(bool& isGain, std::int32_t& nextRewardLevel)
{
    RewardEntity& reward = *_rewardEntity;
    nextRewardLevel = reward.NextRewardGoldLevel;
    isGain = false;
    if (!RunningMaxLevel() || CurrentLevel() == reward.LastRewardGoldLevel)
    {
        return false;
    }
    const std::int32_t passed = PassLevel();
    isGain = passed >= reward.NextRewardGoldLevel;
    if (!isGain)
    {
        return true;
    }
    reward.LastRewardGoldLevel = CurrentLevel();
    // Every target reached so far is settled by this one payment: the next lies past the pass count.
    const std::int64_t step = std::max(reward.RRESULT_GOLD_LEVEL, 1);
    const std::int64_t behind = passed - static_cast<std::int64_t>(reward.NextRewardGoldLevel);
    reward.NextRewardGoldLevel =
        static_cast<std::int32_t>(reward.NextRewardGoldLevel + (behind / step + 1) * step);
    AddGold(GlobalConst::GAME_LEVELPASS_COIN, "关卡完成", false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(static_cast<std::int32_t>(GlobalConst::GAME_LEVELPASS_COIN),
                                          "system");
    }
    UpdateRewardEntity();
    return true;
}

bool GlobalDataController::CheckRewardTheme(bool& isGain, std::shared_ptr<ThemeConfigData>& nextLevelData)
{
    RewardEntity& reward = *_rewardEntity;
    nextLevelData = _configController->GetThemeConfigDataById(reward.NextRewardThemeId);
    isGain = false;
    if (RunningMaxLevel() && nextLevelData != nullptr && reward.LastRewardThemeLevel != CurrentLevel())
    {
        isGain = nextLevelData->unlockcond <= PassLevel();
        if (!isGain)
        {
            return true;
        }
        reward.LastRewardThemeLevel = CurrentLevel();
        SetThemeId(reward.NextRewardThemeId, false);
        reward.NextRewardThemeId += 1;
        UpdateRewardEntity();
        return true;
    }
    nextLevelData = std::make_shared<ThemeConfigData>();
    nextLevelData->id = reward.NextRewardThemeId;
    return false;
}

void GlobalDataController::GainBonusToEntity(std::int64_t levelId, const std::vector<std::string>& boundsWord)
{
    _bonusWordEntity->SaveLevelId = levelId;
    _bonusWordEntity->Words = boundsWord;
    if (RunningMaxLevel())
    {
        _bonusWordEntity->HasCollectCount += 1;
    }
    UpdateBonusWordEntity();
}

bool GlobalDataController::CheckBonusWordClear(std::int64_t gamingLevel, std::vector<std::string>& bonudsWord)
{
    bonudsWord.clear();
    if (_bonusWordEntity->SaveLevelId != 0 && _bonusWordEntity->SaveLevelId == gamingLevel)
    {
        if (_bonusWordEntity->Words)
        {
            bonudsWord = *_bonusWordEntity->Words;
        }
        return false;
    }
    _bonusWordEntity->SaveLevelId = 0;
    _bonusWordEntity->Words.reset();
    UpdateBonusWordEntity();
    return true;
}

bool GlobalDataController::CheckBonusWordReward(std::int32_t& goldNum)
{
    goldNum = 0;
    if (!RunningMaxLevel() || _bonusWordEntity->HasCollectCount < GlobalConst::BounsRewardWordCount)
    {
        return false;
    }
    AddGold(GlobalConst::BounsRewardGoldNum, "额外单词收集", false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(static_cast<std::int32_t>(GlobalConst::BounsRewardGoldNum),
                                          "system");
    }
    goldNum = static_cast<std::int32_t>(GlobalConst::BounsRewardGoldNum);
    _bonusWordEntity->HasCollectCount = 0;
    UpdateBonusWordEntity();
    return true;
}

float GlobalDataController::GetBonusWordSlider() const
{
    return static_cast<float>(_bonusWordEntity->HasCollectCount) /
           static_cast<float>(GlobalConst::BounsRewardWordCount);
}

void GlobalDataController::GetBonusWordCount(std::int32_t& max, std::int32_t& cur) const
{
    max = GlobalConst::BounsRewardWordCount;
    cur = _bonusWordEntity->HasCollectCount;
}

void GlobalDataController::SetLastLeaveGameTime(std::int64_t time)
{
    _globalEntity->LastLeaveGameTime = time;
    UpdateGlobalEntity();
}

bool GlobalDataController::CheckRegress(std::int32_t& rewardNum)
{
    rewardNum = 0;
    if (_globalEntity->LastLeaveGameTime == 0)
    {
        return false;
    }
    const std::int64_t away = Now() - _globalEntity->LastLeaveGameTime;
    Engine::Debug::Log("==================CheckRegress.leaveDuration = " + std::to_string(away));
    const std::int64_t days = away / GlobalConst::SecPerDay;
    if (days >= GlobalConst::RegressMinDay)
    {
        rewardNum = static_cast<std::int32_t>(std::min(days, GlobalConst::RegressMaxDay) *
                                              GlobalConst::RegressRewardNumPerDay);
        // The absence is settled by this payment; the write of the reward carries the cleared time.
        _globalEntity->LastLeaveGameTime = 0;
        RegressRewardGoldGain(rewardNum);
        return true;
    }
    SetLastLeaveGameTime(0);
    return false;
}

void GlobalDataController::RegressRewardGoldGain(std::int32_t num)
{
    AddGold(num, "回归奖励", false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(num, "system");
    }
    UpdateGlobalEntity();
}

void GlobalDataController::FifthRewadGoldGain(std::int32_t num)
{
    AddGold(num, "第五关奖励", false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(num, "system");
    }
    _globalEntity->IsFifthLevelGoldGot = true;
    UpdateGlobalEntity();
}

void GlobalDataController::GainReward()
{
    _rewardEntity->Gain = true;
    WriteBack(_rewardECollection, *_rewardEntity, false);
}

void GlobalDataController::SetLastGiftTime(std::int64_t time)
{
    _globalEntity->LastGiftTime = time;
    UpdateGlobalEntity();
}

} // namespace Game::Entity
