// What the level life cycle expects of the meta screens (home, calendar, gift, settings, shop,
// themes, the daily-unlock tip): the screens implement these; the life cycle's tests use fakes.
#pragma once

namespace Game::UI
{

// The home panel (UIMain).
class IHomeScreen
{
public:
    virtual ~IHomeScreen() = default;
    // Subscribes its handlers and plays the home music (forced).
    virtual void OnCreate() = 0;
    // Brings the calendar up to date (DailyDataController.CheckDailyData) with its other work.
    virtual void OnShow() = 0;
    // With daily challenges unlocked: daily tutorial step 2, analytics "T06" "Daily", then today's
    // challenge starts (GameStartSignal with its level, type and "yyyy-MM-dd" date) or, when done,
    // the calendar opens. Still locked: a TipSignal of type 2 with the unlock tip.
    virtual void OnDailyClick() = 0;
};

// The calendar panel (UIDaily).
class IDailyScreen
{
public:
    virtual ~IDailyScreen() = default;
    // Brings the calendar up to date and subscribes the day-pick and star-flight signals.
    virtual void OnCreate() = 0;
    // A completed day shows a tip; today, the selected day or a coin-unlocked day starts (the
    // panel closes and fires GameStartSignal for the day); any other day costs 25 coins ("Daily解锁")
    // or opens the store tip when the coins are short.
    virtual void OnPlayClick() = 0;
    // Preview of the month-reward theme and the way back (UIThemeSignal).
    virtual void OnThemeEntryClick() = 0;
    virtual void OnThemeReturnClick() = 0;
};

// The go button of the daily-unlock tip (UIDailyUnlockTip): calls GameManager.DailyTipGoToDaily.
class IDailyUnlockTip
{
public:
    virtual ~IDailyUnlockTip() = default;
    virtual void OnGoClick() = 0;
};

// The daily gift panel (UIGift).
class IGiftScreen
{
public:
    virtual ~IGiftScreen() = default;
    // Grants the gift row's count (doubled with a video) of prop 1 to 4, or coins for type 100.
    virtual void ProcessGiftReward(bool isAdGain) = 0;
};

// The settings panel (UISetting).
class ISettingScreen
{
public:
    virtual ~ISettingScreen() = default;
    // Stores the music state and has the audio controller follow it with the shown context's music.
    virtual void OnMusicChange() = 0;
    // Stores the sound state and has the audio controller follow it.
    virtual void OnSoundChange() = 0;
};

// The shop panel (UIShop).
class IShopScreen
{
public:
    virtual ~IShopScreen() = default;
    // Unexpired limited offers first, then the sheet's remove-ads, pack and subscription rows.
    virtual void CreateList() = 0;
};

// The themes panel (UITheme).
class IThemeScreen
{
public:
    virtual ~IThemeScreen() = default;
    // Owned themes first, then the locked ones that can be earned, with their conditions.
    virtual void OnShow() = 0;
};

} // namespace Game::UI
