// The advertising id and the store page.
#include "services/Controllers/ToolController.h"

#include "engine/Debug.h"
#include "engine/Settings.h"
#include "sdk/Device.h"
#include "web/Url.h"

namespace Game::Controllers
{

// Fetches the advertising id once and opens the store and privacy pages. Initialize starts the
// request, and OnAdvertisingId stores the answer and runs the callbacks that WhenADIDKnown has
// queued until then. Page addresses are built from the settings and handed to the device.
void ToolController::Inject(Di::Injector& in)
{
    in(_device);
    in(_settings);
}

void ToolController::Initialize()
{
    _device->RequestAdvertisingId([this](const std::string& id) { OnAdvertisingId(id); });
}

void ToolController::OnAdvertisingId(const std::string& id)
{
    _adid = id;
    _known = true;
    // The list is moved out first, so a callback may call WhenADIDKnown without disturbing this
    // loop. With _known already set, such a call runs at once.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& callback : waiting)
    {
        callback();
    }
}

void ToolController::WhenADIDKnown(std::function<void()> callback)
{
    if (_known)
    {
        callback();
    }
    else
    {
        _waiting.push_back(std::move(callback));
    }
}

std::string ToolController::StorePageUrl() const
{
    return std::string("market://details?id=") +
           Web::PercentEncode(_settings->GetString(PackageNameKey, DefaultPackageName));
}

void ToolController::OpenAppStoreForRate()
{
    _device->OpenUrl(StorePageUrl());
}

bool ToolController::OpenPrivacyPolicy()
{
    const std::string url = _settings->GetString(PrivacyUrlKey);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
    {
        Engine::Debug::LogWarning("Privacy page: no http(s) address in the setting App.PrivacyUrl");
        return false;
    }
    if (url.size() > MaxPrivacyUrlLength)
    {
        Engine::Debug::LogWarning("Privacy page: the setting App.PrivacyUrl is longer than " +
                                  std::to_string(MaxPrivacyUrlLength) + " characters; not opened");
        return false;
    }
    return _device->OpenUrl(url);
}

} // namespace Game::Controllers
