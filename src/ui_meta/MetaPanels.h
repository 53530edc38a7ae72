// Small helpers the meta panels share.
#pragma once

#include <string>

namespace Gui
{
class Toolkit;
}

namespace Game::UI::Meta
{

// The enter and exit sounds of the meta windows.
inline constexpr const char* PanelEnterSound = "Assets/AssetBundle/Audio/panel_enter.ogg";
inline constexpr const char* PanelExitSound = "Assets/AssetBundle/Audio/panel_exit.ogg";

// True when the game panel ("Game") is among the UI root's children, shown or hidden.
bool GamePanelExists(Gui::Toolkit& toolkit);

} // namespace Game::UI::Meta
