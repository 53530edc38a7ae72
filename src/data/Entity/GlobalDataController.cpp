// The player's coins and props, the write-back of the player records, and the reward operations
// (whose rules are PlayerProgress's).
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
// Writes one record by upsert, which inserts it when it is missing, or by update, which needs it
// to be stored already. A false result is only logged here; the caller must remember the failure
// if the write is to be tried again.
template <class T> bool WriteBack(const DocDb::Collection<T>* collection, const T& record, bool upsert)
{
    const bool written = upsert ? collection->Upsert(record) : collection->Update(record);
    if (!written)
    {
        Engine::Debug::LogError("GlobalDataController: " + collection->Name() + " was not written");
    }
    return written;
}

// The toast of a save that failed during play.
constexpr const char* SaveFailedTip =
    "Your progress could not be saved. It will be saved at the next chance.";

// `balance` + `coin`, kept within 0 and the largest balance.
std::int64_t ClampedBalance(std::int64_t balance, std::int64_t coin)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // The room left is tested before adding, because signed overflow is undefined. With a balance
    // 10 below the largest value and a coin of 30, the balance exceeds `most - 30`, so the largest
    // value is returned.
    if (coin > 0 && balance > most - coin)
    {
        return most;
    }
    // Spending more than there is stops at 0: a balance of 30 with -50 gives -20, which becomes 0.
    return std::max<std::int64_t>(balance + coin, 0);
}
} // namespace

// Fills the pointers first, then builds the two rule objects that work on the same records. The
// lambdas capture `this`, so the controller must stay at its address while they are in use. The
// Optional members may stay null, so their uses here test them first.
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
    // Must follow the injections above, since the pointers are passed by their present values and
    // would still be null earlier. The callbacks lead back to this class's Update methods, so the
    // offer rules save through Save and share its retry.
    _adsAndOffers =
        AdsAndOffers({_globalEntity, _rewardEntity, _limitGiftCollection, _induceController, _timeHelper,
                      [this] { UpdateGlobalEntity(); }, [this] { UpdateRewardEntity(); },
                      [this](const LimitGiftEntity& entity) { UpdateLimitGiftEntity(entity); }});
    // The progress rules get the live records, not copies, and change coins, themes and storage
    // through these callbacks.
    PlayerProgress::Parts progress;
    progress.global = _globalEntity;
    progress.reward = _rewardEntity;
    progress.guide = _newerGuideEntity;
    progress.bonusWords = _bonusWordEntity;
    progress.firstWords = _correctWordFirstEntity;
    progress.induce = _induceController;
    progress.themeRow = [this](std::int32_t id) { return _configController->GetThemeConfigDataById(id); };
    progress.ownTheme = [this](std::int32_t id) { SetThemeId(id, false); };
    // Pays without the coin animation signal: AddGold gets false for `isAnim`, and a gain then
    // fires nothing. AddGold also saves the global record, so a reward paid this way is written at
    // once.
    progress.payCoins = [this](std::int64_t coin, const std::string& reason)
    {
        AddGold(coin, reason, false);
        if (_infoController != nullptr)
        {
            _infoController->GameCoinEventLog(static_cast<std::int32_t>(coin), "system");
        }
    };
    progress.now = [this] { return Now(); };
    progress.saveGlobal = [this] { UpdateGlobalEntity(); };
    progress.saveReward = [this] { UpdateRewardEntity(); };
    progress.saveBonusWords = [this] { UpdateBonusWordEntity(); };
    progress.saveFirstWords = [this] { UpdateCorrectWordEntity(); };
    _progress = PlayerProgress(std::move(progress));
}

std::int64_t GlobalDataController::Now() const
{
    return _timeHelper->GetTimeStamp();
}

// Writes the requested records plus those still owed, then keeps the set that failed. For example,
// Save(SettingRecord) while the global record is owed gives due = 4 | 1 = 5; if only the setting
// write fails, `_unsaved` becomes 4.
void GlobalDataController::Save(unsigned records)
{
    // Records whose last write failed are written again with this one.
    const unsigned due = records | _unsaved;
    unsigned failed = 0;
    const auto write = [&](unsigned bit, auto* collection, const auto& record, bool upsert)
    {
        // A record that is not due is skipped before WriteBack is reached, so it neither costs a
        // write nor counts as a failure.
        if ((due & bit) != 0 && !WriteBack(collection, record, upsert))
        {
            failed |= bit;
        }
    };
    write(GlobalRecord, _globalCollection, *_globalEntity, false);
    write(RewardRecord, _rewardECollection, *_rewardEntity, true);
    write(SettingRecord, _settingCollection, *_settingEntity, false);
    write(GuideRecord, _newerGuideCollection, *_newerGuideEntity, false);
    write(BonusWordRecord, _bonusWordCollection, *_bonusWordEntity, false);
    write(FirstWordRecord, _correctWordFirstCollection, *_correctWordFirstEntity, false);
    if ((due & OfferRecords) != 0)
    {
        // Each pending offer is tried on its own and dropped once written, so one failure does not
        // hold back the others. The bit stays set while at least one is left.
        std::erase_if(_unsavedOffers,
                      [&](const auto& entry) { return WriteBack(_limitGiftCollection, entry.second, true); });
        if (!_unsavedOffers.empty())
        {
            failed |= OfferRecords;
        }
    }
    // Read before `_unsaved` is overwritten; the change between failing and not failing decides
    // whether the player is told.
    const bool wasFailing = _unsaved != 0;
    _unsaved = failed;
    if (failed != 0 && !wasFailing)
    {
        // Told once until a save succeeds again; what is saved already stays as it is.
        Engine::Debug::LogError("GlobalDataController: the player is told that the progress is not saved");
        // `_unsaved` is already updated here, so a handler that asks HasUnsavedChanges gets true.
        // Where the signal is not declared, the log entry is the only notice.
        if (_signalBus->IsDeclared<Signal::TipSignal>())
        {
            _signalBus->Fire(Signal::TipSignal{SaveFailedTip, Signal::ETipType::EToast});
        }
    }
    else if (failed == 0 && wasFailing)
    {
        Engine::Debug::Log("GlobalDataController: the records are saved again");
    }
}

