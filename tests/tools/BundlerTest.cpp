// A whole bundler run on a small plan: bundles, manifests, incremental rebuilds.
#include "Bundler.h"

#include "TempFolder.h"
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"
#include "assets/NineSlice.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
// Runs the whole bundler on a small plan in a temporary folder, then opens the written bundles and
// compares their contents with the plan. The fixture writes the plan and sources before each test.
// A test may then rewrite some of them, call Run and read results through Open. Tests of
// incremental work call Run twice over the same output and cache folders, and judge the second run
// by its report. Tests of refused input call RunBundler directly, because Run treats a refusal as
// a test failure.
constexpr const char* Plan = R"({"bundles": [
    {"name": "sound", "keyPrefix": "Assets/AssetBundle/Audio/", "sources": ["src/*.sound"]},
    {"name": "art", "keyPrefix": "Assets/AssetBundle/Texture/", "sources": ["src/*.svg", "src/*.txt"],
     "files": {"plate.svg": {"size": [40, 20], "nineSlice": [5, 4, 5, 4]}}, "dependencies": ["sound"]}]})";

// Drawn at 10 by 5 while the plan asks for 40 by 20, so a baked size can be traced to the plan.
constexpr const char* PlateSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5'>"
                                 "<rect width='10' height='5' fill='#00ff00'/></svg>";

class BundlerRun : public ::testing::Test
{
protected:
    // Every test gets its own folder, so no output or cache carries over from another test and the
    // first run starts from nothing.
    void SetUp() override
    {
        _folder.Write("plan.json", Plan);
        _folder.Write("src/beep.sound", "tone sine A5 dur 0.05\n");
        _folder.Write("src/plate.svg", PlateSvg);
        _folder.Write("src/note.txt", "hello");
        _options.root = _folder.Path();
        _options.plan = _folder.Path() / "plan.json";
        // The last folder has the same name as the platform bundle that the tests open.
        _options.outFolder = _folder.Path() / "out/Android";
        _options.cacheFolder = _folder.Path() / "cache";
        _options.namesHeader = _folder.Path() / "gen/GenAssetNames.h";
    }

    // A failed run is recorded without stopping the test, and an empty report is returned so that
    // the caller can still read its counts.
    Bundler::BundlerReport Run()
    {
        std::string error;
        const auto report = Bundler::RunBundler(_options, &error);
        EXPECT_TRUE(report.has_value()) << error;
        return report.value_or(Bundler::BundlerReport{});
    }

    // Looks in the output folder, so a variant bundle is opened by its full name, such as
    // third.hd.
    std::unique_ptr<Assets::BundleArchive> Open(const std::string& name)
    {
        return Assets::BundleArchive::OpenFile((_options.outFolder / name).string());
    }

    static std::string Text(const std::vector<std::uint8_t>& bytes)
    {
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder _folder;
    Bundler::BundlerOptions _options;
};
} // namespace

TEST_F(BundlerRun, WritesBundlesWithBakedAssets)
{
    Run();
    const auto art = Open("art");
    ASSERT_NE(art, nullptr);
    // Assets follow the order of the plan's sources, svg before txt, and the nine-slice
    // description stands just before its picture.
    EXPECT_EQ(art->Names(), (std::vector<std::string>{"plate.png.9.json", "plate.png", "note.txt"}));
    const auto slice = Assets::NineSlice::FromJson(Text(*art->Read("plate.png.9.json")));
    ASSERT_TRUE(slice.has_value());
    // The left inset is the first of the planned 5, 4, 5, 4, and the size is the planned one, not
    // the SVG's own.
    EXPECT_EQ(slice->left, 5);
    EXPECT_EQ(slice->width, 40);
    EXPECT_EQ(slice->height, 20);
    const auto sound = Open("sound");
    ASSERT_NE(sound, nullptr);
    // An Ogg stream begins with these four bytes, which shows that the text recipe was baked into
    // audio.
    EXPECT_EQ(Text(*sound->Read("beep.ogg")).substr(0, 4), "OggS");
}

