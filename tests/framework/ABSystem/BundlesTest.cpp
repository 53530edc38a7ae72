// The bundle registry: dependencies, per-frame unloads, variants, locations and retries.
#include "framework/ABSystem/Bundles.h"

#include "BundleFixture.h"
#include "assets/AssetTypes.h"
#include "framework/ABSystem/Manifest.h"

#include <gtest/gtest.h>

using Framework::ABSystem::Bundle;
using Framework::ABSystem::Bundles;
using Framework::ABSystem::BundleWWW;

namespace
{
// A test describes its bundles with Add and AddReference first and then calls Start, which writes
// them all and opens the registry on the folder. What a test changes on disk after Start is
// therefore unknown to the platform manifest.
class BundlesTest : public ::testing::Test
{
protected:
    void Start()
    {
        _fixture.Write(std::string());
        // The trailing slash is part of the location: bundle names are appended to it directly.
        ASSERT_TRUE(_bundles.Initialize(_fixture.BundleFolder().string() + "/"));
    }

    BundleFixture _fixture;
    Assets::AssetLoaders _loaders = Assets::AssetLoaders::Standard();
    Bundles _bundles{_loaders};
};
} // namespace

TEST_F(BundlesTest, DependenciesLoadFirstAndHoldOneReferenceEach)
{
    _fixture.Add({"base", {{"a.txt", "A"}}, {}, ""});
    _fixture.Add({"other", {{"b.txt", "B"}}, {}, ""});
    _fixture.Add({"top", {{"c.txt", "C"}}, {"base", "other"}, ""});
    Start();
    const std::size_t platformOnly = _bundles.Count();
    const auto top = _bundles.Load("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(_bundles.Count(), platformOnly + 3);
    EXPECT_EQ(_bundles.Find("base")->References(), 1);
    EXPECT_EQ(_bundles.Find("other")->References(), 1);
    _bundles.Load("top");
    // The second Load counts on top alone, 1 to 2. The reference on base belongs to top and not to
    // its callers, so it stays at 1.
    EXPECT_EQ(top->References(), 2);
    EXPECT_EQ(_bundles.Find("base")->References(), 1);
    EXPECT_EQ(top->LoadAsset<Assets::TextAsset>("c.txt")->text, "C");
}

TEST_F(BundlesTest, ALongChainOfDependenciesLoadsEachBundleOnce)
{
    // link0 <- link1 <- ... <- link59: each bundle lists the whole chain below it. Completing a
    // bundle by walking every list again would take 2^60 steps; each is completed once.
    constexpr int Links = 60;
    for (int i = 0; i < Links; ++i)
    {
        std::vector<std::string> below;
        if (i > 0)
        {
            // Only the direct neighbour is named here. The registry still reports 59 dependencies
            // for link59, link0 to link58, so the full list is worked out from these single steps.
            below.push_back("link" + std::to_string(i - 1));
        }
        _fixture.Add({"link" + std::to_string(i), {{"t.txt", std::to_string(i)}}, below, ""});
    }
    Start();
    const std::size_t platformOnly = _bundles.Count();
    const auto top = _bundles.Load("link" + std::to_string(Links - 1));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(_bundles.Count(), platformOnly + Links);
    EXPECT_EQ(top->Dependencies().size(), static_cast<std::size_t>(Links - 1));
    for (int i = 0; i < Links; ++i)
    {
        const auto link = _bundles.Find("link" + std::to_string(i));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->IsDone()) << i;
        EXPECT_FALSE(link->Error()) << i;
    }
    // Asked again synchronously, the whole chain is walked once more without loading anything.
    _bundles.Load("link" + std::to_string(Links - 1));
    EXPECT_EQ(_bundles.Count(), platformOnly + Links);
    EXPECT_EQ(_bundles.Find("link0")->LoadAsset<Assets::TextAsset>("t.txt")->text, "0");
}

TEST_F(BundlesTest, UnreferencedBundleGoesNextUpdateAndItsDependenciesOneUpdateLater)
{
    _fixture.Add({"base", {{"a.txt", "A"}}, {}, ""});
    _fixture.Add({"top", {{"c.txt", "C"}}, {"base"}, ""});
    Start();
    const auto top = _bundles.Load("top");
    _bundles.Unload(*top);
    _bundles.Update();
    // Unload took top from 1 to 0, and this Update dropped it and with it the reference on base.
    // From then on base is at 0 but goes in the next Update, so one Update unloads one level of a
    // chain.
    EXPECT_EQ(_bundles.Find("top"), nullptr);
    // The local pointer keeps the Bundle object alive after the registry has let it go, so its
    // closed archive can be seen.
    EXPECT_EQ(top->AssetBundle(), nullptr);
    ASSERT_NE(_bundles.Find("base"), nullptr);
    _bundles.Update();
    EXPECT_EQ(_bundles.Find("base"), nullptr);
    EXPECT_NE(_bundles.Find("Android"), nullptr); // the platform bundle stays
}

