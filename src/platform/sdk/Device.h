// Device facts and actions as the game calls them, and their desktop stand-in.
#pragma once

#include <functional>
#include <string>

namespace Sdk
{

class IDeviceTools
{
public:
    virtual ~IDeviceTools() = default;
    // Asks for the advertising id; `done` runs later on the main thread with it, or with the empty
    // text when there is none. Never blocks.
    virtual void RequestAdvertisingId(std::function<void(const std::string& id)> done) = 0;
    // The device's unique identifier (stable across runs).
    virtual std::string DeviceUniqueIdentifier() = 0;
    // Opens an address with the desktop's opener; false (logged) when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Keeps a generated advertising id and device id in a JSON file of the writable folder
// (`path`); answers the advertising id at the next Poll, or the empty text when `adIdFails`.
// Addresses open through `opener` (the desktop's; null: only logged).
class DeviceStandIn final : public IDeviceTools
{
public:
    DeviceStandIn(std::string path, bool adIdFails, std::function<bool(const std::string&)> opener);

    void RequestAdvertisingId(std::function<void(const std::string& id)> done) override;
    std::string DeviceUniqueIdentifier() override;
    bool OpenUrl(const std::string& url) override;

    void Poll();
    void SetAdvertisingIdFails(bool fails) { _adIdFails = fails; }

private:
    void Load();
    void Save() const;

    std::string _path;
    bool _adIdFails;
    std::function<bool(const std::string&)> _opener;
    std::string _advertisingId;
    std::string _deviceId;
    std::function<void(const std::string&)> _pendingAdId;
};

// The desktop's opener of addresses: the first of the usual openers ("xdg-open", "gio open", ...)
// found in the folders of `searchPath` (a PATH list), started on its own for each address; true
// when it started. Null when none is found.
std::function<bool(const std::string&)> DesktopOpener(const std::string& searchPath);

// A random version-4 UUID text.
std::string RandomUuid();

} // namespace Sdk
