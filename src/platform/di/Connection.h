// The handle of one plain-callable subscription: it disconnects when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace Di
{

namespace Detail
{
// What a Connection needs of the bus: remove one subscription by its number.
class ChannelBase
{
public:
    virtual ~ChannelBase() = default;
    virtual void Disconnect(std::uint64_t slotId) = 0;
};
} // namespace Detail

// Owns one subscription made by SignalBus::Subscribe(callable). Destroying, reassigning or
// calling Disconnect ends it; the same rules hold as for Unsubscribe during a delivery (the
// handler is not called afterwards). Safe after the bus is gone (then it does nothing).
// Move-only.
class Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::ChannelBase> channel, std::uint64_t slotId)
        : _channel(std::move(channel)), _slotId(slotId)
    {
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _channel(std::move(other._channel)), _slotId(other._slotId)
    {
        other._slotId = 0;
    }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other)
        {
            Disconnect();
            _channel = std::move(other._channel);
            _slotId = other._slotId;
            other._slotId = 0;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // Ends the subscription; does nothing when it has already ended.
    void Disconnect()
    {
        if (_slotId != 0)
        {
            if (auto channel = _channel.lock())
            {
                channel->Disconnect(_slotId);
            }
            _slotId = 0;
        }
        _channel.reset();
    }

    // False after Disconnect, after a move away, and once the bus is gone.
    bool IsConnected() const { return _slotId != 0 && !_channel.expired(); }

private:
    std::weak_ptr<Detail::ChannelBase> _channel;
    std::uint64_t _slotId = 0;
};

} // namespace Di
