// Drawing in the headless back end: cameras, sprite order, layers, alpha, text and screenshots.
#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/Drawable.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using Engine::Color32;
using EngineTest::HeadlessApp;

namespace
{
// Draws small known scenes headlessly, saves a screenshot and compares pixels read back from the
// PNG with colours worked out by hand. A picture has to be asked for before the frame it shows,
// and its file is read after that frame has run. The later tests cover what feeds the drawing:
// textures decoded from memory, cached text images, cameras skipped under a screen cover, and font
// bytes shared between holders.
std::shared_ptr<Engine::Texture> Solid(Color32 color)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 100; ++i)
    {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return Engine::Texture::FromRgba(10, 10, pixels);
}

// The pivot (0.5, 0.5) puts the middle of the square at the given position, so a test can sample
// the pixel at that position. The component is returned so that callers can go on to set its
// colour, flip or layer.
Engine::SpriteRenderer& AddSprite(Engine::Scene& scene, Color32 color, Engine::Vector3 position, int order)
{
    Engine::GameObject& object = scene.CreateObject("Sprite");
    object.GetTransform().SetLocalPosition(position);
    // 10 pixels at 10 pixels per unit: one world unit, 96 screen pixels with size 5 on 960 rows.
    auto& sprite =
        object.AddComponent<Engine::SpriteRenderer>(Engine::Sprite{Solid(color), {}, {0.5f, 0.5f}, 10});
    sprite.SetSortingOrder(order);
    return sprite;
}

// Blending and rounding to 8 bits may shift a channel slightly, so a difference of 2 is accepted.
// Alpha is not compared.
void ExpectColor(Color32 actual, Color32 expected)
{
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

// This is an absolute path, so the text tests depend on the Lato font being installed on the
// machine. They assert that the font loaded before they use it.
const char* LatoPath()
{
    return "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
}
} // namespace

using HeadlessDrawing = HeadlessApp;

