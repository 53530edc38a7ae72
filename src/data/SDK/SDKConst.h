// The level-content library's start-up values, read from the settings.
#pragma once

#include "engine/Settings.h"

#include <string>

namespace Game
{

// The library's app key (six decimal digits), its channel id (five decimal digits) and the class
// name of its proxy are settings; the shipped settings file holds their defaults.
class SDKConst
{
public:
    static constexpr const char* PidKey = "SDKConst.pid";
    static constexpr const char* ChannelIdKey = "SDKConst.channel_id";
    static constexpr const char* WordProxyClassKey = "SDKConst.word_proxy_class";

    // The app key; empty when the setting is absent (the library then refuses to start).
    static std::string pid(const Engine::Settings& settings) { return settings.GetString(PidKey); }
    // The channel id; "32400" when the setting is absent.
    static std::string channel_id(const Engine::Settings& settings)
    {
        return settings.GetString(ChannelIdKey, "32400");
    }
    // The fully qualified class name of the proxy; the bridge's default name when absent.
    static std::string word_proxy_class(const Engine::Settings& settings)
    {
        return settings.GetString(WordProxyClassKey, "com.plindor.content.WordProxy");
    }
};

} // namespace Game
