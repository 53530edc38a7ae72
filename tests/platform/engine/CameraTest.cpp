// Orthographic cameras: conversions between screen pixels (origin bottom left) and the world.
#include "engine/Camera.h"

#include "EngineTestSupport.h"

using Engine::Vector3;
using EngineTest::HeadlessApp;

using CameraConversion = HeadlessApp;

TEST_F(CameraConversion, ScreenAndWorldPointsMapBothWays)
{
    // Each row is used in both directions: screen to world and world to screen. The orthographic
    // size is half the visible height, so 480 pixels span one size. Row four: (462 - 270) / 480 *
    // 2.5 = 1, plus the camera's x of 1 gives 2. Screen z is the distance in front of the camera:
    // 0 from a camera at -10 gives world z -10.
    struct Case
    {
        Vector3 cameraPosition;
        float size;
        Vector3 screen;
        Vector3 world;
    };
    // The headless screen is 540 x 960 pixels.
    const Case cases[] = {
        {{0, 0, -10}, 5, {270, 480, 10}, {0, 0, 0}},       {{0, 0, -10}, 5, {0, 0, 10}, {-2.8125f, -5, 0}},
        {{0, 0, -10}, 5, {540, 960, 10}, {2.8125f, 5, 0}}, {{1, 2, -10}, 2.5f, {462, 480, 0}, {2, 2, -10}},
        {{-3, 0, 0}, 10, {270, 960, 5}, {-3, 10, 5}},
    };
    Boot();
    auto& camera = StartupScene().CreateObject("Camera").AddComponent<Engine::Camera>();
    // The table holds only for this screen size, so a different one ends the test here instead of
    // failing every row.
    ASSERT_EQ(app->ScreenSize(), (Engine::Vector2Int{540, 960}));
    for (const Case& c : cases)
    {
        camera.GetTransform().SetLocalPosition(c.cameraPosition);
        camera.SetOrthographicSize(c.size);
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        EXPECT_NEAR(world.z, c.world.z, 1e-4f);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    }
}

TEST_F(CameraConversion, CullingMaskSelectsLayers)
{
    Boot();
    auto& camera = StartupScene().CreateObject("Camera").AddComponent<Engine::Camera>();
    Engine::GameObject& ui = StartupScene().CreateObject("Ui");
    ui.SetLayer(5);
    // Bit n of the mask stands for layer n, so only layer 5 is drawn. The camera's own object was
    // never moved to that layer and must be invisible to it.
    camera.SetCullingMask(1u << 5);
    EXPECT_TRUE(camera.Sees(ui));
    EXPECT_FALSE(camera.Sees(camera.Object()));
}