TEST_F(HeadlessDrawing, ScreenshotShowsSpritesInSortingOrderAndLayer)
{
    Engine::LaunchOptions options;
    // The frame limit is what makes Step return false and so ends the loop below.
    options.frames = 2;
    options.screenshotPath = dataDir + "/shot.png";
    Boot(
        [](Engine::Scene& scene)
        {
            auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
            camera.GetTransform().SetLocalPosition({0, 0, -10});
            camera.SetBackgroundColor({0, 0, 1, 1});
            // Only bit 3 is cleared, so the camera sees the other layers and misses just the white
            // sprite, which is moved to layer 3.
            camera.SetCullingMask(~(1u << 3));
            // Green is added first but sorts above red.
            AddSprite(scene, {0, 255, 0, 255}, {1, 1, 0}, 1);
            AddSprite(scene, {255, 0, 0, 255}, {1, 1, 0}, 0);
            AddSprite(scene, {255, 255, 255, 255}, {-1, -1, 0}, 5).Object().SetLayer(3);
            // Half of red over the blue background gives about 255 * 0.5 = 128 red and leaves
            // about 127 blue, the colour expected at (270 - 192, 480 - 192) = (78, 288).
            AddSprite(scene, {255, 0, 0, 255}, {-2, 2, 0}, 0).SetColor({1, 1, 1, 0.5f});
            auto& flipped = AddSprite(scene, {255, 255, 0, 255}, {1, -2, 0}, 0);
            // A solid colour looks the same when flipped. What the pixels can show is that flip
            // and scale together leave the sprite centred on its position.
            flipped.SetFlipX(true);
            flipped.Object().GetTransform().SetLocalScale({2, 1, 1});
        },
        options);
    while (app->Step())
    {
    }
    app->Shutdown();

    auto shot = Engine::Texture::LoadFromFile(options.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    // World (x, y) -> pixel (270 + 96x, 480 - 96y) from the top left.
    ExpectColor(shot->GetPixel(366, 384), {0, 255, 0, 255});
    ExpectColor(shot->GetPixel(20, 20), {0, 0, 255, 255});
    ExpectColor(shot->GetPixel(174, 576), {0, 0, 255, 255}); // layer 3 is not seen
    ExpectColor(shot->GetPixel(78, 288), {128, 0, 127, 255});
    // Scaled twice as wide: 192 pixels across, centred on (1, -2).
    ExpectColor(shot->GetPixel(366 - 90, 672), {255, 255, 0, 255});
    ExpectColor(shot->GetPixel(366 + 90, 672), {255, 255, 0, 255});
    // The sprite covers x from 366 - 96 = 270 to 462. The sample at 276 is therefore just inside
    // the left edge, and this one at 266 is just outside it.
    ExpectColor(shot->GetPixel(366 - 100, 672), {0, 0, 255, 255});
}

// Counts red pixels inside and outside the band where a single line should lie, so text that is
// missing fails the test, and so does text that is misplaced or too tall.
TEST_F(HeadlessDrawing, TextMeshDrawsGlyphsAroundItsPosition)
{
    Boot();
    auto font = Engine::Font::LoadFromFile(LatoPath(), 48);
    ASSERT_NE(font, nullptr);
    const Engine::Vector2Int size = app->GetRenderer().MeasureText(*font, "WORD");
    // A full-width mark the font lacks is measured (and drawn) as its ASCII form, not as a box.
    EXPECT_EQ(app->GetRenderer().MeasureText(*font, "Welcome back\xEF\xBC\x81").x,
              app->GetRenderer().MeasureText(*font, "Welcome back!").x);
    // These are loose lower bounds, because the exact size depends on the font. Four capitals at
    // size 48 are certainly wider than 48 pixels.
    EXPECT_GT(size.x, 48);
    EXPECT_GT(size.y, 30);

    StartupScene().CreateObject("Camera").AddComponent<Engine::Camera>();
    auto& text = StartupScene().CreateObject("Label").AddComponent<Engine::TextMesh>();
    text.SetFont(font);
    text.SetText("WORD");
    text.SetColor({1, 0, 0, 1});
    const std::string path = dataDir + "/text.png";
    // Without a request a headless frame is not drawn, so this has to come before Frames.
    app->RequestScreenshot(path);
    Frames(1);

    auto shot = Engine::Texture::LoadFromFile(path);
    ASSERT_NE(shot, nullptr);
    int red = 0;
    int elsewhere = 0;
    // Steps of 2 in both directions sample one pixel in four, so the counts are well below the
    // number of red pixels on the screen.
    for (int y = 0; y < shot->Height(); y += 2)
    {
        for (int x = 0; x < shot->Width(); x += 2)
        {
            const Color32 p = shot->GetPixel(x, y);
            // The band takes rows 433 to 527, and of the columns it leaves out only column 0.
            // Since elsewhere must stay 0, the test also relies on the camera's default background
            // having a red value of 128 or less.
            if (p.r > 128)
            {
                // One line is one world unit (96 pixels) high, centred on the screen's middle.
                (std::abs(y - 480) < 48 && std::abs(x - 270) < 270 ? red : elsewhere) += 1;
            }
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(elsewhere, 0);
}

// Draws straight through the renderer with no camera added to the scene. The target rectangles are
// screen pixels from the top left, and the source rectangles are pixels of the texture.
TEST_F(HeadlessDrawing, RendererDrawsSubRectsFillsAndClipsFromARenderCallback)
{
    Boot();
    // Left half red, right half green.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 4 * 2; ++i)
    {
        // A row holds four pixels, so i % 4 is the column: 0 and 1 are red, 2 and 3 green. The
        // casts below are needed because a braced list does not accept a narrowing from int to a
        // byte.
        const bool left = i % 4 < 2;
        pixels.insert(pixels.end(), {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
    }
    auto texture = Engine::Texture::FromRgba(4, 2, pixels);
    ASSERT_NE(texture, nullptr);
    // The callback captures by reference, so the texture has to stay alive for as long as frames
    // are run.
    app->AddFrameCallback(Engine::FramePhase::Render,
                          [&]
                          {
                              Engine::Renderer& r = app->GetRenderer();
                              r.Clear({0, 0, 0, 1});
                              // Takes texture columns 2 and 3, the green half, and stretches them
                              // over 100 by 100 screen pixels, so (50, 50) must be green.
                              r.DrawTexture(*texture, {2, 0, 2, 2}, {0, 0, 100, 100});
                              r.PushClip({200, 0, 50, 50});
                              // The fill spans x 150 to 350 and y 0 to 200, but the clip lets
                              // through only x 200 to 250 and y 0 to 50. So (225, 25) turns white,
                              // while (175, 25) to the left and (225, 75) below keep the black of
                              // Clear.
                              r.FillRect({150, 0, 200, 200}, {1, 1, 1, 1});
                              // If the clip stayed in force, the next draw, which starts at x 300,
                              // would fall outside it and leave nothing at (350, 50).
                              r.PopClip();
                              // Uses the longer overload with neutral extra arguments, which must
                              // draw the red half just as the short form would.
                              r.DrawTexture(*texture, {0, 0, 2, 2}, {300, 0, 100, 100}, {1, 1, 1, 1}, 0,
                                            {0.5f, 0.5f}, Engine::Flip::None);
                          });
    const std::string path = dataDir + "/direct.png";
    app->RequestScreenshot(path);
    Frames(1);

    auto shot = Engine::Texture::LoadFromFile(path);
    ASSERT_NE(shot, nullptr);
    ExpectColor(shot->GetPixel(50, 50), {0, 255, 0, 255});
    ExpectColor(shot->GetPixel(225, 25), {255, 255, 255, 255});
    ExpectColor(shot->GetPixel(175, 25), {0, 0, 0, 255});
    ExpectColor(shot->GetPixel(225, 75), {0, 0, 0, 255});
    ExpectColor(shot->GetPixel(350, 50), {255, 0, 0, 255});
}

// A plain TEST with no application: a texture can be made, saved and decoded without a renderer.
TEST(Texture, LoadsAPngFromBytesInMemory)
{
    // The second pixel is half transparent. Getting exactly {40, 50, 60, 128} back shows that
    // neither saving nor loading mixes alpha into the colour.
    const std::vector<std::uint8_t> rgba = {10, 20, 30, 255, 40, 50, 60, 128};
    auto original = Engine::Texture::FromRgba(2, 1, rgba);
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("plindor-engine-texture-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(original->SavePng(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    auto loaded = Engine::Texture::LoadFromMemory(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->GetPixel(1, 0), (Color32{40, 50, 60, 128}));
    // Three bytes are not an image, and the failure is reported as a null pointer rather than an
    // exception.
    EXPECT_EQ(Engine::Texture::LoadFromMemory(std::vector<std::uint8_t>{1, 2, 3}), nullptr);

    // The same bytes again (the same file in another bundle) give the image already held, not a
    // second decoded copy; other bytes, and the bytes once no one holds their image, decode anew.
    EXPECT_EQ(Engine::Texture::LoadFromMemory(bytes), loaded);
    std::vector<std::uint8_t> other = bytes;
    const auto otherPath = path + ".other.png";
    // Differs from the first image in one value, blue 61 instead of 60, so a match on size or on
    // part of the pixels would be caught.
    ASSERT_TRUE(Engine::Texture::FromRgba(2, 1, std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 61, 128})
                    ->SavePng(otherPath));
    std::ifstream otherFile(otherPath, std::ios::binary);
    other.assign(std::istreambuf_iterator<char>(otherFile), std::istreambuf_iterator<char>());
    std::filesystem::remove(otherPath);
    const auto second = Engine::Texture::LoadFromMemory(other);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, loaded);
    EXPECT_EQ(second->GetPixel(1, 0).b, 61);
    // This was the test's only hold on the decoded image, so the next load cannot count on finding
    // it still there.
    loaded.reset();
    const auto again = Engine::Texture::LoadFromMemory(bytes);
    ASSERT_NE(again, nullptr);
    // Pixels are compared rather than pointers, because a newly decoded image may be given the
    // address of the freed one.
    EXPECT_EQ(again->GetPixel(1, 0), (Color32{40, 50, 60, 128}));
}

// The engine's sweep frees cached text images no one holds, but not one drawn this frame.
TEST_F(HeadlessDrawing, UnusedResourceSweepFreesUnheldTextImages)
{
    Engine::Application& application = Boot();
    const auto font = Engine::Font::LoadFromFile(LatoPath(), 20);
    ASSERT_NE(font, nullptr);
    Engine::Renderer& renderer = application.GetRenderer();
    // The result is dropped at once, so nothing outside the renderer holds this image.
    renderer.TextTexture(*font, "first");
    auto held = renderer.TextTexture(*font, "held");
    // Ends the frame in which "first" and "held" were used. "drawn now" is made after it and so
    // belongs to the current frame.
    renderer.EndFrame();
    renderer.TextTexture(*font, "drawn now");
    // One of the three images goes: "first" is neither held nor recent, "held" has an owner, and
    // "drawn now" was used in this frame.
    EXPECT_EQ(renderer.ReleaseUnused(), 1u);
    EXPECT_EQ(renderer.TextTexture(*font, "held"), held);
    // Text whose image was freed can be asked for again and gets a new one.
    EXPECT_NE(renderer.TextTexture(*font, "first").get(), nullptr);
    application.UnloadUnusedResources();
}

// While a screen cover hides the whole screen, the cameras are not drawn; the Render callbacks are.
TEST_F(HeadlessDrawing, CamerasAreNotDrawnUnderAScreenCover)
{
    // Headless frames without a screenshot are otherwise not drawn, and the count would then stay
    // at 0 whether or not the cover worked.
    DrawEveryFrame();
    int drawn = 0;
    // Counts through a pointer to the test's own variable, so the test can read the number without
    // looking up the component.
    class Counter : public Engine::Drawable
    {
    public:
        explicit Counter(int& count) : _count(&count) {}
        void Draw(Engine::Renderer&, const Engine::Camera&) override { ++*_count; }

    private:
        int* _count;
    };
    bool hidden = true;
    int overlay = 0;
    Engine::Application& application = Boot(
        [&drawn](Engine::Scene& scene)
        {
            scene.CreateObject("Camera").AddComponent<Engine::Camera>();
            scene.CreateObject("Thing").AddComponent<Counter>(drawn);
        });
    // The cover's function reads the flag by reference, so changing hidden is enough to lift the
    // cover for the next frame.
    const auto cover = application.AddScreenCover([&hidden] { return hidden; });
    application.AddFrameCallback(Engine::FramePhase::Render, [&overlay] { ++overlay; });
    Frames(2);
    EXPECT_EQ(drawn, 0);
    hidden = false;
    Frames(1);
    EXPECT_EQ(drawn, 1);
    hidden = true;
    // The flag says hidden again, but a removed cover no longer has a say: the camera draws and
    // the count goes from 1 to 2.
    application.RemoveScreenCover(cover);
    Frames(1);
    EXPECT_EQ(drawn, 2);
    // The frames run are 2 + 1 + 1 = 4, and the Render callback ran in each, covered or not.
    EXPECT_EQ(overlay, 4);
}

// A font file's bytes are held once however many holders read them (a font asset, the toolkit,
// fonts of several sizes), and let go when the last holder goes.
TEST(FontBytes, EqualBytesAreSharedWhileHeld)
{
    // Sharing looks only at the bytes, so they need not form a valid font.
    const std::vector<std::uint8_t> file{1, 2, 3, 4, 5};
    auto first = Engine::Font::ShareBytes(file);
    // A second vector with equal content has another address, so the match must come from
    // comparing the bytes.
    const std::vector<std::uint8_t> copy = file;
    EXPECT_EQ(Engine::Font::ShareBytes(copy), first);
    const std::vector<std::uint8_t> other{1, 2, 3, 4, 6};
    const auto different = Engine::Font::ShareBytes(other);
    EXPECT_NE(different, first);
    EXPECT_EQ(*different, other);
    // A weak pointer watches the bytes without holding them. It can expire on the reset only if
    // the sharing code keeps no owning pointer of its own.
    const std::weak_ptr<const std::vector<std::uint8_t>> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    // Once the bytes are gone, asking for them again must give a full new copy and not the expired
    // entry.
    EXPECT_EQ(*Engine::Font::ShareBytes(file), file);
}
