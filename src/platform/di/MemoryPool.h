// A pool that hands out and takes back items of one kind, made by a factory from a template.
#pragma once

#include "di/Errors.h"
#include "di/TypeName.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Di
{

// Receives the one-line reports of failures that are values, not exceptions (a pool whose
// factory failed). The engine glue points it at the engine's error log.
using ErrorReporter = std::function<void(std::string_view message)>;

// A memory pool of items T, spawned with the arguments Args. Derive to add the steps of the
// pooled class (OnCreated, OnSpawned, OnDespawned, Reinitialize with the spawn arguments).
// The pool owns its items through the factory's shared pointers (the factory may hand out
// objects owned elsewhere, such as scene objects, with a deleter that destroys them there).
// Bound with Container::BindMemoryPool, the pool is configured and filled to its initial size
// when it is first injected. Main thread only; hooks may spawn and despawn on the same pool.
template <class T, class... Args> class MemoryPool
{
public:
    using Item = T;
    // Makes one new item; null or an exception is a failure (see Spawn).
    using ItemFactory = std::function<std::shared_ptr<T>()>;

    MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;
    virtual ~MemoryPool() = default;

    // Sets the factory, the group name (for the factory's own use: where scene objects are kept)
    // and the reporter, then makes items until the pool holds `initialSize` (OnCreated on each).
    // Called by the container; a pool made by hand calls it itself.
    void Configure(ItemFactory factory, std::size_t initialSize, std::string groupName = {},
                   ErrorReporter reporter = {})
    {
        _factory = std::move(factory);
        _groupName = std::move(groupName);
        _reporter = std::move(reporter);
        while (_items.size() < initialSize && MakeItem())
        {
        }
    }

    // Takes an inactive item, making a new one when none is left, runs OnSpawned, then
    // Reinitialize with the arguments, and returns it. Returns null when the factory fails: the
    // pool is then unusable, the failure is reported once and every later Spawn returns null.
    T* Spawn(Args... args)
    {
        if (_inactive.empty() && !MakeItem())
        {
            return nullptr;
        }
        T* item = _inactive.back();
        _inactive.pop_back();
        _active.insert(item);
        OnSpawned(*item);
        Reinitialize(args..., *item);
        return item;
    }

    // Runs OnDespawned and takes the item back. Null does nothing; an item that this pool did
    // not spawn, or that is already back, raises Di::Error and changes nothing.
    void Despawn(T* item)
    {
        if (item == nullptr)
        {
            return;
        }
        if (_active.erase(item) == 0)
        {
            throw Error("Di: " + TypeName(typeid(*this)) + " was given back an item it has not spawned");
        }
        OnDespawned(*item);
        _inactive.push_back(item);
    }

    std::size_t NumTotal() const { return _items.size(); }
    std::size_t NumActive() const { return _active.size(); }
    std::size_t NumInactive() const { return _inactive.size(); }
    // False once the factory has failed.
    bool IsUsable() const { return !_failed; }
    const std::string& GroupName() const { return _groupName; }

    // Drops every item, spawned or not (their owners release them); the pool stays configured.
    void Dispose()
    {
        _active.clear();
        _inactive.clear();
        _items.clear();
    }

protected:
    virtual void OnCreated(T&) {}
    virtual void OnSpawned(T&) {}
    virtual void OnDespawned(T&) {}
    virtual void Reinitialize(Args..., T&) {}

private:
    bool MakeItem()
    {
        if (_failed)
        {
            return false;
        }
        std::shared_ptr<T> item;
        std::string reason = "its factory returned nothing";
        try
        {
            if (_factory)
            {
                item = _factory();
            }
            else
            {
                reason = "it has no factory";
            }
        }
        catch (const std::exception& error)
        {
            reason = std::string("its factory failed: ") + error.what();
        }
        catch (...)
        {
            reason = "its factory failed";
        }
        if (!item)
        {
            _failed = true;
            const std::string message = "Di: " + TypeName(typeid(*this)) + " cannot make items: " + reason;
            if (_reporter)
            {
                _reporter(message);
            }
            return false;
        }
        T* raw = item.get();
        _items.push_back(std::move(item));
        _inactive.push_back(raw);
        OnCreated(*raw);
        return true;
    }

    ItemFactory _factory;
    std::string _groupName;
    ErrorReporter _reporter;
    bool _failed = false;
    std::vector<std::shared_ptr<T>> _items;
    std::vector<T*> _inactive;
    std::unordered_set<T*> _active;
};

} // namespace Di
