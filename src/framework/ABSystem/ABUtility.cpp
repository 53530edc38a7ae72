// Platform folder names of the bundles.
#include "framework/ABSystem/ABUtility.h"

namespace Framework::ABSystem
{

// Maps platforms to bundle folder names, giving editor and player builds of one system the same
// folder.
std::optional<std::string> ABUtility::GetPlatformForAssetBundles(RuntimePlatform platform)
{
    switch (platform)
    {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
        return "OSX";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
        return "Windows";
    case RuntimePlatform::IPhonePlayer:
        return "iOS";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::WebGLPlayer:
        return "WebGL";
    case RuntimePlatform::tvOS:
        return "tvOS";
    case RuntimePlatform::LinuxPlayer:
        // Leaves the switch for the empty result below, so callers must check before
        // dereferencing.
        break;
    }
    return std::nullopt;
}

std::string ABUtility::GetPlatformName()
{
    // Dereferencing needs no check here because the Android case above returns a name.
    return *GetPlatformForAssetBundles(RuntimePlatform::Android);
}

} // namespace Framework::ABSystem
