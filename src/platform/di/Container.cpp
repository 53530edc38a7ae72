// Resolution, life cycle and ownership of the container.
#include "di/Container.h"

#include <cstdio>
#include <optional>

namespace Di
{
namespace
{
// Finds the binding for a request, makes or reuses its object, and runs the life cycle of the
// driven services. Requests enter ResolveRaw, which walks from this container up through its
// parents; the first one where Find has a match serves the request in its Provide. Filling an
// object's fields sends further requests into ResolveRaw, so Provide can be entered again before
// it returns, and the binding's `making` and `made` flags keep cycles under control. Binding comes
// first, then Initialize once, then Tick, then Dispose.
std::string Describe(const std::type_info& contract, std::string_view id, const std::type_info* receiver)
{
    std::string text = TypeName(contract);
    if (!id.empty())
    {
        text += " (id \"" + std::string(id) + "\")";
    }
    text += receiver != nullptr ? " required by " + TypeName(*receiver) : " resolved directly";
    return text;
}
} // namespace

Container& Installer::GetContainer() const
{
    // Container::Install sets the pointer before it calls InstallBindings, so this throws for an
    // installer run by hand.
    if (_container == nullptr)
    {
        throw Error("Di: installer " + TypeName(typeid(*this)) + " is not run by a container");
    }
    return *_container;
}

void SignalBusInstaller::InstallBindings()
{
    GetContainer().Bind<SignalBus>().AsSingle();
}

void* Injector::Fill(const std::type_info& contract, std::string_view id, bool optional,
                     std::shared_ptr<void>* owner)
{
    // No `owner` means a raw-pointer field, so the container must keep a per-injection object
    // alive; otherwise the ownership goes to the caller.
    Detail::Resolved resolved = _container.ResolveRaw(contract, id, &_receiver, optional, owner == nullptr);
    if (owner != nullptr)
    {
        *owner = std::move(resolved.owner);
    }
    return resolved.object;
}

Container::Container(Container* parent) : _parent(parent) {}

Container::~Container()
{
    // Per-injection objects go first, then bindings from last to first, popped singly because
    // vector::clear promises no order. Installers go last, so factories that refer to them are
    // gone before they are.
    _keepAlive.clear();
    while (!_bindings.empty())
    {
        _bindings.pop_back();
    }
    while (!_installers.empty())
    {
        _installers.pop_back();
    }
}

std::unique_ptr<Container> Container::CreateChild()
{
    return std::make_unique<Container>(this);
}

ErrorReporter Container::Reporter() const
{
    for (const Container* container = this; container != nullptr; container = container->_parent)
    {
        if (container->_reporter)
        {
            return container->_reporter;
        }
    }
    // A string_view need not end in a zero, hence the explicit length.
    return [](std::string_view message)
    { std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data()); };
}

void Container::RequireOpen(const std::type_info& bound) const
{
    if (_initialized)
    {
        throw BindError("Di: cannot bind " + TypeName(bound) + " after Initialize");
    }
}

Detail::Binding& Container::AddBinding(const std::type_info& bound, std::vector<Detail::Contract> contracts)
{
    RequireOpen(bound);
    auto binding = std::make_unique<Detail::Binding>();
    binding->bound = &bound;
    binding->contracts = std::move(contracts);
    // The binding lives on the heap, so this reference and the pointers in the entries stay good
    // when `_bindings` grows.
    Detail::Binding& result = *binding;
    _bindings.push_back(std::move(binding));
    for (std::size_t i = 0; i < result.contracts.size(); ++i)
    {
        _byContract[std::type_index(*result.contracts[i].type)].push_back({&result, i});
    }
    // The cache also remembers misses; a null stored earlier for one of these types would hide the
    // new binding.
    _byTypeInfo.clear();
    return result;
}

