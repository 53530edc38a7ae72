// The steps into the daily challenges that the home panel and the unlock popup share.
#include "ui_meta/DailyEntry.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui_shell/UIController.h"

namespace Game::UI::Meta
{

// Sends the player to the current daily challenge by firing one signal: the calendar for a
// completed daily, a game start for one still open. The start signal gets its number here, so a
// stored 12 is used as it is, while 0 is looked up by kind and day.
int DailyEntry::LevelNoOf(Entity::DailyDataController& daily, const Entity::DailyInfo& info)
{
    return info.LevelNo > 0 ? info.LevelNo : daily.GetLevelNo(info.GameType, info.DayNo);
}

void DailyEntry::GoToDaily(Entity::DailyDataController& daily, Di::SignalBus& bus)
{
    daily.SetFristDailyInfo();
    const Entity::DailyInfo info = daily.GetTodayDailyInfo();
    if (info.DailyStatus == Entity::DailyEntity::StatusCompleted)
    {
        // Returns at once, so a completed daily is not started again.
        bus.Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EShow));
        return;
    }
    Signal::GameStartSignal start(LevelNoOf(daily, info), info.GameType, false);
    start.StartDate = info.DailyDate.ToDateText();
    bus.Fire(start);
}

} // namespace Game::UI::Meta
