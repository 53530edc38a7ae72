// One day cell of the calendar: its looks and its tap.
#include "ui_meta/ItemEx/UI_DailyItem.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::ItemEx
{

namespace
{
// Later than `today` by calendar date.
bool IsAfter(const Helpers::DateTime& date, const Helpers::DateTime& today)
{
    // Both sides are cut to their date first, so a later hour of the same day does not count as
    // after.
    return date.Date().ToSeconds() > today.Date().ToSeconds();
}
} // namespace

void UI_DailyItem::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_dailyDataController);
}

void UI_DailyItem::Initialize()
{
    Engine::Debug::Log("--->UI_DailyItem.Initialize");
}

void UI_DailyItem::OnConstruct()
{
    PkgDaily::UI_DailyItem::OnConstruct();
    UIExtensions::OnClickSet(
        *this, [this] { OnBtnClick(); }, true);
}

void UI_DailyItem::OnCreate()
{
    // The flag keeps a repeated OnCreate from subscribing the cell twice.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::UIDailyItemSignal>(this, &UI_DailyItem::OnDailyItemSignalHandler);
        _subscribed = true;
    }
}

void UI_DailyItem::Dispose()
{
    // A cell that never subscribed has nothing to drop, and clearing the flag lets a second
    // Dispose skip this step. The handler is bound to this object, so it has to leave the bus
    // before the cell goes away.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::UIDailyItemSignal>(this, &UI_DailyItem::OnDailyItemSignalHandler);
        _subscribed = false;
    }
    PkgDaily::UI_DailyItem::Dispose();
}

void UI_DailyItem::Show(const Entity::DailyEntity& entity, const Helpers::DateTime& date,
                        const Entity::DailyInfo& dailyInfo)
{
    _dailyDate = date;
    _dailyInfo = dailyInfo;
    // The cell keeps its own copy of the record. A non-null pointer also marks the cell as filled,
    // and the tap sends the same pointer on in its signal.
    _dailyEntity = std::make_shared<Entity::DailyEntity>(entity);
    const int status = entity.Status;
    const int current = _dailyDataController->MonthDaily().CurrentDaily;
    // A day still to come gets fixed pages and is never selected here, whatever its record says.
    if (IsAfter(date, dailyInfo.Today))
    {
        m_BgState->SetSelectedIndex(4);
        m_Played->SetSelectedIndex(2);
        SetSelected(false);
    }
    else
    {
        m_Played->SetSelectedIndex(status);
        m_BgState->SetSelectedIndex(_dailyDataController->GetDailyItemBgIndex());
        // CurrentDaily 0 means no day is picked, and the selection falls to today's number. With
        // 12 the cell of the 12th is selected; with 0 and today the 20th, that of the 20th.
        SetSelected(current != 0 ? current == date.Day : date.Day == dailyInfo.Today.Day);
        m_TextStatus->SetSelectedIndex(date.Day == dailyInfo.Today.Day ? 1 : 0);
    }
    m_DayNum->SetText(std::to_string(date.Day));
}

void UI_DailyItem::SetSelected(bool selected)
{
    m_Selected->SetSelectedIndex(selected ? 0 : 1);
}

void UI_DailyItem::OnBtnClick()
{
    // The controller is asked only for a filled cell, and when it answers false no signal goes
    // out.
    if (!_dailyEntity || !_dailyDataController->DailyItemClick(_dailyDate.Day))
    {
        return;
    }
    Signal::UIDailyItemSignal signal;
    signal.DailyDate = _dailyDate;
    signal.Entity = _dailyEntity;
    // The selection is not changed here: it follows from the signal, which this cell handles like
    // the others.
    _signalBus->Fire(signal);
}

void UI_DailyItem::OnDailyItemSignalHandler(const Signal::UIDailyItemSignal& signal)
{
    if (!_dailyEntity || !Touchable())
    {
        return;
    }
    // The record's Id is compared as a day number. The matching cell selects itself and other
    // filled, touchable cells deselect, so nobody has to remember the previous pick.
    SetSelected(_dailyEntity->Id == signal.DailyDate.Day);
}

} // namespace Game::UI::ItemEx