const std::vector<Container::Entry>* Container::EntriesFor(const std::type_info& contract) const
{
    // Looks up by address first, then by type_index, which compares the types themselves. Two
    // type_info objects for one type therefore get separate cache lines leading to the same list.
    auto fast = _byTypeInfo.find(&contract);
    if (fast != _byTypeInfo.end())
    {
        return fast->second;
    }
    auto it = _byContract.find(std::type_index(contract));
    const std::vector<Entry>* entries = it == _byContract.end() ? nullptr : &it->second;
    _byTypeInfo.emplace(&contract, entries);
    return entries;
}

const Container::Entry* Container::Find(const std::type_info& contract, std::string_view id,
                                        const std::type_info* receiver) const
{
    const std::vector<Entry>* entries = EntriesFor(contract);
    if (entries == nullptr)
    {
        return nullptr;
    }
    const Entry* conditional = nullptr;
    const Entry* general = nullptr;
    int conditionalCount = 0;
    int generalCount = 0;
    for (const Entry& entry : *entries)
    {
        const Detail::Binding& binding = *entry.binding;
        if (binding.id != id)
        {
            continue;
        }
        if (binding.whenInjectedInto == nullptr)
        {
            general = &entry;
            ++generalCount;
        }
        else if (receiver != nullptr && *binding.whenInjectedInto == *receiver)
        {
            conditional = &entry;
            ++conditionalCount;
        }
    }
    // One conditional match beats any number of general ones: with one conditional and two general
    // bindings the conditional is returned, but a direct resolve, which has no receiver, sees only
    // the two general ones and throws.
    if (conditionalCount > 1 || (conditionalCount == 0 && generalCount > 1))
    {
        throw ResolveError("Di: more than one binding for " + Describe(contract, id, receiver));
    }
    return conditional != nullptr ? conditional : general;
}

std::any Container::LoadResource(const std::type_info& type, const std::string& name) const
{
    for (const Container* container = this; container != nullptr; container = container->_parent)
    {
        if (container->_resourceLoader)
        {
            std::any loaded = container->_resourceLoader(type, name);
            // The nearest loader has the final word: an empty answer raises an error and the
            // parent's loader is not asked.
            if (!loaded.has_value())
            {
                throw ResolveError("Di: built-in resource \"" + name + "\" of type " + TypeName(type) +
                                   " does not exist");
            }
            return loaded;
        }
    }
    throw ResolveError("Di: no resource loader for \"" + name + "\" of type " + TypeName(type));
}

Detail::Resolved Container::Provide(Detail::Binding& binding, std::size_t contract, bool keepAlive)
{
    Detail::Resolved resolved;
    // `made` with a null instance means the factory gave nothing; the empty result is returned and
    // the factory is not called again.
    if (binding.single && binding.made)
    {
        if (binding.instance != nullptr)
        {
            resolved.object = binding.contracts[contract].cast(binding.instance.get());
            if (!keepAlive)
            {
                resolved.owner = binding.instance;
            }
        }
        return resolved;
    }
    if (binding.making)
    {
        throw ResolveError("Di: " + TypeName(*binding.bound) + " needs itself while it is being made");
    }
    // A guard object, so the mark is also cleared when making or filling throws.
    struct Making
    {
        Detail::Binding& binding;
        explicit Making(Detail::Binding& b) : binding(b) { binding.making = true; }
        ~Making() { binding.making = false; }
    };
    std::shared_ptr<void> object;
    {
        Making making(binding);
        object = binding.make(*this);
    }
    if (binding.single)
    {
        // Stored before its fields are filled, so that single instances may form cycles.
        binding.instance = object;
        // If A and B need each other, A is stored, its fields ask for B, B is stored and asks for
        // A, and this flag gives it the stored A, whose fields are still being filled.
        binding.made = true;
    }
    // A null object skips injection and `ready`; ResolveRaw then decides whether that is an error.
    if (object != nullptr)
    {
        // A per-injection object stays marked while its fields are filled, so a cycle is caught.
        std::optional<Making> filling;
        if (!binding.single)
        {
            filling.emplace(binding);
        }
        if (binding.inject != nullptr)
        {
            binding.inject(object.get(), *this);
        }
        // Runs after injection, so a pool's injected fields are set when it is configured.
        if (binding.ready)
        {
            binding.ready(object.get(), *this);
        }
        // The stored address is that of the bound class. An interface base may sit at another
        // address, so the pointer has to go through the contract's own cast.
        resolved.object = binding.contracts[contract].cast(object.get());
        if (!binding.single && keepAlive)
        {
            _keepAlive.push_back(object);
        }
        if (!keepAlive)
        {
            resolved.owner = std::move(object);
        }
    }
    return resolved;
}