TEST_F(BundlesTest, WithoutActiveVariantTheFirstVariantIsChosenWithAWarning)
{
    _fixture.Add({"blocks.sd", {{"a.txt", "small"}}, {}, "sd"});
    _fixture.Add({"blocks.hd", {{"a.txt", "large"}}, {}, "hd"});
    Start();
    LogCapture log;
    // blocks.sd comes first in the order of Add; sorted by name it would have been blocks.hd. The
    // capture begins after Start, so the warning counted is the one from this call.
    EXPECT_EQ(_bundles.RemapVariantName("blocks"), "blocks.sd");
    EXPECT_EQ(log.Count("Ambigious asset bundle variant chosen because there was no matching active variant: "
                        "blocks.sd"),
              1);
    _bundles.SetActiveVariants({"hd"});
    // With hd active, even a request that names the sd variant is led to blocks.hd, hence the text
    // "large".
    EXPECT_EQ(_bundles.Load("blocks.sd")->LoadAsset<Assets::TextAsset>("a.txt")->text, "large");
    EXPECT_EQ(_bundles.RemapVariantName("plain"), "plain");
}

TEST_F(BundlesTest, FileUrlMakesAFetchedBundleCheckedAgainstItsHash)
{
    _fixture.Add({"remote", {{"a.txt", "A"}}, {}, ""});
    _fixture.Add({"tampered", {{"a.txt", "A"}}, {}, ""});
    Start();
    // Rewritten after Start, so the manifest still holds the hash of the file with "A" in it.
    _fixture.WriteBundle("tampered", {{"a.txt", "changed"}});
    const std::string folder = _fixture.BundleFolder().string() + "/";
    // One handler gives no location and the other a file URL; the bundle is still found through
    // the second, and a URL in place of a plain path makes it a BundleWWW.
    _bundles.AddBaseLocation([](const std::string&) { return std::nullopt; });
    _bundles.AddBaseLocation([&](const std::string&) { return "file://" + folder; });
    LogCapture log;
    const auto remote = _bundles.Load("remote");
    EXPECT_NE(dynamic_cast<BundleWWW*>(remote.get()), nullptr);
    EXPECT_FALSE(remote->Error().has_value());
    EXPECT_EQ(remote->LoadAsset<Assets::TextAsset>("a.txt")->text, "A");
    const auto tampered = _bundles.Load("tampered");
    ASSERT_TRUE(tampered->Error().has_value());
    EXPECT_EQ(*tampered->Error(),
              "file://" + folder + "tampered content hash does not match the bundle manifest.");
    EXPECT_EQ(tampered->LoadAsset<Assets::TextAsset>("a.txt"), nullptr);
}

TEST_F(BundlesTest, FailedBundleIsRetriedOnceThenReported)
{
    _fixture.Add({"late", {{"a.txt", "A"}}, {}, ""});
    Start();
    const std::filesystem::path file = _fixture.BundleFolder() / "late";
    std::filesystem::rename(file, file.string() + ".away");
    const auto first = _bundles.Load("late");
    ASSERT_TRUE(first->Error().has_value());
    EXPECT_EQ(*first->Error(), file.string() + " LoadFromFile failed.");
    std::filesystem::rename(file.string() + ".away", file);
    const auto second = _bundles.Load("late");
    // The retry works on the same Bundle object and clears its error, so whoever kept the first
    // pointer has a usable bundle too.
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->Error().has_value());
    EXPECT_EQ(second->LoadAsset<Assets::TextAsset>("a.txt")->text, "A");
}

TEST_F(BundlesTest, SecondFailureIsLoggedAndNotRetriedAgain)
{
    Start();
    LogCapture log;
    // "gone" has no file.
    _bundles.Load("gone");
    _bundles.Load("gone");
    _bundles.Load("gone");
    const std::string error = _fixture.BundleFolder().string() + "/gone LoadFromFile failed.";
    // Three failing loads leave one line, so code that keeps asking for a missing bundle does not
    // fill the log.
    EXPECT_EQ(log.Count("Bundles: " + error), 1);
}

