// Tests of the signal bus: order, re-entrancy, identity of subscriptions, declarations.
#include "di/Container.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Checks how a signal bus orders, delivers and removes subscriptions, above all when handlers
// change them in the middle of a delivery. Listeners and lambdas append to one shared log, so the
// log's exact contents show who was called, in what order and with which value. A signal has to be
// declared before it is subscribed to or fired, which the fixture does in its constructor.
// Subscribing a plain callable returns a connection that ends the subscription when destroyed, so
// tests keep it in a local variable. The last tests run the bus inside containers, where a service
// subscribes on Initialize and unsubscribes on Dispose.
struct Ping
{
    int value = 0;
};

struct Pong
{
};

struct Undeclared
{
};

// A receiver with member handlers, writing its calls to a shared log.
struct Listener
{
    Listener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnPing(const Ping& ping) { log.push_back(name + std::to_string(ping.value)); }
    void OnPingByValue(Ping ping) { log.push_back(name + "v" + std::to_string(ping.value)); }
    // Takes no argument: a handler may leave out the signal it is called for.
    void OnPong() { log.push_back(name + "pong"); }

    std::vector<std::string>& log;
    std::string name;
};

class SignalBusFixture : public ::testing::Test
{
protected:
    SignalBusFixture()
    {
        bus.DeclareSignal<Ping>();
        bus.DeclareSignal<Pong>();
    }

    Di::SignalBus bus;
    // Declared before the listeners, because each of them keeps a reference to it.
    std::vector<std::string> log;
    Listener a{log, "a"};
    Listener b{log, "b"};
    Listener c{log, "c"};
};

TEST_F(SignalBusFixture, DeliversInSubscriptionOrder)
{
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Subscribe<Ping>(&c, &Listener::OnPingByValue);
    bus.Subscribe<Pong>(&a, &Listener::OnPong);
    bus.Fire(Ping{1});
    // Delivery follows the order of the Subscribe calls, not the order of the listeners. The Pong
    // handler stays silent, or "apong" would be in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "cv1"}));
}

TEST_F(SignalBusFixture, UnsubscribeWithTheSameReceiverAndHandlerRemovesIt)
{
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Subscribe<Ping>(&a, &Listener::OnPingByValue);
    bus.Unsubscribe<Ping>(&a, &Listener::OnPing);
    bus.Fire(Ping{2});
    // A subscription is identified by receiver and handler together, so a's other handler remains
    // and still writes "av2".
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "av2"}));
}

TEST_F(SignalBusFixture, UnsubscribeOfAnAbsentHandlerIsAnError)
{
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    EXPECT_THROW(bus.Unsubscribe<Ping>(&b, &Listener::OnPing), Di::SignalError);
    // The Try form answers false where Unsubscribe throws.
    EXPECT_FALSE(bus.TryUnsubscribe<Ping>(&b, &Listener::OnPing));
    EXPECT_TRUE(bus.TryUnsubscribe<Ping>(&a, &Listener::OnPing));
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST_F(SignalBusFixture, DuplicateSubscriptionIsAnError)
{
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    EXPECT_THROW(bus.Subscribe<Ping>(&a, &Listener::OnPing), Di::SignalError);
}

TEST_F(SignalBusFixture, UnsubscribeDuringFire)
{
    // a removes b (later in the order) and itself; neither is called again.
    auto first = bus.Subscribe<Ping>(
        [this](const Ping& ping)
        {
            log.push_back("x" + std::to_string(ping.value));
            // The Try form is needed because this handler runs again for the second Ping, when b
            // is already gone and Unsubscribe would throw.
            bus.TryUnsubscribe<Ping>(&b, &Listener::OnPing);
        });
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Subscribe<Ping>(&c, &Listener::OnPing);
    bus.Fire(Ping{1});
    bus.Fire(Ping{2});
    // b was still waiting its turn when the first Ping removed it, and it is skipped in that same
    // delivery. The lambda stays subscribed and c is not disturbed.
    EXPECT_EQ(log, (std::vector<std::string>{"x1", "c1", "x2", "c2"}));
}

TEST_F(SignalBusFixture, HandlerRemovingItselfIsNotCalledAgain)
{
    // Declared ahead of the subscription so that the lambda can capture it by reference; it is
    // filled in before the first Fire.
    Di::Connection self;
    self = bus.Subscribe<Ping>(
        [&](const Ping&)
        {
            log.push_back("once");
            self.Disconnect();
        });
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Fire(Ping{1});
    bus.Fire(Ping{2});
    // Removing the running handler must not make the delivery skip its neighbour: "a1" follows
    // "once" in the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "a1", "a2"}));
}

TEST_F(SignalBusFixture, SubscribeDuringFire)
{
    bool added = false;
    auto adder = bus.Subscribe<Ping>(
        [&](const Ping&)
        {
            // Without this flag the second Ping would subscribe a again, and a duplicate
            // subscription throws.
            if (!added)
            {
                added = true;
                bus.Subscribe<Ping>(&a, &Listener::OnPing);
            }
        });
    bus.Fire(Ping{1});
    bus.Fire(Ping{2});
    // A handler added during a delivery waits for the next one, so a misses Ping 1 and gets Ping
    // 2.
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST_F(SignalBusFixture, NestedFireIsDeliveredBeforeTheHandlerGoesOn)
{
    auto outer = bus.Subscribe<Ping>(
        [this](const Ping&)
        {
            log.push_back("before");
            bus.Fire(Pong{});
            log.push_back("after");
        });
    bus.Subscribe<Pong>(&a, &Listener::OnPong);
    bus.Subscribe<Pong>(&b, &Listener::OnPong);
    bus.Fire(Ping{});
    // The inner Fire returns only after both Pong handlers have run, so their entries lie between
    // "before" and "after".
    EXPECT_EQ(log, (std::vector<std::string>{"before", "apong", "bpong", "after"}));
}

TEST_F(SignalBusFixture, NestedFireOfTheSameSignalSeesRemovals)
{
    int depth = 0;
    auto recurse = bus.Subscribe<Ping>(
        [&](const Ping& ping)
        {
            // Only the outermost call goes in. The nested Ping finds depth at 1, which stops the
            // recursion and avoids a second Unsubscribe that would throw.
            if (depth++ == 0)
            {
                bus.Unsubscribe<Ping>(&a, &Listener::OnPing);
                bus.Fire(Ping{ping.value + 1});
            }
        });
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Fire(Ping{1});
    // The nested Ping 2 reaches b first, then the outer delivery of Ping 1 goes on, skips the
    // removed a and reaches b.
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "b1"}));
    // The lambda and b are left.
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 2u);
}

