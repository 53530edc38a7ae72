// Listener lists that tolerate changes during delivery.
#include "ui/Events.h"

#include <algorithm>

namespace Gui
{

EventListener::Id EventListener::Add(Callback callback)
{
    const Id id = _nextId++;
    _entries.push_back({id, std::move(callback)});
    return id;
}

EventListener::Id EventListener::Add(std::function<void()> callback)
{
    return Add(Callback([cb = std::move(callback)](EventContext&) { cb(); }));
}

EventListener::Id EventListener::Set(Callback callback)
{
    Clear();
    return Add(std::move(callback));
}

EventListener::Id EventListener::Set(std::function<void()> callback)
{
    Clear();
    return Add(std::move(callback));
}

void EventListener::Remove(Id id)
{
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void EventListener::Clear()
{
    _entries.clear();
}

void EventListener::Call(EventContext& context)
{
    // A copy, so listeners may change the list while it is being walked.
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries)
    {
        entry.callback(context);
    }
}

} // namespace Gui
