// Device tools: the advertising id, read once at start without blocking, and the store page.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "ui_shell/ShellServices.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Settings;
}

namespace Sdk
{
class IDeviceTools;
}

namespace Game::Controllers
{

// The advertising id is asked for in Initialize and arrives a frame or more later (the first
// frames never wait for it); until then, and for the whole run when reading it failed, ADID is
// empty. Main thread only.
class ToolController : public Di::IInitializable, public Di::IDisposable, public UI::IStorePage
{
public:
    static constexpr const char* PackageNameKey = "App.PackageName";
    static constexpr const char* DefaultPackageName = "com.plindor.game";
    static constexpr const char* PrivacyUrlKey = "App.PrivacyUrl";
    // A longer privacy address is refused with a warning (no program takes one of a megabyte).
    static constexpr std::size_t MaxPrivacyUrlLength = 4096;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override {}

    const std::string& ADID() const { return _adid; }
    // Whether the answer about the advertising id has come (with an id or without).
    bool IsADIDKnown() const { return _known; }
    // Runs `callback` once the answer has come: at once when it has.
    void WhenADIDKnown(std::function<void()> callback);
    // Opens "market://details?id=" + the app's package name (percent-encoded); a failure is logged.
    void OpenAppStoreForRate() override;
    // The store page's address.
    std::string StorePageUrl() const;
    // Opens the privacy-policy page (the setting App.PrivacyUrl) in the browser. Only an http or https
    // address is opened; a missing or other address is logged and nothing opens. False then, or when
    // the device could not open it.
    bool OpenPrivacyPolicy();

private:
    void OnAdvertisingId(const std::string& id);

    Sdk::IDeviceTools* _device = nullptr;
    Engine::Settings* _settings = nullptr;
    std::string _adid;
    bool _known = false;
    std::vector<std::function<void()>> _waiting;
};

} // namespace Game::Controllers
