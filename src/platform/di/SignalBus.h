// The synchronous signal bus: declared signal types, delivered in subscription order.
#pragma once

#include "di/Connection.h"
#include "di/Errors.h"
#include "di/TypeName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Di
{

namespace Detail
{
// Who a member subscription belongs to: the receiver object and its handler operation. Two
// keys made separately for the same receiver and member function are equal.
struct HandlerKey
{
    static constexpr std::size_t MethodBytes = 16;

    const void* receiver = nullptr;
    const std::type_info* methodType = nullptr;
    unsigned char method[MethodBytes] = {};
    bool (*sameMethod)(const unsigned char*, const unsigned char*) = nullptr;

    bool Matches(const HandlerKey& other) const
    {
        return receiver != nullptr && receiver == other.receiver && *methodType == *other.methodType &&
               sameMethod(method, other.method);
    }

    template <class R, class M> static HandlerKey Make(R* receiver, M method)
    {
        static_assert(std::is_member_function_pointer_v<M>, "a handler is a member function of its receiver");
        static_assert(sizeof(M) <= MethodBytes, "member function pointer too large");
        HandlerKey key;
        if constexpr (std::is_polymorphic_v<R>)
        {
            key.receiver = dynamic_cast<const void*>(receiver);
        }
        else
        {
            key.receiver = receiver;
        }
        key.methodType = &typeid(M);
        std::memcpy(key.method, &method, sizeof(M));
        key.sameMethod = [](const unsigned char* a, const unsigned char* b)
        {
            M left;
            M right;
            std::memcpy(&left, a, sizeof(M));
            std::memcpy(&right, b, sizeof(M));
            return left == right;
        };
        return key;
    }
};

// The subscribers of one signal type. Slots are stable during a delivery: removals only mark
// them and are swept when the outermost delivery of this channel ends.
template <class T> class Channel final : public ChannelBase
{
public:
    using Call = std::function<void(const T&)>;

    std::uint64_t Add(HandlerKey key, Call call)
    {
        const std::uint64_t id = _nextId++;
        _slots.push_back(std::make_unique<Slot>(Slot{id, key, std::move(call), true}));
        return id;
    }

    bool Contains(const HandlerKey& key) const { return FindIndex(key) != NotFound; }

    bool Remove(const HandlerKey& key)
    {
        const std::size_t index = FindIndex(key);
        if (index == NotFound)
        {
            return false;
        }
        Kill(index);
        return true;
    }

    void Disconnect(std::uint64_t slotId) override
    {
        for (std::size_t i = 0; i < _slots.size(); ++i)
        {
            if (_slots[i]->alive && _slots[i]->id == slotId)
            {
                Kill(i);
                return;
            }
        }
    }

    void Fire(const T& signal)
    {
        struct Depth
        {
            Channel& channel;
            explicit Depth(Channel& c) : channel(c) { ++channel._depth; }
            ~Depth()
            {
                if (--channel._depth == 0 && channel._dirty)
                {
                    channel.Sweep();
                }
            }
        } depth(*this);
        // Slots added during this delivery lie beyond `count` and wait for the next fire.
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Slot& slot = *_slots[i];
            if (slot.alive)
            {
                slot.call(signal);
            }
        }
    }

    std::size_t Count() const
    {
        return static_cast<std::size_t>(
            std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) { return slot->alive; }));
    }

