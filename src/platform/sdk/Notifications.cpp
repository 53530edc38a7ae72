// The persisted notification schedule.
#include "sdk/Notifications.h"

#include "engine/Debug.h"
#include "sdk/JsonLineFile.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace Sdk
{

// Keeps the list of pending notifications in memory and mirrors it to a JSON file, which the
// constructor reads back so that a schedule survives a restart. Scheduling, cancelling and
// delivery each write the whole list again, together with the counter that supplies the ids. Poll
// has to be called repeatedly: it takes out what is due and hands it to the delivery callback.
// Scheduling is refused until StartScheduler has been called, while loading, cancelling and
// polling do not depend on it.
NotificationStandIn::NotificationStandIn(std::string path, std::function<std::int64_t()> utcNowSeconds,
                                         DesktopDelivery deliver)
    : _path(std::move(path)), _now(std::move(utcNowSeconds)), _deliver(std::move(deliver))
{
    Load();
}

void NotificationStandIn::Load()
{
    const std::string text = ReadTextFile(_path);
    // Nothing is written here, so a missing file first appears when the schedule changes.
    if (text.empty())
    {
        return;
    }
    const auto json = ParseFileJson(text);
    if (!json.is_object() || !json.contains("pending") || !json["pending"].is_array())
    {
        Engine::Debug::LogWarning(
            "Sdk: the notification schedule file is corrupt; starting an empty schedule");
        Save();
        return;
    }
    const auto next = json.value("next_id", nlohmann::json());
    // A counter that is not an integer or lies outside 1 to 2^30 - 1 is ignored, and numbering
    // stays at 1.
    if (next.is_number_integer() && next.get<long long>() > 0 && next.get<long long>() < (1ll << 30))
    {
        _nextId = next.get<std::int64_t>();
    }
    for (const auto& entry : json["pending"])
    {
        // A bad entry is skipped alone and the rest are kept; it disappears from the file at the
        // next Save.
        if (!entry.is_object() || !entry.contains("due") || !entry["due"].is_number_integer() ||
            TextMember(entry, "id").empty())
        {
            continue;
        }
        ScheduledNotification notification;
        notification.id = TextMember(entry, "id");
        // An unsigned value above INT64_MAX would turn negative when converted and be due at once;
        // capping it keeps it in the far future.
        notification.dueUtcSeconds =
            entry["due"].is_number_unsigned() && entry["due"].get<std::uint64_t>() > INT64_MAX
                ? INT64_MAX
                : entry["due"].get<std::int64_t>();
        notification.content.title = TextMember(entry, "title");
        notification.content.body = TextMember(entry, "body");
        notification.content.channel = TextMember(entry, "channel");
        notification.content.smallIcon = TextMember(entry, "icon");
        _pending.push_back(std::move(notification));
    }
}

// The keys written here must match those Load reads. A failed write leaves the list in memory as
// it is.
void NotificationStandIn::Save() const
{
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : _pending)
    {
        pending.push_back({{"id", n.id},
                           {"due", n.dueUtcSeconds},
                           {"title", n.content.title},
                           {"body", n.content.body},
                           {"channel", n.content.channel},
                           {"icon", n.content.smallIcon}});
    }
    WriteTextFileAtomically(_path, nlohmann::json{{"next_id", _nextId}, {"pending", pending}}.dump(1));
}

void NotificationStandIn::CancelAll()
{
    // The counter is kept, so ids already handed out are not used again.
    _pending.clear();
    Save();
}

std::string NotificationStandIn::ScheduleAfter(std::int64_t delaySeconds, const NotificationContent& content)
{
    if (delaySeconds <= 0)
    {
        return {};
    }
    // With the clock at 1000, a delay of 60 is due at 1060; the refusals of ScheduleAt apply as
    // well.
    return ScheduleAt(_now() + delaySeconds, content);
}

std::string NotificationStandIn::ScheduleAt(std::int64_t utcSeconds, const NotificationContent& content)
{
    // A time equal to now is refused too, and a refusal uses up no id.
    if (_refuseAll || !_scheduler || utcSeconds <= _now())
    {
        return {};
    }
    // The counter moves on before Save, so after id "1" the file already holds next_id 2.
    ScheduledNotification notification{std::to_string(_nextId++), content, utcSeconds};
    _pending.push_back(notification);
    Save();
    return notification.id;
}

void NotificationStandIn::Cancel(const std::string& id)
{
    const auto before = _pending.size();
    std::erase_if(_pending, [&](const ScheduledNotification& n) { return n.id == id; });
    if (before != _pending.size())
    {
        Save();
    }
}

void NotificationStandIn::Poll()
{
    // The clock is read once, so the entries copied and the entries erased are the same; a second
    // reading could erase one that was never delivered.
    const std::int64_t now = _now();
    std::vector<ScheduledNotification> due;
    for (const auto& n : _pending)
    {
        if (n.dueUtcSeconds <= now)
        {
            due.push_back(n);
        }
    }
    if (due.empty())
    {
        return;
    }
    // Removing and saving come before delivery, so a crash during delivery cannot repeat a
    // notification after a restart. The loop below walks a copy, which lets the callback schedule
    // or cancel.
    std::erase_if(_pending, [now](const ScheduledNotification& n) { return n.dueUtcSeconds <= now; });
    Save();
    for (const auto& n : due)
    {
        if (_deliver)
        {
            _deliver(n.content);
        }
    }
}

} // namespace Sdk
