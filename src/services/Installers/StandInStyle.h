// The look of the platform stand-ins' overlays: the loading screen's pictures and the game's font.
#pragma once

#include "engine/Math.h"
#include "sdk/Overlay.h"

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Services
{

// The overlay style from the asset bundles, with text sizes for a game area of `screen` pixels.
// Pictures or fonts that cannot be loaded are left out (the overlays draw plain colours there).
Sdk::OverlayStyle LoadStandInStyle(Framework::ABSystem::AssetBundleSystem& assets, Engine::Vector2Int screen);

} // namespace Game::Services
