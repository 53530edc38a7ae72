// Pictures of a board in front of each authored background, the generic one and a theme swap
// half-way: each is drawn and checked against the one before (kept for the eye when
// PLINDOR_SCREENS_DIR names a folder).
#include "../../data/Entity/PlayerFixture.h"
#include "../Effect/Background/BackgroundTestApp.h"
#include "ScreenPicture.h"
#include "assets/AssetTypes.h"
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Camera.h"
#include "engine/RoutineHost.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/IBackgroundCamera.h"

#include <gtest/gtest.h>

namespace
{
using Framework::ABSystem::AssetBundleSystem;
using Game::Controllers::BackgroundController;

// Fixed camera factors for a 540 x 960 picture: 540/720 gives 0.75, while 540/1080 and 960/1920
// both give 0.5, so the background scales the same way on both axes. SetBottomPos drops its value,
// so nothing the controller sends there can be checked in this test.
class ScreenCamera : public Game::Controllers::IBackgroundCamera
{
public:
    float BgScaleFactor() const override { return 540.0f / 720.0f; }
    float ScaleBgX() const override { return 540.0f / 1080.0f; }
    float ScaleBgY() const override { return 960.0f / 1920.0f; }
    void SetBottomPos(float) override {}
};

// The id is what UIThemeSignal carries later and bgid is the background it leads to. The two
// differ on most rows: Theme(3, 5) means that firing theme 3 shows background 5.
std::shared_ptr<ThemeConfigData> Theme(int id, int bgid)
{
    auto row = std::make_shared<ThemeConfigData>();
    row->id = id;
    row->bgid = bgid;
    row->platformcolor = 1;
    return row;
}

using BackgroundScreens = PlayerTest::PlayerFixture;

TEST_F(BackgroundScreens, ScreensForTheEye)
{
    Themes->dataArray = {Theme(1, 1), Theme(2, 2),  Theme(3, 5), Theme(4, 8),
                         Theme(5, 9), Theme(6, 28), Theme(7, 4)};
    BackgroundTest::Runtime runtime("screens");
    Engine::Scene& scene = runtime.Scene();
    auto& bgCamera = scene.CreateObject("BgCamera").AddComponent<Engine::Camera>();
    bgCamera.GetTransform().SetLocalPosition({0, 0, -10});
    bgCamera.SetOrthographicSize(4.8f);
    // The background camera draws layer 9 alone and the board camera below draws layer 0 alone, so
    // neither picks up the other's objects.
    bgCamera.SetCullingMask(1u << 9);
    bgCamera.Object().SetLayer(9);
    // The board camera frames a 5 x 5 board above the bottom band, as the level entry does.
    auto& boardCamera = scene.CreateObject("MainCamera").AddComponent<Engine::Camera>();
    // Half the visible height in world units. Five cells of 1.27 plus a margin of 0.635 make 6.985
    // across; divided by the 0.5625 aspect that is about 12.42 high, so ortho is about 6.21.
    // Another board width or picture size changes all three numbers.
    const float ortho = (5 * 1.27f + 0.635f) / (540.0f / 960.0f) * 0.5f;
    boardCamera.SetOrthographicSize(ortho);
    // x is 2.54, the middle of columns that run from 0 to 5.08. y is 0.75 * ortho, which puts the
    // lower edge of the view at -0.25 * ortho, about -1.55. That is 120 of the 960 pixel rows, so
    // the board's y = 0 sits just above the bottom band.
    boardCamera.GetTransform().SetLocalPosition(
        {5 * 1.27f * 0.5f - 0.635f, ortho * (1 - 2 * 120.0f / 960.0f), -10});
    // Depth 1 draws the board after the background camera, and clearing nothing keeps the
    // background's pixels behind the blocks. With a clear here the pictures would show the board
    // alone.
    boardCamera.SetDepth(1);
    boardCamera.SetCullingMask(1u);
    boardCamera.SetClearFlags(Engine::CameraClearFlags::Nothing);

    Start();
    Live<Di::SignalBus>().DeclareSignal<Game::Signal::UIPanelSwitchWindowSignal>();
    auto assets = std::make_shared<AssetBundleSystem>(PLINDOR_DATA_DIR);
    assets->Initialize();
    Assets::PrefabInstantiator blocks(Assets::PrefabInstantiator::Resolvers{
        [&](const std::string& key) { return assets->LoadRes<Engine::Texture>(key); },
        [&](const std::string& name, int pixels) -> std::shared_ptr<Engine::Font>
        {
            // Any name other than "Lato-Bold" gets the regular face, and a font that fails to load
            // gives a null font instead of a crash on Font().
            auto font = assets->LoadRes<Assets::FontAsset>(
                name == "Lato-Bold" ? "Assets/Resources/Lato-Bold.ttf" : "Assets/Resources/Lato.ttf");
            return font ? font->Font(pixels) : nullptr;
        }});
    const auto node =
        assets->LoadRes<Assets::PrefabTemplate>("Assets/AssetBundle/Prefab/CharacterNode.prefab");
    ASSERT_NE(node, nullptr);
    const char* rows[] = {"KEYSO", "NAMED", "IREST", "PONDS", "BLACK"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
        {
            Engine::GameObject& block = blocks.Instantiate(*node, scene);
            // Rows are flipped so that the first string ends up on top: y = 0 lands at 4.5 * 1.27
            // = 5.715 and y = 4 at 0.635.
            block.GetTransform().SetLocalPosition({x * 1.27f, (4 - y + 0.5f) * 1.27f, 0});
            if (auto* text = block.GetComponentInChildren<Engine::TextMesh>(true))
                text->SetText(std::string(1, rows[y][x]));
        }

    auto child = GameContainer().CreateChild();
    child->Bind<AssetBundleSystem>().FromInstance(assets);
    child->Bind<Engine::Scene>().FromComponent(scene);
    child->Bind<Tween::TweenManager>().FromComponent(runtime.tweens);
    child->Bind<Game::Controllers::IBackgroundCamera>().FromInstance(std::make_shared<ScreenCamera>());
    // The id keeps this binding apart from the board camera, which is never bound. All bindings
    // have to be in place before Resolve builds the controller.
    child->Bind<Engine::Camera>().FromComponent(bgCamera).WithId("BgCamera");
    child->Bind<BackgroundController>().AsSingle();
    auto& controller = child->Resolve<BackgroundController>();
    controller.Initialize();
    controller.ResizeBottom();
    auto& host = scene.CreateObject("Host").AddComponent<Engine::RoutineHost>();
    host.StartRoutine(controller.BottomFade());

    // The asset system is ticked by hand after each app frame, so loads that need ticks move on
    // together with the fades.
    auto frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frames(1);
            assets->Tick();
        }
    };
    auto shot = [&](const std::string& name)
    { return TestScreens::Shoot(*runtime.app, name, [&] { frames(1); }); };
    // The numbers are theme ids, not background ids: 6 leads to background 28. The list ends on
    // theme 1, so the half-way swap further down starts from the meadow.
    const std::pair<int, const char*> shown[] = {
        {2, "background-2-ocean.png"}, {3, "background-5-forest.png"}, {4, "background-8-desert.png"},
        {5, "background-9-snow.png"},  {6, "background-28-night.png"}, {7, "background-generic-4.png"},
        {1, "background-1-meadow.png"}};
    frames(120);
    TestScreens::Picture last = shot("background-start.png");
    ASSERT_FALSE(last.Empty());
    // The band under the board and the sky above it: each background paints both its own way.
    const TestScreens::Rect sky{0, 0, last.width, last.height / 5};
    for (const auto& [theme, name] : shown)
    {
        // Each turn compares with the picture of the turn before, because last is replaced at the
        // end. More than 32 colours rules out a blank or flat picture, and over 20% changed pixels
        // in the top fifth shows that the swap really happened.
        Live<Di::SignalBus>().Fire(Game::Signal::UIThemeSignal{0, theme});
        frames(150);
        const TestScreens::Picture picture = shot(name);
        EXPECT_GT(picture.ColoursInside(picture.Whole()), 32) << name;
        EXPECT_GT(picture.ChangedInside(last, sky), 0.2) << name << " paints another sky than the one before";
        last = picture;
    }
    Live<Di::SignalBus>().Fire(Game::Signal::UIThemeSignal{1, 6});
    // Only 15 frames pass here against 150 in the loop, so the picture is taken while the swap is
    // still running. The check therefore asks for just 5% of change, measured over the whole
    // picture.
    frames(15);
    const TestScreens::Picture halfway = shot("background-swap-halfway.png");
    EXPECT_GT(halfway.ChangedInside(last, halfway.Whole()), 0.05) << "the swap has begun";
    // The order matters: controller is a reference to an object held by the child container, so
    // Dispose must come before the reset, and the child has to go before Stop ends its parent.
    controller.Dispose();
    child.reset();
    Stop();
}

} // namespace
