// SVG baking and colour variants.
#include "SvgBaker.h"

#include "AssetBaker.h"
#include "PaletteRecipe.h"

#include <cairo.h>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Covers the way from SVG text to PNG bytes and from a palette recipe to several SVG texts.
// `BakeSvg` results are judged by their size in the PNG or by decoding them again with cairo, and
// `PaintVariants` results by file name and filled-in text. The baker and the recipe functions
// return an optional and explain a failure through an error string.
constexpr const char* Square =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect width='20' height='10' fill='#ff0000'/></svg>";

// The number of dark pixels of a baked PNG (decoded with cairo); -1 when it does not decode.
int DarkPixels(const std::vector<std::uint8_t>& png)
{
    // Carries the read position from one cairo callback to the next, since cairo fetches the PNG
    // in pieces.
    struct Reader
    {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at;
    } reader{&png, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length)
        {
            auto* r = static_cast<Reader*>(closure);
            // cairo expects exactly `length` bytes for each request, so a request past the end
            // must be reported as an error and not partly filled.
            if (r->at + length > r->bytes->size())
            {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    int dark = -1;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        dark = 0;
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y)
        {
            // Rows are found by the stride, which may be larger than width * 4 because cairo may
            // pad them.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x)
            {
                // Opaque ARGB: dark when the green channel is.
                dark += ((row[x] >> 8) & 0xff) < 128 ? 1 : 0;
            }
        }
    }
    // cairo returns an error surface and not null when decoding fails, so this call is valid on
    // both paths.
    cairo_surface_destroy(surface);
    return dark;
}
} // namespace

TEST(SvgBaker, RendersAtThePlannedOrOwnSize)
{
    std::string error;
    // A size of 0 x 0 asks for the SVG's own width and height, here 20 x 10.
    const auto own = Bake::BakeSvg(Square, 0, 0, &error);
    ASSERT_TRUE(own.has_value()) << error;
    EXPECT_EQ(Bundler::AssetBaker::PngSize(*own), (std::pair{20, 10}));
    const auto planned = Bake::BakeSvg(Square, 64, 32, &error);
    ASSERT_TRUE(planned.has_value()) << error;
    EXPECT_EQ(Bundler::AssetBaker::PngSize(*planned), (std::pair{64, 32}));
}

// Text goes through the system's font libraries; the sanitizer build must accept their caches.
TEST(SvgBaker, DrawsText)
{
    // The closing tag is left off so that the same white page can be baked with and without the
    // text; the dark pixels then come from the glyphs alone.
    const std::string page =
        "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='40' viewBox='0 0 120 40'>"
        "<rect width='120' height='40' fill='#ffffff'/>";
    const std::string text =
        "<text x='4' y='30' font-family='Lato' font-size='28' fill='#000000'>Word</text>";
    std::string error;
    const auto blank = Bake::BakeSvg(page + "</svg>", 0, 0, &error);
    ASSERT_TRUE(blank.has_value()) << error;
    const auto written = Bake::BakeSvg(page + text + "</svg>", 0, 0, &error);
    ASSERT_TRUE(written.has_value()) << error;
    EXPECT_EQ(DarkPixels(*blank), 0);
    // Only a lower bound, as the exact count depends on the font that the system supplies for the
    // requested family.
    EXPECT_GT(DarkPixels(*written), 50);
}

TEST(SvgBaker, RejectsBrokenSvg)
{
    std::string error;
    EXPECT_FALSE(Bake::BakeSvg("<svg", 10, 10, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(PaletteRecipe, PaintsEveryVariantInFileOrder)
{
    std::string error;
    // The keys 2 and 10 tell file order from text order: sorted as strings, "10" would come first.
    const auto recipe = Bake::ParsePaletteRecipe(
        R"({"template": "t.svg.in", "output": "t{0}_block.png", "size": [8, 8],
            "variants": {"2": {"face": "#112233"}, "10": {"face": "#445566"}}})",
        &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    // The key of a variant fills `{0}` in the output name, and its colours fill the `${...}` marks
    // of the template text passed here.
    const auto variants = Bake::PaintVariants(*recipe, "<rect fill='${face}'/>", &error);
    ASSERT_TRUE(variants.has_value()) << error;
    ASSERT_EQ(variants->size(), 2u);
    EXPECT_EQ((*variants)[0].fileName, "t2_block.png");
    EXPECT_EQ((*variants)[0].svg, "<rect fill='#112233'/>");
    EXPECT_EQ((*variants)[1].fileName, "t10_block.png");
}

TEST(PaletteRecipe, MissingColourIsAnError)
{
    std::string error;
    const auto recipe = Bake::ParsePaletteRecipe(
        R"({"template": "t.svg.in", "output": "x{0}.png", "variants": {"1": {"face": "#000"}}})", &error);
    // The recipe is valid by itself, even without a size. The missing colour shows only once
    // `PaintVariants` meets `${edge}` in the template.
    ASSERT_TRUE(recipe.has_value()) << error;
    EXPECT_FALSE(Bake::PaintVariants(*recipe, "${face} ${edge}", &error).has_value());
    EXPECT_EQ(error, "variant '1' has no colour ${edge}");
}