TEST_F(BundlesTest, AsynchronousBundleOpensInTheNextUpdateOrWhenAskedForSynchronously)
{
    _fixture.Add({"slow", {{"a.txt", "A"}}, {}, ""});
    _fixture.Add({"slow2", {{"a.txt", "A"}}, {}, ""});
    Start();
    const auto slow = _bundles.LoadAsync("slow");
    EXPECT_FALSE(slow->IsDone());
    _bundles.Update();
    EXPECT_TRUE(slow->IsDone());
    const auto slow2 = _bundles.LoadAsync("slow2");
    EXPECT_FALSE(slow2->IsDone());
    // A synchronous Load of a pending bundle finishes that same object at once, without an Update
    // and without a second copy.
    EXPECT_EQ(_bundles.Load("slow2"), slow2);
    EXPECT_TRUE(slow2->IsDone());
    EXPECT_NE(slow2->AssetBundle(), nullptr);
}

TEST_F(BundlesTest, AnEntryStoredByReferenceReadsTheBytesOfTheBundleHoldingThem)
{
    // "base" is written as bundles were before references: it reads as it always did.
    _fixture.Add({"base", {{"a.txt", "A"}, {"b.txt", "B"}}, {}, ""});
    _fixture.Add({"top", {{"c.txt", "C"}}, {"base"}, ""});
    _fixture.Add({"stray", {}, {}, ""});
    _fixture.AddReference("top", "copy.txt", {"base", "a.txt"});
    _fixture.AddReference("top", "self.txt", {"top", "c.txt"});
    // stray has no dependencies, while base is already loaded by top when stray is read. The
    // refusal below thus rests on the dependency list and not on base being absent.
    _fixture.AddReference("stray", "copy.txt", {"base", "a.txt"});
    Start();
    const auto top = _bundles.Load("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->LoadAsset<Assets::TextAsset>("copy.txt")->text, "A");
    EXPECT_EQ(top->LoadAsset<Assets::TextAsset>("self.txt")->text, "C");
    EXPECT_EQ(top->ReadEntry("copy.txt"), (std::vector<std::uint8_t>{'A'}));
    EXPECT_EQ(_bundles.Find("base")->LoadAsset<Assets::TextAsset>("b.txt")->text, "B");
    // Read through a dependency still loading over frames, it is finished first.
    Bundles later{_loaders};
    // A second registry shares no open bundles with _bundles, so base is still unopened when top
    // is asked for here.
    ASSERT_TRUE(later.Initialize(_fixture.BundleFolder().string() + "/"));
    const auto slow = later.LoadAsync("top");
    ASSERT_NE(slow, nullptr);
    slow->Complete();
    EXPECT_EQ(slow->LoadAsset<Assets::TextAsset>("copy.txt")->text, "A");
    // A reference to a bundle that is none of the bundle's dependencies gives nothing, logged.
    LogCapture log;
    const auto stray = _bundles.Load("stray");
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->LoadAsset<Assets::TextAsset>("copy.txt"), nullptr);
    EXPECT_EQ(log.Count("Bundle: stray reads a.txt from base, which is none of its dependencies"), 1);
}

TEST_F(BundlesTest, TheStartCheckFollowsReferencesToTheBytes)
{
    _fixture.Add({"base", {{"a.txt", "A"}}, {}, ""});
    _fixture.Add({"top", {}, {"base"}, ""});
    _fixture.AddReference("top", "copy.txt", {"base", "a.txt"});
    _fixture.AddReference("top", "lost.txt", {"base", "gone.txt"});
    Start();
    Framework::ABSystem::Manifest map;
    map.Load("base:\n\tK/base/a.txt\ntop:\n\tK/top/copy.txt\n");
    EXPECT_EQ(_bundles.CheckEveryBundle(map), "");
    LogCapture log;
    // The first map leaves out lost.txt, so its dangling reference went unnoticed: the check goes
    // by the keys of the map, not by the entries in the bundles. Listed here, the reference is
    // followed to base, which has no gone.txt.
    map.Load("base:\n\tK/base/a.txt\ntop:\n\tK/top/copy.txt\n\tK/top/lost.txt\n");
    EXPECT_EQ(_bundles.CheckEveryBundle(map), "asset K/top/lost.txt not exist.");
}

TEST(Bundles, InitializeFailsWithoutPlatformBundle)
{
    BundleFixture fixture;
    const Assets::AssetLoaders loaders = Assets::AssetLoaders::Standard();
    Bundles bundles(loaders);
    // The constructor of the fixture makes the folder, but Write is not called, so there is no
    // file named Android. Load then answers null, unlike for a missing bundle in a started
    // registry, which comes back carrying an error.
    EXPECT_FALSE(bundles.Initialize(fixture.BundleFolder().string() + "/"));
    EXPECT_EQ(bundles.Load("anything"), nullptr);
}
