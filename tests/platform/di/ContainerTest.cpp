// Tests of the container: binding kinds, life-cycle orders, child containers, ids and errors.
#include "di/Container.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Records the life-cycle calls of every service of one test.
struct Journal
{
    // One letter for the callback and the number of the service, so "I2" is Initialize of
    // Service<2>.
    std::vector<std::string> calls;
};

class IService
{
public:
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};

// A service with all three callbacks that writes them to the journal it receives.
template <int N>
class Service : public IService, public Di::IInitializable, public Di::ITickable, public Di::IDisposable
{
public:
    // The container calls Inject with an injector, and the field's type says what is looked up.
    // Nothing marks this as optional, so a Journal must be bound before a service can be made, and
    // the callbacks below use the pointer without a check.
    void Inject(Di::Injector& in) { in(_journal); }
    std::string Name() const override { return "S" + std::to_string(N); }
    void Initialize() override { _journal->calls.push_back("I" + std::to_string(N)); }
    void Tick() override { _journal->calls.push_back("T" + std::to_string(N)); }
    void Dispose() override { _journal->calls.push_back("D" + std::to_string(N)); }

    Journal* _journal = nullptr;
};

// Counts how many of it were made.
struct Counted
{
    Counted() { ++made; }
    // Shared by all tests in the process, so a test that counts has to set it to 0 first.
    static inline int made = 0;
};

struct Camera
{
    std::string name;
};

struct NeedsCamera
{
    // Asks for the camera under one id. Optional turns a missing binding into a null pointer
    // instead of an error.
    void Inject(Di::Injector& in) { in(_camera, "MainCamera", Di::Optional); }
    Camera* _camera = nullptr;
};

struct Sheet
{
    std::string text;
};

// Same shape as ReceiverB on purpose: the two differ only by type, which is what WhenInjectedInto
// goes by. The shared_ptr fields let each hold its own Sheet when the binding makes one per
// injection.
struct ReceiverA
{
    void Inject(Di::Injector& in) { in(_sheet); }
    std::shared_ptr<Sheet> _sheet;
};

struct ReceiverB
{
    void Inject(Di::Injector& in) { in(_sheet); }
    std::shared_ptr<Sheet> _sheet;
};

struct Missing
{
};

// Its dependency is required and no test binds it, so making this type has to fail.
struct NeedsMissing
{
    void Inject(Di::Injector& in) { in(_missing); }
    Missing* _missing = nullptr;
};

TEST(Container, SingleWithInterfacesIsOneInstanceForClassAndInterface)
{
    Di::Container container;
    Journal journal;
    container.Bind<Journal>().FromComponent(journal);
    container.BindWithInterfaces<Service<1>, IService>().AsSingle();

    // Both lookups must lead to one object. The Service pointer converts to IService before the
    // comparison, so the addresses are compared as the same type.
    EXPECT_EQ(&container.Resolve<Service<1>>(), &container.Resolve<IService>());
    EXPECT_EQ(container.Resolve<IService>().Name(), "S1");
}

TEST(Container, ClassAloneIsNotFoundByInterfaceAndNotDriven)
{
    Di::Container container;
    Journal journal;
    container.Bind<Journal>().FromComponent(journal);
    // Bind registers the class alone. The service implements all three callbacks, but without
    // BindWithInterfaces the container neither calls them nor finds the object through IService.
    container.Bind<Service<1>>().AsSingle();
    container.Initialize();
    container.Tick();
    container.Dispose();

    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(container.TryResolve<IService>(), nullptr);
    EXPECT_NE(container.TryResolve<Service<1>>(), nullptr);
}

TEST(Container, ClassAloneIsMadeOnFirstInjection)
{
    Counted::made = 0;
    Di::Container container;
    container.Bind<Counted>().AsSingle();
    container.Initialize();
    // Initialize does not make a single instance that is bound without its interfaces. The first
    // Resolve makes it and the second returns the same one, so the count ends at 1.
    EXPECT_EQ(Counted::made, 0);
    container.Resolve<Counted>();
    container.Resolve<Counted>();
    EXPECT_EQ(Counted::made, 1);
}

