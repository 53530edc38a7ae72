// Cost of signal delivery and container resolution against plain calls and direct construction.
#include "di/Container.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace
{

struct Ping
{
    int value = 0;
};

struct Receiver
{
    void OnPing(const Ping& ping) { sum += ping.value; }
    long sum = 0;
};

// Floor: N std::function calls, the least any bus can do.
void FunctionCallFloor(benchmark::State& state)
{
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(const Ping&)>> calls;
    for (Receiver& receiver : receivers)
    {
        calls.emplace_back([&receiver](const Ping& ping) { receiver.OnPing(ping); });
    }
    const Ping ping{1};
    for (auto _ : state)
    {
        for (auto& call : calls)
        {
            call(ping);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FunctionCallFloor)->Arg(1)->Arg(10)->Arg(100);

// A fire reaching N member subscriptions.
void SignalFireMembers(benchmark::State& state)
{
    Di::SignalBus bus;
    bus.DeclareSignal<Ping>();
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    for (Receiver& receiver : receivers)
    {
        bus.Subscribe<Ping>(&receiver, &Receiver::OnPing);
    }
    const Ping ping{1};
    for (auto _ : state)
    {
        bus.Fire(ping);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SignalFireMembers)->Arg(1)->Arg(10)->Arg(100);

// A fire reaching N plain-callable subscriptions.
void SignalFireCallables(benchmark::State& state)
{
    Di::SignalBus bus;
    bus.DeclareSignal<Ping>();
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    std::vector<Di::Connection> connections;
    for (Receiver& receiver : receivers)
    {
        connections.push_back(bus.Subscribe<Ping>([&receiver](const Ping& ping) { receiver.OnPing(ping); }));
    }
    const Ping ping{1};
    for (auto _ : state)
    {
        bus.Fire(ping);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SignalFireCallables)->Arg(1)->Arg(10)->Arg(100);

struct ServiceA
{
};
struct ServiceB
{
};
struct ServiceC
{
};

// A class with three injected collaborators.
struct Client
{
    void Inject(Di::Injector& in)
    {
        in(_a);
        in(_b);
        in(_c, "Main");
    }
    ServiceA* _a = nullptr;
    ServiceB* _b = nullptr;
    ServiceC* _c = nullptr;
};

// Floor: making the object and setting its three fields by hand.
void DirectConstruction(benchmark::State& state)
{
    ServiceA a;
    ServiceB b;
    ServiceC c;
    for (auto _ : state)
    {
        auto client = std::make_unique<Client>();
        client->_a = &a;
        client->_b = &b;
        client->_c = &c;
        benchmark::DoNotOptimize(client.get());
    }
}
BENCHMARK(DirectConstruction);

// The container making the object and resolving its three fields (one with an id).
void ContainerInstantiate(benchmark::State& state)
{
    Di::Container container;
    container.Bind<ServiceA>().AsSingle();
    container.Bind<ServiceB>().AsSingle();
    container.Bind<ServiceC>().AsSingle().WithId("Main");
    for (auto _ : state)
    {
        auto client = container.Instantiate<Client>();
        benchmark::DoNotOptimize(client.get());
    }
}
BENCHMARK(ContainerInstantiate);

// The same fields resolved through a child container, the game scene's case.
void ChildContainerInstantiate(benchmark::State& state)
{
    Di::Container project;
    project.Bind<ServiceA>().AsSingle();
    project.Bind<ServiceB>().AsSingle();
    auto game = project.CreateChild();
    game->Bind<ServiceC>().AsSingle().WithId("Main");
    for (auto _ : state)
    {
        auto client = game->Instantiate<Client>();
        benchmark::DoNotOptimize(client.get());
    }
}
BENCHMARK(ChildContainerInstantiate);

// One resolution of a single instance that already exists.
void ResolveSingle(benchmark::State& state)
{
    Di::Container container;
    container.Bind<ServiceA>().AsSingle();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&container.Resolve<ServiceA>());
    }
}
BENCHMARK(ResolveSingle);

} // namespace

BENCHMARK_MAIN();
