// A stand-in for the platform's Java bridge: objects made by class name, methods called by name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Bridge
{

// One boxed argument: null, a String, an Integer (32-bit) or a Boolean.
using Value = std::variant<std::monostate, std::string, std::int32_t, bool>;

// What a class behind the bridge implements: a call by method name that returns text. An unknown
// method or bad arguments give the empty text. Implementations must not throw.
class IJavaClass
{
public:
    virtual ~IJavaClass() = default;
    virtual std::string Invoke(std::string_view method, const std::vector<Value>& args) = 0;
};

// Maps fully qualified class names to factories that make objects with no constructor arguments.
// Filled at start-up by whoever sets up the platform; read by the objects it makes. Not thread-safe.
class ClassRegistry
{
public:
    using Factory = std::function<std::unique_ptr<IJavaClass>()>;

    // Registers (or replaces) the factory of `className`.
    void Register(std::string className, Factory factory);
    // True when `className` has a factory.
    bool Has(std::string_view className) const;
    // A new object of `className`; nullptr for an unknown class or a factory that fails.
    std::unique_ptr<IJavaClass> Make(std::string_view className) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

// A Java object: made by class name, called by method name. Owns its object.
class JavaObject
{
public:
    // The object of `className` made with no arguments; nullptr when the class is unknown.
    static std::unique_ptr<JavaObject> Create(const ClassRegistry& registry, std::string_view className);

    // Calls a method whose result is not wanted.
    void Call(std::string_view method, const std::vector<Value>& args = {});
    // Calls a method returning text; the empty text for an unknown method or any failure.
    std::string CallString(std::string_view method, const std::vector<Value>& args = {});

    const std::string& ClassName() const { return _className; }

private:
    JavaObject(std::string className, std::unique_ptr<IJavaClass> object);

    std::string _className;
    std::unique_ptr<IJavaClass> _object;
};

} // namespace Bridge
