// CPU per frame, headless, of a board in front of each authored background scene against the same
// board in front of the plain picture of that theme.
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "common/RatioReporter.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Effect/Background/BackgroundComponents.h"
#include "gameplay/Effect/Background/BaseBg.h"
#include "physics/World.h"
#include "tween/TweenManager.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace
{

// A headless run showing a 7 x 7 board of blocks in front of a background: the scene of a
// background id, or only its picture.
class BoardOverBackground
{
public:
    // Builds everything by hand after Start: cameras, blocks, then the background, and last the
    // frame callbacks. Both variants share all of it except the background itself, so their
    // difference in cost comes from there.
    BoardOverBackground(int bgid, bool scene)
    {
        Engine::Debug::SetQuiet(true);
        _dir = (std::filesystem::temp_directory_path() / ("plindor-bench-bg-" + std::to_string(::getpid())))
                   .string();
        // The scene's builder is empty because the constructor fills the scene itself once the
        // application has started.
        _scenes.Register(0, "Startup", [](Engine::Scene&) {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        _app->Start();
        _assets.Initialize();
        Engine::Scene& world = _app->GetSceneManager().GetSceneAt(0);
        // Two cameras split the picture by layer: this one shows only layer 1, the background, and
        // the other only layer 0, the blocks.
        auto& bgCamera = world.CreateObject("BgCamera").AddComponent<Engine::Camera>();
        bgCamera.GetTransform().SetLocalPosition({0, 0, -10});
        bgCamera.SetOrthographicSize(4.8f);
        bgCamera.SetCullingMask(1u << 1);
        auto& boardCamera = world.CreateObject("MainCamera").AddComponent<Engine::Camera>();
        boardCamera.GetTransform().SetLocalPosition({3.8f, 3.5f, -10});
        boardCamera.SetOrthographicSize(9);
        // With depth 1 and no clearing, the board camera leaves the background visible behind the
        // blocks.
        boardCamera.SetDepth(1);
        boardCamera.SetCullingMask(1u << 0);
        boardCamera.SetClearFlags(Engine::CameraClearFlags::Nothing);
        const auto block = _assets.LoadRes<Engine::Texture>("Assets/AssetBundle/Texture/t1_block.png");
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
            {
                auto& node = world.CreateObject("Block");
                // Cells are 1.27 apart and blocks 1.2 wide, which leaves gaps of 0.07. Columns run
                // from x = 0 to 7.62, so their middle, 3.81, lies at about the camera's x of 3.8.
                node.GetTransform().SetLocalPosition({x * 1.27f, (y + 0.5f) * 1.27f, 0});
                node.AddComponent<Engine::SpriteRenderer>(Engine::Sprite{block})
                    .SetSize(Engine::Vector2{1.2f, 1.2f});
            }

        // The services point at members of this object, so these must outlive the background's
        // components.
        Game::Effect::Background::BgServices services{&_tweens, &_random, &_physics, {}};
        _instantiator = std::make_unique<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
            [this](const std::string& key) { return _assets.LoadRes<Engine::Texture>(key); }, {}});
        Game::Effect::Background::RegisterBackgroundComponents(*_instantiator, services);
        Engine::GameObject& parent = world.CreateObject("[BackGround]");
        // Everything of the background needs layer 1, or the background camera would cull it.
        parent.SetLayer(1);
        if (scene)
        {
            const auto prefab = _assets.LoadRes<Assets::PrefabTemplate>(
                "Assets/AssetBundle/Prefab/Background/BackGround" + std::to_string(bgid) + ".prefab");
            Engine::GameObject& instance = _instantiator->Instantiate(*prefab, parent);
            // Sets the layer on the whole tree, since the prefab's children are objects with
            // layers of their own.
            SetLayer(instance, 1);
            instance.GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
        }
        else
        {
            // The plain picture gets the same layer and scale as the scene's root, so it stands in
            // the same place in the comparison.
            auto& picture = parent.CreateChild("Picture");
            picture.SetLayer(1);
            picture.GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
            picture.AddComponent<Engine::SpriteRenderer>(Engine::Sprite{_assets.LoadRes<Engine::Texture>(
                "Assets/AssetBundle/Texture/BackGround" + std::to_string(bgid) + ".png")});
        }
        // Physics and tweens advance by a fixed 1/60 s per frame, however long a frame really
        // takes, so a slow machine simulates the same steps as a fast one. The 600 warm-up frames
        // below thus cover 10 s. Both callbacks run for the plain picture too.
        _app->AddFrameCallback(Engine::FramePhase::EarlyUpdate, [this] { _physics.Step(1.0f / 60); });
        _app->AddFrameCallback(Engine::FramePhase::Update, [this] { _tweens.Update(1.0f / 60, 1.0f / 60); });
        // Let the scene fill up (particles, drops in flight) before measuring.
        for (int i = 0; i < 600; ++i)
            _app->Step();
    }
    // Tweens go first, while the objects they may be moving still exist. The application is reset
    // by hand because it is declared before the assets, tweens and physics, so by default it would
    // be destroyed after them, though its objects and callbacks use them. Its data folder is
    // removed once it is gone.
    ~BoardOverBackground()
    {
        _tweens.KillAll();
        _app.reset();
        std::filesystem::remove_all(_dir);
    }
    void Frame() { _app->Step(); }

private:
    // Walks the object and all its descendants, depth first.
    static void SetLayer(Engine::GameObject& object, int layer)
    {
        object.SetLayer(layer);
        for (const auto& child : object.Children())
            SetLayer(*child, layer);
    }

    std::string _dir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    Framework::ABSystem::AssetBundleSystem _assets{PLINDOR_DATA_DIR};
    Tween::TweenManager _tweens;
    // The fixed seed gives every run the same random sequence, which keeps results comparable.
    std::mt19937 _random{3u};
    Physics::World _physics;
    std::unique_ptr<Assets::PrefabInstantiator> _instantiator;
};

void Scene(benchmark::State& state)
{
    // Set-up and warm-up happen here, outside the timed loop. The benchmark's argument is the
    // background id.
    BoardOverBackground run(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        run.Frame();
}

void Picture(benchmark::State& state)
{
    BoardOverBackground run(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        run.Frame();
}

} // namespace

// Process CPU time also counts work done on other threads, and it adds "/process_time" to the
// benchmark's name. Picture below and the list in main need the same ids, since each scene is
// compared with the picture of its own id.
BENCHMARK(Scene)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(8)
    ->Arg(9)
    ->Arg(28)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(Picture)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(8)
    ->Arg(9)
    ->Arg(28)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // Headless runs draw only the frames they picture unless told otherwise; these measure drawing.
    ::setenv((Engine::LaunchOptions{}.identity.environmentPrefix + "SETTING_HEADLESS_SKIPDRAWING").c_str(),
             "false", 1);
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* id : {"1", "2", "5", "8", "9", "28"})
    {
        // The names are put together as the library reports them, for example
        // "Scene/5/process_time" against "Picture/5/process_time".
        reporter.PrintCpuRatio(std::string("Scene/") + id + "/process_time",
                               std::string("Picture/") + id + "/process_time",
                               std::string("CPU per frame, scene ") + id + " against its plain picture");
    }
    benchmark::Shutdown();
    return 0;
}