private:
    struct Slot
    {
        std::uint64_t id;
        HandlerKey key;
        Call call;
        bool alive;
    };
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    std::size_t FindIndex(const HandlerKey& key) const
    {
        for (std::size_t i = 0; i < _slots.size(); ++i)
        {
            if (_slots[i]->alive && _slots[i]->key.Matches(key))
            {
                return i;
            }
        }
        return NotFound;
    }

    void Kill(std::size_t index)
    {
        if (_depth > 0)
        {
            _slots[index]->alive = false;
            _dirty = true;
        }
        else
        {
            _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void Sweep()
    {
        std::erase_if(_slots, [](const auto& slot) { return !slot->alive; });
        _dirty = false;
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    int _depth = 0;
    bool _dirty = false;
    std::uint64_t _nextId = 1;
};
} // namespace Detail

// The signal bus. A signal is a plain type T declared once with DeclareSignal<T>; subscribing to
// or firing an undeclared signal raises Di::SignalError.
//
// Delivery: Fire calls, before it returns and on the calling thread, every handler subscribed to
// T, in subscription order. Handlers may subscribe, unsubscribe and fire during a delivery:
// - a handler removed during a delivery is not called afterwards, in that delivery or any other;
// - a handler added during a delivery is not called by it; it takes part in every fire that starts
//   after it was added (a nested fire of the same signal included);
// - a signal fired from a handler is delivered completely before that handler goes on.
// An exception from a handler leaves Fire at once (later handlers are not called) and keeps the bus
// consistent. Destroying the bus from one of its own handlers is not allowed. Main thread only.
//
// A member subscription is identified by its receiver object and its handler (a member function
// taking the signal by value or const reference, or nothing): unsubscribing with the same receiver
// and member function removes it, whatever callback object the caller made. A plain callable is
// subscribed through the overload that returns a Connection.
class SignalBus
{
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declares T; a second declaration of T raises Di::SignalError.
    template <class T> void DeclareSignal()
    {
        auto [it, added] = _channels.try_emplace(std::type_index(typeid(T)), nullptr);
        if (!added)
        {
            throw SignalError("Di: signal " + TypeName<T>() + " is declared twice");
        }
        it->second = std::make_shared<Detail::Channel<T>>();
        _byTypeInfo.clear();
    }

    template <class T> bool IsDeclared() const { return _channels.count(std::type_index(typeid(T))) != 0; }

    // Subscribes receiver->handler to T. Subscribing the same receiver and handler twice raises
    // Di::SignalError.
    template <class T, class R, class M> void Subscribe(R* receiver, M handler)
    {
        Detail::Channel<T>& channel = Get<T>("subscribe to");
        const Detail::HandlerKey key = Detail::HandlerKey::Make(receiver, handler);
        if (channel.Contains(key))
        {
            throw SignalError("Di: " + TypeName<R>() + " is already subscribed to " + TypeName<T>() +
                              " with this handler");
        }
        channel.Add(key, MakeCall<T>(receiver, handler));
    }

    // Subscribes a plain callable (taking the signal or nothing); the subscription lasts as long as
    // the returned Connection.
    template <class T, class F> [[nodiscard]] Connection Subscribe(F&& callable)
    {
        auto& channel = Get<T>("subscribe to");
        std::function<void(const T&)> call;
        if constexpr (std::is_invocable_v<F&, const T&>)
        {
            call = std::forward<F>(callable);
        }
        else
        {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal or nothing");
            call = [f = std::forward<F>(callable)](const T&) mutable { f(); };
        }
        const std::uint64_t id = channel.Add(Detail::HandlerKey{}, std::move(call));
        return Connection(_channels.at(std::type_index(typeid(T))), id);
    }

    // Removes the subscription of receiver->handler; raises Di::SignalError when there is none.
    template <class T, class R, class M> void Unsubscribe(R* receiver, M handler)
    {
        if (!TryUnsubscribe<T>(receiver, handler))
        {
            throw SignalError("Di: " + TypeName<R>() + " is not subscribed to " + TypeName<T>() +
                              " with this handler");
        }
    }

    // Removes the subscription of receiver->handler when there is one; returns whether there was.
    template <class T, class R, class M> bool TryUnsubscribe(R* receiver, M handler)
    {
        return Get<T>("unsubscribe from").Remove(Detail::HandlerKey::Make(receiver, handler));
    }

    // Delivers signal to the subscribers of T (see the class comment).
    template <class T> void Fire(const T& signal) { Get<T>("fire").Fire(signal); }

    // Fires a default-made T.
    template <class T> void Fire() { Fire(T{}); }

    // The number of live subscriptions to T.
    template <class T> std::size_t SubscriberCount() const
    {
        auto it = _channels.find(std::type_index(typeid(T)));
        return it == _channels.end() ? 0 : static_cast<const Detail::Channel<T>&>(*it->second).Count();
    }

private:
    template <class T> Detail::Channel<T>& Get(const char* operation) const
    {
        // Looked up by the address of T's type_info first, which saves hashing the type's name.
        const std::type_info& type = typeid(T);
        auto fast = _byTypeInfo.find(&type);
        if (fast != _byTypeInfo.end())
        {
            return static_cast<Detail::Channel<T>&>(*fast->second);
        }
        auto it = _channels.find(std::type_index(type));
        if (it == _channels.end())
        {
            throw SignalError(std::string("Di: cannot ") + operation + " signal " + TypeName<T>() +
                              ": it is not declared");
        }
        _byTypeInfo.emplace(&type, it->second.get());
        return static_cast<Detail::Channel<T>&>(*it->second);
    }

    template <class T, class R, class M> static std::function<void(const T&)> MakeCall(R* receiver, M handler)
    {
        if constexpr (std::is_invocable_v<M, R*, const T&>)
        {
            return [receiver, handler](const T& signal) { std::invoke(handler, receiver, signal); };
        }
        else
        {
            static_assert(std::is_invocable_v<M, R*>, "a signal handler takes the signal or nothing");
            return [receiver, handler](const T&) { std::invoke(handler, receiver); };
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<Detail::ChannelBase>> _channels;
    mutable std::unordered_map<const std::type_info*, Detail::ChannelBase*> _byTypeInfo;
};

} // namespace Di
