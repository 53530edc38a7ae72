// CPU per frame while a found word of the first level leaves the board: its blocks shrink away, the
// block above falls, its letters fly to their slots. Headless, on the shipped templates. The floor is
// the smallest SDL program doing the same drawing: a software renderer on a 540 x 960 surface that
// clears and draws the same number of sprites and texts of the same pixel sizes each frame.
#include "assets/AssetTypes.h"
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "common/RatioReporter.h"
#include "data/Config/BuiltInResources.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Config/IShownTheme.h"
#include "data/Config/WordRecords.h"
#include "data/Installers/TemplatePool.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/View/CharacterController.h"
#include "gameplay/View/CharacterNode.h"
#include "gameplay/View/FlutterController.h"
#include "tween/TweenManager.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The first level's board, rows from the top.
const char* const Rows[] = {"0C000", "0P000", "0I000", "0NRED", "KKALB"};
// The board is square, and a block's id is y * Side + x with y counted from the bottom row.
constexpr int Side = 5;
// Per frame the view draws the faces and letters of the eight blocks that stay (and, for the first
// sixth of the cycle, of the four that shrink away: about one more on average) and four flying
// letters with their faces at about 0.8 of a block's size.
constexpr int Blocks = 9;
// Together with Blocks this makes 13 faces and 13 letters, so 26 copies in each frame of the SDL
// floor.
constexpr int FlyingLetters = 4;

// Fixes the shown theme to id 1, so the controllers can be built without any player state.
struct FirstTheme : Game::Config::IShownTheme
{
    std::int32_t ShowThemeId() const override { return 1; }
};

std::shared_ptr<ThemeConfig> ShippedThemes()
{
    // Reads the whole sheet into one string, which is the form the parser takes, and puts the
    // result behind a shared pointer for the container to bind.
    std::ifstream sheet(std::string(PLINDOR_DATA_DIR) + "/Config/ThemeConfig.json");
    std::stringstream text;
    text << sheet.rdbuf();
    return std::make_shared<ThemeConfig>(*Game::Config::ParseThemeConfig(text.str()));
}

// Holds a started headless application with the board and the flying letters wired up through the
// container. The constructor prepares it once; Build and FindPink then restart the animation as
// often as needed.
struct View
{
    Engine::SceneRegistry scenes;
    std::unique_ptr<Engine::Application> app;
    std::shared_ptr<Framework::ABSystem::AssetBundleSystem> assets;
    std::shared_ptr<Tween::TweenManager> tweens = std::make_shared<Tween::TweenManager>();
    std::shared_ptr<Assets::PrefabInstantiator> instantiator;
    std::shared_ptr<Game::CharacterNodePool> blocks = std::make_shared<Game::CharacterNodePool>();
    std::shared_ptr<Game::ShadowNodePool> shadows = std::make_shared<Game::ShadowNodePool>();
    std::shared_ptr<Game::FlutterNodePool> letters = std::make_shared<Game::FlutterNodePool>();
    Di::Container container;
    Game::View::CharacterController board;
    Game::View::FlutterController flutter;
    // Not owned: the component lives on an object of the scene and is gone once the application is
    // reset.
    Engine::RoutineHost* host = nullptr;
    std::string dataDir;