TEST(Container, LifeCycleRunsInBindingOrderAndDisposeInReverse)
{
    Di::Container container;
    Journal journal;
    container.Bind<Journal>().FromComponent(journal);
    container.BindWithInterfaces<Service<2>>().AsSingle();
    // Bound without interfaces, so no "9" may appear in the journal.
    container.Bind<Service<9>>().AsSingle();
    container.BindWithInterfaces<Service<1>>().AsSingle();
    container.BindWithInterfaces<Service<3>>().AsSingle();
    container.Resolve<Service<3>>(); // made early, still initialised in binding order

    container.Initialize();
    container.Tick();
    container.Tick();
    container.Dispose();
    // The second Dispose and the Tick after it must add nothing.
    container.Dispose();
    container.Tick();

    // The services run in the order 2, 1, 3 in which they were bound, although 3 was made first.
    // Dispose goes the other way, so a service can still use those bound before it while it shuts
    // down.
    const std::vector<std::string> expected = {"I2", "I1", "I3", "T2", "T1", "T3",
                                               "T2", "T1", "T3", "D3", "D1", "D2"};
    EXPECT_EQ(journal.calls, expected);
}

TEST(Container, ComponentIsInjectedDrivenAndNotOwned)
{
    Journal journal;
    // Lives outside the inner block, so it can still be read once the container is gone. A
    // container that owned it would try to delete an object on the stack.
    Service<1> component;
    {
        Di::Container container;
        container.Bind<Journal>().FromComponent(journal);
        container.BindWithInterfaces<Service<1>>().FromComponent(component);
        container.Initialize();
        EXPECT_EQ(&container.Resolve<Service<1>>(), &component);
        container.Dispose();
    }
    EXPECT_EQ(component._journal, &journal);
    // A single "D1" shows that destroying the container after Dispose does not dispose the
    // component again.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"I1", "D1"}));
}

TEST(Container, InstanceIsSharedAndInjected)
{
    Journal journal;
    auto instance = std::make_shared<Service<4>>();
    Di::Container container;
    container.Bind<Journal>().FromComponent(journal);
    container.Bind<Service<4>>().FromInstance(instance);

    // The container hands out the very object it was given, and fills its fields although it did
    // not construct it.
    EXPECT_EQ(&container.Resolve<Service<4>>(), instance.get());
    EXPECT_EQ(instance->_journal, &journal);
}

TEST(Container, ResourceIsLoadedOnceByName)
{
    Di::Container container;
    std::vector<std::string> loads;
    // The loader gets the wanted type and the name and answers with a std::any that holds a
    // shared_ptr of that type. An empty any means there is no such resource.
    container.SetResourceLoader(
        [&loads](const std::type_info& type, const std::string& name) -> std::any
        {
            loads.push_back(name);
            if (type == typeid(Sheet) && name == "ThemeConfig")
            {
                return std::make_shared<Sheet>(Sheet{"themes"});
            }
            return {};
        });
    container.Bind<Sheet>().FromResource("ThemeConfig");

    EXPECT_EQ(container.Resolve<Sheet>().text, "themes");
    // Three resolves in all, yet the loader ran once, because the loaded object is kept.
    EXPECT_EQ(&container.Resolve<Sheet>(), &container.Resolve<Sheet>());
    EXPECT_EQ(loads, std::vector<std::string>{"ThemeConfig"});
}

TEST(Container, MissingResourceNamesItself)
{
    Di::Container container;
    container.SetResourceLoader([](const std::type_info&, const std::string&) { return std::any(); });
    container.Bind<Sheet>().FromResource("GiftConfig");
    try
    {
        container.Resolve<Sheet>();
        // Reached only when Resolve did not throw.
        FAIL() << "no error";
    }
    catch (const Di::ResolveError& error)
    {
        // The message has to quote the resource name, so that a missing file can be found from the
        // log.
        EXPECT_NE(std::string(error.what()).find("\"GiftConfig\""), std::string::npos) << error.what();
    }
}

