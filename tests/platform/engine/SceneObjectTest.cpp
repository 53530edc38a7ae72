// Scene objects: the transform tree, lookups, activity, hooks, deferred destruction and cloning.
#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

#include <functional>

using Engine::GameObject;
using Engine::Vector3;
using EngineTest::HeadlessApp;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

namespace
{
// Checks scene objects by what callers can see: positions along the transform tree, lookups by
// path, the moment each hook runs, deferred destruction and copying. Recorder components write
// their hooks to a log, and OnUpdate lets a test add or destroy things from inside a frame, where
// the timing matters. The logs are compared whole and in order, so an extra or repeated hook fails
// a test as surely as a missing one.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Runs a function from its Update, once.
class OnUpdate : public Engine::Component
{
public:
    explicit OnUpdate(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void Update() override
    {
        if (_action)
        {
            auto action = std::move(_action);
            // A std::function that was moved from is left in an unspecified state, so it is
            // emptied explicitly to keep the action from running again. The action is called from
            // the local copy, not from the member.
            _action = nullptr;
            action();
        }
    }

private:
    std::function<void()> _action;
};

// Deriving from Cloneable is what lets Instantiate copy this component. The value shows that the
// copy carries its data along.
class Tag : public Engine::Cloneable<Tag>
{
public:
    explicit Tag(int value) : value(value) {}
    int value;
};
} // namespace

using SceneObject = HeadlessApp;

TEST_F(SceneObject, WorldValuesFollowTheParentChain)
{
    Boot();
    GameObject& parent = StartupScene().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({1, 2, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 0, 3});
    child.GetTransform().SetLocalEulerAngles({0, 0, 30});

    // The child's (1, 0, 3) is scaled by 2 in x and y to (2, 0, 3), turned by 90 degrees to (0, 2,
    // 3) and moved by (1, 2, 0), which gives (1, 4, 3). Another order of these steps would give
    // another point.
    ExpectNear(child.GetTransform().Position(), {1, 4, 3});
    EXPECT_NEAR(child.GetTransform().WorldRotationZ(), 120, 1e-3f);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
    ExpectNear(child.GetTransform().InverseTransformPoint({1, 4, 3}), {0, 0, 0});

    // This is the parent's own world position, so the local position must become zero.
    child.GetTransform().SetPosition({1, 2, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 0});
}

TEST_F(SceneObject, SetParentKeepsTheWorldPositionOrTheLocalOne)
{
    Boot();
    GameObject& a = StartupScene().CreateObject("A");
    a.GetTransform().SetLocalPosition({5, 0, 0});
    GameObject& b = StartupScene().CreateObject("B");
    b.GetTransform().SetLocalPosition({1, 1, 0});
    GameObject& c = StartupScene().CreateObject("C");
    c.GetTransform().SetLocalPosition({1, 1, 0});

    // Passing true keeps the world position, so the local x becomes 1 - 5 = -4. Passing false, as
    // for c, keeps the local position, so the world x becomes 5 + 1 = 6.
    ASSERT_TRUE(b.GetTransform().SetParent(&a.GetTransform(), true));
    ASSERT_TRUE(c.GetTransform().SetParent(&a.GetTransform(), false));

    ExpectNear(b.GetTransform().Position(), {1, 1, 0});
    ExpectNear(b.GetTransform().LocalPosition(), {-4, 1, 0});
    ExpectNear(c.GetTransform().Position(), {6, 1, 0});
    EXPECT_EQ(a.GetTransform().ChildCount(), 2u);
    // B and C stop being root objects once they have a parent, which leaves A.
    EXPECT_EQ(StartupScene().RootObjects().size(), 1u);
    EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform())) << "an object cannot go under its own child";
}

TEST_F(SceneObject, FindWalksNamedChildrenIncludingInactiveOnes)
{
    Boot();
    GameObject& board = StartupScene().CreateObject("Board");
    GameObject& row = board.CreateChild("Row");
    GameObject& cell = row.CreateChild("Cell");
    // Turning off Row leaves Cell's own flag set but makes it inactive in the hierarchy. Lookups
    // must still pass through it.
    row.SetActive(false);

    EXPECT_EQ(board.GetTransform().Find("Row/Cell"), &cell.GetTransform());
    // A path given to the scene starts with the name of a root object, while one given to a
    // transform starts with its children.
    EXPECT_EQ(StartupScene().Find("Board/Row/Cell"), &cell);
    EXPECT_EQ(board.GetTransform().Find("Row/Nothing"), nullptr);
    EXPECT_EQ(board.GetTransform().Find("Cell"), nullptr) << "only direct children match a path step";
    EXPECT_FALSE(cell.ActiveInHierarchy());
    EXPECT_TRUE(cell.ActiveSelf());
}

