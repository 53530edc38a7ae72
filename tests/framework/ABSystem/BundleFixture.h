// Builds small bundle folders for the tests: bundles of text entries, the bundle manifest and
// the asset map, under <folder>/AssetBundles/Android/.
#pragma once

#include "LogCapture.h"
#include "assets/BundleArchive.h"
#include "assets/BundleManifest.h"
#include "assets/ContentHash.h"
#include "engine/Debug.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class BundleFixture
{
public:
    struct Spec
    {
        std::string name;
        std::map<std::string, std::string> entries;
        std::vector<std::string> dependencies;
        std::string variant;
    };

    BundleFixture()
    {
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("plindor-ab-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(BundleFolder());
    }
    ~BundleFixture() { std::filesystem::remove_all(_root); }
    BundleFixture(const BundleFixture&) = delete;
    BundleFixture& operator=(const BundleFixture&) = delete;

    std::string DataFolder() const { return _root.string(); }
    std::filesystem::path BundleFolder() const { return _root / "AssetBundles" / "Android"; }

    void Add(Spec spec) { _specs.push_back(std::move(spec)); }
    // Stores the entry `name` of the bundle `bundle` by reference to `where` (as the bundler
    // stores a file whose bytes another file holds).
    void AddReference(const std::string& bundle, const std::string& name, Assets::BundleReference where)
    {
        _references[bundle].emplace_back(name, std::move(where));
    }

    // Writes every bundle, the platform bundle and, unless `manifestText` is none, the bundle
    // "manifest" holding it as "Manifest.txt" (an empty map text writes a "manifest" without it).
    void Write(const std::optional<std::string>& manifestText)
    {
        Assets::BundleManifest manifest;
        for (const Spec& spec : _specs)
        {
            WriteBundle(spec.name, spec.entries);
            manifest.Add({spec.name, Hash(spec.name), spec.dependencies, spec.variant});
        }
        if (manifestText)
        {
            std::map<std::string, std::string> entries;
            if (!manifestText->empty())
            {
                entries["Manifest.txt"] = *manifestText;
            }
            WriteBundle("manifest", entries);
            manifest.Add({"manifest", Hash("manifest"), {}, ""});
        }
        WriteBundle("Android", {{Assets::BundleManifest::AssetName, manifest.Serialize()}});
    }

    // The asset map that lists every entry of every bundle under "K/<bundle>/<entry>".
    std::string MapOfAll() const
    {
        std::string text;
        for (const Spec& spec : _specs)
        {
            text += spec.name + ":\n";
            for (const auto& [name, content] : spec.entries)
            {
                text += "\tK/" + spec.name + "/" + name + "\n";
            }
        }
        return text;
    }

    void WriteBundle(const std::string& name, const std::map<std::string, std::string>& entries)
    {
        Assets::BundleArchiveWriter writer;
        for (const auto& [entry, content] : entries)
        {
            writer.Add(entry, std::vector<std::uint8_t>(content.begin(), content.end()), true);
        }
        if (const auto references = _references.find(name); references != _references.end())
        {
            for (const auto& [entry, where] : references->second)
            {
                writer.AddReference(entry, where);
            }
        }
        writer.WriteFile((BundleFolder() / name).string());
    }

    std::string Hash(const std::string& name) const
    {
        return Assets::ContentHash::OfFile((BundleFolder() / name).string()).value_or("");
    }

private:
    std::filesystem::path _root;
    std::vector<Spec> _specs;
    std::map<std::string, std::vector<std::pair<std::string, Assets::BundleReference>>> _references;
};

using TestSupport::LogCapture;
