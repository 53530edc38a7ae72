// Helpers the generated binding classes use to fill their fields.
#pragma once

#include "engine/Debug.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "ui/Package.h"
#include "ui/Transition.h"

#include <string>
#include <vector>

namespace Gui
{

// "Package/Item" of an object made from a package item, else its name.
inline std::string ItemPath(const Object& object)
{
    const PackageItem* item = object.Item();
    return item != nullptr ? item->packageName + "/" + item->name : object.Name();
}

// The child `name` of `owner` as a T; null, with a log line naming the item and the child, when there is
// no such child (the component file changed after its bindings were written) or it is of another class
// (its binder did not run before it was created).
template <class T> T* BindChild(Component& owner, const char* name)
{
    Object* child = owner.GetChild(name);
    if (child == nullptr)
    {
        Engine::Debug::LogError("UI: " + ItemPath(owner) + " has no child \"" + name + "\"");
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(child);
    if (typed == nullptr)
    {
        Engine::Debug::LogError(std::string("UI: child \"") + name + "\" of " + ItemPath(owner) +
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

// Makes the item `itemName` as the binding class T (its package added and bound) and appends the parts
// it lacks to `missing` as "itemName.part", or "itemName" itself when it is not made as T; the object is
// disposed again.
template <class T, class Toolkit>
void CollectMissingParts(Toolkit& toolkit, const char* itemName, std::vector<std::string>& missing)
{
    T* object = T::CreateInstance(toolkit);
    if (object == nullptr)
    {
        missing.push_back(itemName);
        return;
    }
    for (const std::string& part : object->MissingParts())
    {
        missing.push_back(std::string(itemName) + "." + part);
    }
    object->Dispose();
}

} // namespace Gui
