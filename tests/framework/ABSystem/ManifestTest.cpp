// The asset map and its text format.
#include "framework/ABSystem/Manifest.h"

#include "BundleFixture.h"

#include <gtest/gtest.h>

using Framework::ABSystem::Manifest;

TEST(Manifest, TextTable)
{
    struct Case
    {
        const char* text;
        const char* key;
        const char* bundle; // null: the key is not in the map
    };
    // A line without a leading tab opens a section named up to its first colon, so "a:b:c" gives
    // "a". A line with one is a key: its leading tabs are dropped, but a space after them stays
    // part of the key. Carriage return, line feed and the pair of them all end a line, keys are
    // case-sensitive, and a key listed under two bundles belongs to the later one.
    const Case cases[] = {
        {"audio: anything after the colon\n\tK/a.ogg\n", "K/a.ogg", "audio"},
        {"audio:\n\t\tK/a.ogg\n", "K/a.ogg", "audio"},
        {"audio:\n\t K/a.ogg\n", " K/a.ogg", "audio"},
        {"audio:\n\t K/a.ogg\n", "K/a.ogg", nullptr},
        {"audio:\r\n\tK/a.ogg\r\nart:\r\n\tK/b.png\r\n", "K/b.png", "art"},
        {"audio:\r\tK/a.ogg\r", "K/a.ogg", "audio"},
        {"audio:\n\tK/a.ogg\nart:\n\tK/a.ogg\n", "K/a.ogg", "art"},
        {"audio:\n\t\t\n", "", "audio"},
        {"a:b:c\n\tK/x\n", "K/x", "a"},
        {"audio:\n\n\n\tK/a.ogg", "K/a.ogg", "audio"},
        {"audio:\n\tK/A.ogg\n", "K/a.ogg", nullptr},
    };
    for (const Case& c : cases)
    {
        Manifest manifest;
        // Load gives 0 when it skipped no line.
        EXPECT_EQ(manifest.Load(c.text), 0) << c.text;
        const auto bundle = manifest.GetBundleName(c.key);
        if (c.bundle == nullptr)
        {
            EXPECT_FALSE(bundle.has_value()) << c.text;
        }
        else
        {
            EXPECT_EQ(bundle, c.bundle) << c.text;
        }
    }
}

TEST(Manifest, SectionsKeepFileOrder)
{
    Manifest manifest;
    manifest.Load("audio:\n\tK/b.ogg\n\tK/a.ogg\nart:\n\tK/c.png\n");
    EXPECT_EQ(manifest.AllBundles(), (std::vector<std::string>{"audio", "art"}));
    EXPECT_EQ(manifest.GetBundleAssets("audio"), (std::vector<std::string>{"K/b.ogg", "K/a.ogg"}));
    EXPECT_TRUE(manifest.ContainsBundle("art"));
    EXPECT_TRUE(manifest.ContainsAsset("K/c.png"));
    // An unknown bundle has an empty list and is no error.
    EXPECT_TRUE(manifest.GetBundleAssets("nothing").empty());
}

TEST(Manifest, LoadClearsTheEarlierMap)
{
    Manifest manifest;
    manifest.Load("audio:\n\tK/a.ogg\n");
    manifest.Load("art:\n\tK/b.png\n");
    EXPECT_FALSE(manifest.ContainsAsset("K/a.ogg"));
    EXPECT_EQ(manifest.AllBundles().size(), 1u);
}

TEST(Manifest, KeyBeforeAnySectionIsSkippedWithItsLine)
{
    LogCapture log;
    Manifest manifest;
    EXPECT_EQ(manifest.Load("\n\tK/orphan\naudio:\n\tK/a.ogg\n"), 1);
    EXPECT_EQ(log.Count("Manifest.txt line 2: an asset key before any bundle section; skipped"), 1);
    EXPECT_FALSE(manifest.ContainsAsset("K/orphan"));
    EXPECT_EQ(manifest.GetBundleName("K/a.ogg"), "audio");
}

TEST(Manifest, RepeatedSectionIsSkippedAndItsKeysJoinTheFirst)
{
    LogCapture log;
    Manifest manifest;
    EXPECT_EQ(manifest.Load("audio:\n\tK/a.ogg\nart:\n\tK/b.png\naudio:\n\tK/c.ogg\n"), 1);
    EXPECT_EQ(log.Count("Manifest.txt line 5: the bundle 'audio' has a second section; skipped"), 1);
    EXPECT_EQ(manifest.GetBundleName("K/c.ogg"), "audio");
    EXPECT_EQ(manifest.AllBundles().size(), 2u);
}

TEST(Manifest, AssetNameIsTheTextAfterTheLastSlash)
{
    EXPECT_EQ(Manifest::GetAssetName("Assets/AssetBundle/Audio/BtnClick.ogg"), "BtnClick.ogg");
    EXPECT_EQ(Manifest::GetAssetName("plain.txt"), "plain.txt");
    // Nothing follows the last slash, so the name is empty; without a slash the whole key is the
    // name.
    EXPECT_EQ(Manifest::GetAssetName("folder/"), "");
}
