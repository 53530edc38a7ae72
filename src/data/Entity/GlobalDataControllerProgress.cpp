// The player's themes, settings, tutorial flags, sign-in and rating request; the progress rules
// are PlayerProgress's.
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"

#include <string>

namespace Game::Entity
{

// Splits the player's progress calls in two. Questions and steps that follow a rule go to
// _progress, while plain flags and settings are written here into one of three shared entities:
// global, setting or newer guide. Such a setter changes its field first and then calls the update
// method of the same entity, so the update sees the new value. A new setter has to pair the entity
// with its own update method.
std::int32_t GlobalDataController::PassLevel() const
{
    return _progress.PassLevel();
}

std::int32_t GlobalDataController::LastLevel() const
{
    return _progress.LastLevel();
}

void GlobalDataController::EntryLevel(std::int32_t level)
{
    _progress.EntryLevel(level);
}

void GlobalDataController::CheckIncrementLevel()
{
    _progress.CheckIncrementLevel();
}

void GlobalDataController::ClearCorrectWordRecord(std::int64_t maxLevel)
{
    _progress.ClearCorrectWordRecord(maxLevel);
}

bool GlobalDataController::TryAddFirstCorrectWordRecord(std::int32_t gamingLevel, const std::string& word)
{
    return _progress.TryAddFirstCorrectWordRecord(gamingLevel, word);
}

// Showing a theme also marks it as gained; whether the player may have it is not tested here. With
// theme 3 shown, SetThemeId(5, true) stores 5, adds the key "5" and signals 3 to 5. Calling it
// again writes nothing but still signals, now 5 to 5.
void GlobalDataController::SetThemeId(std::int32_t themeId, bool isDisplay)
{
    // Read before the write below, because the signal needs the old id after the entity already
    // holds the new one.
    const std::int32_t lastId = _globalEntity->ShowThemeId;
    if (themeId != lastId)
    {
        _globalEntity->ShowThemeId = themeId;
        // The map serves as a set: the key carries the information and the monostate value is
        // empty. Adding a theme gained earlier changes nothing.
        _globalEntity->DicGainThemeId.emplace(std::to_string(themeId), std::monostate{});
        UpdateGlobalEntity();
    }
    // Stands outside the change test so that a caller can have the current theme displayed again.
    // It comes after the update, so listeners that read the entity find the new id.
    if (isDisplay)
    {
        Signal::UIThemeSignal signal;
        signal.LastThemeId = lastId;
        signal.CurThemeId = _globalEntity->ShowThemeId;
        _signalBus->Fire(signal);
    }
}

bool GlobalDataController::IsGainThemeId(std::int32_t id) const
{
    // The key must be built just as SetThemeId builds it, as plain decimal text, or gained themes
    // would not be found.
    return _globalEntity->DicGainThemeId.count(std::to_string(id)) != 0;
}

// Like the sound and notification setters, it does not compare with the old value, so the update
// runs even when nothing changed.
void GlobalDataController::SetChangeMusic(bool isOn)
{
    _settingEntity->IsMusicOn = isOn;
    UpdateSettingEntity();
}

void GlobalDataController::SetChangeSound(bool isOn)
{
    _settingEntity->IsSoundOn = isOn;
    UpdateSettingEntity();
}

void GlobalDataController::SetChangeNoti(bool isOn)
{
    _settingEntity->IsNotiOn = isOn;
    UpdateSettingEntity();
}

void GlobalDataController::SetFirstTutorial()
{
    _globalEntity->FirstTutorial = true;
    UpdateGlobalEntity();
}

void GlobalDataController::SetGainBonusTutorial()
{
    _newerGuideEntity->HasGainBonus = true;
    UpdateNewerGuide();
}

void GlobalDataController::SetInstTutorial()
{
    _newerGuideEntity->HasInstTutorial = true;
    UpdateNewerGuide();
}

void GlobalDataController::SetDailyTutorial()
{
    _globalEntity->DailyTutorial = true;
    UpdateGlobalEntity();
}

// Props are numbered 1 to 4, each with its own flag; another id reads as locked. A fifth prop
// needs a case both here and in SetUnlockProp.
bool GlobalDataController::GetPropUnlock(std::int32_t id) const
{
    switch (id)
    {
    case 1:
        return _newerGuideEntity->HasShowProp1;
    case 2:
        return _newerGuideEntity->HasShowProp2;
    case 3:
        return _newerGuideEntity->HasShowProp3;
    case 4:
        return _newerGuideEntity->HasShowProp4;
    default:
        return false;
    }
}

void GlobalDataController::SetUnlockProp(std::int32_t id, bool isunlock)
{
    switch (id)
    {
    case 1:
        _newerGuideEntity->HasShowProp1 = isunlock;
        break;
    case 2:
        _newerGuideEntity->HasShowProp2 = isunlock;
        break;
    case 3:
        _newerGuideEntity->HasShowProp3 = isunlock;
        break;
    case 4:
        _newerGuideEntity->HasShowProp4 = isunlock;
        break;
    default:
        break;
    }
    // Reached for an unknown id too: no flag changes then, but the update still runs.
    UpdateNewerGuide();
}

bool GlobalDataController::IsCanShowDailyUnlockTip() const
{
    return _progress.IsCanShowDailyUnlockTip();
}

void GlobalDataController::SetDailyUnlockTip()
{
    _globalEntity->IsHasPopDailyUnlockTip = true;
    UpdateGlobalEntity();
}

// Answers true once. The flag starts the sequence as true, the first call clears it and returns
// true, and later calls return false without an update. TryEnterGameOfQuotes works the same way on
// its own flag.
bool GlobalDataController::TryEnterGameOfPhoto()
{
    if (!_globalEntity->IsFristEnterPhoto)
    {
        return false;
    }
    // Cleared and updated before returning, so asking already uses up the first entry, whatever
    // the caller does with the answer.
    _globalEntity->IsFristEnterPhoto = false;
    UpdateGlobalEntity();
    return true;
}

bool GlobalDataController::TryEnterGameOfQuotes()
{
    if (!_globalEntity->IsFristEnterQuotes)
    {
        return false;
    }
    _globalEntity->IsFristEnterQuotes = false;
    UpdateGlobalEntity();
    return true;
}

bool GlobalDataController::IsNeedShowWordLib(std::int32_t unlock1, std::int32_t unlock2, std::int32_t unlock3,
                                             std::int32_t unlock4, std::int32_t firstTutorialLevel) const
{
    return _progress.IsNeedShowWordLib(unlock1, unlock2, unlock3, unlock4, firstTutorialLevel);
}

void GlobalDataController::SetFacebookLogin(bool status)
{
    _globalEntity->FacebookLogin = status;
    UpdateGlobalEntity();
}

bool GlobalDataController::IsRate() const
{
    return _progress.IsRate();
}

void GlobalDataController::SetRate()
{
    _globalEntity->IsRate = true;
    UpdateGlobalEntity();
}

} // namespace Game::Entity
