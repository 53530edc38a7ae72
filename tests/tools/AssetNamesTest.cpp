// The generated key catalogue.
#include "AssetNames.h"

#include <gtest/gtest.h>

// Checks how asset keys become C++ constant names, and that the header generated from a key list
// is sorted, free of duplicates and refused when two names clash.
TEST(AssetNames, ConstantNameTable)
{
    EXPECT_EQ(Bundler::ConstantName("Assets/AssetBundle/Audio/BtnClick.ogg"),
              "Assets_AssetBundle_Audio_BtnClick_ogg");
    EXPECT_EQ(Bundler::ConstantName("Assets/AssetBundle/Eff/Tex/框.png"),
              "Assets_AssetBundle_Eff_Tex_框_png");
    EXPECT_EQ(Bundler::ConstantName("a b-c.d"), "a_b_c_d");
    // An identifier cannot start with a digit, so an underscore goes in front.
    EXPECT_EQ(Bundler::ConstantName("1st.png"), "_1st_png");
}

TEST(AssetNames, HeaderListsEveryKeyOnceInOrder)
{
    std::string error;
    // The keys come unsorted with one repeated, so the array must hold 2 and K_a_ogg must come
    // first.
    const auto header = Bundler::AssetNamesHeader({"K/b.png", "K/a.ogg", "K/b.png"}, &error);
    ASSERT_TRUE(header.has_value()) << error;
    EXPECT_NE(header->find("static constexpr const char* K_a_ogg = \"K/a.ogg\";"), std::string::npos);
    EXPECT_NE(header->find("std::array<const char*, 2> All"), std::string::npos);
    EXPECT_LT(header->find("K_a_ogg = "), header->find("K_b_png = "));
}

TEST(AssetNames, ClashingConstantNamesAreRefused)
{
    std::string error;
    EXPECT_FALSE(Bundler::AssetNamesHeader({"K/a-b.png", "K/a_b.png"}, &error).has_value());
    EXPECT_EQ(error, "the keys 'K/a-b.png' and 'K/a_b.png' give the same constant name");
}