TEST(Container, FactoryOnceIsCalledOnce)
{
    Di::Container container;
    int calls = 0;
    // The factory may return the object by value. Without AsTransient the first result is kept, so
    // both receivers share "n1".
    container.Bind<Sheet>().FromFactory([&calls] { return Sheet{"n" + std::to_string(++calls)}; });
    ReceiverA a;
    ReceiverB b;
    container.Inject(a);
    container.Inject(b);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a._sheet, b._sheet);
}

TEST(Container, FactoryPerInjectionIsCalledEachTime)
{
    Di::Container container;
    int calls = 0;
    // AsTransient runs the factory for every injection, so the receivers get "1" and "2". This
    // factory takes the container and returns a unique_ptr, a form that is accepted beside the
    // plain one.
    container.Bind<Sheet>()
        .FromFactory([&calls](Di::Container&)
                     { return std::make_unique<Sheet>(Sheet{std::to_string(++calls)}); })
        .AsTransient();
    ReceiverA a;
    ReceiverB b;
    container.Inject(a);
    container.Inject(b);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a._sheet->text, "1");
    EXPECT_EQ(b._sheet->text, "2");
}

TEST(Container, OwnedResolveMakesAFreshObjectTheContainerDoesNotKeep)
{
    Di::Container container;
    int calls = 0;
    container.Bind<Sheet>()
        .FromFactory([&calls] { return Sheet{"general " + std::to_string(++calls)}; })
        .AsTransient();
    container.Bind<Sheet>().FromFactory([] { return Sheet{"for A"}; }).WhenInjectedInto<ReceiverA>();
    std::shared_ptr<Sheet> first = container.ResolveOwned<Sheet>();
    // A weak_ptr does not keep the object alive, so it shows whether the container kept a
    // reference: once first is reset, it must have expired.
    const std::weak_ptr<Sheet> watch = first;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "general 1");
    EXPECT_EQ(container.ResolveOwned<Sheet>()->text, "general 2");
    // The second template argument names the receiver and so picks the conditional binding. The
    // inner parentheses keep the macro from splitting at the comma.
    EXPECT_EQ((container.ResolveOwned<Sheet, ReceiverA>()->text), "for A");
    first.reset();
    EXPECT_TRUE(watch.expired());
    // A type without a binding gives null here, where Resolve would throw.
    EXPECT_EQ(container.ResolveOwned<Service<1>>(), nullptr);
}

TEST(Container, WhenInjectedIntoGivesTheBindingToOneReceiverOnly)
{
    Di::Container container;
    container.Bind<Sheet>().FromFactory([] { return Sheet{"general"}; });
    // Two bindings of one type may stand side by side. The one that names the receiver wins for
    // ReceiverA, and everyone else gets the general one.
    container.Bind<Sheet>().FromFactory([] { return Sheet{"for A"}; }).WhenInjectedInto<ReceiverA>();
    ReceiverA a;
    ReceiverB b;
    container.Inject(a);
    container.Inject(b);
    EXPECT_EQ(a._sheet->text, "for A");
    EXPECT_EQ(b._sheet->text, "general");
}

TEST(Container, WhenInjectedIntoIsMissingForOtherReceivers)
{
    Di::Container container;
    container.Bind<Sheet>().FromFactory([] { return Sheet{"for A"}; }).WhenInjectedInto<ReceiverA>();
    ReceiverB b;
    // A binding for another receiver counts as none, and the field of ReceiverB is required.
    EXPECT_THROW(container.Inject(b), Di::ResolveError);
}

TEST(Container, MissingBindingNamesTypeAndReceiver)
{
    Di::Container container;
    container.Bind<NeedsMissing>().AsSingle();
    try
    {
        container.Resolve<NeedsMissing>();
        FAIL() << "no error";
    }
    catch (const Di::ResolveError& error)
    {
        const std::string message = error.what();
        // The message holds readable type names including their namespace, so moving these structs
        // out of the unnamed namespace would break both checks.
        EXPECT_NE(message.find("(anonymous namespace)::Missing"), std::string::npos) << message;
        EXPECT_NE(message.find("required by (anonymous namespace)::NeedsMissing"), std::string::npos)
            << message;
    }
}

