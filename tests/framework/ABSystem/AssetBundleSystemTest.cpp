// The asset system: one handle per key, reference counts, ticks, sweeps and start-up.
#include "framework/ABSystem/AssetBundleSystem.h"

#include "BundleFixture.h"
#include "assets/AssetTypes.h"
#include "assets/AudioClip.h"
#include "di/Container.h"
#include "framework/ABSystem/AssetBundleSystemInstaller.h"

#include <fstream>
#include <gtest/gtest.h>

using Framework::ABSystem::Asset;
using Framework::ABSystem::AssetBundleSystem;
using Framework::ABSystem::BundleAssetAsync;
using Framework::ABSystem::FileNotFoundError;

namespace
{
// Bundles "base" (a.txt), "top" (b.txt, c.txt; needs "base"); keys "K/<bundle>/<entry>".
class AssetBundleSystemTest : public ::testing::Test
{
protected:
    // The system reads what the fixture has written to its data folder, so both bundles are added
    // and written before Initialize, and the sweep is set before the system first ticks.
    void SetUp() override
    {
        _fixture.Add({"base", {{"a.txt", "A"}}, {}, ""});
        _fixture.Add({"top", {{"b.txt", "B"}, {"c.txt", "C"}}, {"base"}, ""});
        _fixture.Write(_fixture.MapOfAll());
        _system.SetUnusedResourceSweep([this] { ++_sweeps; });
        _system.Initialize();
        _system.Tick(); // the first tick unloads the bundle "manifest"
        // Every test counts sweeps from zero here, whatever the start and its first tick have
        // already caused.
        _sweeps = 0;
    }

    // Asks the registry of open bundles, which is separate from the handle list of Assets(): a
    // bundle can stay registered after a handle of one of its assets has gone.
    bool Registered(const std::string& bundle) { return _system.GetBundles().Find(bundle) != nullptr; }

    // Declared before the system because members are built in this order and the system's
    // initializer asks the fixture for its data folder; on the way out the system goes first,
    // while the fixture still stands.
    BundleFixture _fixture;
    AssetBundleSystem _system{_fixture.DataFolder()};
    int _sweeps = 0;
};
} // namespace

TEST_F(AssetBundleSystemTest, LoadGivesTheTypedAsset)
{
    const auto handle = _system.Load<Assets::TextAsset>("K/top/b.txt");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Get<Assets::TextAsset>()->text, "B");
    EXPECT_EQ(handle->References(), 1);
    EXPECT_EQ(_system.GetBundleName("K/top/b.txt"), "top");
}

// Both loads give the same pointer and raise one count to 2. The single unload lowers it to 1, so
// the tick finds nothing to remove.
TEST_F(AssetBundleSystemTest, TwoLoadsAndOneUnloadKeepTheHandle)
{
    const auto first = _system.Load<Assets::TextAsset>("K/top/b.txt");
    const auto second = _system.Load<Assets::TextAsset>("K/top/b.txt");
    EXPECT_EQ(first, second);
    _system.UnLoadByPath("K/top/b.txt");
    _system.Tick();
    ASSERT_EQ(_system.Assets().size(), 1u);
    EXPECT_EQ(first->References(), 1);
    EXPECT_TRUE(Registered("top"));
}

// A bundle holds the bundles it depends on. The first tick removes the handle and "top"; "base"
// loses its last holder only through that removal, so it goes one tick later.
TEST_F(AssetBundleSystemTest, LastUnloadRemovesHandleAndBundleInOneTickAndDependenciesInTheNext)
{
    const auto handle = _system.Load<Assets::TextAsset>("K/top/b.txt");
    _system.UnLoadByPath("K/top/b.txt");
    EXPECT_EQ(_system.Assets().size(), 1u); // nothing goes before the tick
    _system.Tick();
    EXPECT_TRUE(_system.Assets().empty());
    // The local pointer keeps the handle itself alive after the system has dropped it, which lets
    // the test see that its asset was let go.
    EXPECT_EQ(handle->Object().object, nullptr);
    EXPECT_FALSE(Registered("top"));
    EXPECT_TRUE(Registered("base"));
    _system.Tick();
    EXPECT_FALSE(Registered("base"));
}

