// Local notifications as the game calls them, and a stand-in keeping a persisted schedule.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sdk
{

struct NotificationContent
{
    std::string title;
    std::string body;
    std::string channel;
    std::string smallIcon;
};

struct ScheduledNotification
{
    std::string id;
    NotificationContent content;
    std::int64_t dueUtcSeconds = 0;
};

// The platform's scheduler. A schedule call returns the notification's id as decimal text, or
// the empty text when the scheduler refused it.
class INotificationSDK
{
public:
    virtual ~INotificationSDK() = default;
    virtual bool IsRuntimeInitialized() const = 0;
    virtual void InitializeRuntime() = 0;
    virtual void SetOpenedHandler(std::function<void(const std::string& id)> handler) = 0;
    virtual void StartScheduler() = 0;
    virtual bool IsSchedulerInitialized() const = 0;
    virtual void CancelAll() = 0;
    virtual std::string ScheduleAfter(std::int64_t delaySeconds, const NotificationContent& content) = 0;
    virtual std::string ScheduleAt(std::int64_t utcSeconds, const NotificationContent& content) = 0;
    virtual void Cancel(const std::string& id) = 0;
};

// Shows one notification on the desktop; false when it could not.
using DesktopDelivery = std::function<bool(const NotificationContent& content)>;

// A scheduler that keeps its pending notifications in a JSON file (`path`, in the writable folder)
// with increasing numeric ids, and delivers each one when Poll sees its time has come through
// `deliver` (the desktop's notification service; a failed delivery is dropped silently). A file
// that is missing starts an empty schedule; one that is corrupt is logged and replaced. Times
// before now are refused (empty id). `refuseAll` makes every schedule call fail, for tests.
class NotificationStandIn final : public INotificationSDK
{
public:
    NotificationStandIn(std::string path, std::function<std::int64_t()> utcNowSeconds,
                        DesktopDelivery deliver);

    bool IsRuntimeInitialized() const override { return _runtime; }
    void InitializeRuntime() override { _runtime = true; }
    void SetOpenedHandler(std::function<void(const std::string& id)> handler) override
    {
        _opened = std::move(handler);
    }
    void StartScheduler() override { _scheduler = true; }
    bool IsSchedulerInitialized() const override { return _scheduler; }
    void CancelAll() override;
    std::string ScheduleAfter(std::int64_t delaySeconds, const NotificationContent& content) override;
    std::string ScheduleAt(std::int64_t utcSeconds, const NotificationContent& content) override;
    void Cancel(const std::string& id) override;

    // Delivers what is due.
    void Poll();
    const std::vector<ScheduledNotification>& Pending() const { return _pending; }
    void SetRefuseAll(bool refuse) { _refuseAll = refuse; }

private:
    void Load();
    void Save() const;

    std::string _path;
    std::function<std::int64_t()> _now;
    DesktopDelivery _deliver;
    std::function<void(const std::string&)> _opened;
    std::vector<ScheduledNotification> _pending;
    std::int64_t _nextId = 1;
    bool _runtime = false;
    bool _scheduler = false;
    bool _refuseAll = false;
};

// The desktop's notification service through libnotify when the library is installed (looked up
// at run time); without it, or without a session bus, every delivery returns false.
DesktopDelivery FreedesktopDelivery(const std::string& appName);

} // namespace Sdk
