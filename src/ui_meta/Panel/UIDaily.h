// The daily calendar panel "Daily": the month's grid of day cells, the star progress toward the four
// coin milestones and the play button of the picked day.
#pragma once

#include "bindings/PkgDaily/PkgDailyBindings.h"
#include "data/Entity/DailyRecords.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"

#include <memory>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Game::Signal
{
struct UIDailyItemSignal;
}

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
} // namespace Game::Entity

namespace Game::Controllers
{
class IAudioController;
class InfoController;
} // namespace Game::Controllers

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::UI
{
class GlobalUIController;
}

namespace Game::UI::Panel
{

// Built at each opening (it closes when the player leaves for a level, the home panel or the shop).
// Today, the current daily and days opened before play free; another past day costs 25 coins, and a
// player short of coins is sent to the shop, which returns to the calendar. A completed day only
// shows a tip. Main thread only.
class UIDaily : public PkgDaily::UI_Daily, public Framework::UI::ILayout, public IDailyScreen
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override { onBtnReturnClick(); }

    // IDailyScreen: the creation steps (calendar check, subscriptions), the play button, and the
    // month-reward theme preview and its way back.
    void OnCreate() override;
    void OnPlayClick() override;
    void OnThemeEntryClick() override;
    void OnThemeReturnClick() override;

    // Leaves for the home panel.
    void onBtnReturnClick();
    // Opens the shop (which returns to the calendar) and closes the calendar.
    void OnGoldTipStoreClick();

    const Entity::DailyInfo& DailyInfo() const { return _dailyInfo; }
    const Helpers::DateTime& SelectedDate() const { return _selectedDailyDate; }
    // True when `date` plays without coins: today, the current daily or a day opened before.
    bool IsPlayUnlock(const Helpers::DateTime& date, const Helpers::DateTime& today) const;

private:
    void OnDailyItemSignalHandler(const Signal::UIDailyItemSignal& signal);
    void ShowTopInfo();
    void ShowDailyList();
    void ShowStarSlider();
    void ShowPlayButton(const Helpers::DateTime& date);
    void StartDaily();

    Di::SignalBus* _signalBus = nullptr;
    Di::Container* _container = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;

    Entity::DailyInfo _dailyInfo;
    Helpers::DateTime _today;
    Helpers::DateTime _selectedDailyDate;
    Entity::DailyEntity _selectedDailyEntity;
    int _days = 0;
    PkgDaily::UI_BtnDailyPlay* _btnDailyPlay = nullptr;
    std::vector<Gui::Object*> _fadeObj;
    bool _subscribed = false;
    bool _leaving = false;
};

} // namespace Game::UI::Panel