// Each handle holds the bundle for itself: after b.txt has gone, "top" still has the holder c.txt,
// and only the second removal closes it.
TEST_F(AssetBundleSystemTest, TwoHandlesOfOneBundleKeepItUntilBothGo)
{
    _system.Load<Assets::TextAsset>("K/top/b.txt");
    _system.Load<Assets::TextAsset>("K/top/c.txt");
    _system.UnLoadByPath("K/top/b.txt");
    _system.Tick();
    EXPECT_TRUE(Registered("top"));
    _system.UnLoadByPath("K/top/c.txt");
    _system.Tick();
    EXPECT_FALSE(Registered("top"));
}

// The wait counts from the latest removal. Ticks 1 and 2 each remove a handle and sweep nothing,
// tick 3 removes none and sweeps, and tick 4 must not sweep again.
TEST_F(AssetBundleSystemTest, SweepRunsOneTickAfterTheLastRemoval)
{
    _system.Load<Assets::TextAsset>("K/top/b.txt");
    _system.Load<Assets::TextAsset>("K/top/c.txt");
    _system.UnLoadByPath("K/top/b.txt");
    _system.Tick(); // removal: the sweep waits
    EXPECT_FALSE(_system.GcComplete());
    EXPECT_EQ(_sweeps, 0);
    _system.UnLoadByPath("K/top/c.txt");
    _system.Tick(); // another removal restarts the wait
    EXPECT_EQ(_sweeps, 0);
    _system.Tick();
    EXPECT_EQ(_sweeps, 1);
    EXPECT_TRUE(_system.GcComplete());
    _system.Tick();
    EXPECT_EQ(_sweeps, 1);
}

TEST_F(AssetBundleSystemTest, DisposeRunsOneMoreSweep)
{
    // No tick runs between the reset in SetUp and this call, so the one sweep counted comes from
    // Dispose itself.
    _system.Dispose();
    EXPECT_EQ(_sweeps, 1);
}

// A request of the wrong type returns null yet still counts. Load gives 1, the two mismatched
// LoadRes calls make it 3 and LoadBundle makes it 4, so a caller owes an unload even for a null
// result.
TEST_F(AssetBundleSystemTest, RequestOfAnotherTypeSharesTheOneCountAndNeverGetsTheWrongObject)
{
    LogCapture log;
    const auto text = _system.Load<Assets::TextAsset>("K/top/b.txt");
    EXPECT_EQ(_system.LoadRes<Assets::AudioClip>("K/top/b.txt"), nullptr);
    EXPECT_EQ(_system.LoadRes<Assets::RawAsset>("K/top/b.txt"), nullptr);
    ASSERT_EQ(_system.Assets().size(), 1u);
    EXPECT_EQ(_system.Assets()[0], text);
    EXPECT_EQ(text->References(), 3); // the callers still give their references back
    // Two requests of a wrong type leave a single message between them.
    EXPECT_EQ(log.CountStartingWith("AssetBundleSystem: K/top/b.txt is loaded as"), 1);
    // Any object: the key's own handle, no mismatch.
    EXPECT_NE(_system.LoadBundle("K/top/b.txt"), nullptr);
    EXPECT_EQ(text->References(), 4);
    // Four releases answer the four requests above, the two that returned null included; with one
    // fewer the handle would outlive the tick.
    for (int i = 0; i < 4; ++i)
    {
        _system.UnLoadByPath("K/top/b.txt");
    }
    _system.Tick();
    EXPECT_TRUE(_system.Assets().empty());
    EXPECT_FALSE(Registered("top"));
}

