// The calendar's day badge: its number, its background and its stars.
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "ui/Controller.h"
#include "ui/TextField.h"

#include <string>

namespace Game::UI::ItemEx
{

// Fills the day badge from the daily data controller, which Inject has to supply before anything
// is shown. Show fetches today's info and hands over to ShowInfo, while ShowPlay draws the
// caller's day and uses the kept info for the today mark.
void UI_CommonDailyItem::Inject(Di::Injector& in)
{
    in(_dailyDataController);
}

void UI_CommonDailyItem::Show(bool hideStar)
{
    _dailyInfo = _dailyDataController->GetTodayDailyInfo();
    _hasInfo = true;
    SetTouchable(false);
    ShowInfo(hideStar);
}

void UI_CommonDailyItem::ShowInfo(bool hideStar)
{
    const int day = _dailyInfo.DailyDate.Day;
    const Entity::DailyEntity entity = _dailyDataController->GetDailyEntityById(day);
    m_Title->SetText(std::to_string(day));
    // Page 0 belongs to GameType 2, so a GameType of 3 selects page 1.
    m_CBg->SetSelectedIndex(static_cast<int>(_dailyInfo.GameType) - 2);
    m_CToday->SetSelectedIndex(day == _dailyInfo.Today.Day ? 1 : 0);
    // Status is itself the page index; hideStar forces page 0 whatever the status.
    m_CState->SetSelectedIndex(hideStar ? 0 : entity.Status);
}

void UI_CommonDailyItem::ShowPlay(const Entity::DailyEntity& entity, const Helpers::DateTime& date)
{
    if (!_hasInfo)
    {
        // Never shown: today comes from the calendar itself.
        _dailyInfo = _dailyDataController->GetTodayDailyInfo();
        _hasInfo = true;
    }
    m_Title->SetText(std::to_string(date.Day));
    m_CBg->SetSelectedIndex(_dailyDataController->GetDailyCommonBgIndex());
    m_CToday->SetSelectedIndex(date.Day == _dailyInfo.Today.Day ? 1 : 0);
    m_CState->SetSelectedIndex(entity.Status);
    SetTouchable(false);
}

UI_CommonDailyItem* AsCommonDailyItem(Gui::Object* object)
{
    return dynamic_cast<UI_CommonDailyItem*>(object);
}

} // namespace Game::UI::ItemEx