TEST_F(BundlerRun, ManifestBundleHoldsTheAssetMap)
{
    Run();
    const auto manifest = Open("manifest");
    ASSERT_NE(manifest, nullptr);
    // Bundles stand in plan order, each followed by its full keys with a leading tab. Sources
    // appear under their baked names, so beep.sound is listed as beep.ogg.
    EXPECT_EQ(Text(*manifest->Read("Manifest.txt")), "sound:\n"
                                                     "\tAssets/AssetBundle/Audio/beep.ogg\n"
                                                     "art:\n"
                                                     "\tAssets/AssetBundle/Texture/plate.png.9.json\n"
                                                     "\tAssets/AssetBundle/Texture/plate.png\n"
                                                     "\tAssets/AssetBundle/Texture/note.txt\n");
}

TEST_F(BundlerRun, PlatformBundleDescribesEveryBundleWithItsFileHash)
{
    Run();
    const auto platform = Open("Android");
    ASSERT_NE(platform, nullptr);
    const auto manifest =
        Assets::BundleManifest::Parse(Text(*platform->Read(Assets::BundleManifest::AssetName)));
    ASSERT_TRUE(manifest.has_value());
    // The two planned bundles and the asset map's bundle; the platform bundle does not list
    // itself.
    ASSERT_EQ(manifest->Bundles().size(), 3u);
    for (const char* name : {"sound", "art", "manifest"})
    {
        // The recorded hash must equal that of the finished file on disk, so a bundle may not
        // change after the platform bundle is written.
        EXPECT_EQ(manifest->GetHash(name), Assets::ContentHash::OfFile((_options.outFolder / name).string()));
    }
    EXPECT_EQ(manifest->GetAllDependencies("art"), (std::vector<std::string>{"sound"}));
}

TEST_F(BundlerRun, SecondRunChangesNothing)
{
    Run();
    // Taken between the runs, so the comparison below shows that an unchanged header is not
    // written again.
    const auto header = std::filesystem::last_write_time(_options.namesHeader);
    const Bundler::BundlerReport again = Run();
    EXPECT_EQ(again.bundlesWritten, 0);
    EXPECT_EQ(again.sourcesBaked, 0);
    // Two planned bundles, the manifest bundle and the platform bundle.
    EXPECT_EQ(again.bundlesKept, 4);
    EXPECT_EQ(std::filesystem::last_write_time(_options.namesHeader), header);
}

TEST_F(BundlerRun, ChangedSourceRewritesOnlyItsBundleAndThePlatformBundle)
{
    Run();
    _folder.Write("src/beep.sound", "tone sine A4 dur 0.05\n");
    const Bundler::BundlerReport again = Run();
    EXPECT_EQ(again.sourcesBaked, 1);
    EXPECT_EQ(again.bundlesWritten, 2); // "sound" and the platform bundle with its new hash
    // These are "art" and the manifest bundle: the sound's bytes changed but its key did not, so
    // the asset map stays the same.
    EXPECT_EQ(again.bundlesKept, 2);
}

