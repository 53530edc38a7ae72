// Puts the in-game UI into the game scene: the game panel's class for the panel name "Game" and the
// classes with behaviour of the game package's items.
#pragma once

namespace Di
{
class Container;
}

namespace Gui
{
class Toolkit;
}

namespace Game::UI
{

class UIPanelRoutes;

// Registers the answer list, the word strips, the banner, the tip bubble and the dictionary, bonus-word,
// parrot, picture and quotation widgets in place of their plain bindings (after PkgGameBinder::BindAll).
void BindGameItems(Gui::Toolkit& toolkit);

// Routes "Game" to Panel::UIGame and adds BindGameItems to the game package's bind step.
void InstallGameUI(UIPanelRoutes& routes);

// The same through the container's UIPanelRoutes (bound by UIInstaller).
void InstallGameUI(Di::Container& container);

} // namespace Game::UI
