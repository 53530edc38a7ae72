// The life-cycle callbacks the container drives on services bound with their interfaces.
#pragma once

namespace Di
{

// Called once, after every driven service of the container was made and injected, in binding order.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called once per Container::Tick (once a frame), in binding order.
class ITickable
{
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Called once by Container::Dispose, in the reverse of binding order.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Di
