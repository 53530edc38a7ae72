// The renderer draws only what is seen, and the frame looks the same as drawing every call as it
// comes: each case draws the same frames through a queueing renderer and a plain one and
// compares the two surfaces pixel by pixel.
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Engine::Color;
using Engine::Rect;
using Engine::RectInt;

namespace
{
constexpr int Width = 90;
constexpr int Height = 160;

// `alpha` for every pixel but the first, which gets `cornerAlpha`; a colour pattern so that a
// wrongly sampled pixel shows.
std::shared_ptr<Engine::Texture> Picture(int w, int h, std::uint8_t alpha, std::uint8_t cornerAlpha)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53),
                         static_cast<std::uint8_t>((x + y) * 11), x == 0 && y == 0 ? cornerAlpha : alpha});
        }
    }
    return Engine::Texture::FromRgba(w, h, rgba);
}

// A software renderer on its own surface, like the headless back end's.
struct Target
{
    Target()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Engine::Renderer>(sdl);
    }
    ~Target()
    {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    std::uint32_t Pixel(int x, int y) const
    {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Engine::Renderer> renderer;
};

// The largest difference of one channel between the two surfaces.
int LargestDifference(const Target& a, const Target& b)
{
    int largest = 0;
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            const std::uint32_t p = a.Pixel(x, y);
            const std::uint32_t q = b.Pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
            {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 255) -
                                                     static_cast<int>((q >> shift) & 255)));
            }
        }
    }
    return largest;
}

// The pictures of one target (a texture keeps its GPU copies for one renderer).
struct Pictures
{
    std::shared_ptr<Engine::Texture> opaque = Picture(12, 20, 255, 255);
    std::shared_ptr<Engine::Texture> holed = Picture(12, 20, 255, 0);
    std::shared_ptr<Engine::Texture> soft = Picture(7, 9, 160, 40);
};

struct Case
{
    std::string name;
    std::function<void(Engine::Renderer&, const Pictures&)> draw;
    int hidden; // calls skipped under a covering layer, in the last frame
    int transparent; // calls skipped as fully transparent, in the last frame
    int prescaled; // copies drawn from a kept scaled picture, in the last frame
    int tolerance; // the blending of a pre-scaled picture rounds by a step or two
};

class SeenDrawing : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0); }
    void TearDown() override { SDL_Quit(); }
};
} // namespace

