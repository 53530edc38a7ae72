// Page switching of controllers.
#include "ui/Controller.h"

#include "ui/Component.h"

namespace Gui
{

// Holds the selected page as an index into a list of names and tells the owner when it changes.
// Selecting by name looks up the index and goes through SetSelectedIndex, so both ways share its
// checks. With no pages the selection is -1 and stays there, as no index is in range.
Controller::Controller(Component& owner, std::string name, std::vector<std::string> pageNames)
    : _owner(owner), _name(std::move(name)), _pages(std::move(pageNames))
{
    if (_pages.empty())
    {
        _selected = -1;
    }
}

std::string Controller::PageName(int index) const
{
    if (index < 0 || index >= PageCount())
    {
        return {};
    }
    return _pages[static_cast<std::size_t>(index)];
}

int Controller::PageIndex(const std::string& name) const
{
    for (int i = 0; i < PageCount(); ++i)
    {
        if (_pages[static_cast<std::size_t>(i)] == name)
        {
            return i;
        }
    }
    return -1;
}

void Controller::SetSelectedIndex(int index)
{
    if (index < 0 || index >= PageCount() || index == _selected)
    {
        return;
    }
    // Both indices are updated before the gears and listeners run, so these already see the new
    // page and can ask for the previous one.
    _previous = _selected;
    _selected = index;
    _owner.ApplyController(*this);
    EventContext context;
    context.sender = &_owner;
    _onChanged.Call(context);
}

void Controller::SetSelectedPage(const std::string& name)
{
    SetSelectedIndex(PageIndex(name));
}

} // namespace Gui
