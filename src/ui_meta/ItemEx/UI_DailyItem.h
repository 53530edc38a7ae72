// One day cell of the calendar grid: its number, done, today, selected or still to come; a tap on a
// past day or today tells the calendar which day was picked.
#pragma once

#include "bindings/PkgDaily/PkgDailyBindings.h"
#include "data/Entity/DailyRecords.h"
#include "framework/UI/IUIElementEx.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Game::Signal
{
struct UIDailyItemSignal;
}

namespace Game::Entity
{
class DailyDataController;
}

namespace Game::UI::ItemEx
{

// Injected with the calendar (OnCreate subscribes to UIDailyItemSignal, disposal unsubscribes). A cell
// never filled has no record: it takes no part in the selection and sends nothing. Main thread only.
class UI_DailyItem : public PkgDaily::UI_DailyItem, public Framework::UI::IUIElementEx
{
public:
    void Inject(Di::Injector& in) override;
    // Only logs: the calendar calls OnCreate after it injected the cell.
    void Initialize() override;
    void OnCreate();
    void Dispose() override;

    // Fills the cell with the day's record, its date and the calendar's current daily.
    void Show(const Entity::DailyEntity& entity, const Helpers::DateTime& date,
              const Entity::DailyInfo& dailyInfo);
    // Selected: controller Selected 0; otherwise 1.
    void SetSelected(bool selected);
    bool IsFilled() const { return _dailyEntity != nullptr; }
    const Helpers::DateTime& Date() const { return _dailyDate; }

    // The tap: fires UIDailyItemSignal for a day that is not after today.
    void OnBtnClick();

protected:
    // Binds the tap to OnBtnClick with the common click sound.
    void OnConstruct() override;

private:
    void OnDailyItemSignalHandler(const Signal::UIDailyItemSignal& signal);

    Di::SignalBus* _signalBus = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Helpers::DateTime _dailyDate;
    std::shared_ptr<Entity::DailyEntity> _dailyEntity;
    Entity::DailyInfo _dailyInfo;
    bool _subscribed = false;
};

} // namespace Game::UI::ItemEx