// A shared load holds its reference while any copy of the pointer lives: the last copy gives it
// back, so the handle and its bundle go at the next tick; a missing key or another type keeps none.
TEST_F(AssetBundleSystemTest, SharedLoadGivesItsReferenceBackWithTheLastCopy)
{
    LogCapture log;
    std::shared_ptr<Assets::TextAsset> first = _system.LoadShared<Assets::TextAsset>("K/top/b.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "B");
    std::shared_ptr<Assets::TextAsset> second = _system.LoadShared<Assets::TextAsset>("K/top/b.txt");
    EXPECT_EQ(first.get(), second.get()) << "one object per key";
    ASSERT_EQ(_system.Assets().size(), 1u);
    // Taken from the list so that the count can still be read after the system drops the handle.
    // This pointer is not a reference in the system's sense: the count stays at 2.
    const std::shared_ptr<Asset> handle = _system.Assets()[0];
    EXPECT_EQ(handle->References(), 2);
    std::shared_ptr<Assets::TextAsset> copy = first;
    // Both pointers share one reference of the system, so the count falls with the last of them
    // and not with each.
    first.reset();
    EXPECT_EQ(handle->References(), 2) << "a copy still holds the first reference";
    copy.reset();
    EXPECT_EQ(handle->References(), 1);
    _system.Tick();
    EXPECT_TRUE(Registered("top"));
    second.reset();
    EXPECT_EQ(handle->References(), 0);
    _system.Tick();
    EXPECT_TRUE(_system.Assets().empty());
    EXPECT_FALSE(Registered("top"));

    EXPECT_EQ(_system.LoadShared<Assets::TextAsset>("K/none.txt"), nullptr);
    // The tick above removed the handle, so this request makes a new one. Unlike LoadRes, the
    // shared load gives its reference back on a mismatch; the handle stays listed at 0 because no
    // tick follows.
    EXPECT_EQ(_system.LoadShared<Assets::AudioClip>("K/top/b.txt"), nullptr);
    ASSERT_EQ(_system.Assets().size(), 1u);
    EXPECT_EQ(_system.Assets()[0]->References(), 0) << "a request of another type keeps no reference";
}

// All four ways of asking return null for an unknown key, and together they log one line. No
// handle is made, so there is nothing to unload.
TEST_F(AssetBundleSystemTest, MissingKeyGivesNullLogsOnceAndKeepsNoReference)
{
    LogCapture log;
    EXPECT_EQ(_system.Load<Assets::TextAsset>("K/none.txt"), nullptr);
    EXPECT_EQ(_system.LoadAsync<Assets::TextAsset>("K/none.txt"), nullptr);
    EXPECT_EQ(_system.LoadBundle("K/none.txt"), nullptr);
    EXPECT_EQ(_system.LoadRes<Assets::TextAsset>("K/none.txt"), nullptr);
    EXPECT_EQ(log.Count("AssetBundleSystem: no bundle holds the asset K/none.txt"), 1);
    EXPECT_TRUE(_system.Assets().empty());
}

// The count starts at 1: the first of the four unloads brings it to 0, and each of the other three
// logs and leaves it there.
TEST_F(AssetBundleSystemTest, OverReleaseLogsEachTimeAndStaysAtZero)
{
    LogCapture log;
    const auto handle = _system.Load<Assets::TextAsset>("K/top/b.txt");
    for (int i = 0; i < 4; ++i)
    {
        _system.Unload(*handle);
    }
    EXPECT_EQ(log.Count("refCount < 0"), 3);
    EXPECT_EQ(handle->References(), 0);
    // A new holder before the tick keeps the asset: the count was not left negative.
    _system.Load<Assets::TextAsset>("K/top/b.txt");
    _system.Tick();
    // Worked through: 0 plus the new load is 1. A count that had run down to -3 would stand at -2
    // here, and the asset would not be held.
    EXPECT_EQ(handle->References(), 1);
    EXPECT_EQ(handle->Get<Assets::TextAsset>()->text, "B");
}

// The load moves one stage per tick, from state 0 to 1 to 2. The asset has arrived at state 1, but
// listeners are called only on the way to 2.
TEST_F(AssetBundleSystemTest, AsyncLoadCompletesOverSeveralTicks)
{
    int completed = 0;
    const auto handle = _system.LoadAsync<Assets::TextAsset>("K/top/c.txt");
    ASSERT_NE(handle, nullptr);
    handle->AddCompletedListener(
        [&](Asset& done)
        {
            ++completed;
            EXPECT_EQ(done.Get<Assets::TextAsset>()->text, "C");
        });
    // LoadAsync returns the common handle type; the load state belongs to the asynchronous kind,
    // hence the cast and its check.
    auto* async = dynamic_cast<BundleAssetAsync*>(handle.get());
    ASSERT_NE(async, nullptr);
    EXPECT_FALSE(handle->IsDone());
    _system.Tick(); // the bundles open
    EXPECT_EQ(async->LoadState(), 0);
    _system.Tick(); // the asset is asked for and arrives
    EXPECT_EQ(async->LoadState(), 1);
    EXPECT_EQ(completed, 0);
    _system.Tick(); // the handle sees it and calls its listener
    EXPECT_EQ(async->LoadState(), 2);
    EXPECT_EQ(completed, 1);
    // One tick more shows that a finished handle does not call its listener a second time.
    _system.Tick();
    EXPECT_EQ(completed, 1);
}

// The synchronous request takes over the handle already under way and completes it at once,
// without a tick. Both requests count, so two unloads are owed.
TEST_F(AssetBundleSystemTest, SynchronousLoadFinishesAPendingAsyncHandle)
{
    const auto pending = _system.LoadAsync<Assets::TextAsset>("K/top/c.txt");
    const auto now = _system.Load<Assets::TextAsset>("K/top/c.txt");
    EXPECT_EQ(now, pending);
    EXPECT_TRUE(now->IsDone());
    EXPECT_EQ(now->Get<Assets::TextAsset>()->text, "C");
    EXPECT_EQ(now->References(), 2);
}

TEST_F(AssetBundleSystemTest, LoadBundleGivesTheHoldingBundle)
{
    const auto bundle = _system.LoadBundle("K/top/b.txt");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "top");
    EXPECT_NE(bundle->AssetBundle(), nullptr);
    // The release takes the asset's key, as the load did, and not the bundle's name "top".
    _system.UnLoadBundle("K/top/b.txt");
    _system.Tick();
    EXPECT_FALSE(Registered("top"));
}