TEST_F(BundlerRun, BundleDroppedFromThePlanIsRemoved)
{
    Run();
    _folder.Write(
        "plan.json",
        R"({"bundles": [{"name": "sound", "keyPrefix": "Assets/AssetBundle/Audio/", "sources": ["src/*.sound"]}]})");
    // Only "art" left the plan; the manifest and platform bundles are not planned either, yet they
    // must not count as dropped.
    EXPECT_EQ(Run().bundlesRemoved, 1);
    EXPECT_FALSE(std::filesystem::exists(_options.outFolder / "art"));
}

TEST_F(BundlerRun, HeaderNamesEveryKey)
{
    Run();
    std::ifstream file(_options.namesHeader);
    const std::string header(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(header.find("Assets_AssetBundle_Audio_beep_ogg = \"Assets/AssetBundle/Audio/beep.ogg\""),
              std::string::npos);
    // Four keys come from three sources, because plate.svg gives both a picture and its nine-slice
    // description.
    EXPECT_NE(header.find("std::array<const char*, 4> All"), std::string::npos);
}

// Both bundles use the same prefix and file, so each would supply K/note.txt and a lookup by key
// would be ambiguous.
TEST_F(BundlerRun, KeyInTwoBundlesIsRefused)
{
    _folder.Write("plan.json", R"({"bundles": [
        {"name": "a", "keyPrefix": "K/", "sources": ["src/note.txt"]},
        {"name": "b", "keyPrefix": "K/", "sources": ["src/note.txt"]}]})");
    std::string error;
    EXPECT_FALSE(Bundler::RunBundler(_options, &error).has_value());
    EXPECT_EQ(error, "the key 'K/note.txt' is planned in two bundles");
}

TEST_F(BundlerRun, BadSourceNamesItsFile)
{
    // The first statement is valid, so the error must point at the second line, counted from 1.
    _folder.Write("src/beep.sound", "tone sine A4\nbuzz\n");
    std::string error;
    EXPECT_FALSE(Bundler::RunBundler(_options, &error).has_value());
    EXPECT_EQ(error, (_folder.Path() / "src/beep.sound").string() + ": line 2: unknown statement 'buzz'");
}

TEST_F(BundlerRun, AFileWithBytesAnEarlierFileHoldsIsStoredOnceAndReferenced)
{
    _folder.Write("src/copy/note.txt", "hello");
    _folder.Write("src/twin.txt", "hello");
    _folder.Write("src/other/note.txt", "hello");
    _folder.Write("plan.json", R"({"bundles": [
        {"name": "first", "keyPrefix": "K/", "sources": ["src/note.txt", "src/twin.txt"]},
        {"name": "second", "keyPrefix": "K/Copy/", "sources": ["src/copy/note.txt"]},
        {"name": "third", "keyPrefix": "K/Hd/", "sources": ["src/other/note.txt"], "variant": "hd"}]})");
    const auto report = Run();
    // Four files hold "hello": twin.txt and the copy in "second" become references, while the
    // first file and the variant's file keep their bytes.
    EXPECT_EQ(report.filesReferenced, 2);
    const auto first = Open("first");
    const auto second = Open("second");
    const auto third = Open("third.hd");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Within one bundle and across bundles, the first file holds the bytes.
    EXPECT_EQ(first->Names(), (std::vector<std::string>{"note.txt"}));
    EXPECT_EQ(*first->ReferenceOf("twin.txt"), (Assets::BundleReference{"first", "note.txt"}));
    // A reference is not listed among the names, so a bundle made only of references has none.
    EXPECT_TRUE(second->Names().empty());
    EXPECT_EQ(*second->ReferenceOf("note.txt"), (Assets::BundleReference{"first", "note.txt"}));
    // A variant bundle keeps its own bytes (another variant may be the one loaded).
    EXPECT_EQ(third->Names(), (std::vector<std::string>{"note.txt"}));
    // The referring bundle depends on the holder, so the holder is loaded before it.
    const auto platform = Open("Android");
    const auto manifest =
        Assets::BundleManifest::Parse(Text(*platform->Read(Assets::BundleManifest::AssetName)));
    ASSERT_TRUE(manifest.has_value());
    // The plan declares no dependencies here, so this one comes from the reference alone.
    EXPECT_EQ(manifest->GetAllDependencies("second"), (std::vector<std::string>{"first"}));
    EXPECT_TRUE(manifest->GetAllDependencies("first").empty());
    // The asset map still lists every key in its own bundle.
    const auto map = Open("manifest");
    EXPECT_NE(Text(*map->Read("Manifest.txt")).find("second:\n\tK/Copy/note.txt\n"), std::string::npos);
}

// "first" already depends on "second". A reference from "second" back to "first" would close a
// cycle with no valid load order, so the bytes are stored twice instead.
TEST_F(BundlerRun, AReferenceThatWouldMakeTwoBundlesNeedEachOtherKeepsTheBytes)
{
    _folder.Write("src/copy/note.txt", "hello");
    _folder.Write("plan.json", R"({"bundles": [
        {"name": "first", "keyPrefix": "K/", "sources": ["src/note.txt"], "dependencies": ["second"]},
        {"name": "second", "keyPrefix": "K/Copy/", "sources": ["src/copy/note.txt"]}]})");
    EXPECT_EQ(Run().filesReferenced, 0);
    const auto second = Open("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Names(), (std::vector<std::string>{"note.txt"}));
    EXPECT_TRUE(second->References().empty());
}