TEST(Container, OptionalIdIsFilledWhenBoundAndNullOtherwise)
{
    Camera main{"board"};
    Camera stage{"stage"};
    Di::Container container;
    container.Bind<Camera>().FromComponent(stage).WithId("StageCamera");
    NeedsCamera without;
    // A camera is bound, but under another id, so the optional field stays null and nothing is
    // thrown.
    container.Inject(without);
    EXPECT_EQ(without._camera, nullptr);

    // Binding after an injection is allowed as long as Initialize has not run.
    container.Bind<Camera>().FromComponent(main).WithId("MainCamera");
    NeedsCamera with;
    container.Inject(with);
    EXPECT_EQ(with._camera, &main);
}

TEST(Container, RequiredIdMissingNamesTheId)
{
    Di::Container container;
    Camera camera;
    // Bound without an id, so it must not serve a request that names one.
    container.Bind<Camera>().FromComponent(camera);
    try
    {
        container.Resolve<Camera>("BgCamera");
        FAIL() << "no error";
    }
    catch (const Di::ResolveError& error)
    {
        EXPECT_NE(std::string(error.what()).find("(id \"BgCamera\")"), std::string::npos) << error.what();
    }
}

// Two single instances that point at each other.
struct Right;
// A pointer needs no more than the forward declaration of Right, which is how the two types can
// refer to each other.
struct Left
{
    void Inject(Di::Injector& in) { in(_right); }
    Right* _right = nullptr;
};
struct Right
{
    void Inject(Di::Injector& in) { in(_left); }
    Left* _left = nullptr;
};

TEST(Container, SingleInstancesMayFormACycle)
{
    Di::Container container;
    container.Bind<Left>().AsSingle();
    container.Bind<Right>().AsSingle();
    // Making Left injects Right, which asks for Left again. This ends only because the container
    // records a single instance before it fills its fields, so Right receives the Left that is
    // still being injected.
    Left& left = container.Resolve<Left>();
    EXPECT_EQ(left._right->_left, &left);
}

// Each Loop needs another new Loop, so the chain has no end and no earlier instance to fall back
// on.
struct Loop
{
    void Inject(Di::Injector& in) { in(_next); }
    std::shared_ptr<Loop> _next;
};

TEST(Container, PerInjectionCycleIsAnError)
{
    Di::Container container;
    container.Bind<Loop>().AsTransient();
    // The container has to notice that it is already making a Loop and throw, instead of recursing
    // until the stack runs out.
    EXPECT_THROW(container.Resolve<Loop>(), Di::ResolveError);
}

// Sees a framework service from the parent and its own container.
struct GameService
{
    void Inject(Di::Injector& in)
    {
        in(_frameworkService);
        // The container can be injected without a binding; the receiver gets the one it is bound
        // in.
        in(_container);
    }
    Counted* _frameworkService = nullptr;
    Di::Container* _container = nullptr;
};

struct FrameworkService
{
    // Optional, so a lookup that finds no GameService leaves null and the test can examine the
    // result.
    void Inject(Di::Injector& in) { in(_gameService, Di::Optional); }
    GameService* _gameService = nullptr;
};

TEST(Container, ChildSeesParentBindings)
{
    Di::Container project;
    project.Bind<Counted>().AsSingle();
    auto game = project.CreateChild();
    game->Bind<GameService>().AsSingle();

    GameService& service = game->Resolve<GameService>();
    // The child has no binding for Counted and falls back to the parent, which keeps the one
    // instance. Both containers therefore lead to the same object.
    EXPECT_EQ(service._frameworkService, &project.Resolve<Counted>());
    EXPECT_EQ(service._container, game.get());
}