// The listener gives back the last reference while the system is in the middle of its own tick.
// Tick must cope with a count that reaches zero there and still remove the handle.
TEST_F(AssetBundleSystemTest, ListenerMayReleaseDuringTheTick)
{
    const auto handle = _system.LoadAsync<Assets::TextAsset>("K/top/c.txt");
    handle->AddCompletedListener([&](Asset&) { _system.UnLoadByPath("K/top/c.txt"); });
    // The listener runs in the third tick, as in the test of the asynchronous load; the fourth
    // leaves time for the removal.
    for (int i = 0; i < 4; ++i)
    {
        _system.Tick();
    }
    EXPECT_TRUE(_system.Assets().empty());
}

TEST(AssetBundleSystemStart, RelativePathIsBelowTheBundleRoot)
{
    BundleFixture fixture;
    fixture.Add({"audio", {{"BtnClick.txt", "click"}}, {}, ""});
    // Written by hand because the keys need the real root. A section line names the bundle and
    // ends in a colon, and each tab-indented line below is a key. The request "Audio/BtnClick.txt"
    // must find "Assets/AssetBundle/Audio/BtnClick.txt".
    fixture.Write(std::string("audio:\n\tAssets/AssetBundle/Audio/BtnClick.txt\n"));
    AssetBundleSystem system(fixture.DataFolder());
    system.Initialize();
    EXPECT_EQ(system.LoadAssetByRelativePath<Assets::TextAsset>("Audio/BtnClick.txt")->text, "click");
    system.UnLoadBundleByRelativePath("Audio/BtnClick.txt");
    // Without a tick the released handle is still in the list, so its count can be read as 0.
    EXPECT_EQ(system.Assets().front()->References(), 0);
}

// Nothing is written to the folder, so the start fails at its first step. An exception of another
// type would pass the catch and fail the test as well.
TEST(AssetBundleSystemStart, MissingPlatformBundleIsTheBundleManifestError)
{
    BundleFixture fixture;
    AssetBundleSystem system(fixture.DataFolder());
    try
    {
        system.Initialize();
        FAIL() << "no error";
    }
    catch (const FileNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "bundle manifest not exist.");
    }
}

