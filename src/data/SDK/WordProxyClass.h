// Puts the level-content library's proxy class behind the bridge: registered by the game, so the
// bridge itself knows no class of ours.
#pragma once

#include "bridge/JavaObject.h"
#include "contentlib/WordProxy.h"

#include <string>

namespace TarnelSDK
{

// The class name the level-content proxy is registered under unless a setting names another.
inline constexpr const char* DefaultWordProxyClassName = "com.plindor.content.WordProxy";

// Registers `className` so that each object made of it is a ContentLib::WordProxy with `settings`
// (its writable folder and clock). The game then creates it by class name with no arguments.
void RegisterWordProxy(Bridge::ClassRegistry& registry, std::string className,
                       ContentLib::ProxySettings settings);

} // namespace TarnelSDK
