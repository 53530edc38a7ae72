// The classes with behaviour that the toolkit makes in place of plain bindings.
#pragma once

namespace Gui
{
class Toolkit;
}

namespace Game::UI::ItemEx
{

// Registers, after PkgCommonBinder::BindAll, the common items that carry behaviour (the top bar, the
// small icon button, the theme-aware widgets) with their classes, so that every object of those items,
// nested or not, is made as its behaviour class.
void BindCommonBehaviours(Gui::Toolkit& toolkit);
// The same for the game package, after PkgGameBinder::BindAll: the theme-aware word label (the in-game
// UI registers the game package's other widgets).
void BindGameBehaviours(Gui::Toolkit& toolkit);

} // namespace Game::UI::ItemEx
