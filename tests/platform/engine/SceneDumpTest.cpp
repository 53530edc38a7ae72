// The scene dump: which objects it lists and where it says they are.
#include "engine/SceneDump.h"

#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Font.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"

#include <fstream>
#include <nlohmann/json.hpp>

using EngineTest::HeadlessApp;

namespace
{
// Checks which objects a scene dump lists, where on the screen it puts them and what its JSON
// holds. The helpers build blocks under a camera of known scale, so the expected rectangles can be
// worked out by hand. A dump is either collected directly or requested as a file, which is written
// while a frame runs and read afterwards. Scene entries come first, then the added reports, and
// the engine's own report ends the list.
std::shared_ptr<Engine::Texture> Solid()
{
    // Four pixels of four bytes, all 255, make an opaque white square.
    return Engine::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 255));
}

// A camera of size 5 at the origin: 96 pixels per unit on 540 x 960, (0, 0) at the screen centre.
void AddCamera(Engine::Scene& scene, std::uint32_t mask = 0xFFFFFFFFu)
{
    auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    camera.SetCullingMask(mask);
}

Engine::GameObject& AddBlock(Engine::GameObject& parent, const std::string& name, Engine::Vector3 position)
{
    Engine::GameObject& block = parent.CreateChild(name);
    block.GetTransform().SetLocalPosition(position);
    auto& face = block.AddComponent<Engine::SpriteRenderer>(Engine::Sprite{Solid(), {}, {0.5f, 0.5f}, 2});
    // One unit by one unit, which is 96 by 96 pixels on the screen.
    face.SetSize(Engine::Vector2{1, 1});
    block.AddComponent<Engine::BoxCollider2D>();
    return block;
}

