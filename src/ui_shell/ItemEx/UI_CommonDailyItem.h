// The day badge of the daily-challenge calendar: the day's number, a background by game type, the
// today mark and the completion star (home button, calendar play button, game panel, result).
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyRecords.h"
#include "di/Injector.h"

namespace Game::Entity
{
class DailyDataController;
}

namespace Game::UI::ItemEx
{

// A plain widget: the screen that holds one injects it before use. It keeps the DailyInfo of its last
// Show (or, before any Show, of the calendar's today, read when ShowPlay needs it). Untouchable once
// shown. Main thread only.
class UI_CommonDailyItem : public PkgCommon::UI_CommonDailyItem
{
public:
    void Inject(Di::Injector& in);

    // Today's daily challenge; `hideStar` keeps the completion star off.
    void Show(bool hideStar);
    // The challenge of the kept DailyInfo.
    void ShowInfo(bool hideStar);
    // An arbitrary day of the calendar (the play button): background 2, the day's own status.
    void ShowPlay(const Entity::DailyEntity& entity, const Helpers::DateTime& date);

    const Entity::DailyInfo& DailyInfo() const { return _dailyInfo; }

private:
    Entity::DailyDataController* _dailyDataController = nullptr;
    Entity::DailyInfo _dailyInfo;
    bool _hasInfo = false;
};

// The badge as its behaviour class; null for any other object.
UI_CommonDailyItem* AsCommonDailyItem(Gui::Object* object);

} // namespace Game::UI::ItemEx
