// The bundles the build ships in the read-only data folder.
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"

#include <gtest/gtest.h>

namespace
{
// Opens the archives in the build's data folder with the `Assets` readers and compares them with
// their own manifest. The trailing slash lets a bundle name be appended directly.
const std::string BundleFolder = std::string(PLINDOR_DATA_DIR) + "/AssetBundles/Android/";
}

TEST(ShippedBundles, ManifestBundleHoldsManifestTxt)
{
    const auto manifest = Assets::BundleArchive::OpenFile(BundleFolder + "manifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->Names(), (std::vector<std::string>{"Manifest.txt"}));
}

TEST(ShippedBundles, EveryListedBundleExistsWithItsHash)
{
    const auto platform = Assets::BundleArchive::OpenFile(BundleFolder + "Android");
    ASSERT_NE(platform, nullptr);
    // The list of bundles is itself an asset, inside the bundle named Android, so it must be read
    // and parsed before any hash can be compared.
    const auto bytes = platform->Read(Assets::BundleManifest::AssetName);
    ASSERT_TRUE(bytes.has_value());
    const auto manifest = Assets::BundleManifest::Parse(std::string(bytes->begin(), bytes->end()));
    ASSERT_TRUE(manifest.has_value());
    for (const Assets::BundleInfo& info : manifest->Bundles())
    {
        // The hash covers the bundle file as it lies on disk, not its unpacked content.
        EXPECT_EQ(Assets::ContentHash::OfFile(BundleFolder + info.name), info.hash) << info.name;
    }
}
