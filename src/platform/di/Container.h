// The dependency-injection container: bindings, installers, pools, child containers, life cycle.
#pragma once

#include "di/Errors.h"
#include "di/Injector.h"
#include "di/Installer.h"
#include "di/LifeCycle.h"
#include "di/MemoryPool.h"
#include "di/SignalBus.h"
#include "di/SignalBusInstaller.h"
#include "di/TypeName.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Di
{

class Container;

namespace Detail
{
// One type a binding can be asked for, with the conversion from the bound object to it.
struct Contract
{
    const std::type_info* type;
    void* (*cast)(void* object);
};

enum class Source
{
    Made,
    Instance,
    Component,
    Resource,
    Factory,
    Pool,
};

// One binding, type-erased; the builders fill it.
struct Binding
{
    const std::type_info* bound = nullptr;
    std::vector<Contract> contracts;
    std::string id;
    const std::type_info* whenInjectedInto = nullptr;
    Source source = Source::Made;
    bool single = true;
    bool driven = false;
    // Makes the object, not yet injected; called with the container that holds the binding.
    std::function<std::shared_ptr<void>(Container&)> make;
    // Fills the object's fields (none for factory and resource results).
    void (*inject)(void* object, Container& container) = nullptr;
    // Runs after injection (a pool is configured and filled here).
    std::function<void(void* object, Container& container)> ready;
    IInitializable* (*asInitializable)(void*) = nullptr;
    ITickable* (*asTickable)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;
    // The single instance once made (`made` also covers a factory that gave nothing).
    std::shared_ptr<void> instance;
    bool made = false;
    bool making = false;
};

struct Resolved
{
    void* object = nullptr;
    std::shared_ptr<void> owner;
};

template <class T> const std::type_info& ReceiverOf(T& object)
{
    if constexpr (std::is_polymorphic_v<T>)
    {
        return typeid(object);
    }
    else
    {
        return typeid(T);
    }
}

template <class T> void InjectInto(void* object, Container& container);

// Turns whatever a factory returns (shared or unique pointer, or a value) into a shared pointer.
template <class T, class R> std::shared_ptr<T> ToShared(R&& result)
{
    using Plain = std::decay_t<R>;
    if constexpr (std::is_constructible_v<std::shared_ptr<T>, Plain&&> && !std::is_pointer_v<Plain>)
    {
        return std::shared_ptr<T>(std::forward<R>(result));
    }
    else
    {
        static_assert(!std::is_pointer_v<Plain>, "a factory returns a shared or unique pointer, or a value");
        return std::make_shared<T>(std::forward<R>(result));
    }
}

template <class T, class F> std::shared_ptr<T> CallFactory(F& factory, Container& container)
{
    if constexpr (std::is_invocable_v<F&, Container&>)
    {
        return ToShared<T>(factory(container));
    }
    else
    {
        static_assert(std::is_invocable_v<F&>, "a factory takes the container or nothing");
        return ToShared<T>(factory());
    }
}
} // namespace Detail

template <class T> class BindingBuilder;
template <class Pool> class PoolBuilder;

// The container. It makes and wires the objects bound in it, sees its parent's bindings (never
// the reverse), and drives the life cycle of the services bound with their interfaces:
// Initialize makes every such service that has a life-cycle callback, fills its fields, then calls
// IInitializable::Initialize in binding order; Tick calls ITickable::Tick in binding order; Dispose
// calls IDisposable::Dispose in the reverse of binding order. A service bound as its class alone
// is made on first injection and never driven.
//
// Wiring: the container makes an object, stores it, then fills its fields through its Inject
// member, so single instances may point at each other in a cycle (a cycle of per-injection objects
// raises Di::ResolveError). Bindings are closed once Initialize has run. A missing required binding
// raises Di::ResolveError naming the type and the receiving class. Main thread only.
//
// Lifetime: the container owns what it makes and keeps installers alive; a child must be destroyed
// before its parent; instances and components given from outside must outlive the container. The
// owner calls Dispose at tear-down (the destructor does not, since components may be gone).
class Container
{
public:
    // Loads a built-in resource by name; returns std::shared_ptr<T> in the std::any for `type` T,
    // or an empty std::any when there is no such resource.
    using ResourceLoader = std::function<std::any(const std::type_info& type, const std::string& name)>;

    explicit Container(Container* parent = nullptr);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // A new container whose parent is this one.
    std::unique_ptr<Container> CreateChild();
    Container* Parent() const { return _parent; }

    // Binds T as its class alone: injected where T is asked for, never driven. Made by T's default
    // constructor unless a From... source is chosen.
    template <class T> BindingBuilder<T> Bind();

    // Binds T with its interfaces: injected where T or any of Interfaces is asked for, and driven
    // (Initialize, Tick, Dispose) when it is a single instance with those callbacks.
    template <class T, class... Interfaces> BindingBuilder<T> BindWithInterfaces();

    // Binds a memory pool (a class derived from Di::MemoryPool, or MemoryPool itself) as a single
    // instance of its class alone, configured and filled when first injected.
    template <class Pool> PoolBuilder<Pool> BindMemoryPool();

    // Makes an installer, fills its fields, runs its InstallBindings and keeps it.
    template <class I> I& Install();
    // Fills the fields of an installer owned elsewhere (a scene component) and runs it.
    template <class I> void Install(I& installer);
    // The qualified class names of the installers run in this container, in the order they
    // started (an installer run from inside another comes after it).
    const std::vector<std::string>& InstallerNames() const { return _installerNames; }

    // Declares T on the signal bus bound in this very container (SignalBusInstaller first);
    // raises Di::BindError when this container has no bus of its own.
    template <class T> void DeclareSignal();

    // The object bound for T (with id); raises Di::ResolveError when there is none. Per-injection
    // objects resolved this way are kept alive by the container.
    template <class T> T& Resolve(std::string_view id = {});
    // As Resolve, but null when nothing is bound.
    template <class T> T* TryResolve(std::string_view id = {});
    // As TryResolve, asked as `Receiver` asks (its WhenInjectedInto bindings apply), and owned by
    // the caller: a per-injection object is made for this request and not kept by the container.
    template <class T, class Receiver = void> std::shared_ptr<T> ResolveOwned(std::string_view id = {});

    // Makes a T (default constructor) outside the bindings and fills its fields; the caller owns it.
    template <class T> std::unique_ptr<T> Instantiate();
    // Fills the fields of an object made elsewhere.
    template <class T> void Inject(T& object);

    // Resource loader for FromResource bindings; a child without one uses its parent's.
    void SetResourceLoader(ResourceLoader loader) { _resourceLoader = std::move(loader); }
    // Reporter of failures that are values (pools); a child without one uses its parent's, the
    // root's default writes to stderr.
    void SetErrorReporter(ErrorReporter reporter) { _reporter = std::move(reporter); }
    ErrorReporter Reporter() const;

    // See the class comment. Initialize runs once (a second call raises Di::BindError); Tick does
    // nothing before Initialize and after Dispose; Dispose runs once, later calls do nothing.
    // A child container is initialised after its parent and disposed before it by its owner.
    void Initialize();
    void Tick();
    void Dispose();
    bool IsInitialized() const { return _initialized; }
    bool IsDisposed() const { return _disposed; }

    // Used by Injector: resolves one request for `contract` made by `receiver` (null for a direct
    // resolve). `keepAlive` is for raw-pointer fields: per-injection objects are kept alive in the
    // container and no owner comes back; otherwise the owner comes back for a shared field.
    Detail::Resolved ResolveRaw(const std::type_info& contract, std::string_view id,
                                const std::type_info* receiver, bool optional, bool keepAlive);

private:
    template <class T> friend class BindingBuilder;
    template <class Pool> friend class PoolBuilder;

    struct Entry
    {
        Detail::Binding* binding;
        std::size_t contract;
    };

    Detail::Binding& AddBinding(const std::type_info& bound, std::vector<Detail::Contract> contracts);
    const Entry* Find(const std::type_info& contract, std::string_view id,
                      const std::type_info* receiver) const;
    const std::vector<Entry>* EntriesFor(const std::type_info& contract) const;
    Detail::Resolved Provide(Detail::Binding& binding, std::size_t contract, bool keepAlive);
    std::any LoadResource(const std::type_info& type, const std::string& name) const;
    void RequireOpen(const std::type_info& bound) const;

    template <class T, class... Interfaces> static std::vector<Detail::Contract> ContractsOf();

    Container* _parent = nullptr;
    std::vector<std::unique_ptr<Detail::Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<Entry>> _byContract;
    // The same lists by type_info address (misses too), which saves hashing type names.
    mutable std::unordered_map<const std::type_info*, const std::vector<Entry>*> _byTypeInfo;
    std::vector<std::unique_ptr<Installer>> _installers;
    std::vector<std::string> _installerNames;
    std::vector<std::shared_ptr<void>> _keepAlive;
    std::vector<IInitializable*> _initializables;
    std::vector<ITickable*> _tickables;
    std::vector<IDisposable*> _disposables;
    ResourceLoader _resourceLoader;
    ErrorReporter _reporter;
    bool _initialized = false;
    bool _disposed = false;
};

// Chooses the source, scope, id and receiver of one binding. Call it right away, in one chain.
template <class T> class BindingBuilder
{
public:
    explicit BindingBuilder(Detail::Binding& binding) : _binding(binding) {}

    // One instance per container, made on first need (the default).
    BindingBuilder& AsSingle()
    {
        _binding.single = true;
        return *this;
    }
    // A new object for every injection (objects made by the default constructor or a factory only).
    BindingBuilder& AsTransient()
    {
        if (_binding.source != Detail::Source::Made && _binding.source != Detail::Source::Factory)
        {
            throw BindError("Di: only made or factory bindings of " + TypeName<T>() +
                            " can be per injection");
        }
        _binding.single = false;
        return *this;
    }
    // The given object is the instance; the container shares its ownership and fills its fields.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance)
    {
        SetSource(Detail::Source::Instance);
        _binding.make = [instance = std::move(instance)](Container&)
        { return std::shared_ptr<void>(instance); };
        return *this;
    }
    // An object owned elsewhere (a component on a scene object) is the instance; the container
    // fills its fields and never deletes it.
    BindingBuilder& FromComponent(T& component)
    {
        SetSource(Detail::Source::Component);
        T* pointer = &component;
        _binding.make = [pointer](Container&) { return std::shared_ptr<void>(pointer, [](void*) {}); };
        return *this;
    }
    // The built-in resource `name`, loaded once through the container's resource loader; a
    // missing resource raises Di::ResolveError when it is first needed.
    BindingBuilder& FromResource(std::string name)
    {
        SetSource(Detail::Source::Resource);
        _binding.inject = nullptr;
        _binding.make = [name = std::move(name)](Container& container)
        {
            std::any loaded = container.LoadResource(typeid(T), name);
            if (auto* resource = std::any_cast<std::shared_ptr<T>>(&loaded))
            {
                return std::shared_ptr<void>(*resource);
            }
            throw ResolveError("Di: the resource loader gave \"" + name + "\" as " + TypeName(loaded.type()) +
                               " instead of " + TypeName<std::shared_ptr<T>>());
        };
        return *this;
    }
    // The factory (callable with the container or nothing, returning a shared or unique pointer or
    // a value) makes the object, once, or on every injection after AsTransient. The container does
    // not fill the fields of what a factory returns. A factory that gives nothing gives null to an
    // optional field and raises Di::ResolveError for a required one.
    template <class F> BindingBuilder& FromFactory(F factory)
    {
        SetSource(Detail::Source::Factory);
        _binding.inject = nullptr;
        _binding.make = [factory = std::move(factory)](Container& container) mutable
        { return std::shared_ptr<void>(Detail::CallFactory<T>(factory, container)); };
        return *this;
    }
    // The binding answers only requests with this id ("MainCamera").
    BindingBuilder& WithId(std::string id)
    {
        _binding.id = std::move(id);
        return *this;
    }
    // The binding answers only the fields of class R (exactly R). Such a binding wins over an
    // unconditional one of the same type.
    template <class R> BindingBuilder& WhenInjectedInto()
    {
        _binding.whenInjectedInto = &typeid(R);
        return *this;
    }

private:
    void SetSource(Detail::Source source)
    {
        if (_binding.source != Detail::Source::Made)
        {
            throw BindError("Di: the binding of " + TypeName<T>() + " has two sources");
        }
        if (!_binding.single && source != Detail::Source::Factory)
        {
            throw BindError("Di: only made or factory bindings of " + TypeName<T>() +
                            " can be per injection");
        }
        _binding.source = source;
    }

    Detail::Binding& _binding;
};

// Chooses the initial size, item factory, group, id and receiver of a pool binding.
template <class Pool> class PoolBuilder
{
public:
    using Item = typename Pool::Item;

    PoolBuilder(Detail::Binding& binding, std::shared_ptr<typename Pool::ItemFactory> factory,
                std::shared_ptr<std::size_t> initialSize, std::shared_ptr<std::string> group)
        : _binding(binding), _factory(std::move(factory)), _initialSize(std::move(initialSize)),
          _group(std::move(group))
    {
    }

    // The number of items made when the pool is first injected.
    PoolBuilder& WithInitialSize(std::size_t size)
    {
        *_initialSize = size;
        return *this;
    }
    // Makes one item from the template (callable with the container or nothing, returning a shared
    // or unique pointer). The container fills each new item's fields.
    template <class F> PoolBuilder& FromFactory(F factory)
    {
        *_factory = [factory = std::move(factory),
                     &container = *_container]() mutable -> std::shared_ptr<Item>
        {
            std::shared_ptr<Item> item = Detail::CallFactory<Item>(factory, container);
            if (item)
            {
                container.Inject(*item);
            }
            return item;
        };
        return *this;
    }
    // The name of the scene group that keeps the items (the pool's GroupName, for the factory).
    PoolBuilder& UnderGroup(std::string name)
    {
        *_group = std::move(name);
        return *this;
    }
    PoolBuilder& WithId(std::string id)
    {
        _binding.id = std::move(id);
        return *this;
    }
    template <class R> PoolBuilder& WhenInjectedInto()
    {
        _binding.whenInjectedInto = &typeid(R);
        return *this;
    }

private:
    friend class Container;
    Detail::Binding& _binding;
    std::shared_ptr<typename Pool::ItemFactory> _factory;
    std::shared_ptr<std::size_t> _initialSize;
    std::shared_ptr<std::string> _group;
    Container* _container = nullptr;
};

namespace Detail
{
template <class T> void InjectInto(void* object, Container& container)
{
    container.Inject(*static_cast<T*>(object));
}
} // namespace Detail

template <class T, class... Interfaces> std::vector<Detail::Contract> Container::ContractsOf()
{
    static_assert((std::is_base_of_v<Interfaces, T> && ...),
                  "each interface must be a base of the bound class");
    std::vector<Detail::Contract> contracts;
    contracts.push_back({&typeid(T), [](void* object) -> void* { return object; }});
    (contracts.push_back({&typeid(Interfaces),
                          [](void* object) -> void*
                          { return static_cast<Interfaces*>(static_cast<T*>(object)); }}),
     ...);
    return contracts;
}

template <class T> BindingBuilder<T> Container::Bind()
{
    Detail::Binding& binding = AddBinding(typeid(T), ContractsOf<T>());
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    {
        binding.make = [](Container&) { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    else
    {
        binding.make = [](Container&) -> std::shared_ptr<void> {
            throw BindError("Di: " + TypeName<T>() + " is bound without a source and cannot be default-made");
        };
    }
    binding.inject = &Detail::InjectInto<T>;
    return BindingBuilder<T>(binding);
}

template <class T, class... Interfaces> BindingBuilder<T> Container::BindWithInterfaces()
{
    BindingBuilder<T> builder = Bind<T>();
    Detail::Binding& binding = *_bindings.back();
    binding.contracts = ContractsOf<T, Interfaces...>();
    for (std::size_t i = 1; i < binding.contracts.size(); ++i)
    {
        _byContract[std::type_index(*binding.contracts[i].type)].push_back({&binding, i});
    }
    _byTypeInfo.clear();
    binding.driven = true;
    if constexpr (std::is_base_of_v<IInitializable, T>)
    {
        binding.asInitializable = [](void* object) -> IInitializable* { return static_cast<T*>(object); };
    }
    if constexpr (std::is_base_of_v<ITickable, T>)
    {
        binding.asTickable = [](void* object) -> ITickable* { return static_cast<T*>(object); };
    }
    if constexpr (std::is_base_of_v<IDisposable, T>)
    {
        binding.asDisposable = [](void* object) -> IDisposable* { return static_cast<T*>(object); };
    }
    return builder;
}

template <class Pool> PoolBuilder<Pool> Container::BindMemoryPool()
{
    Detail::Binding& binding = AddBinding(typeid(Pool), ContractsOf<Pool>());
    binding.source = Detail::Source::Pool;
    binding.make = [](Container&) { return std::shared_ptr<void>(std::make_shared<Pool>()); };
    binding.inject = &Detail::InjectInto<Pool>;
    auto factory = std::make_shared<typename Pool::ItemFactory>();
    auto initialSize = std::make_shared<std::size_t>(0);
    auto group = std::make_shared<std::string>();
    binding.ready = [factory, initialSize, group](void* object, Container& container)
    { static_cast<Pool*>(object)->Configure(*factory, *initialSize, *group, container.Reporter()); };
    PoolBuilder<Pool> builder(binding, factory, initialSize, group);
    builder._container = this;
    return builder;
}

template <class I> I& Container::Install()
{
    static_assert(std::is_base_of_v<Installer, I>, "an installer derives from Di::Installer");
    auto installer = std::make_unique<I>();
    I& result = *installer;
    _installers.push_back(std::move(installer));
    Install(result);
    return result;
}

template <class I> void Container::Install(I& installer)
{
    static_assert(std::is_base_of_v<Installer, I>, "an installer derives from Di::Installer");
    static_cast<Installer&>(installer)._container = this;
    _installerNames.push_back(TypeName(typeid(installer)));
    Inject(installer);
    installer.InstallBindings();
}

template <class T> void Container::DeclareSignal()
{
    const Entry* entry = nullptr;
    auto it = _byContract.find(std::type_index(typeid(SignalBus)));
    if (it != _byContract.end() && !it->second.empty())
    {
        entry = &it->second.front();
    }
    if (entry == nullptr)
    {
        throw BindError("Di: cannot declare " + TypeName<T>() +
                        ": this container has no signal bus (install Di::SignalBusInstaller first)");
    }
    static_cast<SignalBus*>(Provide(*entry->binding, entry->contract, true).object)->DeclareSignal<T>();
}

template <class T> T& Container::Resolve(std::string_view id)
{
    return *static_cast<T*>(ResolveRaw(typeid(T), id, nullptr, false, true).object);
}

template <class T> T* Container::TryResolve(std::string_view id)
{
    return static_cast<T*>(ResolveRaw(typeid(T), id, nullptr, true, true).object);
}

template <class T, class Receiver> std::shared_ptr<T> Container::ResolveOwned(std::string_view id)
{
    const std::type_info* receiver = nullptr;
    if constexpr (!std::is_void_v<Receiver>)
    {
        receiver = &typeid(Receiver);
    }
    Detail::Resolved resolved = ResolveRaw(typeid(T), id, receiver, true, false);
    if (resolved.object == nullptr)
    {
        return nullptr;
    }
    return std::shared_ptr<T>(std::move(resolved.owner), static_cast<T*>(resolved.object));
}

template <class T> std::unique_ptr<T> Container::Instantiate()
{
    auto object = std::make_unique<T>();
    Inject(*object);
    return object;
}

template <class T> void Container::Inject(T& object)
{
    if constexpr (Injectable<T>)
    {
        Injector in(*this, Detail::ReceiverOf(object));
        object.Inject(in);
    }
}

} // namespace Di