    View()
    {
        Engine::Debug::SetQuiet(true);
        ::setenv("PLINDOR_DATA_DIR", PLINDOR_DATA_DIR, 1);
        dataDir =
            (std::filesystem::temp_directory_path() / ("plindor-view-bench-" + std::to_string(::getpid())))
                .string();
        scenes.Register(0, "Game", {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        app = std::make_unique<Engine::Application>(options, scenes);
        app->Start();
        Engine::Scene& scene = app->GetSceneManager().GetSceneAt(0);
        auto& camera = scene.CreateObject("MainCamera").AddComponent<Engine::Camera>();
        // Centred on column 2, the middle of five. A size of 6 shows 12 units of height, which on
        // 960 pixels gives the 80 pixels per unit that the SDL floor's sizes are based on.
        camera.GetTransform().SetLocalPosition({2 * 1.27f, 3.2f, -10});
        camera.SetOrthographicSize(6);
        assets = std::make_shared<Framework::ABSystem::AssetBundleSystem>(PLINDOR_DATA_DIR);
        assets->Initialize();
        // The resolvers capture a plain pointer and do not keep the asset system alive, so it has
        // to outlast their use. The member above owns it.
        auto* system = assets.get();
        instantiator = std::make_shared<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
            [system](const std::string& key) { return system->LoadRes<Engine::Texture>(key); },
            [system](const std::string& name, int pixelSize) -> std::shared_ptr<Engine::Font>
            {
                // Any name other than Lato-Bold falls back to the regular Lato. A font asset that
                // fails to load gives a null font.
                const auto font = system->LoadRes<Assets::FontAsset>(
                    name == "Lato-Bold" ? "Assets/Resources/Lato-Bold.ttf" : "Assets/Resources/Lato.ttf");
                return font ? font->Font(pixelSize) : nullptr;
            }});
        // Each pool is given copies of its template made in this scene, so the scene and the
        // instantiator must exist by now.
        blocks->Configure(Game::TemplatePool::CopiesOf(system->LoadRes<Assets::PrefabTemplate>(
                                                           "Assets/AssetBundle/Prefab/CharacterNode.prefab"),
                                                       *instantiator, scene, "[CharacterNode]"),
                          26, "[CharacterNode]");
        shadows->Configure(Game::TemplatePool::CopiesOf(system->LoadRes<Assets::PrefabTemplate>(
                                                            "Assets/AssetBundle/Prefab/ShadowNode.prefab"),
                                                        *instantiator, scene, "[ShadowNode]"),
                           16, "[ShadowNode]");
        // Unlike the other two templates, this one comes from the built-in resources and not from
        // an asset bundle.
        letters->Configure(Game::TemplatePool::CopiesOf(
                               Game::Config::BuiltInResources(PLINDOR_DATA_DIR).LoadTemplate("FlutterNode"),
                               *instantiator, scene, "[FlutterNode]"),
                           26, "[FlutterNode]");
        host = &scene.CreateObject("GameManager").AddComponent<Engine::RoutineHost>();
        // Tweens follow the application's own clock, both scaled and unscaled, so they advance
        // once per Step.
        app->AddFrameCallback(
            Engine::FramePhase::Update,
            [this] { tweens->Update(app->GetTime().DeltaTime(), app->GetTime().UnscaledDeltaTime()); });
        // The signal bus is installed before the signals are declared, and all bindings are in
        // place before the two controllers are injected below.
        container.Install<Di::SignalBusInstaller>();
        container.DeclareSignal<Game::Signal::UIThemeSignal>();
        container.DeclareSignal<Game::Signal::UIPanelSwitchWindowSignal>();
        container.Bind<Framework::ABSystem::AssetBundleSystem>().FromInstance(assets);
        container.Bind<Tween::TweenManager>().FromInstance(tweens);
        container.Bind<Engine::Scene>().FromComponent(scene);
        container.Bind<Assets::PrefabInstantiator>().FromInstance(instantiator);
        container.Bind<Game::CharacterNodePool>().FromInstance(blocks);
        container.Bind<Game::ShadowNodePool>().FromInstance(shadows);
        container.Bind<Game::FlutterNodePool>().FromInstance(letters);
        container.Bind<ThemeConfig>().FromInstance(ShippedThemes());
        container.Bind<Game::Config::IShownTheme>().FromInstance(std::make_shared<FirstTheme>());
        // The word table and the lexicon are empty collections: the benchmark names its word and
        // cells itself and looks nothing up in them.
        container.Bind<DocDb::Collection<Game::Config::WordTable>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::WordTable>>());
        container.Bind<DocDb::Collection<Game::Config::Lexicon>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::Lexicon>>());
        container.Bind<Game::Config::ConfigController>().AsSingle();
        // Injection comes before Initialize, so that the controllers have their dependencies when
        // they start.
        container.Inject(board);
        container.Inject(flutter);
        board.Initialize();
        flutter.Initialize();
        // One slot for each letter of PINK, at x = 0 to 3 and y = 9. The camera's upper edge is at
        // 3.2 + 6 = 9.2, so the letters stay in view until they arrive.
        flutter.SetFlyTarget({{"PINK", {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}}}}, 1.0f, {4, 10, 0});
    }

    // Tears down from the users to what they use: running tweens, then the controllers, then the
    // application with its scene objects, then the assets. The data folder goes last, when nothing
    // is left that works in it.
    ~View()
    {
        tweens->KillAll();
        board.Dispose();
        flutter.Dispose();
        app.reset();
        assets->Dispose();
        std::filesystem::remove_all(dataDir);
    }

    // Puts the full board back, whatever state the previous cycle left it in. Zeros in Rows are
    // empty cells, so 12 blocks are created.
    void Build()
    {
        board.ClearNode();
        for (int r = 0; r < Side; ++r)
        {
            for (int x = 0; x < Side; ++x)
            {
                const char c = Rows[r][x];
                // Rows lists the top row first while y grows upwards. The C in row 0, column 1
                // gets y = 4 and id 4 * 5 + 1 = 21.
                const int y = Side - 1 - r;
                if (c != '0')
                {
                    board.CreateCharacterNode(y * Side + x, x, y, c, {0, 0});
                }
            }
        }
        // Runs only after every block has been created. Each node is reset first, and the board
        // then flushes the resets together.
        for (const auto& [id, node] : board.CharacterNodes())
        {
            node->OnReset();
        }
        board.FlushReset();
    }

    // PINK: column 1 from row 3 down to row 0; the C above it falls to row 0.
    void FindPink()
    {
        host->StartRoutine(board.ClearSelect({16, 11, 6, 1}));
        host->StartRoutine(
            flutter.FlyCharacter({16, 11, 6, 1}, {{1, 3}, {1, 2}, {1, 1}, {1, 0}}, 0, "PINK", "PINK"));
        // Block 21 is the C at the top of column 1. It starts to fall while the four blocks below
        // it are still shrinking, as all three animations begin together.
        board.FallDownNode(21, {1, 0}, 0.2f);
    }
};

