// Pointer events of UI objects: the event context handed to listeners and the listener list.
#pragma once

#include "ui/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Gui
{

class Object;

// What a listener learns about one event. The context lives for one delivery.
struct EventContext
{
    // The object whose listener is being called (changes as the event bubbles up).
    Object* sender = nullptr;
    // The deepest object the pointer hit, where the event started.
    Object* initiator = nullptr;
    // The pointer in UI-root coordinates.
    Vec2 inputPosition;
    // An item of a list, for a list's item click; otherwise null.
    Object* data = nullptr;
    bool stopped = false;

    // Keeps the event from reaching the sender's parents.
    void StopPropagation() { stopped = true; }
};

// The listeners of one event of one object, called in the order they were added. Adding, removing or
// clearing listeners while the event is being delivered is safe: the change applies from the next delivery.
class EventListener
{
public:
    using Callback = std::function<void(EventContext&)>;
    using Id = std::uint64_t;

    // Adds a listener and returns its id for Remove.
    Id Add(Callback callback);
    // Adds a listener that ignores the context.
    Id Add(std::function<void()> callback);
    // Replaces every listener with this one.
    Id Set(Callback callback);
    Id Set(std::function<void()> callback);
    void Remove(Id id);
    void Clear();
    bool IsEmpty() const { return _entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    // Calls every listener with `context`.
    void Call(EventContext& context);

private:
    struct Entry
    {
        Id id;
        Callback callback;
    };
    std::vector<Entry> _entries;
    Id _nextId = 1;
};

} // namespace Gui