TEST(AssetBundleSystemStart, MissingManifestBundleIsTheAssetsManifestError)
{
    BundleFixture fixture;
    // With no map given, the platform bundle is there but the manifest bundle is not, so the start
    // passes the first check and stops at the second, with a different message.
    fixture.Write(std::nullopt);
    AssetBundleSystem system(fixture.DataFolder());
    try
    {
        system.Initialize();
        FAIL() << "no error";
    }
    catch (const FileNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "assets manifest not exist.");
    }
}

// A missing map is no error, unlike a missing manifest bundle: Initialize returns and the manifest
// lists no bundles.
TEST(AssetBundleSystemStart, ManifestBundleWithoutAssetMapLeavesTheMapEmpty)
{
    BundleFixture fixture;
    fixture.Write(std::string());
    AssetBundleSystem system(fixture.DataFolder());
    system.Initialize();
    EXPECT_TRUE(system.GetManifest().AllBundles().empty());
}

TEST(AssetBundleSystemStart, MalformedMapLinesAreSkipped)
{
    BundleFixture fixture;
    fixture.Add({"a", {{"x.txt", "X"}}, {}, ""});
    // The first line is a key with no section above it. It is logged with its number, counted from
    // 1, and the section "a" after it is still read.
    fixture.Write(std::string("\tK/early\na:\n\tK/a/x.txt\n"));
    LogCapture log;
    AssetBundleSystem system(fixture.DataFolder());
    system.Initialize();
    EXPECT_EQ(log.Count("Manifest.txt line 1: an asset key before any bundle section; skipped"), 1);
    EXPECT_EQ(system.LoadRes<Assets::TextAsset>("K/a/x.txt")->text, "X");
}

TEST(AssetBundleSystemInstaller, BindsTheServiceDrivenByTheContainer)
{
    BundleFixture fixture;
    fixture.Add({"a", {{"x.txt", "X"}}, {}, ""});
    fixture.Write(fixture.MapOfAll());
    Di::Container container;
    Framework::ABSystem::AssetBundleSystemInstaller installer(fixture.DataFolder());
    container.Install(installer);
    container.Initialize();
    AssetBundleSystem& system = container.Resolve<AssetBundleSystem>();
    // The cast gives the address of the ITickable part, which may differ from that of the whole
    // object. Equality proves that the container ticks this very instance and not a second one.
    EXPECT_EQ(&container.Resolve<Di::ITickable>(), static_cast<Di::ITickable*>(&system));
    EXPECT_EQ(system.GetBundleName("K/a/x.txt"), "a");
    system.Load<Assets::TextAsset>("K/a/x.txt");
    system.UnLoadByPath("K/a/x.txt");
    container.Tick();
    EXPECT_TRUE(system.Assets().empty());
    container.Dispose();
}

// The engine's unused-resource sweep given to the installer runs a tick after the last unload.
TEST(AssetBundleSystemInstaller, InstallsTheEnginesUnusedResourceSweep)
{
    BundleFixture fixture;
    fixture.Add({"a", {{"x.txt", "X"}}, {}, ""});
    fixture.Write(fixture.MapOfAll());
    Di::Container container;
    int sweeps = 0;
    Framework::ABSystem::AssetBundleSystemInstaller installer(fixture.DataFolder(), [&sweeps] { ++sweeps; });
    container.Install(installer);
    container.Initialize();
    AssetBundleSystem& system = container.Resolve<AssetBundleSystem>();
    system.Load<Assets::TextAsset>("K/a/x.txt");
    system.UnLoadByPath("K/a/x.txt");
    // The first tick removes the handle and leaves the sweep waiting; the second runs it. Dispose
    // then adds one of its own, which makes 2.
    container.Tick();
    container.Tick();
    EXPECT_EQ(sweeps, 1);
    container.Dispose();
    EXPECT_EQ(sweeps, 2);
}

