// The calendar's day badge: its number, its background and its stars.
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "ui/Controller.h"
#include "ui/TextField.h"

#include <string>

namespace Game::UI::ItemEx
{

namespace
{
void SetPage(Gui::Controller* controller, int page)
{
    if (controller != nullptr)
    {
        controller->SetSelectedIndex(page);
    }
}
} // namespace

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
    SetPage(m_CBg, static_cast<int>(_dailyInfo.GameType) - 2);
    SetPage(m_CToday, day == _dailyInfo.Today.Day ? 1 : 0);
    SetPage(m_CState, hideStar ? 0 : entity.Status);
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
    SetPage(m_CBg, _dailyDataController->GetDailyCommonBgIndex());
    SetPage(m_CToday, date.Day == _dailyInfo.Today.Day ? 1 : 0);
    SetPage(m_CState, entity.Status);
    SetTouchable(false);
}

UI_CommonDailyItem* AsCommonDailyItem(Gui::Object* object)
{
    return dynamic_cast<UI_CommonDailyItem*>(object);
}

} // namespace Game::UI::ItemEx