TEST_F(SeenDrawing, DrawsOnlyWhatIsSeenWithThePixelsOfDrawingEveryCall)
{
    const Rect screen{0, 0, Width, Height};
    const auto scene = [&](Engine::Renderer& r, const Pictures& p)
    {
        r.Clear({0.1f, 0.2f, 0.3f, 1});
        r.DrawTexture(*p.soft, RectInt{}, {5, 5, 40, 60});
        r.FillRect({10, 30, 50, 50}, {1, 0, 0, 0.5f});
    };
    const std::vector<Case> cases = {
        {"an opaque picture over the whole area hides what is below",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.opaque, RectInt{}, {-0.5f, -0.25f, Width + 0.75f, Height + 0.5f});
             r.DrawTexture(*p.soft, RectInt{}, {20, 20, 7, 9});
         },
         3, 0, 1, 0},
        {"a picture with one transparent pixel hides nothing",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.holed, RectInt{}, screen);
         },
         0, 0, 2, 2},
        {"an opaque picture faded a little hides nothing",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.opaque, RectInt{}, screen, {1, 1, 1, 0.98f});
         },
         0, 0, 2, 2},
        {"an opaque picture one pixel short hides nothing",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.opaque, RectInt{}, {1, 0, Width, Height});
         },
         0, 0, 2, 2},
        {"an opaque picture under a clip hides nothing",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.PushClip({0, 0, Width, Height - 10});
             r.DrawTexture(*p.opaque, RectInt{}, screen);
             r.PopClip();
         },
         0, 0, 1, 2},
        {"a turned opaque picture hides nothing",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.opaque, RectInt{}, screen, Color::White(), 3.0f);
         },
         0, 0, 1, 2},
        {"an opaque fill over the whole area hides what is below, a clear too",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.FillRect({-2, -2, Width + 4, Height + 4}, {0, 1, 0, 1});
             r.DrawTexture(*p.soft, RectInt{}, {30, 40, 20, 20});
             r.Clear({0, 0, 1, 1});
             r.DrawTexture(*p.soft, RectInt{3, 3, 4, 6}, {30, 40, 40, 70});
         },
         5, 0, 1, 2},
        {"fully transparent draws are skipped",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.soft, RectInt{}, {0, 0, 50, 50}, {1, 1, 1, 0});
             r.FillRect(screen, {1, 1, 1, 0});
         },
         0, 2, 1, 2},
        {"pictures scaled, mirrored and clipped",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.PushClip({8, 8, 60, 100});
             r.DrawTexture(*p.soft, RectInt{1, 2, 5, 6}, {-10, 50, 61.7f, 33.2f}, {1, 0.5f, 1, 0.8f});
             r.PopClip();
             r.DrawTexture(*p.holed, RectInt{}, {40, 100, 60, 80}, Color::White(), 0, {0.5f, 0.5f},
                           Engine::Flip::Horizontal);
         },
         0, 0, 1, 2},
        // (The tint baked in the copy and the 1:1 blender round a step more than tinting as drawn.)
        {"a picture drawn in one tint frame after frame is copied from a copy in that tint",
         [&](Engine::Renderer& r, const Pictures& p)
         {
             scene(r, p);
             r.DrawTexture(*p.soft, RectInt{}, {30, 40, 7, 9}, {0.7f, 0.7f, 0.7f, 1});
             r.DrawTexture(*p.holed, RectInt{}, {50, 90, 24, 40}, {0.5f, 0.9f, 0.2f, 0.6f});
         },
         0, 0, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Target seen;
        Target plain;
        plain.renderer->SetPlainDrawing(true);
        const Pictures seenPictures;
        const Pictures plainPictures;
        // Two frames: a picture is scaled once when it comes back at the same size.
        for (int frame = 0; frame < 2; ++frame)
        {
            for (Target* target : {&seen, &plain})
            {
                c.draw(*target->renderer, target == &seen ? seenPictures : plainPictures);
                target->renderer->Flush();
                if (frame == 0)
                {
                    target->renderer->EndFrame();
                }
            }
        }
        const Engine::Renderer::FlushStats& stats = seen.renderer->LastFlush();
        EXPECT_EQ(stats.hidden, c.hidden);
        EXPECT_EQ(stats.transparent, c.transparent);
        EXPECT_EQ(stats.prescaled, c.prescaled);
        EXPECT_EQ(stats.drawn, stats.queued - stats.hidden - stats.transparent);
        EXPECT_LE(LargestDifference(seen, plain), c.tolerance);
    }
}

// Opaque pictures are copied without blending, and that changes no pixel.
TEST_F(SeenDrawing, CopiesOpaquePicturesUnblended)
{
    Target seen;
    Target plain;
    plain.renderer->SetPlainDrawing(true);
    for (Target* target : {&seen, &plain})
    {
        const auto opaque = Picture(12, 20, 255, 255);
        const auto soft = Picture(12, 20, 200, 200);
        Engine::Renderer& r = *target->renderer;
        r.Clear({0.5f, 0.5f, 0.5f, 1});
        r.DrawTexture(*soft, RectInt{}, {0, 0, 12, 20});
        r.DrawTexture(*opaque, RectInt{}, {6, 10, 12, 20}, {0.5f, 1, 1, 1});
        r.DrawTexture(*opaque, RectInt{}, {30, 10, 12, 20}, {1, 1, 1, 0.5f});
        r.Flush();
    }
    EXPECT_EQ(seen.renderer->LastFlush().unblended, 1);
    EXPECT_EQ(LargestDifference(seen, plain), 0);
}

