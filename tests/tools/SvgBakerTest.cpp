// SVG baking and colour variants.
#include "AssetBaker.h"
#include "PaletteRecipe.h"
#include "SvgBaker.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* Square = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
                               "<rect width='20' height='10' fill='#ff0000'/></svg>";
}

TEST(SvgBaker, RendersAtThePlannedOrOwnSize)
{
    std::string error;
    const auto own = Bake::BakeSvg(Square, 0, 0, &error);
    ASSERT_TRUE(own.has_value()) << error;
    EXPECT_EQ(Bundler::AssetBaker::PngSize(*own), (std::pair{20, 10}));
    const auto planned = Bake::BakeSvg(Square, 64, 32, &error);
    ASSERT_TRUE(planned.has_value()) << error;
    EXPECT_EQ(Bundler::AssetBaker::PngSize(*planned), (std::pair{64, 32}));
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
    const auto recipe = Bake::ParsePaletteRecipe(
        R"({"template": "t.svg.in", "output": "t{0}_block.png", "size": [8, 8],
            "variants": {"2": {"face": "#112233"}, "10": {"face": "#445566"}}})",
        &error);
    ASSERT_TRUE(recipe.has_value()) << error;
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
    ASSERT_TRUE(recipe.has_value()) << error;
    EXPECT_FALSE(Bake::PaintVariants(*recipe, "${face} ${edge}", &error).has_value());
    EXPECT_EQ(error, "variant '1' has no colour ${edge}");
}
