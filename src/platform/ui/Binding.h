// Helpers the generated binding classes use to fill their fields.
#pragma once

#include <string>

#include "engine/Debug.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "ui/Transition.h"

namespace Gui
{

// The child `name` of `owner` as a T; null when there is no such child (silently) or it is of another
// class (with a log line: its binder did not run before it was created).
template <class T>
T* BindChild(Component& owner, const char* name)
{
    Object* child = owner.GetChild(name);
    if (child == nullptr)
    {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(child);
    if (typed == nullptr)
    {
        Engine::Debug::LogError(std::string("UI: child \"") + name + "\" of " + owner.Name() +
                                " is not of its binding class (its package's binder has not run)");
    }
    return typed;
}

// The object of a package item as the binding class T; null when the item cannot be created or is of
// another class (the object is then disposed and a line logged).
template <class T, class Toolkit>
T* CreateBound(Toolkit& toolkit, const char* packageName, const char* itemName)
{
    Object* object = toolkit.CreateObject(packageName, itemName);
    T* typed = dynamic_cast<T*>(object);
    if (object != nullptr && typed == nullptr)
    {
        Engine::Debug::LogError(std::string("UI: ") + packageName + "/" + itemName +
                                " was not created as its binding class (its package's binder has not run)");
        object->Dispose();
    }
    return typed;
}

} // namespace Gui
