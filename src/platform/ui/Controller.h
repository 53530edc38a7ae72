// A controller: numbered, named pages of a component; switching the page applies the children's gears.
#pragma once

#include "ui/Events.h"

#include <string>
#include <vector>

namespace Gui
{

class Component;

// The pages of one controller. Page 0 is selected at creation. Changing the page reapplies every gear of
// the owner's children that this controller drives, then calls the changed listeners.
class Controller
{
public:
    Controller(Component& owner, std::string name, std::vector<std::string> pageNames);

    const std::string& Name() const { return _name; }
    Component& Owner() const { return _owner; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // The name of page `index`; empty when out of range.
    std::string PageName(int index) const;
    // The index of the page named `name`; -1 when there is none.
    int PageIndex(const std::string& name) const;

    int SelectedIndex() const { return _selected; }
    // Selects a page; an index out of range or the page already selected changes nothing.
    void SetSelectedIndex(int index);
    std::string SelectedPage() const { return PageName(_selected); }
    // Selects a page by name; an unknown name changes nothing.
    void SetSelectedPage(const std::string& name);
    int PreviousIndex() const { return _previous; }

    // Called after every page change (not for a repeat of the same page).
    EventListener& OnChanged() { return _onChanged; }

private:
    Component& _owner;
    std::string _name;
    std::vector<std::string> _pages;
    int _selected = 0;
    int _previous = -1;
    EventListener _onChanged;
};

} // namespace Gui