// Measures whole application frames, with the animation restarted every 72 frames. Building the
// View lies outside the timed loop.
void BM_FoundWordFrame(benchmark::State& state)
{
    View view;
    int frame = 0;
    for (auto _ : state)
    {
        if (frame % 72 == 0) // a word's removal, fall and flight last a little over a second
        {
            // Clearing and rebuilding the board are not part of a frame's cost, so the clock is
            // stopped for them.
            state.PauseTiming();
            // Tweens and routines are stopped before any node is given back or rebuilt; otherwise
            // an animation of the old cycle could go on moving a node that the new one has taken
            // into use.
            view.tweens->KillAll();
            view.host->StopAllRoutines();
            view.app->Step();
            view.flutter.DespawnAll();
            view.Build();
            view.FindPink();
            state.ResumeTiming();
        }
        view.app->Step();
        ++frame;
        // Reached after 20 timed steps, in the middle of the first cycle, when the letters are
        // still on their way. The variable's value is the path of the picture. The counter is
        // never reset, so this happens at most once per call.
        if (frame == 20 && std::getenv("PLINDOR_BENCH_SHOT") != nullptr)
        {
            view.app->RequestScreenshot(std::getenv("PLINDOR_BENCH_SHOT"));
        }
    }
}

// The textures are made once before the loop, so only clearing, copying and presenting are timed.
void BM_SdlSameDrawing(benchmark::State& state)
{
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The source is larger than any size it is drawn at, so every copy also pays for scaling.
    SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 246, 231, 200, 255));
    SDL_Texture* faceTexture = SDL_CreateTextureFromSurface(renderer, face);
    SDL_SetTextureBlendMode(faceTexture, SDL_BLENDMODE_BLEND);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/lato/Lato-Bold.ttf", 64);
    // The letter is rendered in white because the colour modulation below multiplies it: white
    // turns into exactly the colour given there.
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, "K", SDL_Color{255, 255, 255, 255});
    SDL_Surface* glyphRgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Texture* glyphTexture = SDL_CreateTextureFromSurface(renderer, glyphRgba);
    SDL_SetTextureBlendMode(glyphTexture, SDL_BLENDMODE_BLEND);
    // 960 / 12 = 80 pixels per world unit; a face is 1.2 units, a letter 0.8 units high.
    const int faceSide = 96;
    // 0.8 units at 80 pixels each, as the face's 96 pixels are 1.2 units.
    const int glyphHeight = 64;
    // Keeps the proportions of the rendered letter: one 40 wide and 80 high would be drawn 32 by
    // 64.
    const int glyphWidth = glyph->w * glyphHeight / glyph->h;
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < Blocks + FlyingLetters; ++i)
        {
            // Five to a row, 100 pixels apart, so that nothing overlaps. The last item, i = 12,
            // lands at x = 220, y = 300.
            const int x = 20 + (i % 5) * 100;
            const int y = 100 + (i / 5) * 100;
            // The first nine are blocks at full size; the rest are flying letters at four fifths.
            // Multiplying before dividing matters in whole numbers: 96 * 4 / 5 is 76, whereas 4 /
            // 5 alone would be 0.
            const int side = i < Blocks ? faceSide : faceSide * 4 / 5;
            SDL_Rect faceRect{x, y, side, side};
            SDL_RenderCopy(renderer, faceTexture, nullptr, &faceRect);
            const int gh = i < Blocks ? glyphHeight : glyphHeight * 4 / 5;
            const int gw = glyphWidth * gh / glyphHeight;
            // Centres the letter on its face. For a block the top margin is (96 - 64) / 2 = 16
            // pixels, for a flying letter (76 - 51) / 2 = 12.
            SDL_Rect glyphRect{x + (side - gw) / 2, y + (side - gh) / 2, gw, gh};
            SDL_SetTextureColorMod(glyphTexture, 58, 46, 38);
            SDL_RenderCopy(renderer, glyphTexture, nullptr, &glyphRect);
        }
        SDL_RenderPresent(renderer);
        // Marks the pixels as used, so the compiler cannot treat the drawing's result as unneeded.
        benchmark::DoNotOptimize(surface->pixels);
    }
    // Textures go before the renderer that owns them, the renderer before the surface it draws on,
    // and the font before TTF_Quit.
    SDL_DestroyTexture(glyphTexture);
    SDL_FreeSurface(glyphRgba);
    SDL_FreeSurface(glyph);
    TTF_CloseFont(font);
    SDL_DestroyTexture(faceTexture);
    SDL_FreeSurface(face);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}

// Without a real-time setting the library reports CPU time. Running for at least two seconds
// spreads the result over many frames and not just the busy start of one cycle.
BENCHMARK(BM_FoundWordFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_SdlSameDrawing)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    // Headless runs draw only the frames they picture unless told otherwise; these measure drawing.
    ::setenv((Engine::LaunchOptions{}.identity.environmentPrefix + "SETTING_HEADLESS_SKIPDRAWING").c_str(),
             "false", 1);
    // Both names must be those of the functions registered above, the measured one first and its
    // floor second.
    return Bench::RunWithRatio(argc, argv, "BM_FoundWordFrame", "BM_SdlSameDrawing",
                               "found-word frame / SDL drawing the same sprites and texts (CPU per frame)");
}
