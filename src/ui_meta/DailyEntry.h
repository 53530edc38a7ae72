// The way into the daily challenges shared by the home panel's daily button and the daily-unlock
// popup.
#pragma once

namespace Di
{
class SignalBus;
}

namespace Game::Entity
{
class DailyDataController;
struct DailyInfo;
} // namespace Game::Entity

namespace Game::UI::Meta
{

class DailyEntry
{
public:
    // Records the first entry (SetFristDailyInfo) and reads the current daily: a completed one
    // opens the calendar "Daily"; otherwise GameStartSignal starts it with its level (GetLevelNo
    // for its kind and day when the stored number is 0 or less), its kind and its date.
    static void GoToDaily(Entity::DailyDataController& daily, Di::SignalBus& bus);
    // The challenge number to start for `info`: LevelNo, or GetLevelNo when it is 0 or less.
    static int LevelNoOf(Entity::DailyDataController& daily, const Entity::DailyInfo& info);
};

} // namespace Game::UI::Meta