void GlobalDataController::UpdateGlobalEntity()
{
    Save(GlobalRecord);
}

void GlobalDataController::UpdateRewardEntity()
{
    Save(RewardRecord);
}

void GlobalDataController::UpdateSettingEntity()
{
    Save(SettingRecord);
}

void GlobalDataController::UpdateNewerGuide()
{
    Save(GuideRecord);
}

void GlobalDataController::UpdateBonusWordEntity()
{
    Save(BonusWordRecord);
}

void GlobalDataController::UpdateCorrectWordEntity()
{
    Save(FirstWordRecord);
}

void GlobalDataController::UpdateLimitGiftEntity(const LimitGiftEntity& entity)
{
    // Kept as a copy by id, so it can be retried after the caller's record is gone. A newer state
    // of the same offer replaces the pending one, and only the latest is written.
    _unsavedOffers[entity.Id] = entity;
    Save(OfferRecords);
}

// Changes the balance and saves it before any signal or report, so handlers read the new value.
// `result` goes to the analytics only; the coin statistics get just the amount.
void GlobalDataController::AddGold(std::int64_t coin, const std::string& result, bool isAnim)
{
    const std::int64_t before = _globalEntity->Coin;
    const std::int64_t balance = ClampedBalance(before, coin);
    _globalEntity->Coin = balance;
    UpdateGlobalEntity();
    // The real change, which differs from `coin` when the balance was clamped: 30 coins with -50
    // gives -30. Spending is therefore reported as a negative number or 0.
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
    // With a positive `coin` this takes AddGold's spending branch, where UICoinSignal fires
    // whatever `isAnim` is.
    AddGold(-coin, result, isAnim);
    return true;
}

// Changes the stock in memory only; the caller must save the global record.
void GlobalDataController::AddProp(std::int32_t& stock, std::int32_t num)
{
    // Added in 64 bits so that a large stock cannot overflow before the clamp. A stock of 5 with
    // -8 gives -3, stored as 0.
    const std::int64_t sum = static_cast<std::int64_t>(stock) + num;
    stock =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// True means that one was taken in memory, even if the write failed; Save then keeps the record
// due.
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

// Saving another record does not store the new stock, unless the global record is still owed from
// a failed write. Call UpdateGlobalEntity when it must be stored now.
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

// This and the other forwarding methods below rely on Inject having run, since it gives
// `_progress` its records and callbacks.
bool GlobalDataController::CheckRewardGold(bool& isGain, std::int32_t& nextRewardLevel)
{
    return _progress.CheckRewardGold(isGain, nextRewardLevel);
}

bool GlobalDataController::CheckRewardTheme(bool& isGain, std::shared_ptr<ThemeConfigData>& nextLevelData)
{
    return _progress.CheckRewardTheme(isGain, nextLevelData);
}

void GlobalDataController::GainBonusToEntity(std::int64_t levelId, const std::vector<std::string>& boundsWord)
{
    _progress.GainBonusToEntity(levelId, boundsWord);
}

bool GlobalDataController::CheckBonusWordClear(std::int64_t gamingLevel, std::vector<std::string>& bonudsWord)
{
    return _progress.CheckBonusWordClear(gamingLevel, bonudsWord);
}

bool GlobalDataController::CheckBonusWordReward(std::int32_t& goldNum)
{
    return _progress.CheckBonusWordReward(goldNum);
}

float GlobalDataController::GetBonusWordSlider() const
{
    return _progress.GetBonusWordSlider();
}

void GlobalDataController::GetBonusWordCount(std::int32_t& max, std::int32_t& cur) const
{
    _progress.GetBonusWordCount(max, cur);
}

void GlobalDataController::SetLastLeaveGameTime(std::int64_t time)
{
    _globalEntity->LastLeaveGameTime = time;
    UpdateGlobalEntity();
}

bool GlobalDataController::CheckRegress(std::int32_t& rewardNum)
{
    return _progress.CheckRegress(rewardNum);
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
    // Set after AddGold has saved the coins, so the save below is needed to store the flag.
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
