// The schedule of local notifications.
#include "services/Controllers/NotificationController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "engine/Debug.h"
#include "sdk/Notifications.h"

#include <charconv>
#include <exception>

namespace Game::Controllers
{

namespace
{
// Rebuilds the set of local reminders from the current clock. Initialize starts the SDK and then
// calls Reschedule, which cancels everything, schedules afresh and notes when the challenge is to
// be withdrawn; Tick waits for that moment. Day arithmetic is done in local seconds, and ToUtc
// converts the result where the SDK is given a point in time. The challenge's id is kept in the
// global data so that CancelChallenge can name it later.
constexpr std::int64_t Day = 86400;

Sdk::NotificationContent Content(const char* body)
{
    return {"Plindor", body, NotificationController::NOTIFICATION_CHANNEL_1200, "@mipmap/app_icon"};
}

// Rounds down for negative times too: -1 gives (-1 - 86400 + 1) / 86400 = -1, so -86400. Plain
// division would cut towards zero and give day 0.
std::int64_t FloorDay(std::int64_t seconds)
{
    return (seconds >= 0 ? seconds / Day : (seconds - Day + 1) / Day) * Day;
}
} // namespace

void NotificationController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_sdk);
    in(_clock);
}

std::int64_t NotificationController::UtcNow() const
{
    return _clock->UtcNowMilliseconds() / 1000;
}

// The offset is added so that FloorDay finds local midnight. The result is no real point in time
// and must pass through ToUtc before it is used as one.
std::int64_t NotificationController::LocalNow() const
{
    const std::int64_t utc = UtcNow();
    return utc + _clock->LocalOffsetSeconds(utc);
}

// The inner step estimates the UTC time with today's offset, the outer one uses the offset valid
// at that estimate. If the offset goes from 3600 to 7200 before the reminder, 7200 is subtracted
// and noon stays noon.
std::int64_t NotificationController::ToUtc(std::int64_t localSeconds) const
{
    return localSeconds - _clock->LocalOffsetSeconds(localSeconds - _clock->LocalOffsetSeconds(UtcNow()));
}

// Checks the id that the SDK call in the argument has already returned. The whole text must be a
// 32-bit number: an empty text, "12a" or an overflow counts as a refusal.
std::optional<std::int32_t> NotificationController::Schedule(const char* what, const std::string& id)
{
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (id.empty() || error != std::errc() || end != id.data() + id.size())
    {
        Engine::Debug::LogWarning(std::string("Notifications: the scheduler refused the ") + what +
                                  " reminder");
        return std::nullopt;
    }
    return number;
}

void NotificationController::Initialize()
{
    try
    {
        if (!_sdk->IsRuntimeInitialized())
        {
            _sdk->InitializeRuntime();
        }
        _sdk->SetOpenedHandler([](const std::string&) {});
        _sdk->StartScheduler();
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Notifications: scheduling failed: ") + error.what());
        // Leaves without Reschedule, so a failed start cancels and schedules nothing.
        return;
    }
    Reschedule();
}

void NotificationController::Reschedule()
{
    try
    {
        // Cleared first, so that neither the early return nor an exception below leaves an old
        // withdrawal for Tick.
        _cancelAtUtc.reset();
        const std::int64_t now = LocalNow();
        const std::int64_t today = FloorDay(now);
        _dateTime2000 = today + 20 * 3600;
        _sdk->CancelAll();
        // Everything pending was withdrawn: no stored id names a notification any more.
        _globalDataController->SetNotification1800ID(0);
        if (!_globalDataController->IsNotiOn())
        {
            Engine::Debug::Log("Notifications: switched off by the player; none scheduled");
            return;
        }
        const std::int64_t tomorrowNoon = today + Day + 12 * 3600;
        Engine::Debug::Log(std::string("Notifications AddNotification1200 : ") +
                           (_sdk->IsSchedulerInitialized() ? "True" : "False"));
        // Takes a delay, so no UTC conversion is needed: at 21:00 it is 3 + 12 = 15 hours, or
        // 54,000 seconds.
        Schedule("daily gift",
                 _sdk->ScheduleAfter(tomorrowNoon - now, Content("Daily gift is ready! Get it free!😀")));

        // 600 seconds before 20:00, which is 19:50.
        const std::int64_t cutOff = _dateTime2000 - 600;
        const std::int64_t challenge = today + 18 * 3600;
        if (now <= cutOff && now < challenge)
        {
            Engine::Debug::Log("Notifications AddNotification1800");
            if (auto id =
                    Schedule("daily challenge",
                             _sdk->ScheduleAt(ToUtc(challenge),
                                              Content("New Daily Challenge! Come and challenge now!😀"))))
            {
                _globalDataController->SetNotification1800ID(*id);
            }
        }
        for (const int days : {3, 5, 7})
        {
            Schedule(
                "returning player",
                _sdk->ScheduleAt(ToUtc(today + days * Day + 12 * 3600),
                                 Content("Special gift for returning user, come and get it for free!😀")));
        }
        if (now < cutOff)
        {
            // The time left is added to the UTC clock that Tick compares with: at 18:30 that is
            // 4,800 seconds from now.
            _cancelAtUtc = UtcNow() + (cutOff - now);
        }
        else
        {
            CancelChallenge();
        }
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Notifications: scheduling failed: ") + error.what());
    }
}

void NotificationController::Tick()
{
    if (_cancelAtUtc && UtcNow() >= *_cancelAtUtc)
    {
        // Reset before the attempt, so a failing cancel is logged once and not repeated every
        // frame.
        _cancelAtUtc.reset();
        CancelChallenge();
    }
}

void NotificationController::CancelChallenge()
{
    const std::int32_t id = _globalDataController->Notification1800ID();
    if (id == 0)
    {
        return;
    }
    try
    {
        _sdk->Cancel(std::to_string(id));
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Notifications: cancelling failed: ") + error.what());
    }
}

} // namespace Game::Controllers