TEST_F(SignalBusFixture, ThrowingHandlerLeavesTheBusUsable)
{
    auto thrower = bus.Subscribe<Ping>(
        [this](const Ping& ping)
        {
            // The removal comes before the throw, so the bus has a changed list to settle while
            // the exception passes through Fire.
            bus.TryUnsubscribe<Ping>(&a, &Listener::OnPing);
            if (ping.value == 1)
            {
                throw std::runtime_error("boom");
            }
        });
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    EXPECT_THROW(bus.Fire(Ping{1}), std::runtime_error);
    bus.Fire(Ping{2});
    // The exception ended the first delivery before b, so there is no "b1". The second Ping
    // reaches b normally.
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 2u);
}

TEST_F(SignalBusFixture, UndeclaredSignalIsAnError)
{
    EXPECT_THROW(bus.Fire(Undeclared{}), Di::SignalError);
    EXPECT_THROW(bus.Subscribe<Undeclared>(&a, &Listener::OnPong), Di::SignalError);
    EXPECT_THROW((void)bus.Subscribe<Undeclared>([] {}), Di::SignalError);
    // Ping was declared by the fixture, and declaring a signal twice is refused too.
    EXPECT_THROW(bus.DeclareSignal<Ping>(), Di::SignalError);
}

TEST_F(SignalBusFixture, ConnectionDisconnectsOnDestruction)
{
    {
        Di::Connection connection = bus.Subscribe<Ping>([this] { log.push_back("plain"); });
        bus.Fire(Ping{});
        EXPECT_TRUE(connection.IsConnected());
    }
    bus.Fire(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"plain"}));
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST(SignalBus, ConnectionOutlivingTheBusIsSafe)
{
    // Lives in the outer scope so that the bus is destroyed first.
    Di::Connection connection;
    {
        Di::SignalBus bus;
        bus.DeclareSignal<Ping>();
        connection = bus.Subscribe<Ping>([] {});
    }
    EXPECT_FALSE(connection.IsConnected());
    // Nothing is asserted here; the call only has to return without touching the destroyed bus.
    connection.Disconnect();
}

// A game service that subscribes in Initialize and unsubscribes in Dispose.
struct Subscriber : Di::IInitializable, Di::IDisposable
{
    void Inject(Di::Injector& in) { in(_signalBus); }
    // Uses the injected bus, so injection must have happened before Initialize is called.
    void Initialize() override { _signalBus->Subscribe<Ping>(this, &Subscriber::OnPing); }
    void Dispose() override { _signalBus->Unsubscribe<Ping>(this, &Subscriber::OnPing); }
    void OnPing(const Ping& ping) { received += ping.value; }

    Di::SignalBus* _signalBus = nullptr;
    int received = 0;
};

class SignalInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        // The bus has to be installed before the next line, because declaring a signal in a
        // container without its own bus throws.
        GetContainer().Install<Di::SignalBusInstaller>();
        GetContainer().DeclareSignal<Ping>();
    }
};

TEST(SignalBus, ChildContainerDeclaresOnItsOwnBus)
{
    Di::Container project;
    auto game = project.CreateChild();
    game->Install<SignalInstaller>();
    // Binding the interfaces as well is what lets the container's Initialize and Dispose reach the
    // service.
    game->BindWithInterfaces<Subscriber>().AsSingle();
    game->Initialize();

    game->Resolve<Di::SignalBus>().Fire(Ping{3});
    EXPECT_EQ(game->Resolve<Subscriber>().received, 3);
    // The parent does not see a bus installed in its child.
    EXPECT_EQ(project.TryResolve<Di::SignalBus>(), nullptr);
    game->Dispose();
    EXPECT_EQ(game->Resolve<Di::SignalBus>().SubscriberCount<Ping>(), 0u);
}

TEST(SignalBus, DeclaringWithoutABusIsAnError)
{
    Di::Container project;
    project.Install<Di::SignalBusInstaller>();
    auto game = project.CreateChild();
    // The parent has a bus, but the child does not fall back on it when declaring.
    EXPECT_THROW(game->DeclareSignal<Ping>(), Di::BindError);
}

} // namespace
