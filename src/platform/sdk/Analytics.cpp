// The analytics and attribution stand-ins: one JSON line per call.
#include "sdk/Analytics.h"

#include <chrono>

namespace Sdk
{

// Turns analytics and attribution calls into JSON objects stamped with the injected clock's
// milliseconds and hands them to a JsonLineFile, which appends each as a line. The analytics
// methods build only their own fields and pass them to Write; the attribution methods build the
// whole record themselves.
MillisecondsClock SystemMilliseconds()
{
    return []
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

namespace
{
nlohmann::ordered_json ToJson(const EventParameters& parameters)
{
    // Starting from an explicit object makes an empty parameter list write {} and not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
    {
        // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 gives
        // {"a":"3","b":"2"}.
        object[key] = value;
    }
    return object;
}
} // namespace

AnalyticsStandIn::AnalyticsStandIn(std::string path, MillisecondsClock clock)
    : _file(std::move(path)), _clock(std::move(clock))
{
}

void AnalyticsStandIn::Write(const char* call, nlohmann::ordered_json fields)
{
    nlohmann::ordered_json line;
    // The stamp and call name go in first because ordered_json writes members in insertion order;
    // a field named "ms" or "call" would overwrite them.
    line["ms"] = _clock();
    line["call"] = call;
    for (auto& [key, value] : fields.items())
    {
        line[key] = std::move(value);
    }
    _file.Append(line);
}

void AnalyticsStandIn::Start(const std::string& /*productId*/, const std::string& channel, int zone)
{
    Write("start", {{"channel", channel}, {"zone", zone}});
}

void AnalyticsStandIn::Event(const std::string& key)
{
    Write("event", {{"key", key}});
}

void AnalyticsStandIn::EventMap(const std::string& key, const EventParameters& parameters)
{
    Write("event", {{"key", key}, {"params", ToJson(parameters)}});
}

// Shares the call name "event" with Event and EventMap; a reader tells the three apart by "value",
// "params" or neither.
void AnalyticsStandIn::EventString(const std::string& key, const std::string& content)
{
    Write("event", {{"key", key}, {"value", content}});
}

void AnalyticsStandIn::GuestLogin(const std::string& playerId)
{
    Write("guest_login", {{"player", playerId}});
}

void AnalyticsStandIn::PaymentReport(const std::string& playerId, const std::string& purchaseData,
                                     const std::string& /*signature*/)
{
    Write("payment", {{"player", playerId}, {"data", purchaseData}});
}

AttributionStandIn::AttributionStandIn(std::string path, MillisecondsClock clock)
    : _file(std::move(path)), _clock(std::move(clock))
{
}

void AttributionStandIn::SetDeveloperKey(const std::string& key)
{
    // Only whether the key has text is kept, so Start reports has_key as true only if this ran
    // before it.
    _hasKey = !key.empty();
}

void AttributionStandIn::Start(const std::string& /*key*/, const std::string& callbackObject)
{
    _file.Append(
        {{"ms", _clock()}, {"call", "start"}, {"callback_object", callbackObject}, {"has_key", _hasKey}});
}

void AttributionStandIn::Event(const std::string& key, const EventParameters& parameters)
{
    _file.Append({{"ms", _clock()}, {"call", "event"}, {"key", key}, {"params", ToJson(parameters)}});
}

} // namespace Sdk
