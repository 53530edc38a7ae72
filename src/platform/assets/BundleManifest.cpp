// Reading and writing the bundle manifest's JSON form.
#include "assets/BundleManifest.h"

#include "engine/JsonLimits.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace Assets
{
namespace
{
// Turns manifest text into a checked BundleManifest and back, and answers lookups over its list of
// bundles. Parse takes text through size limits, JSON shape, per-bundle fields, dependency names
// and finally FindCycle, and stops at the first failure with a reason passed through SetError.
// That order matters, because FindCycle relies on the dependency names having been checked. The
// lookups scan _bundles in manifest order, and Add appends to it without the checks that Parse
// makes.
void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
    {
        *error = std::move(text);
    }
}
// The first dependency cycle as "a -> b -> a", or empty when there is none. Iterative, so a long
// chain of bundles cannot exhaust the stack.
std::string FindCycle(const std::vector<BundleInfo>& bundles)
{
    // The keys are views into the strings of `bundles`, so the vector must stay unchanged while
    // this runs.
    std::map<std::string_view, const BundleInfo*> byName;
    for (const BundleInfo& info : bundles)
    {
        byName.emplace(info.name, &info);
    }
    enum class Mark
    {
        New,
        OnPath,
        Done
    };
    std::map<std::string_view, Mark> marks;
    for (const BundleInfo& start : bundles)
    {
        // A name seen for the first time gets a value-initialized mark, which is New. Anything
        // else here is Done, since the walk from an earlier start finishes every bundle it
        // reaches.
        if (marks[start.name] != Mark::New)
        {
            continue;
        }
        // The path from `start`: each bundle with the index of its next dependency to visit.
        std::vector<std::pair<const BundleInfo*, std::size_t>> path{{&start, 0}};
        marks[start.name] = Mark::OnPath;
        while (!path.empty())
        {
            auto& [info, next] = path.back();
            // All dependencies of this bundle have been followed without meeting the path again,
            // so it can't be part of a cycle and is never walked a second time.
            if (next == info->dependencies.size())
            {
                marks[info->name] = Mark::Done;
                path.pop_back();
                continue;
            }
            // The index advances before the push below, because emplace_back may move the path's
            // elements and leave `info` and `next` dangling.
            const std::string& dependency = info->dependencies[next++];
            Mark& mark = marks[dependency];
            // The dependency is still on the path, which closes a cycle. The steps before it only
            // lead there and are left out: with a -> b, b -> c and c -> b, the path is a, b, c and
            // the text is "b -> c -> b".
            if (mark == Mark::OnPath)
            {
                std::string cycle;
                bool inCycle = false;
                for (const auto& step : path)
                {
                    inCycle = inCycle || step.first->name == dependency;
                    if (inCycle)
                    {
                        cycle += step.first->name + " -> ";
                    }
                }
                return cycle + dependency;
            }
            if (mark == Mark::New)
            {
                mark = Mark::OnPath;
                // at() throws for an unknown name, so each dependency must be a listed bundle;
                // Parse checks this before calling.
                path.emplace_back(byName.at(dependency), 0);
            }
        }
    }
    return {};
}
} // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string* error)
{
    if (const std::string limits = Engine::CheckJsonLimits(json); !limits.empty())
    {
        SetError(error, "bundle manifest is " + limits);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into an ordinary failure.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        SetError(error, "bundle manifest is not a JSON object");
        return std::nullopt;
    }
    if (!root.contains("format") || !root["format"].is_number_integer() ||
        root["format"].get<int>() != Format)
    {
        SetError(error, "bundle manifest has an unknown format");
        return std::nullopt;
    }
    if (!root.contains("bundles") || !root["bundles"].is_array())
    {
        SetError(error, "bundle manifest lists no bundles");
        return std::nullopt;
    }
    BundleManifest manifest;
    std::set<std::string> names;
    for (const nlohmann::json& item : root["bundles"])
    {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
        {
            SetError(error, "bundle manifest has a bundle without a name");
            return std::nullopt;
        }
        BundleInfo info;
        info.name = item["name"].get<std::string>();
        // The set rejects duplicates here and later serves as the list of known names for the
        // dependency check.
        if (info.name.empty() || !names.insert(info.name).second)
        {
            SetError(error, "bundle manifest lists the bundle '" + info.name + "' twice or unnamed");
            return std::nullopt;
        }
        // A missing or non-string hash is accepted and leaves the field empty, as with the variant
        // below. Dependencies are stricter: they may be absent, but a wrong type fails the whole
        // manifest.
        if (item.contains("hash") && item["hash"].is_string())
        {
            info.hash = item["hash"].get<std::string>();
        }
        if (item.contains("variant") && item["variant"].is_string())
        {
            info.variant = item["variant"].get<std::string>();
        }
        if (item.contains("dependencies"))
        {
            if (!item["dependencies"].is_array())
            {
                SetError(error, "bundle manifest: dependencies of '" + info.name + "' are not a list");
                return std::nullopt;
            }
            for (const nlohmann::json& dependency : item["dependencies"])
            {
                if (!dependency.is_string())
                {
                    SetError(error, "bundle manifest: a dependency of '" + info.name + "' is not a name");
                    return std::nullopt;
                }
                info.dependencies.push_back(dependency.get<std::string>());
            }
        }
        manifest._bundles.push_back(std::move(info));
    }
    // This needs a second pass because a bundle may depend on one listed after it, whose name
    // isn't yet known while the first loop runs.
    for (const BundleInfo& info : manifest._bundles)
    {
        for (const std::string& dependency : info.dependencies)
        {
            if (names.count(dependency) == 0)
            {
                SetError(error,
                         "bundle manifest: '" + info.name + "' depends on unknown '" + dependency + "'");
                return std::nullopt;
            }
        }
    }
    if (const std::string cycle = FindCycle(manifest._bundles); !cycle.empty())
    {
        SetError(error, "bundle manifest: the dependencies form a cycle: " + cycle);
        return std::nullopt;
    }
    return manifest;
}

