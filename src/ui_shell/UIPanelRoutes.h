// Which panel class opens for each panel name.
#pragma once

#include "framework/UI/EState.h"
#include "framework/UI/IUIData.h"
#include "framework/UI/UISystem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gui
{
class Toolkit;
}

namespace Game::UI
{

// The table UIController routes panel requests through: one panel class per registered name. The UI
// installer fills it with the classes of the UI shell (the panels of later screens arrive as small
// stand-ins until their screens replace them with Set). Main thread only.
class UIPanelRoutes
{
public:
    // Requests for `name` open, hide and close the panel as class T (replacing an earlier class).
    template <Framework::UI::PanelClass T> void Set(const std::string& name)
    {
        _routes[name] = [](Framework::UI::UISystem& ui, Framework::UI::EState state, const std::string& panel,
                           std::shared_ptr<Framework::UI::IUIData> data)
        { ui.ExcuteUI<T>(state, panel, std::move(data)); };
    }
    bool Has(const std::string& name) const { return _routes.count(name) != 0; }
    // Registers, each time the package `packageName` is bound (at start-up and at the bind step of its
    // panels), the classes with behaviour of its items in place of their plain bindings.
    void AddItemClasses(const std::string& packageName, std::function<void(Gui::Toolkit&)> bind)
    {
        _itemClasses[packageName].push_back(std::move(bind));
    }
    // Runs every registration of `packageName`, in the order they were added.
    void BindItemClasses(const std::string& packageName, Gui::Toolkit& toolkit) const
    {
        const auto found = _itemClasses.find(packageName);
        if (found == _itemClasses.end())
        {
            return;
        }
        for (const auto& bind : found->second)
        {
            bind(toolkit);
        }
    }
    // Passes the request to `ui` for the class of `name`; false (and nothing done) for a name
    // without a class.
    bool Execute(Framework::UI::UISystem& ui, const std::string& name, Framework::UI::EState state,
                 std::shared_ptr<Framework::UI::IUIData> data) const
    {
        const auto route = _routes.find(name);
        if (route == _routes.end())
        {
            return false;
        }
        route->second(ui, state, name, std::move(data));
        return true;
    }

private:
    using Route = std::function<void(Framework::UI::UISystem&, Framework::UI::EState, const std::string&,
                                     std::shared_ptr<Framework::UI::IUIData>)>;
    std::map<std::string, Route> _routes;
    std::map<std::string, std::vector<std::function<void(Gui::Toolkit&)>>> _itemClasses;
};

} // namespace Game::UI
