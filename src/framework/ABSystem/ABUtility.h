// Where the asset bundles of each platform live, and the bundle system's fixed settings.
#pragma once

#include <optional>
#include <string>

namespace Framework::ABSystem
{

// The platforms a bundle folder can be named after.
enum class RuntimePlatform
{
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    WebGLPlayer,
    tvOS,
    LinuxPlayer,
};

class ABUtility
{
public:
    // The bundles are used (never the loose source files).
    static constexpr bool ActiveBundleMode = true;
    // The bundle folder below the read-only data folder.
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";

    // The folder name of a platform's bundles ("OSX", "Windows", "iOS", "Android", "WebGL",
    // "tvOS"); none for a platform without bundles of its own.
    static std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);

    // The folder of the running game: the game ships the Android bundles on every platform
    // (the desktop build stands in for the phone), so this is "Android".
    static std::string GetPlatformName();
};

// Bundle-layer log hooks. They write nothing: the bundle layer reports through error texts
// and the few log lines of the asset system.
enum class ABLogMode
{
    All = 0,
    JustErrors = 1,
};

enum class ABLogType
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

// Base of bundles and asset handles; its log operations write nothing.
class ABLogger
{
public:
    virtual ~ABLogger() = default;

protected:
    void L(ABLogType, const std::string&, const std::string&) const {}
    void I(const std::string&) const {}
    void W(const std::string&) const {}
    void E(const std::string&) const {}
};

} // namespace Framework::ABSystem
