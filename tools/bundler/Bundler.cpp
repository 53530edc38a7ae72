// The bundler's run: bake, group, write what changed, describe everything in the manifests.
#include "Bundler.h"

#include "AssetBaker.h"
#include "AssetNames.h"
#include "BundlePlan.h"
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"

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
constexpr const char* ManifestBundle = "manifest";
constexpr const char* ManifestText = "Manifest.txt";
constexpr const char* StateFile = "bundler-state.json";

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
    const fs::path temporary = path.string() + ".tmp";
    {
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

struct OutputBundle
{
    std::string name;
    std::string variant;
    std::vector<std::string> dependencies;
    std::vector<BakedAsset> assets;
    std::vector<std::string> keys;
};

std::string Digest(const OutputBundle& bundle)
{
    Assets::ContentHash hash;
    hash.Add(bundle.name + "\n");
    for (const BakedAsset& asset : bundle.assets)
    {
        hash.Add(asset.fileName + (asset.compress ? "|z|" : "|s|") + Assets::ContentHash::Of(asset.bytes) +
                 "\n");
    }
    return hash.Hex();
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string BaseName(const std::string& name)
{
    return name.substr(0, name.find('.'));
}
} // namespace

std::optional<BundlerReport> RunBundler(const BundlerOptions& options, std::string* error)
{
    std::string reason;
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
        OutputBundle output{planned.name, planned.variant, planned.dependencies, {}, {}};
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
                if (!fileNames.insert(asset.fileName).second)
                {
                    return fail("bundle '" + planned.name + "' gets two assets named '" + asset.fileName +
                                "'");
                }
                const std::string key = planned.keyPrefix + asset.fileName;
                if (key.find_first_of(":\t\r\n") != std::string::npos)
                {
                    return fail("the key '" + key + "' holds ':', a tab or a line break");
                }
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
    outputs.push_back(OutputBundle{ManifestBundle, "", {}, {{ManifestText, Bytes(manifestText), true}}, {}});

    std::error_code ignored;
    fs::create_directories(options.outFolder, ignored);
    fs::create_directories(options.cacheFolder, ignored);
    const fs::path statePath = options.cacheFolder / StateFile;
    nlohmann::json previous = nlohmann::json::parse(ReadFile(statePath).value_or("{}"), nullptr, false);
    if (!previous.is_object() || !previous.contains("bundles") || !previous["bundles"].is_object())
    {
        previous = {{"bundles", nlohmann::json::object()}};
    }
    nlohmann::json state = {{"bundles", nlohmann::json::object()}};

    auto writeBundle = [&](const OutputBundle& output, std::string& hash)
    {
        const std::string digest = Digest(output);
        const fs::path path = options.outFolder / output.name;
        const auto& old = previous["bundles"];
        if (old.contains(output.name) && old[output.name].value("digest", "") == digest && fs::exists(path))
        {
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
        if (!writer.WriteFile(path.string(), &reason))
        {
            return false;
        }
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
    const OutputBundle platformBundle{
        options.platform,
        "",
        {},
        {{Assets::BundleManifest::AssetName, Bytes(manifest.Serialize()), true}},
        {}};
    std::string platformHash;
    if (!writeBundle(platformBundle, platformHash))
    {
        return fail(reason);
    }

    // Bundles of an earlier run that the plan no longer has.
    for (const auto& [name, item] : previous["bundles"].items())
    {
        if (!state["bundles"].contains(name) && fs::remove(options.outFolder / name, ignored))
        {
            ++report.bundlesRemoved;
        }
    }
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
