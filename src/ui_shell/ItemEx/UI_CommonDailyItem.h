// The daily badge of the common package: one day of the calendar with its number, a background by
// the challenge's kind, a today mark and a completion star.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyRecords.h"
#include "framework/UI/IUIElementEx.h"

namespace Game::Entity
{
class DailyDataController;
struct DailyEntity;
} // namespace Game::Entity

namespace Game::UI::ItemEx
{

// Injected by the screen that holds it (the panel system does it for a panel's badges). Show takes
// today's daily challenge from the calendar; ShowPlay shows any day with the background of the
// calendar's play button and keeps the info of the last Show for the today mark. The badge takes no
// touches. Main thread only.
class UI_CommonDailyItem : public PkgCommon::UI_CommonDailyItem, public Framework::UI::IUIElementEx
{
public:
    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Shows the calendar's current daily challenge; with `hideStar` the completion star stays off.
    void Show(bool hideStar);
    // As Show, for the info already taken.
    void ShowInfo(bool hideStar);
    // Shows `date` with its record: background 2, the today mark against the last Show's info, the
    // record's completion.
    void ShowPlay(const Entity::DailyEntity& entity, const Helpers::DateTime& date);

    const Entity::DailyInfo& Info() const { return _dailyInfo; }

private:
    Entity::DailyDataController* _dailyDataController = nullptr;
    Entity::DailyInfo _dailyInfo;
};

// The object `item` as the badge class; null for any other class.
UI_CommonDailyItem* AsCommonDailyItem(Gui::Object* item);

} // namespace Game::UI::ItemEx
