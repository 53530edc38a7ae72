// The bundle manifest: which bundles exist, their content hashes, dependencies and variants.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Assets
{

// One bundle of the manifest. `name` is the bundle's file name inside the platform folder;
// a variant bundle is named "<base>.<variant>". `dependencies` are the bundles this one
// needs directly, in load order.
struct BundleInfo
{
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;
    std::string variant;
};

// The manifest stored as the JSON asset "AssetBundleManifest" in the platform bundle:
//   {"format": 1, "bundles": [{"name": "audio", "hash": "<32 hex>", "dependencies": [],
//    "variant": ""}, ...]}
// Bundles keep the order of the file; that order decides between equal variant choices.
class BundleManifest
{
public:
    static constexpr const char* AssetName = "AssetBundleManifest";
    static constexpr int Format = 1;

    // Reads the JSON text; none with a reason in `error` when it is not a manifest of this
    // format (unknown format, missing names, a name listed twice, a dependency that is not
    // a listed bundle, dependencies that form a cycle, text beyond the outside-JSON limits).
    static std::optional<BundleManifest> Parse(std::string_view json, std::string* error = nullptr);

    // The JSON text, stable for equal content.
    std::string Serialize() const;

    // Appends a bundle (the bundler builds manifests this way).
    void Add(BundleInfo info);

    const std::vector<BundleInfo>& Bundles() const { return _bundles; }

    // The bundle of that name, or null.
    const BundleInfo* Find(std::string_view name) const;

    // The hash of the bundle, or the empty text for an unknown bundle.
    std::string GetHash(std::string_view name) const;

    // Every bundle the named one needs, directly or through others: each direct dependency
    // in order, followed by what it needs in turn; each name once, cycles cut. Empty for an
    // unknown bundle.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

    // The names of the variant bundles, in manifest order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;

private:
    std::vector<BundleInfo> _bundles;
};

} // namespace Assets
