// The bundler's run: bake, group, write what changed, describe everything in the manifests.
#include "Bundler.h"

#include "AssetBaker.h"
#include "AssetNames.h"
#include "BundlePlan.h"
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

namespace Bundler
{
namespace fs = std::filesystem;

namespace
{
// Takes the expanded plan through three passes: every source is baked into an in-memory list of
// outputs, repeated bytes become references, and each output is then written or kept. The text
// manifest joins the list after the second pass, and the platform bundle comes last because it
// records the file hash of each bundle before it. A JSON state file in the cache folder links one
// run to the next: per bundle it holds a digest of the inputs and a hash of the file, which decide
// what may be kept and which old files are deleted.
constexpr const char* ManifestBundle = "manifest";
constexpr const char* ManifestText = "Manifest.txt";
constexpr const char* StateFile = "bundler-state.json";

// A file that cannot be opened gives nullopt, an empty one an empty string. WriteIfChanged needs
// the difference: a missing file never equals the new text, even when that text is empty.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Writes only when the text differs, so builds that depend on the file stay up to date.
bool WriteIfChanged(const fs::path& path, const std::string& text, std::string* error)
{
    if (ReadFile(path) == text)
    {
        return true;
    }
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // The text goes to a sibling file that then replaces the target by rename, so an interrupted
    // write leaves the old target whole.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream file(temporary, std::ios::binary);
        file << text;
        if (!file)
        {
            *error = temporary.string() + ": cannot write";
            return false;
        }
    }
    std::error_code renameError;
    fs::rename(temporary, path, renameError);
    if (renameError)
    {
        *error = path.string() + ": " + renameError.message();
        return false;
    }
    return true;
}

// `keys` is filled while baking and stays complete when StoreEachFileOnce moves entries from
// `assets` to `references`, so the asset map lists referenced files too.
struct OutputBundle
{
    std::string name;
    std::string variant;
    std::vector<std::string> dependencies;
    std::vector<BakedAsset> assets;
    std::vector<std::string> keys;
    // Files whose bytes an earlier file of the plan holds: stored as a reference to that one.
    std::vector<std::pair<std::string, Assets::BundleReference>> references;
};

// Covers what the archive is built from: names, order, compression flag and content. Flipping only
// `compress` turns "|z|" into "|s|" and so forces a rewrite. Dependencies are left out because
// they are stored in the platform bundle's manifest, whose own bytes change with them.
std::string Digest(const OutputBundle& bundle)
{
    Assets::ContentHash hash;
    hash.Add(bundle.name + "\n");
    for (const BakedAsset& asset : bundle.assets)
    {
        hash.Add(asset.fileName + (asset.compress ? "|z|" : "|s|") + Assets::ContentHash::Of(asset.bytes) +
                 "\n");
    }
    for (const auto& [fileName, where] : bundle.references)
    {
        // A reference counts by its target's name, not its bytes: when the shared content changes
        // in place, only the holder's digest changes.
        hash.Add(fileName + "|r|" + where.bundle + "|" + where.entry + "\n");
    }
    return hash.Hex();
}

// True when bundle `from` needs bundle `to`, directly or through other dependencies.
bool Needs(const std::vector<OutputBundle>& outputs, const std::string& from, const std::string& to)
{
    // Depth-first search with an explicit stack. `seen` keeps a bundle reached by two routes from
    // being expanded twice and ends the search even on a cycle.
    std::vector<std::string> open{from};
    std::set<std::string> seen;
    while (!open.empty())
    {
        const std::string name = open.back();
        open.pop_back();
        if (!seen.insert(name).second)
        {
            continue;
        }
        for (const OutputBundle& output : outputs)
        {
            if (output.name != name)
            {
                continue;
            }
            for (const std::string& dependency : output.dependencies)
            {
                if (dependency == to)
                {
                    return true;
                }
                open.push_back(dependency);
            }
        }
    }
    return false;
}

// Stores each file once: a file whose bytes an earlier file of the plan already holds becomes a
// reference to that file, and its bundle depends on the holder's (so the holder is loaded first
// and stays loaded while it is). Left as they are: variant bundles (another variant may be the
// one loaded) and files whose reference would make two bundles need each other.
void StoreEachFileOnce(std::vector<OutputBundle>& outputs)
{
    // Maps size and content hash to the bundle and entry that first held those bytes. Only files
    // that stay in `assets` are entered, so a reference never points at another reference.
    std::map<std::pair<std::size_t, std::string>, std::pair<std::string, std::string>> holders;
    for (OutputBundle& output : outputs)
    {
        if (!output.variant.empty())
        {
            continue;
        }
        std::vector<BakedAsset> kept;
        for (BakedAsset& asset : output.assets)
        {
            const auto identity = std::pair{asset.bytes.size(), Assets::ContentHash::Of(asset.bytes)};
            const auto holder = holders.find(identity);
            if (holder == holders.end())
            {
                holders.emplace(identity, std::pair{output.name, asset.fileName});
                kept.push_back(std::move(asset));
                continue;
            }
            const auto& [bundle, entry] = holder->second;
            // Example: A holds x and depends on B, and B, later in the plan, has x too. A
            // reference would make B depend on A and close a cycle, so B keeps its own copy. Needs
            // reads the live list, so dependencies added earlier in this pass count as well.
            if (bundle != output.name && Needs(outputs, bundle, output.name))
            {
                kept.push_back(std::move(asset));
                continue;
            }
            // A repeat inside one bundle refers to that same bundle and adds no dependency; the
            // search keeps a bundle from being listed twice.
            if (bundle != output.name && std::find(output.dependencies.begin(), output.dependencies.end(),
                                                   bundle) == output.dependencies.end())
            {
                output.dependencies.push_back(bundle);
            }
            output.references.emplace_back(asset.fileName, Assets::BundleReference{bundle, entry});
        }
        output.assets = std::move(kept);
    }
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// "shop.hd" gives "shop"; without a dot, find returns npos and substr yields the whole name.
std::string BaseName(const std::string& name)
{
    return name.substr(0, name.find('.'));
}
} // namespace

std::optional<BundlerReport> RunBundler(const BundlerOptions& options, std::string* error)
{
    std::string reason;
    // Every failure returns through here, so `error` may be null and is tested in one place.
    auto fail = [&](const std::string& text) -> std::optional<BundlerReport>
    {
        if (error != nullptr)
        {
            *error = text;
        }
        return std::nullopt;
    };
    const auto planText = ReadFile(options.plan);
    if (!planText)
    {
        return fail(options.plan.string() + ": cannot read the bundle plan");
    }
    // Both names are reserved because the run adds bundles called that itself, and a planned one
    // would land on the same output path.
    const auto plan = LoadPlan(*planText, options.root, {options.platform, ManifestBundle}, &reason);
    if (!plan)
    {
        return fail(options.plan.string() + ": " + reason);
    }

    BundlerReport report;
    AssetBaker baker(options.cacheFolder / "baked");
    std::vector<OutputBundle> outputs;
    std::map<std::string, std::string> keyOwner; // key -> base name of its bundle
    std::vector<std::string> allKeys;
    for (const PlannedBundle& planned : *plan)
    {
        OutputBundle output{planned.name, planned.variant, planned.dependencies, {}, {}, {}};
        std::set<std::string> fileNames;
        for (const PlannedSource& source : planned.sources)
        {
            auto assets = baker.Bake(source, &reason);
            if (!assets)
            {
                return fail(reason);
            }
            for (BakedAsset& asset : *assets)
            {
                // The set spans all sources of the bundle, since one source can bake into several
                // assets and entry names must be unique in the archive.
                if (!fileNames.insert(asset.fileName).second)
                {
                    return fail("bundle '" + planned.name + "' gets two assets named '" + asset.fileName +
                                "'");
                }
                const std::string key = planned.keyPrefix + asset.fileName;
                // In the asset map a ':' ends a bundle's line, a tab starts a key and a line break
                // ends it, so a key must hold none of them.
                if (key.find_first_of(":\t\r\n") != std::string::npos)
                {
                    return fail("the key '" + key + "' holds ':', a tab or a line break");
                }
                // Variants of one bundle share their keys: "ui.hd" and "ui.sd" both reduce to
                // "ui", so the second finds itself as owner and passes. Such a key is listed in
                // each variant's section but only once in `allKeys`. Two different base names
                // fail.
                const auto [owner, added] = keyOwner.emplace(key, BaseName(planned.name));
                if (!added && owner->second != BaseName(planned.name))
                {
                    return fail("the key '" + key + "' is planned in two bundles");
                }
                if (added)
                {
                    allKeys.push_back(key);
                }
                output.keys.push_back(key);
                output.assets.push_back(std::move(asset));
            }
        }
        outputs.push_back(std::move(output));
    }
    report.sourcesBaked = baker.BakedCount();
    // Must wait until every bundle is in the list, because Needs follows dependencies through it.
    StoreEachFileOnce(outputs);
    for (const OutputBundle& output : outputs)
    {
        report.filesReferenced += static_cast<int>(output.references.size());
    }

    // The asset map: a section line per bundle, then its keys after a tab.
    std::string manifestText;
    for (const OutputBundle& output : outputs)
    {
        manifestText += output.name + ":\n";
        for (const std::string& key : output.keys)
        {
            manifestText += "\t" + key + "\n";
        }
    }
    // Added after the deduplication, so it is stored whole, yet before the write loop, so the
    // platform manifest describes it like a planned bundle.
    outputs.push_back(
        OutputBundle{ManifestBundle, "", {}, {{ManifestText, Bytes(manifestText), true}}, {}, {}});

    std::error_code ignored;
    fs::create_directories(options.outFolder, ignored);
    fs::create_directories(options.cacheFolder, ignored);
    const fs::path statePath = options.cacheFolder / StateFile;
    // With exceptions off, malformed JSON yields a discarded value, which is no object. A missing,
    // damaged or foreign state thus falls back to an empty one and every bundle is written anew.
    nlohmann::json previous = nlohmann::json::parse(ReadFile(statePath).value_or("{}"), nullptr, false);
    if (!previous.is_object() || !previous.contains("bundles") || !previous["bundles"].is_object())
    {
        previous = {{"bundles", nlohmann::json::object()}};
    }
    // Gains an entry for each bundle kept or written, so the names found only in `previous` at the
    // end are the ones to delete.
    nlohmann::json state = {{"bundles", nlohmann::json::object()}};

    auto writeBundle = [&](const OutputBundle& output, std::string& hash)
    {
        const std::string digest = Digest(output);
        const fs::path path = options.outFolder / output.name;
        const auto& old = previous["bundles"];
        if (old.contains(output.name) && old[output.name].value("digest", "") == digest && fs::exists(path))
        {
            // An equal digest only proves equal inputs. The file must also still hash to the
            // recorded value, so a bundle altered on disk since the last run is written again.
            if (const auto fileHash = Assets::ContentHash::OfFile(path.string());
                fileHash && *fileHash == old[output.name].value("hash", ""))
            {
                hash = *fileHash;
                ++report.bundlesKept;
                state["bundles"][output.name] = {{"digest", digest}, {"hash", hash}};
                return true;
            }
        }
        Assets::BundleArchiveWriter writer;
        for (const BakedAsset& asset : output.assets)
        {
            writer.Add(asset.fileName, asset.bytes, asset.compress);
        }
        for (const auto& [fileName, where] : output.references)
        {
            writer.AddReference(fileName, where);
        }
        if (!writer.WriteFile(path.string(), &reason))
        {
            return false;
        }
        // Hashed from the finished file, so the manifest and the state record what is on disk.
        const auto fileHash = Assets::ContentHash::OfFile(path.string());
        if (!fileHash)
        {
            reason = path.string() + ": cannot read back";
            return false;
        }
        hash = *fileHash;
        ++report.bundlesWritten;
        state["bundles"][output.name] = {{"digest", digest}, {"hash", hash}};
        return true;
    };

    Assets::BundleManifest manifest;
    for (const OutputBundle& output : outputs)
    {
        std::string hash;
        if (!writeBundle(output, hash))
        {
            return fail(reason);
        }
        manifest.Add(Assets::BundleInfo{output.name, hash, output.dependencies, output.variant});
    }
    // Built only now, when `manifest` has the hash of every other bundle. It has no entry of its
    // own there, since its hash depends on that text.
    const OutputBundle platformBundle{
        options.platform,
        "",
        {},
        {{Assets::BundleManifest::AssetName, Bytes(manifest.Serialize()), true}},
        {},
        {}};
    std::string platformHash;
    if (!writeBundle(platformBundle, platformHash))
    {
        return fail(reason);
    }

    // Bundles of an earlier run that the plan no longer has.
    for (const auto& [name, item] : previous["bundles"].items())
    {
        // fs::remove returns false for a file already gone, so the count covers real deletions.
        // Both manifests have their state entries by now and are spared.
        if (!state["bundles"].contains(name) && fs::remove(options.outFolder / name, ignored))
        {
            ++report.bundlesRemoved;
        }
    }
    // Saved after all bundles. If a run fails earlier, the old state stays, and bundles it had
    // already rewritten no longer match and are written again next time.
    if (!WriteIfChanged(statePath, state.dump(2) + "\n", &reason))
    {
        return fail(reason);
    }
    if (!options.namesHeader.empty())
    {
        const auto header = AssetNamesHeader(allKeys, &reason);
        if (!header || !WriteIfChanged(options.namesHeader, *header, &reason))
        {
            return fail(reason);
        }
    }
    return report;
}

} // namespace Bundler