TEST(Container, ParentNeverSeesChildBindings)
{
    Di::Container project;
    project.Bind<FrameworkService>().AsSingle();
    auto game = project.CreateChild();
    game->Bind<GameService>().AsSingle();
    // Gives GameService everything it needs, so the nulls below cannot come from a missing
    // dependency of its own.
    game->Bind<Counted>().AsSingle();

    EXPECT_EQ(project.TryResolve<GameService>(), nullptr);
    // The lookup starts in the child, but the service is bound in the parent and its fields are
    // filled from there, where GameService is unknown. A parent service thus never holds a pointer
    // into a child that may go away sooner.
    EXPECT_EQ(game->Resolve<FrameworkService>()._gameService, nullptr);
}

// An installer that receives a service and binds with its help.
class SheetInstaller : public Di::Installer
{
public:
    // Runs before InstallBindings, so an installer can use its fields while it binds.
    void Inject(Di::Injector& in) { in(_camera, "MainCamera"); }
    void InstallBindings() override
    {
        // The factory captures this and runs when the Sheet is first resolved, after Install has
        // returned. The container therefore has to keep the installer alive.
        GetContainer().Bind<Sheet>().FromFactory([this] { return Sheet{_camera->name}; });
    }
    Camera* _camera = nullptr;
};

class ServicesInstaller : public Di::Installer
{
public:
    void InstallBindings() override
    {
        GetContainer().BindWithInterfaces<Service<1>>().AsSingle();
        // The nested installer runs at once, so its bindings fall between those of Service<1> and
        // Service<2>.
        GetContainer().Install<SheetInstaller>();
        GetContainer().BindWithInterfaces<Service<2>>().AsSingle();
    }
};

TEST(Container, InstallerIsInjectedAndNestedInstallersKeepBindingOrder)
{
    Journal journal;
    Camera camera{"board"};
    Di::Container project;
    project.Bind<Journal>().FromComponent(journal);
    // The camera is bound in the parent, yet SheetInstaller runs in the child, so installers see
    // the parent's bindings too.
    project.Bind<Camera>().FromComponent(camera).WithId("MainCamera");
    auto game = project.CreateChild();
    game->BindWithInterfaces<Service<0>>().AsSingle();
    game->Install<ServicesInstaller>();
    game->BindWithInterfaces<Service<3>>().AsSingle();
    game->Initialize();

    EXPECT_EQ(game->Resolve<Sheet>().text, "board");
    // Service<0> was bound before the installer and Service<3> after it, so the order of the calls
    // is the order of binding across all levels.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"I0", "I1", "I2", "I3"}));
    // The installers that ran, outer before inner; the parent ran none.
    ASSERT_EQ(game->InstallerNames().size(), 2u);
    EXPECT_NE(game->InstallerNames()[0].find("ServicesInstaller"), std::string::npos);
    EXPECT_NE(game->InstallerNames()[1].find("SheetInstaller"), std::string::npos);
    EXPECT_TRUE(project.InstallerNames().empty());
}

TEST(Container, BindingAfterInitializeIsAnError)
{
    Di::Container container;
    container.Initialize();
    // Bind itself throws, before any From or As is chained to it, because Initialize has closed
    // the list of bindings.
    EXPECT_THROW(container.Bind<Counted>(), Di::BindError);
}

TEST(Container, TransientOfAnInstanceIsAnError)
{
    Di::Container container;
    Camera camera;
    // An existing object cannot be made anew for each injection, so the combination is refused
    // when it is bound and not at the first lookup.
    EXPECT_THROW(container.Bind<Camera>().FromComponent(camera).AsTransient(), Di::BindError);
}

TEST(Container, InstantiateFillsFieldsOfANewObject)
{
    Camera camera;
    Di::Container container;
    container.Bind<Camera>().FromComponent(camera).WithId("MainCamera");
    // NeedsCamera is not bound. The container only makes the object and fills its fields; the
    // unique_ptr hands it to the caller.
    std::unique_ptr<NeedsCamera> made = container.Instantiate<NeedsCamera>();
    EXPECT_EQ(made->_camera, &camera);
}

} // namespace
