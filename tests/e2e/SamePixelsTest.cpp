// The renderer draws only what the player sees and scales a picture once, and the screens look
// the same as drawing every call as it comes (PLINDOR_PLAIN_DRAWING=1): the loading screen, home,
// the shop and a board, played the same way in both runs, compared pixel by pixel.
#include "HomeSteps.h"
#include "Session.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The loading screen and a new player's first home, its daily gift shown.
bool TakeLoadingAndHome(E2e::Session& session, const fs::path& folder)
{
    session.Start();
    session.Wait(40);
    session.Screenshot(folder / "loading.png");
    const E2e::Screen home = session.WaitForName("Gift2", 1800);
    if (!home.Shows("Gift2"))
    {
        return false;
    }
    session.Wait(60);
    session.Screenshot(folder / "home.png");
    return session.Quit() == 0;
}

// The shop opened from home.
bool TakeShop(E2e::Session& session, const fs::path& folder)
{
    const E2e::Screen home = E2e::StartAtHome(session);
    const E2e::Node* coins = home.Named("BtnShop");
    EXPECT_NE(coins, nullptr) << home.Json();
    if (coins == nullptr)
    {
        return false;
    }
    session.Tap(*coins, 40);
    if (session.WaitForText("Coin Pouch", 300).WithText("Coin Pouch") == nullptr)
    {
        return false;
    }
    session.Wait(60);
    session.Screenshot(folder / "shop.png");
    return session.Quit() == 0;
}

// The first level's board, settled.
bool TakeBoard(E2e::Session& session, const fs::path& folder)
{
    const E2e::Screen home = E2e::StartAtHome(session);
    const E2e::Node* start = home.AtPath("Main/BtnStart");
    EXPECT_NE(start, nullptr) << home.Json();
    if (start == nullptr)
    {
        return false;
    }
    session.Tap(*start);
    if (session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().size() >= 9; }, 1200).Blocks().size() <
        9)
    {
        return false;
    }
    session.Wait(120);
    session.Screenshot(folder / "board.png");
    return session.Quit() == 0;
}

struct Difference
{
    int width = 0;
    int height = 0;
    int largest = 0; // the largest difference of a channel
    long differing = 0; // pixels that differ at all
    long beyond = 0; // pixels that differ by more than 2 in a channel
};

Difference Compare(const fs::path& a, const fs::path& b)
{
    Difference result;
    cairo_surface_t* first = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* second = cairo_image_surface_create_from_png(b.c_str());
    if (cairo_surface_status(first) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(second) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(first) == cairo_image_surface_get_width(second) &&
        cairo_image_surface_get_height(first) == cairo_image_surface_get_height(second))
    {
        result.width = cairo_image_surface_get_width(first);
        result.height = cairo_image_surface_get_height(first);
        const unsigned char* p = cairo_image_surface_get_data(first);
        const unsigned char* q = cairo_image_surface_get_data(second);
        const int stride = cairo_image_surface_get_stride(first);
        for (int y = 0; y < result.height; ++y)
        {
            for (int x = 0; x < result.width; ++x)
            {
                // What the player sees: the colour channels, cairo's premultiplying undone (the
                // frame's own alpha is never shown).
                const int at = y * stride + x * 4;
                const auto colour = [](const unsigned char* pixel, int channel)
                {
                    const int alpha = pixel[3];
                    return alpha == 0 ? 0 : (pixel[channel] * 255 + alpha / 2) / alpha;
                };
                int largest = 0;
                for (int channel = 0; channel < 3; ++channel)
                {
                    largest = std::max(largest, std::abs(colour(p + at, channel) - colour(q + at, channel)));
                }
                result.largest = std::max(result.largest, largest);
                result.differing += largest > 0 ? 1 : 0;
                result.beyond += largest > 2 ? 1 : 0;
            }
        }
    }
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
    return result;
}

// Plays `take` once drawing only what is seen and once drawing every call, then compares the
// screenshots of `names`.
void ExpectSameScreens(const std::string& name, bool (*take)(E2e::Session&, const fs::path&),
                       const std::vector<std::string>& names)
{
    E2e::Session seen("same-pixels-" + name);
    E2e::Session plain("same-pixels-" + name + "-plain");
    const fs::path seenShots = seen.Work() / "shots";
    const fs::path plainShots = plain.Work() / "shots";
    // The seen run draws every frame, as in a window: a picture is scaled once only when it is
    // drawn in two frames running, and a text gets its one image likewise. Drawing every call
    // as it comes keeps nothing from frame to frame, so the plain run draws its pictures only.
    ::setenv("PLINDOR_SETTING_HEADLESS_SKIPDRAWING", "false", 1);
    const bool seenTaken = take(seen, seenShots);
    ::unsetenv("PLINDOR_SETTING_HEADLESS_SKIPDRAWING");
    ASSERT_TRUE(seenTaken) << seen.Log();
    ::setenv("PLINDOR_PLAIN_DRAWING", "1", 1);
    const bool plainTaken = take(plain, plainShots);
    ::unsetenv("PLINDOR_PLAIN_DRAWING");
    ASSERT_TRUE(plainTaken) << plain.Log();
    for (const std::string& screen : names)
    {
        SCOPED_TRACE(screen);
        const Difference d = Compare(seenShots / (screen + ".png"), plainShots / (screen + ".png"));
        ASSERT_EQ(d.width, 540);
        ASSERT_EQ(d.height, 960);
        // Rounding only, no pixel moves: a picture scaled once and then copied 1:1 is blended by
        // SDL's 1:1 blender, whose rounding differs from its scaling blender's by a step or two,
        // and an outlined text made one image rounds once where nine blended copies round nine
        // times (a few steps more on the glyphs' soft edges).
        EXPECT_LE(d.largest, 8) << d.differing << " pixels differ";
        EXPECT_LE(d.beyond, 540 * 960 / 200)
            << d.differing << " pixels differ, " << d.beyond << " by more than 2";
    }
}
} // namespace

TEST(SamePixels, LoadingAndHomeDrawnOnlyWhereSeenLookAsWhenEveryCallIsDrawn)
{
    ExpectSameScreens("home", TakeLoadingAndHome, {"loading", "home"});
}

TEST(SamePixels, TheShopDrawnOnlyWhereSeenLooksAsWhenEveryCallIsDrawn)
{
    ExpectSameScreens("shop", TakeShop, {"shop"});
}

TEST(SamePixels, ABoardDrawnOnlyWhereSeenLooksAsWhenEveryCallIsDrawn)
{
    ExpectSameScreens("board", TakeBoard, {"board"});
}
