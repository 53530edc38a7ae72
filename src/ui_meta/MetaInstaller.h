// The meta screens' installer: their panel classes take over the routes of their names, and their
// widgets with behaviour are registered in place of their bindings.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"

namespace Di
{
class Container;
}

namespace Framework::UI
{
class UISystem;
}

namespace Gui
{
class Toolkit;
}

namespace Game::UI
{
class UIPanelRoutes;
}

namespace Game::UI::Meta
{

// The meta screens' part of the game scene's composition, called right after the UI installer (it
// needs the routes that one binds): routes each meta panel name to its class and binds
// MetaItemBehaviours.
class MetaInstaller
{
public:
    static void Install(Di::Container& container);

    // The meta screens' routes: replaces the classes of their names in `routes`.
    static void SetRoutes(UIPanelRoutes& routes);
};

// Initialised after UIController (which registers the panel records): each meta package's binding
// step also registers that package's widget behaviours, so rows, cells and popups built from the
// package are made as their behaviour classes. The common badge's behaviour is registered at once
// (the common package is already bound). Main thread only.
class MetaItemBehaviours : public Di::IInitializable
{
public:
    void Inject(Di::Injector& in);
    void Initialize() override;

private:
    Framework::UI::UISystem* _uiSystem = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
};

} // namespace Game::UI::Meta
