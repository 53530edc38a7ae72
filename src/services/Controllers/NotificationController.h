// Local notifications: at every start all are cancelled and a fresh set is scheduled.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sdk
{
class INotificationSDK;
struct NotificationContent;
} // namespace Sdk

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class IClock;
}

namespace Game::Controllers
{

// Schedules the daily gift (tomorrow 12:00), the daily challenge (today 18:00, only while that time
// lies ahead) and three returning-player reminders (12:00 in 3, 5 and 7 days), all local times;
// withdraws the daily challenge at 19:50 while the game runs (checked every frame). With the
// player's notification switch off every pending notification is cancelled and none scheduled.
// The stored daily-challenge id is always the one of this start (0 when none was scheduled). A
// refused or failing schedule is logged and skipped. Main thread only.
class NotificationController : public Di::IInitializable, public Di::ITickable, public Di::IDisposable
{
public:
    static constexpr const char* NOTIFICATION_CHANNEL_1200 = "NOTIFICATION_CHANNEL_1200";

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Tick() override;
    void Dispose() override {}
    // Cancels every pending notification and schedules them again by the player's switch, as at
    // start: the settings window calls it when the switch changes. Failures are logged.
    void Reschedule();

    // Whether the withdrawal at 19:50 is still to come.
    bool IsCancelPending() const { return _cancelAtUtc.has_value(); }

private:
    std::int64_t UtcNow() const;
    std::int64_t LocalNow() const;
    std::int64_t ToUtc(std::int64_t localSeconds) const;
    std::optional<std::int32_t> Schedule(const char* what, const std::string& id);
    void CancelChallenge();

    Entity::GlobalDataController* _globalDataController = nullptr;
    Sdk::INotificationSDK* _sdk = nullptr;
    Helpers::IClock* _clock = nullptr;
    std::int64_t _dateTime2000 = 0; // local seconds of today 20:00
    std::optional<std::int64_t> _cancelAtUtc;
};

} // namespace Game::Controllers