Detail::Resolved Container::ResolveRaw(const std::type_info& contract, std::string_view id,
                                       const std::type_info* receiver, bool optional, bool keepAlive)
{
    for (Container* container = this; container != nullptr; container = container->_parent)
    {
        if (const Entry* entry = container->Find(contract, id, receiver))
        {
            // Provide runs on the container holding the binding, so a parent's object gets its
            // fields from the parent upwards, not from the child that asked. The nearest match is
            // final, even when it gives null.
            Detail::Resolved resolved = container->Provide(*entry->binding, entry->contract, keepAlive);
            if (resolved.object == nullptr && !optional)
            {
                throw ResolveError("Di: the binding gave nothing for " + Describe(contract, id, receiver));
            }
            return resolved;
        }
    }
    // Reached only when no container binds Container itself; gives the one that was asked. The
    // empty deleter keeps a shared field from destroying it.
    if (contract == typeid(Container) && id.empty())
    {
        return {this, std::shared_ptr<void>(this, [](void*) {})};
    }
    if (optional)
    {
        return {};
    }
    throw ResolveError("Di: no binding for " + Describe(contract, id, receiver));
}

void Container::Initialize()
{
    if (_initialized)
    {
        throw BindError("Di: Initialize called twice");
    }
    // Set before anything is made, so a service cannot add bindings while the loops below run.
    _initialized = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i)
    {
        Detail::Binding& binding = *_bindings[i];
        const bool hasCallbacks = binding.asInitializable != nullptr || binding.asTickable != nullptr ||
                                  binding.asDisposable != nullptr;
        if (binding.driven && binding.single && hasCallbacks)
        {
            // Contract 0 is the bound class itself; the result is not needed, since the instance
            // stays in the binding. One already made for another service's field is simply found
            // again.
            Provide(binding, 0, true);
        }
    }
    // A separate pass, so the lists follow binding order even when injection made the objects in
    // another order. Services whose factory gave nothing are left out.
    for (const auto& binding : _bindings)
    {
        if (!binding->driven || !binding->single || binding->instance == nullptr)
        {
            continue;
        }
        void* object = binding->instance.get();
        if (binding->asInitializable != nullptr)
        {
            _initializables.push_back(binding->asInitializable(object));
        }
        if (binding->asTickable != nullptr)
        {
            _tickables.push_back(binding->asTickable(object));
        }
        if (binding->asDisposable != nullptr)
        {
            _disposables.push_back(binding->asDisposable(object));
        }
    }
    // Starts only after every driven service has been made and filled, so one service's Initialize
    // can use another's injected fields.
    for (IInitializable* service : _initializables)
    {
        service->Initialize();
    }
}

void Container::Tick()
{
    if (!_initialized || _disposed)
    {
        return;
    }
    for (std::size_t i = 0; i < _tickables.size(); ++i)
    {
        _tickables[i]->Tick();
    }
}

void Container::Dispose()
{
    if (_disposed)
    {
        return;
    }
    // Set before the callbacks, so a service that calls Dispose again returns at once. Nothing is
    // freed here; instances live until the destructor.
    _disposed = true;
    // Reverse order lets a service still use those bound before it while it shuts down.
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it)
    {
        (*it)->Dispose();
    }
}

} // namespace Di
