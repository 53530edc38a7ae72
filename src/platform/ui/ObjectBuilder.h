// Building components from their package files.
#pragma once

#include <pugixml.hpp>

namespace Gui
{

class Component;
class PackageItem;
class Toolkit;

// Fills `component` from its component file `root`: size, controllers, children (each nested component
// created through the toolkit, so it is of its registered class), gears, relations, groups, kind
// settings and transitions; then runs SetupAfterChildren, the construction hook and auto-play.
void ConstructComponent(Toolkit& toolkit, Component& component, const PackageItem& item, pugi::xml_node root);

} // namespace Gui
