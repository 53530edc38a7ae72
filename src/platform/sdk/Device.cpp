// The desktop stand-in for the device tools.
#include "sdk/Device.h"

#include "engine/Debug.h"
#include "sdk/JsonLineFile.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

namespace Sdk
{

std::string RandomUuid()
{
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    const std::uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

DeviceStandIn::DeviceStandIn(std::string path, bool adIdFails, std::function<bool(const std::string&)> opener)
    : _path(std::move(path)), _adIdFails(adIdFails), _opener(std::move(opener))
{
    Load();
}

void DeviceStandIn::Load()
{
    const auto json = ParseFileJson(ReadTextFile(_path));
    _advertisingId = TextMember(json, "advertising_id");
    _deviceId = TextMember(json, "device_id");
    if (_advertisingId.empty() || _deviceId.empty())
    {
        if (_advertisingId.empty())
        {
            _advertisingId = RandomUuid();
        }
        if (_deviceId.empty())
        {
            _deviceId = RandomUuid();
        }
        Save();
    }
}

void DeviceStandIn::Save() const
{
    WriteTextFileAtomically(
        _path, nlohmann::json{{"advertising_id", _advertisingId}, {"device_id", _deviceId}}.dump());
}

void DeviceStandIn::RequestAdvertisingId(std::function<void(const std::string& id)> done)
{
    _pendingAdId = std::move(done);
}

void DeviceStandIn::Poll()
{
    if (_pendingAdId)
    {
        auto done = std::move(_pendingAdId);
        _pendingAdId = nullptr;
        done(_adIdFails ? std::string() : _advertisingId);
    }
}

std::string DeviceStandIn::DeviceUniqueIdentifier()
{
    return _deviceId;
}

bool DeviceStandIn::OpenUrl(const std::string& url)
{
    if (_opener && _opener(url))
    {
        return true;
    }
    Engine::Debug::Log("Device: no program to open the store page " + url);
    return false;
}

} // namespace Sdk