// A bundle kept open by one of its assets does not keep the others it gave out: the sweep forgets
// what nobody holds (a theme's pictures after the theme left), and a later request decodes anew.
TEST_F(AssetBundleSystemTest, SweepForgetsTheObjectsOfAnOpenBundleThatNobodyHolds)
{
    // This load is never released, so "top" stays open through the whole test, and "base" with it
    // as its dependency.
    const auto kept = _system.Load<Assets::TextAsset>("K/top/c.txt");
    // The returned pointer is a temporary and only a weak one is kept, so from here on nothing in
    // the test keeps the object alive. The a.txt object below is held strongly for contrast.
    std::weak_ptr<Assets::TextAsset> released = _system.LoadRes<Assets::TextAsset>("K/top/b.txt");
    auto heldOutside = _system.LoadRes<Assets::TextAsset>("K/base/a.txt");
    _system.UnLoadByPath("K/top/b.txt");
    _system.UnLoadByPath("K/base/a.txt");
    _system.Tick(); // both handles go; "top" stays open for c.txt and holds "base"
    ASSERT_TRUE(Registered("top"));
    ASSERT_TRUE(Registered("base"));
    EXPECT_FALSE(released.expired()) << "the bundle keeps it until the sweep";
    _system.Tick(); // the sweep
    ASSERT_EQ(_sweeps, 1);
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(heldOutside->text, "A") << "an object someone still holds stays whole";
    EXPECT_EQ(kept->Get<Assets::TextAsset>()->text, "C");
    const auto again = _system.LoadRes<Assets::TextAsset>("K/top/b.txt");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text, "B");
    // The handle of a.txt went in the first tick, yet the same object comes back: the bundle still
    // knows an object that survived the sweep because someone held it.
    EXPECT_EQ(_system.LoadRes<Assets::TextAsset>("K/base/a.txt"), heldOutside)
        << "what was held is still handed out";
}

// No case loads anything itself: Initialize alone must find the damage, whether in a bundle file
// or in the map, and name the piece at fault.
TEST(AssetBundleSystemStart, AMissingOrBrokenPieceEndsTheStartNamingIt)
{
    const struct
    {
        const char* damage;
        const char* expected;
    } cases[] = {
        {"missing top", "bundle top not exist."},
        {"garbage top", "bundle top not exist."},
        {"missing ui_PkgShop",
         "the UI package UIPackages/PkgShop cannot be loaded: bundle ui_PkgShop not exist."},
        {"map names an absent entry", "asset K/base/zz.txt not exist."},
        {"map names an absent bundle", "bundle ghost not exist."},
    };
    for (const auto& c : cases)
    {
        BundleFixture fixture;
        fixture.Add({"base", {{"a.txt", "A"}}, {}, ""});
        fixture.Add({"top", {{"b.txt", "B"}}, {"base"}, ""});
        fixture.Add({"ui_PkgShop", {{"p.txt", "P"}}, {}, ""});
        const std::string damage = c.damage;
        std::string map = fixture.MapOfAll();
        if (damage == "map names an absent entry")
        {
            // Adds a second section for a bundle that exists, with an entry it does not contain,
            // so the error must name the asset and not the bundle.
            map += "base:\n\tK/base/zz.txt\n";
        }
        else if (damage == "map names an absent bundle")
        {
            map += "ghost:\n\tK/ghost/g.txt\n";
        }
        // The files must be written before the damage below, which removes or overwrites one of
        // them.
        fixture.Write(map);
        if (damage.rfind("missing ", 0) == 0)
        {
            // "missing " is 8 characters long, so the rest is the file to remove: "missing top"
            // gives "top".
            std::filesystem::remove(fixture.BundleFolder() / damage.substr(8));
        }
        else if (damage == "garbage top")
        {
            // The file is still there but holds 4096 letters in place of a bundle; the expected
            // message is the same as for a missing one.
            std::ofstream(fixture.BundleFolder() / "top", std::ios::trunc) << std::string(4096, 'z');
        }
        AssetBundleSystem system(fixture.DataFolder());
        LogCapture log;
        try
        {
            system.Initialize();
            // Records the failure and goes on with the next case, where FAIL would leave the test
            // at once.
            ADD_FAILURE() << c.damage << ": no error";
        }
        catch (const FileNotFoundError& error)
        {
            EXPECT_STREQ(error.what(), c.expected) << c.damage;
        }
    }
}
