// The one object a class's Inject member talks to: it fills the fields the class lists.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

namespace Di
{

class Container;

// Marks a field as optional: it stays null when nothing is bound for it.
struct OptionalTag
{
    explicit constexpr OptionalTag() = default;
};
inline constexpr OptionalTag Optional{};

// Handed to `void Inject(Di::Injector& in)`, the public member in which a class lists each of its
// injected fields once:
//     void Inject(Di::Injector& in) { in(_signalBus); in(_camera, "MainCamera", Di::Optional); }
// A field is a non-owning `T*` or a `std::shared_ptr<T>`; `Di::Container*` receives the container
// that injects the object. A required field without a binding raises Di::ResolveError naming the
// field's type, its id and the receiving class; an optional one is set to null.
// The objects a field points at may still be having their own fields filled (cycles between
// single instances are allowed), so Inject only stores pointers; use them from Initialize on.
// A derived class calls its base's Inject from its own.
class Injector
{
public:
    Injector(Container& container, const std::type_info& receiver)
        : _container(container), _receiver(receiver)
    {
    }

    template <class T> void operator()(T*& field)
    {
        field = static_cast<T*>(Fill(typeid(T), {}, false, nullptr));
    }
    template <class T> void operator()(T*& field, OptionalTag)
    {
        field = static_cast<T*>(Fill(typeid(T), {}, true, nullptr));
    }
    template <class T> void operator()(T*& field, std::string_view id)
    {
        field = static_cast<T*>(Fill(typeid(T), id, false, nullptr));
    }
    template <class T> void operator()(T*& field, std::string_view id, OptionalTag)
    {
        field = static_cast<T*>(Fill(typeid(T), id, true, nullptr));
    }

    template <class T> void operator()(std::shared_ptr<T>& field) { FillShared(field, {}, false); }
    template <class T> void operator()(std::shared_ptr<T>& field, OptionalTag)
    {
        FillShared(field, {}, true);
    }
    template <class T> void operator()(std::shared_ptr<T>& field, std::string_view id)
    {
        FillShared(field, id, false);
    }
    template <class T> void operator()(std::shared_ptr<T>& field, std::string_view id, OptionalTag)
    {
        FillShared(field, id, true);
    }

    // The class whose fields are being filled (the dynamic type for polymorphic classes).
    const std::type_info& Receiver() const { return _receiver; }

    // The container that injects; the same one a `Di::Container*` field receives.
    Container& GetContainer() const { return _container; }

private:
    template <class T> void FillShared(std::shared_ptr<T>& field, std::string_view id, bool optional)
    {
        std::shared_ptr<void> owner;
        void* object = Fill(typeid(T), id, optional, &owner);
        field = object != nullptr ? std::shared_ptr<T>(owner, static_cast<T*>(object)) : nullptr;
    }

    // Resolves one field; `owner`, when given, receives the object's owner for a shared field.
    void* Fill(const std::type_info& contract, std::string_view id, bool optional,
               std::shared_ptr<void>* owner);

    Container& _container;
    const std::type_info& _receiver;
};

// True for classes that list injected fields.
template <class T>
concept Injectable = requires(T& object, Injector& in)
{
    object.Inject(in);
};

} // namespace Di