// A kept scaled picture is dropped for another size once as many others came after it as a
// picture keeps, and a size asked for in one frame only is never scaled ahead.
TEST_F(SeenDrawing, KeepsAFewScaledSizesOfAPicture)
{
    const auto picture = Picture(12, 20, 255, 255);
    Target seen;
    Engine::Renderer& r = *seen.renderer;
    const auto frame = [&](int first, int count)
    {
        for (int w = first; w < first + count; ++w)
        {
            r.DrawTexture(*picture, RectInt{}, {0, 0, static_cast<float>(w), 30});
        }
        r.Flush();
        const int prescaled = r.LastFlush().prescaled;
        r.EndFrame();
        return prescaled;
    };
    const int kept = static_cast<int>(Engine::Renderer::ScaledSizesPerPicture);
    EXPECT_EQ(frame(20, 1), 0); // first asked for in this frame
    EXPECT_EQ(frame(20, kept), 1);
    EXPECT_EQ(frame(20, kept), kept);
    EXPECT_EQ(frame(20, kept + 1), kept); // 20 (the oldest) made way for the new size
    EXPECT_EQ(frame(20, 1), 0);
    // A copy that would pass the renderer's bound for kept copies is never made.
    const auto big = [&]
    {
        r.DrawTexture(*picture, RectInt{}, {0, 0, 1600, 1200});
        r.Flush();
        const int prescaled = r.LastFlush().prescaled;
        r.EndFrame();
        return prescaled;
    };
    static_assert(1600u * 1200 * 4 > Engine::Renderer::ScaledBytesLimit);
    EXPECT_EQ(big(), 0);
    EXPECT_EQ(big(), 0);
    // A kept copy not drawn for a while goes (the screen left behind gives its room to the one
    // shown): drawn again, the size is new, scaled ahead from its second frame.
    EXPECT_EQ(frame(60, 1), 0);
    EXPECT_EQ(frame(60, 1), 1);
    EXPECT_EQ(frame(60, 1), 1);
    for (std::int64_t i = 0; i <= Engine::Renderer::ScaledStaleFrames + 10; ++i)
    {
        r.EndFrame();
    }
    EXPECT_EQ(frame(60, 1), 0);
    EXPECT_EQ(frame(60, 1), 1);
}

// An outlined text made one image looks as its outline copies blended one by one with the text
// over them: the same pixels but for the rounding of nine blends against one.
TEST_F(SeenDrawing, AnOutlinedTextImageLooksAsItsBlendedCopies)
{
    const auto font = Engine::Font::LoadFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf", 28);
    ASSERT_NE(font, nullptr);
    const Engine::Color32 text{250, 240, 40, 255};
    const Engine::Color32 outline{120, 30, 10, 255};
    const std::vector<Engine::Vector2Int> offsets = {{-2, -2}, {0, -2}, {2, -2}, {-2, 0},
                                                     {2, 0},   {-2, 2}, {0, 2},  {2, 2}};
    const Engine::Vector2 at{6, 50};
    Target baked;
    Target copies;
    for (Target* target : {&baked, &copies})
    {
        Engine::Renderer& r = *target->renderer;
        if (target == &baked)
        {
            // Made when asked for again in the next frame (a colour tweened frame by frame never is).
            Engine::Vector2Int origin;
            EXPECT_EQ(r.OutlinedTextTexture(*font, "Gift", text, outline, offsets, origin), nullptr);
            EXPECT_EQ(r.OutlinedTextTexture(*font, "Gift", text, outline, offsets, origin), nullptr);
            r.EndFrame();
        }
        r.Clear({0.3f, 0.6f, 0.9f, 1});
        const auto soft = Picture(7, 9, 160, 40);
        r.DrawTexture(*soft, RectInt{}, {0, 40, 90, 40});
        const auto toColor = [](Engine::Color32 c) {
            return Engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
        };
        if (target == &baked)
        {
            Engine::Vector2Int origin;
            const auto image = r.OutlinedTextTexture(*font, "Gift", text, outline, offsets, origin);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(origin, (Engine::Vector2Int{-2, -2}));
            r.DrawTexture(*image, RectInt{},
                          {at.x + origin.x, at.y + origin.y, static_cast<float>(image->Width()),
                           static_cast<float>(image->Height())});
            // Asked for again, the same image comes back.
            Engine::Vector2Int again;
            EXPECT_EQ(r.OutlinedTextTexture(*font, "Gift", text, outline, offsets, again), image);
        }
        else
        {
            for (const Engine::Vector2Int& offset : offsets)
            {
                r.DrawText(*font, "Gift", {at.x + offset.x, at.y + offset.y}, toColor(outline));
            }
            r.DrawText(*font, "Gift", at, toColor(text));
        }
        r.Flush();
    }
    EXPECT_EQ(baked.renderer->LastFlush().drawn, 3);
    EXPECT_EQ(copies.renderer->LastFlush().drawn, 11);
    EXPECT_LE(LargestDifference(baked, copies), 6);
}

