// Rigid bodies on scene objects: falling, freezing, the parent's local space, detaching.
#include "physics/World.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// Checks that stepping a physics world moves the scene objects that carry its bodies. SetUp starts
// a headless application with one empty scene, and Object places named objects in it. Each test
// makes its own world, attaches bodies to the objects, steps the world and reads the result from
// the transforms. The objects belong to the application, so they and their bodies are still there
// when a test's local world is destroyed.
class PhysicsWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        _dir = (std::filesystem::temp_directory_path() / ("plindor-physics-" + std::to_string(::getpid())))
                   .string();
        _scenes.Register(0, "Startup", [](Engine::Scene&) {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
    }
    void TearDown() override
    {
        // The application goes first, so its data folder is no longer in use when it is deleted.
        _app.reset();
        std::filesystem::remove_all(_dir);
        Engine::Debug::SetQuiet(false);
    }
    Engine::GameObject& Object(const char* name, Engine::Vector3 at)
    {
        Engine::GameObject& o = _app->GetSceneManager().GetSceneAt(0).CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }

    std::string _dir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
};

TEST_F(PhysicsWorld, DynamicBodiesFallUnderScaledGravityAndFrozenOnesStay)
{
    Physics::World world({0, -10});
    Engine::GameObject& drop = Object("Drop", {1, 2, 0.5f});
    Engine::GameObject& half = Object("Half", {0, 0, 0});
    Engine::GameObject& frozen = Object("Frozen", {3, 4, 0});
    drop.AddComponent<Physics::Rigidbody2D>(world);
    half.AddComponent<Physics::Rigidbody2D>(world).SetGravityScale(0.5f);
    frozen.AddComponent<Physics::Rigidbody2D>(world).SetKinematic(true);
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60);
    // Semi-implicit Euler over a second: close to 0.5 * g * t^2.
    EXPECT_NEAR(drop.GetTransform().LocalPosition().y, 2 - 5, 0.2);
    EXPECT_NEAR(drop.GetTransform().LocalPosition().x, 1, 1e-5);
    // The simulation is flat, so the depth given at the start must come through unchanged.
    EXPECT_EQ(drop.GetTransform().LocalPosition().z, 0.5f);
    // Half of gravity 10 gives 0.5 * 5 * 1 = 2.5; summing 60 steps gives about 2.54, within the
    // tolerance.
    EXPECT_NEAR(half.GetTransform().LocalPosition().y, -2.5, 0.1);
    EXPECT_EQ(frozen.GetTransform().LocalPosition(), (Engine::Vector3{3, 4, 0}));
}

TEST_F(PhysicsWorld, FreezingStopsABodyAndReleasingDropsItFromWhereItWasPut)
{
    Physics::World world({0, -10});
    Engine::GameObject& drop = Object("Drop", {0, 0, 0});
    auto& body = drop.AddComponent<Physics::Rigidbody2D>(world);
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60);
    // Thirty steps at 10/60 each bring the speed to about -5.
    ASSERT_LT(body.Velocity().y, -4);
    body.SetKinematic(true);
    EXPECT_EQ(body.Velocity().y, 0);
    // Moved by hand while frozen: the next step must neither pull the object back nor let it fall,
    // and the release starts from here.
    drop.GetTransform().SetLocalPosition({2, 1, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(drop.GetTransform().LocalPosition(), (Engine::Vector3{2, 1, 0}));
    body.SetKinematic(false);
    world.Step(1.0f / 60);
    EXPECT_LT(drop.GetTransform().LocalPosition().y, 1);
    // One step from rest falls 10/60/60, about 0.003. Had the old speed of 5 survived the freeze,
    // the drop would be about 0.08 and fail this bound.
    EXPECT_GT(drop.GetTransform().LocalPosition().y, 0.99f);
}

TEST_F(PhysicsWorld, InactiveObjectsDoNotMoveAndBodiesOutliveTheirWorldSafely)
{
    auto world = std::make_unique<Physics::World>();
    Engine::GameObject& drop = Object("Drop", {0, 5, 0});
    auto& body = drop.AddComponent<Physics::Rigidbody2D>(*world);
    drop.SetActive(false);
    world->Step(0.5f);
    EXPECT_EQ(drop.GetTransform().LocalPosition().y, 5);
    // Deactivating the object stops its motion but leaves its body in the world.
    EXPECT_EQ(world->BodyCount(), 1u);
    world.reset();
    // With its world destroyed, the component still accepts calls and reports no speed.
    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity().y, 0);
}

} // namespace