TEST_F(SceneObject, HooksRunInTheDocumentedOrder)
{
    Boot(
        [&](Engine::Scene& scene)
        {
            scene.CreateObject("A").AddComponent<Recorder>(log, "A");
            scene.CreateObject("B").AddComponent<Recorder>(log, "B");
            EXPECT_TRUE(log.empty()) << "components wake after the scene's builder";
        });
    EXPECT_EQ(log, (Strings{"A.Awake", "B.Awake"}));

    log.clear();
    Frames(1);
    // The frame goes phase by phase and not object by object: both Starts, then both Updates, then
    // both LateUpdates, in the order of creation.
    EXPECT_EQ(log, (Strings{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

    log.clear();
    StartupScene().Find("A")->Destroy();
    Frames(1);
    // A was destroyed between frames. It gets no further updates, but its OnDestroy waits until
    // the end of the next frame.
    EXPECT_EQ(log, (Strings{"B.Update", "B.LateUpdate", "A.OnDestroy"}));
}

TEST_F(SceneObject, ComponentsOfAnInactiveObjectWakeWhenItIsActivated)
{
    Boot();
    GameObject& object = StartupScene().CreateObject("Sleeper");
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "S");
    Frames(1);
    EXPECT_TRUE(log.empty());

    object.SetActive(true);
    // Activating wakes the component at once, without a frame; Start waits for the next one.
    EXPECT_EQ(log, (Strings{"S.Awake"}));
    Frames(1);
    EXPECT_EQ(log, (Strings{"S.Awake", "S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(SceneObject, ComponentAddedDuringUpdateStartsNextFrame)
{
    Boot();
    GameObject& object = StartupScene().CreateObject("Host");
    object.AddComponent<OnUpdate>([&] { object.AddComponent<Recorder>(log, "Late"); });
    Frames(1);
    // Awake runs within AddComponent, but the frame under way skips the newcomer from then on,
    // even in LateUpdate.
    EXPECT_EQ(log, (Strings{"Late.Awake"}));
    Frames(1);
    EXPECT_EQ(log, (Strings{"Late.Awake", "Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(SceneObject, DestroyFromUpdateIsDeferredToTheEndOfTheFrame)
{
    Boot();
    GameObject& victim = StartupScene().CreateObject("Victim");
    // The recorder is on the child, so the log shows that destroying the parent reaches down the
    // tree.
    victim.CreateChild("Child").AddComponent<Recorder>(log, "Child");
    // Created after Victim, so the child's Update has already run when this one destroys it.
    StartupScene().CreateObject("Killer").AddComponent<OnUpdate>(
        [&]
        {
            victim.Destroy();
            // A second call in the same frame must add nothing: the log below holds a single
            // OnDestroy.
            victim.Destroy();
            EXPECT_TRUE(victim.IsDestroyed());
            EXPECT_TRUE(victim.Children()[0]->IsDestroyed());
            EXPECT_EQ(StartupScene().RootObjects().size(), 2u) << "still there until the end of the frame";
        });
    // Drops the Awake entry written when the child was built.
    log.clear();
    Frames(1);
    // The child updated before the killer ran, then got no LateUpdate, then one OnDestroy.
    EXPECT_EQ(log, (Strings{"Child.Start", "Child.Update", "Child.OnDestroy"}));
    ASSERT_EQ(StartupScene().RootObjects().size(), 1u);
    EXPECT_EQ(StartupScene().RootObjects()[0]->Name(), "Killer");
}

TEST_F(SceneObject, InstantiateCopiesTheTreeAndCloneableComponents)
{
    Boot();
    GameObject& original = StartupScene().CreateObject("Letter");
    original.SetLayer(5);
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.AddComponent<Tag>(7);
    // Stands for a component that cannot be copied. Instantiate has to leave it out and still copy
    // the rest.
    original.AddComponent<Recorder>(log, "NotCloneable");
    GameObject& shadow = original.CreateChild("Shadow");
    shadow.SetActive(false);
    shadow.AddComponent<Engine::SpriteRenderer>().SetSortingOrder(3);
    GameObject& parent = StartupScene().CreateObject("Pool");

    // The copy goes under the given parent and keeps the local position of the original, not its
    // world position.
    GameObject& copy = Engine::Instantiate(original, &parent.GetTransform());

    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Name(), "Letter");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.Parent(), &parent);
    ExpectNear(copy.GetTransform().LocalPosition(), {1, 2, 3});
    ASSERT_NE(copy.GetComponent<Tag>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Tag>()->value, 7);
    EXPECT_EQ(copy.GetComponent<Recorder>(), nullptr);
    Engine::Transform* copiedShadow = copy.GetTransform().Find("Shadow");
    ASSERT_NE(copiedShadow, nullptr);
    // The copied child keeps its own inactive flag, and being inactive does not stop its
    // components from being copied.
    EXPECT_FALSE(copiedShadow->Object().ActiveSelf());
    ASSERT_NE(copiedShadow->Object().GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(copiedShadow->Object().GetComponent<Engine::SpriteRenderer>()->SortingOrder(), 3);
}
