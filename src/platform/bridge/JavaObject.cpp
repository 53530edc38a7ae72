// The class registry and by-name calls of the Java-bridge stand-in.
#include "bridge/JavaObject.h"

namespace Bridge
{

// Makes objects by class name and forwards calls to them by method name, turning exceptions into
// null or empty text. Create asks the registry's Make for an object and wraps it; Call goes
// through CallString to the object's Invoke.
void ClassRegistry::Register(std::string className, Factory factory)
{
    _factories[std::move(className)] = std::move(factory);
}

bool ClassRegistry::Has(std::string_view className) const
{
    return _factories.find(className) != _factories.end();
}

std::unique_ptr<IJavaClass> ClassRegistry::Make(std::string_view className) const
{
    const auto it = _factories.find(className);
    // Calling an empty std::function would throw, so one gives null, just as an unknown name does.
    if (it == _factories.end() || !it->second)
    {
        return nullptr;
    }
    try
    {
        return it->second();
    }
    catch (...)
    {
        return nullptr;
    }
}

JavaObject::JavaObject(std::string className, std::unique_ptr<IJavaClass> object)
    : _className(std::move(className)), _object(std::move(object))
{
}

std::unique_ptr<JavaObject> JavaObject::Create(const ClassRegistry& registry, std::string_view className)
{
    auto object = registry.Make(className);
    if (!object)
    {
        return nullptr;
    }
    // The constructor is private, out of std::make_unique's reach. Create being the only way in,
    // `_object` starts out non-null, which CallString relies on.
    return std::unique_ptr<JavaObject>(new JavaObject(std::string(className), std::move(object)));
}

void JavaObject::Call(std::string_view method, const std::vector<Value>& args)
{
    CallString(method, args);
}

std::string JavaObject::CallString(std::string_view method, const std::vector<Value>& args)
{
    try
    {
        return _object->Invoke(method, args);
    }
    catch (...)
    {
        return {};
    }
}

} // namespace Bridge