// A text drawn in one colour frame after frame is drawn from an image in that colour: the same
// pixels as the white image tinted, in the first frame and after.
TEST_F(SeenDrawing, ATextInOneColourLooksAsTheWhiteImageTinted)
{
    const auto font = Engine::Font::LoadFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf", 24);
    ASSERT_NE(font, nullptr);
    Target seen;
    Target plain;
    plain.renderer->SetPlainDrawing(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        for (Target* target : {&seen, &plain})
        {
            Engine::Renderer& r = *target->renderer;
            r.Clear({0.3f, 0.6f, 0.9f, 1});
            r.DrawText(*font, "Coins", {4, 20}, {0.55f, 0.25f, 0.1f, 1});
            r.DrawText(*font, "Coins", {4, 60}, {0.2f, 0.9f, 0.3f, 0.6f});
            r.Flush();
            r.EndFrame();
        }
        EXPECT_LE(LargestDifference(seen, plain), 2);
    }
}

TEST_F(SeenDrawing, APictureThatCanBeReadAgainLetsItsPixelsGoOnceUploaded)
{
    // A picture as a bundle gives it: encoded bytes, and a way to read them again.
    const std::string path = testing::TempDir() + "/plindor-read-again.png";
    ASSERT_TRUE(Picture(9, 7, 200, 255)->SavePng(path));
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> png(static_cast<std::size_t>(SDL_RWsize(file)));
    ASSERT_EQ(SDL_RWread(file, png.data(), 1, png.size()), png.size());
    SDL_RWclose(file);
    std::remove(path.c_str());
    const auto picture = Engine::Texture::LoadFromMemory(png);
    ASSERT_NE(picture, nullptr);
    int reads = 0;
    picture->SetPixelSource(
        [&]() -> std::optional<std::vector<std::uint8_t>>
        {
            ++reads;
            return png;
        });
    const auto kept = Picture(9, 7, 200, 255); // made from pixels: nothing to read again
    const Engine::Color32 corner = picture->GetPixel(8, 6);
    Target first;
    Target second;
    for (Target* target : {&first, &second})
    {
        target->renderer->Clear({0, 0, 0, 1});
        target->renderer->DrawTexture(*picture, RectInt{}, {3, 4, 9, 7});
        target->renderer->DrawTexture(*picture, RectInt{}, {20, 30, 27, 21}); // scaled as drawn
        target->renderer->DrawTexture(*kept, RectInt{}, {40, 4, 9, 7});
        target->renderer->EndFrame();
        // Uploaded: the renderer's copy is the only one left, and the size is still known.
        EXPECT_FALSE(picture->HoldsPixels());
        EXPECT_TRUE(kept->HoldsPixels());
        EXPECT_EQ(picture->Width(), 9);
        EXPECT_EQ(picture->Height(), 7);
    }
    // The second renderer's upload read the bytes again, once; both drew the same pixels.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(LargestDifference(first, second), 0);
    // A pixel asked for later is read again too.
    EXPECT_EQ(picture->GetPixel(8, 6), corner);
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(picture->Opaque());
}
