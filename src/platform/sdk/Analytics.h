// The analytics and attribution platforms as the game calls them, and their local stand-ins.
#pragma once

#include "sdk/JsonLineFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Sdk
{

// Text parameters of an event, in the order they were put in.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// The analytics platform. Every call is one-way and reports no failure.
class IAnalyticsSDK
{
public:
    virtual ~IAnalyticsSDK() = default;
    // Starts the platform with the product id (a secret), the channel and the zone.
    virtual void Start(const std::string& productId, const std::string& channel, int zone) = 0;
    virtual void Event(const std::string& key) = 0;
    virtual void EventMap(const std::string& key, const EventParameters& parameters) = 0;
    virtual void EventString(const std::string& key, const std::string& content) = 0;
    virtual void GuestLogin(const std::string& playerId) = 0;
    // A completed purchase: the store's purchase data and its signature.
    virtual void PaymentReport(const std::string& playerId, const std::string& purchaseData,
                               const std::string& signature) = 0;
};

// The attribution platform.
class IAttributionSDK
{
public:
    virtual ~IAttributionSDK() = default;
    virtual void SetDeveloperKey(const std::string& key) = 0;
    // Starts with the developer key (a secret) and the name of the object receiving callbacks.
    virtual void Start(const std::string& key, const std::string& callbackObject) = 0;
    virtual void Event(const std::string& key, const EventParameters& parameters) = 0;
};

// Wall-clock milliseconds for the stamps of the event files.
using MillisecondsClock = std::function<std::int64_t()>;
MillisecondsClock SystemMilliseconds();

// Appends every call as one JSON line {"ms":..,"call":..,"key":..,"params":{..}} to a file in the
// writable folder ("analytics.jsonl"). Keys and the product id are never written; a purchase's
// data is written without its signature. Events before Start are written too (the platform
// queues them); nothing is uploaded.
class AnalyticsStandIn final : public IAnalyticsSDK
{
public:
    AnalyticsStandIn(std::string path, MillisecondsClock clock);

    void Start(const std::string& productId, const std::string& channel, int zone) override;
    void Event(const std::string& key) override;
    void EventMap(const std::string& key, const EventParameters& parameters) override;
    void EventString(const std::string& key, const std::string& content) override;
    void GuestLogin(const std::string& playerId) override;
    void PaymentReport(const std::string& playerId, const std::string& purchaseData,
                       const std::string& signature) override;

private:
    void Write(const char* call, nlohmann::ordered_json fields);

    JsonLineFile _file;
    MillisecondsClock _clock;
};

// The same for attribution ("attribution.jsonl"): {"ms":..,"call":"event","key":..,"params":{..}}.
// The developer key is never written.
class AttributionStandIn final : public IAttributionSDK
{
public:
    AttributionStandIn(std::string path, MillisecondsClock clock);

    void SetDeveloperKey(const std::string& key) override;
    void Start(const std::string& key, const std::string& callbackObject) override;
    void Event(const std::string& key, const EventParameters& parameters) override;

private:
    JsonLineFile _file;
    MillisecondsClock _clock;
    bool _hasKey = false;
};

} // namespace Sdk