// nlohmann::json sorts object keys, so the order of the assignments below doesn't affect the text,
// while the array keeps the order of _bundles. dump throws when a string isn't valid UTF-8.
std::string BundleManifest::Serialize() const
{
    nlohmann::json bundles = nlohmann::json::array();
    for (const BundleInfo& info : _bundles)
    {
        nlohmann::json item = nlohmann::json::object();
        item["name"] = info.name;
        item["hash"] = info.hash;
        item["dependencies"] = info.dependencies;
        item["variant"] = info.variant;
        bundles.push_back(std::move(item));
    }
    nlohmann::json root = nlohmann::json::object();
    root["format"] = Format;
    root["bundles"] = std::move(bundles);
    return root.dump(2) + "\n";
}

// Pointers obtained from Find may dangle after this call, since the vector can reallocate.
// Duplicate names or unknown dependencies aren't noticed here, but Parse refuses the text
// serialized from them.
void BundleManifest::Add(BundleInfo info)
{
    _bundles.push_back(std::move(info));
}

// A linear search; should a name have been added twice, the first one wins.
const BundleInfo* BundleManifest::Find(std::string_view name) const
{
    for (const BundleInfo& info : _bundles)
    {
        if (info.name == name)
        {
            return &info;
        }
    }
    return nullptr;
}

// An empty result can also mean a listed bundle whose hash is empty; use Find to tell the two
// apart.
std::string BundleManifest::GetHash(std::string_view name) const
{
    const BundleInfo* info = Find(name);
    return info != nullptr ? info->hash : std::string();
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const
{
    std::vector<std::string> result;
    // Starting with the bundle's own name keeps it out of its own result, even if a cycle leads
    // back to it.
    std::set<std::string> seen{std::string(name)};
    // Depth-first, listing a name before following it. With a needing b and c, and both of those
    // needing d, the result for a is b, d, c. It is a std::function so that the lambda can call
    // itself by name.
    std::function<void(const BundleInfo&)> visit = [&](const BundleInfo& info)
    {
        for (const std::string& dependency : info.dependencies)
        {
            if (!seen.insert(dependency).second)
            {
                continue;
            }
            result.push_back(dependency);
            // In a manifest built with Add a dependency may be unlisted; its name is still
            // returned, but there is nothing to follow.
            if (const BundleInfo* next = Find(dependency))
            {
                visit(*next);
            }
        }
    };
    if (const BundleInfo* info = Find(name))
    {
        visit(*info);
    }
    return result;
}

std::vector<std::string> BundleManifest::GetAllAssetBundlesWithVariant() const
{
    std::vector<std::string> result;
    for (const BundleInfo& info : _bundles)
    {
        if (!info.variant.empty())
        {
            result.push_back(info.name);
        }
    }
    return result;
}

} // namespace Assets
