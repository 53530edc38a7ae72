// One run of the bundler: plan in, bundles, manifests and the key catalogue out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Bundler
{

struct BundlerOptions
{
    std::filesystem::path root; // sources' patterns are relative to this folder
    std::filesystem::path plan; // the bundle plan (JSON)
    std::filesystem::path outFolder; // the platform folder the bundles go into
    std::filesystem::path cacheFolder; // baked results and the state of the last run
    std::filesystem::path namesHeader; // GenAssetNames.h; empty for none
    std::string platform = "Android"; // the platform bundle's name
};

struct BundlerReport
{
    int bundlesWritten = 0; // bundle files (re)written, manifests included
    int bundlesKept = 0; // bundle files left as they were
    int sourcesBaked = 0; // sources baked, not taken from the cache
    int bundlesRemoved = 0; // bundle files of an earlier run no longer planned
    int filesReferenced = 0; // files stored as a reference to an earlier file of the same bytes
};

// Writes into `outFolder`: one zip file per planned bundle, the bundle "manifest" holding
// "Manifest.txt" (each bundle's name followed by ':' on one line, then its asset keys,
// one per line after a tab), and the platform bundle holding "AssetBundleManifest" (names,
// content hashes, dependencies and variants). A file whose bytes an earlier file of the plan
// holds is stored once: the later bundle keeps a reference to it (BundleArchive's reference
// table) and depends on the holder's bundle. Only bundles whose content changed are
// rewritten, and the header only when its text changed. None with a reason in `error` when
// the plan or a source is bad; files already written stay valid bundles.
std::optional<BundlerReport> RunBundler(const BundlerOptions& options, std::string* error);

} // namespace Bundler