// Returns the first entry with this name, or null if the dump has none. The result points at the
// dump's own entry, so the dump must be kept while it is used.
const Engine::SceneDumpEntry* Named(const Engine::SceneDump& dump, const std::string& name)
{
    for (const auto& entry : dump.Entries())
    {
        if (entry.name == name)
        {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace

using SceneDumpCollect = HeadlessApp;

// Four blocks each break one rule of being visible: outside the view, alpha 0, a layer the camera
// leaves out, or inactive. Locked has only its collider disabled, so it stays in the list and just
// stops being touchable.
TEST_F(SceneDumpCollect, ListsVisibleObjectsWithScriptPixelsAndTouchability)
{
    Boot(
        [](Engine::Scene& scene)
        {
            AddCamera(scene, ~(1u << 4));
            Engine::GameObject& board = scene.CreateObject("Board");
            AddBlock(board, "A", {1, 2, 0});
            AddBlock(board, "Parked", {1000, 1000, 1000});
            AddBlock(board, "Hidden", {0, 0, 0})
                .GetComponent<Engine::SpriteRenderer>()
                ->SetColor({1, 1, 1, 0});
            AddBlock(board, "OtherLayer", {0, 0, 0}).SetLayer(4);
            AddBlock(board, "Off", {0, 0, 0}).SetActive(false);
            AddBlock(board, "Locked", {-1, 0, 0}).GetComponent<Engine::BoxCollider2D>()->SetEnabled(false);
        });
    Frames(1);
    const Engine::SceneDump dump = Engine::CollectSceneDump(*app);
    std::vector<std::string> names;
    for (const auto& entry : dump.Entries())
    {
        names.push_back(entry.name);
    }
    // Camera and Board are missing as well, since they show nothing themselves.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Locked"}));
    const auto* a = Named(dump, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, "scene");
    EXPECT_EQ(a->path, "Board/A");
    EXPECT_TRUE(a->touchable);
    // A is one unit wide around (1, 2), so its left edge is at 0.5 units and 270 + 48 = 318
    // pixels. Here y grows upwards: the lower edge at 1.5 units is at 480 + 144 = 624.
    EXPECT_NEAR(a->rect.x, 270 + 96 * 0.5, 0.01);
    EXPECT_NEAR(a->rect.y, 480 + 96 * 1.5, 0.01);
    EXPECT_NEAR(a->rect.width, 96, 0.01);
    EXPECT_FALSE(Named(dump, "Locked")->touchable);
}

TEST_F(SceneDumpCollect, TextMeshGivesItsTextAndTheFileIsJson)
{
    Engine::LaunchOptions options;
    options.frames = 2;
    Boot(
        [](Engine::Scene& scene)
        {
            AddCamera(scene);
            auto& text = scene.CreateObject("Letter").AddComponent<Engine::TextMesh>();
            text.SetFont(Engine::Font::LoadFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf", 48));
            text.SetText("P");
        },
        options);
    const std::string path = dataDir + "/dump.json";
    // Asked for before the first Step, so the first frame writes the file and the loop then runs
    // to the frame limit.
    app->RequestSceneDump(path);
    while (app->Step())
    {
    }
    std::ifstream file(path);
    const auto json = nlohmann::json::parse(file);
    // The letter, then the engine's report.
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[1]["name"], "engine");
    EXPECT_EQ(json[0]["text"], "P");
    EXPECT_EQ(json[0]["kind"], "scene");
    // The text sits at the origin, which the camera shows at the middle of the 540 x 960 screen.
    EXPECT_NEAR(json[0]["centerX"].get<double>(), 270, 1);
    EXPECT_NEAR(json[0]["centerY"].get<double>(), 480, 1);
    // The letter has no collider, so it cannot be touched.
    EXPECT_EQ(json[0]["touchable"], false);
}

TEST_F(SceneDumpCollect, ReportsFollowTheObjectsInTheOrderTheyWereAdded)
{
    Engine::LaunchOptions options;
    options.frames = 2;
    Boot([](Engine::Scene& scene) { AddCamera(scene); }, options);
    int asked = 0;
    // The function counts its calls. The run has two frames but one dump, so a count of 1 shows
    // that it is asked per dump and not per frame.
    app->AddDumpReport("first", [&] { return "{\"asked\": " + std::to_string(++asked) + "}"; });
    const Engine::CallbackHandle removed = app->AddDumpReport("removed", [] { return std::string("{}"); });
    // The JSON is broken on purpose. The dump must put an error object in its place, or the whole
    // file would fail to parse.
    app->AddDumpReport("broken", [] { return std::string("{oops"); });
    // Removed before the dump is taken, so it leaves no entry and "broken" moves up to index 1.
    app->RemoveDumpReport(removed);
    const std::string path = dataDir + "/dump.json";
    app->RequestSceneDump(path);
    while (app->Step())
    {
    }
    std::ifstream file(path);
    const auto json = nlohmann::json::parse(file);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[0], (nlohmann::json{{"kind", "report"}, {"name", "first"}, {"report", {{"asked", 1}}}}));
    EXPECT_EQ(json[1]["report"], (nlohmann::json{{"error", "not JSON"}}));
    // The engine's own report ends every dump, naming the frame.
    EXPECT_EQ(json[2], (nlohmann::json{{"kind", "report"}, {"name", "engine"}, {"report", {{"frame", 1}}}}));
    EXPECT_EQ(asked, 1);
}

// The first frame shows nothing yet: its dump still says which frame it is.
TEST_F(SceneDumpCollect, AFrameThatShowsNothingStillReportsItsFrame)
{
    Boot([](Engine::Scene&) {});
    Frames(1);
    const auto json = nlohmann::json::parse(Engine::CollectSceneDump(*app).ToJson());
    // The scene holds no camera and no objects, so the engine's report is the only entry.
    ASSERT_EQ(json.size(), 1u) << json.dump();
    EXPECT_EQ(json[0]["name"], "engine");
    EXPECT_EQ(json[0]["report"]["frame"], 1);
}

namespace
{
// Counts the frames it is drawn in.
class DrawCounter : public Engine::Drawable
{
public:
    explicit DrawCounter(int& draws) : _draws(&draws) {}
    // Called for each camera that draws. The scene has one camera, so the count equals the number
    // of frames drawn.
    void Draw(Engine::Renderer&, const Engine::Camera&) override { ++*_draws; }

private:
    int* _draws;
};
} // namespace

// Headless runs draw only the frames they take pictures of; the dump needs no drawing.
TEST_F(SceneDumpCollect, AHeadlessRunDrawsOnlyThePicturedFramesAndDumpsWithoutDrawing)
{
    int draws = 0;
    Boot(
        [&](Engine::Scene& scene)
        {
            AddCamera(scene);
            AddBlock(scene.CreateObject("Board"), "Block", {1, 1, 0});
            scene.CreateObject("Counter").AddComponent<DrawCounter>(draws);
        });
    app->RequestSceneDump(dataDir + "/undrawn.json");
    Frames(5);
    // Five frames have passed and the dump was requested for them, yet nothing was drawn.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(app->GetRenderer().DrawCalls(), 0);
    app->RequestScreenshot(dataDir + "/frame.png");
    // Both requests are served by the same frame, so this dump describes the frame in the picture.
    app->RequestSceneDump(dataDir + "/dump.json");
    Frames(1);
    EXPECT_EQ(draws, 1);
    EXPECT_GT(app->GetRenderer().DrawCalls(), 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/frame.png"));
    const auto read = [](const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); };
    const auto undrawn = read(dataDir + "/undrawn.json");
    const auto drawn = read(dataDir + "/dump.json");
    ASSERT_EQ(undrawn.size(), 2u);
    // The block and the engine's report make two. Counter is drawn but is not listed.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(undrawn[0]["name"], "Block");
    // Nothing moved between the two dumps, so the block's entry must be the same whether or not
    // its frame was drawn.
    EXPECT_EQ(undrawn[0], drawn[0]);
    EXPECT_EQ(drawn[1]["name"], "engine");
}
