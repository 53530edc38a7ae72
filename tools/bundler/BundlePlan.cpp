// Plan parsing, pattern expansion and validation.
#include "BundlePlan.h"

#include "Glob.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace Bundler
{
namespace
{
using Json = nlohmann::ordered_json;

// `from` must not be empty, because an empty search text matches at every position and the loop
// might not end. Skipping past the inserted text means it is never searched again, so a folder
// that is itself called "{dir}" does no harm.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// Only ASCII letters and digits pass, whatever the locale. The dot is refused too, which leaves it
// free to separate a bundle's name from its variant.
bool ValidName(std::string_view name)
{
    if (name.empty())
    {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-';
                       });
}

// Checks plan entries one at a time. Each method returns false on the first problem and leaves the
// reason in `problem`, which LoadPlan then reports.
struct Parser
{
    // Held by reference, so the path has to outlive the parser.
    const std::filesystem::path& root;
    std::string problem;

    // Always returns false, so a check can store its reason and leave in one statement.
    bool Fail(std::string text)
    {
        problem = std::move(text);
        return false;
    }

    // Each side must be a whole number from 1 to 8192. The outputs are written only after both
    // pass, so a refused size such as [64, 0] changes nothing.
    bool Size(const Json& value, int& width, int& height, const std::string& where)
    {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer() || value[0].get<int>() <= 0 || value[1].get<int>() <= 0 ||
            value[0].get<int>() > 8192 || value[1].get<int>() > 8192)
        {
            return Fail(where + ": size is [width, height] in pixels");
        }
        width = value[0].get<int>();
        height = value[1].get<int>();
        return true;
    }

    // Fills only the options that are named. An unknown member fails the plan instead of being
    // skipped, so a misspelt option cannot go unnoticed.
    bool Options(const Json& value, SourceOptions& options, const std::string& where)
    {
        if (!value.is_object())
        {
            return Fail(where + ": file options are an object");
        }
        for (const auto& [member, item] : value.items())
        {
            if (member == "size")
            {
                if (!Size(item, options.width, options.height, where))
                    return false;
            }
            else if (member == "nineSlice")
            {
                if (!item.is_array() || item.size() != 4)
                    return Fail(where + ": nineSlice is [left, top, right, bottom]");
                std::vector<int> borders;
                for (const auto& border : item)
                {
                    if (!border.is_number_integer() || border.get<int>() < 0)
                        return Fail(where + ": nineSlice is [left, top, right, bottom]");
                    borders.push_back(border.get<int>());
                }
                // Set only once all four borders have passed. Borders of [0, 0, 0, 0] still count
                // as given, so a picture baked with them gets its sidecar.
                options.nineSlice = borders;
            }
            else
            {
                return Fail(where + ": unknown file option '" + member + "'");
            }
        }
        return true;
    }

    // One plan entry with "{dir}" already substituted.
    bool Bundle(const Json& entry, const std::string& dir, std::vector<PlannedBundle>& out)
    {
        // Callers check that the value is a string first, as get would throw otherwise. Without
        // "each", `dir` is empty and "{dir}" simply disappears.
        auto text = [&](const Json& value) { return ReplaceAll(value.get<std::string>(), "{dir}", dir); };
        if (!entry.contains("name") || !entry["name"].is_string())
        {
            return Fail("a bundle without a name");
        }
        PlannedBundle bundle;
        const std::string base = text(entry["name"]);
        const std::string where = "bundle '" + base + "'";
        if (!ValidName(base))
        {
            return Fail(where + ": names use letters, digits, '_' and '-' only");
        }
        // Members may come in any order, so sizes and file options are gathered first and the
        // sources are expanded after the loop, when the defaults are complete.
        SourceOptions defaults;
        std::map<std::string, SourceOptions> files;
        std::set<std::string> filesUsed;
        for (const auto& [member, value] : entry.items())
        {
            if (member == "name" || member == "each")
            {
                continue;
            }
            // The type is tested along with the name, so a keyPrefix that is a number falls
            // through to the "unknown or malformed" error at the end of the chain.
            if (member == "keyPrefix" && value.is_string())
            {
                bundle.keyPrefix = text(value);
            }
            else if (member == "variant" && value.is_string())
            {
                bundle.variant = text(value);
                if (!bundle.variant.empty() && !ValidName(bundle.variant))
                    return Fail(where + ": bad variant name");
            }
            else if (member == "dependencies" && value.is_array())
            {
                for (const auto& dependency : value)
                {
                    if (!dependency.is_string())
                        return Fail(where + ": dependencies are bundle names");
                    bundle.dependencies.push_back(text(dependency));
                }
            }
            else if (member == "size")
            {
                if (!Size(value, defaults.width, defaults.height, where))
                    return false;
            }
            else if (member == "files" && value.is_object())
            {
                for (const auto& [fileName, options] : value.items())
                {
                    // Indexing creates the entry even when its options are empty, so the check for
                    // unused names below covers it too. These file names are taken literally,
                    // without replacing "{dir}".
                    if (!Options(options, files[fileName], where + " file '" + fileName + "'"))
                        return false;
                }
            }
            else if (member != "sources")
            {
                return Fail(where + ": unknown or malformed member '" + member + "'");
            }
        }
        // A missing keyPrefix is still empty here and fails too. Testing for empty first is what
        // makes the call to back() valid.
        if (bundle.keyPrefix.empty() || bundle.keyPrefix.back() != '/' ||
            bundle.keyPrefix.find_first_of(":\t\r\n") != std::string::npos)
        {
            return Fail(where + ": keyPrefix is a folder path ending in '/' without ':' or tabs");
        }
        // Base "ui" with variant "dark" becomes "ui.dark". Reserved names, duplicates and
        // dependencies are all compared using this full name.
        bundle.name = bundle.variant.empty() ? base : base + "." + bundle.variant;
        if (!entry.contains("sources") || !entry["sources"].is_array())
        {
            return Fail(where + ": sources is a list of patterns");
        }
        std::set<std::string> fileNames;
        // Both forms of source go through here, so duplicate names are caught across patterns and
        // explicit paths alike.
        auto add = [&](const std::filesystem::path& path, std::string fileName)
        {
            if (!fileNames.insert(fileName).second)
            {
                return Fail(where + ": two sources give the asset '" + fileName + "'");
            }
            PlannedSource source{path, fileName, defaults};
            const std::string sourceName = path.filename().string();
            // Options are found by the name on disk, even if the source is renamed with "as".
            if (const auto it = files.find(sourceName); it != files.end())
            {
                const SourceOptions& own = it->second;
                // A file's size replaces the bundle's as a pair, and its borders are taken
                // separately. In a bundle with size 64 x 64, a file that names only nineSlice
                // keeps 64 x 64 and gains the borders.
                if (own.width > 0)
                {
                    source.options.width = own.width;
                    source.options.height = own.height;
                }
                if (own.nineSlice)
                {
                    source.options.nineSlice = own.nineSlice;
                }
                filesUsed.insert(sourceName);
            }
            bundle.sources.push_back(std::move(source));
            return true;
        };
        for (const auto& item : entry["sources"])
        {
            if (item.is_string())
            {
                // A pattern without matches adds nothing and is not an error, unlike an explicit
                // path, which must exist.
                for (const auto& path : Glob(root, text(item)))
                {
                    // Only the last part of the path becomes the asset name, so files of the same
                    // name in two folders collide in `add`.
                    if (!add(path, path.filename().string()))
                        return false;
                }
            }
            else if (item.is_object() && item.contains("path") && item["path"].is_string())
            {
                std::filesystem::path path = text(item["path"]);
                // An absolute path is used as it stands, and a relative one starts from the plan's
                // root.
                if (path.is_relative())
                {
                    path = root / path;
                }
                if (!std::filesystem::is_regular_file(path))
                {
                    return Fail(where + ": source " + path.string() + " does not exist");
                }
                // An "as" that is not a string is passed over, and the file keeps its own name.
                const std::string fileName = item.contains("as") && item["as"].is_string()
                                                 ? text(item["as"])
                                                 : path.filename().string();
                if (!add(path, fileName))
                    return false;
            }
            else
            {
                return Fail(where + ": a source is a pattern or {\"path\": ..., \"as\": ...}");
            }
        }
        // Every name under "files" must have been used by some source. With "each" this is checked
        // for every folder separately, so a file named there has to turn up in all of them.
        for (const auto& [fileName, options] : files)
        {
            if (filesUsed.count(fileName) == 0)
            {
                return Fail(where + ": files names '" + fileName + "', which no source matches");
            }
        }
        out.push_back(std::move(bundle));
        return true;
    }
};
} // namespace

// Expands all entries into bundles, then checks names, then dependencies, then cycles. Each pass
// relies on the ones before it, and the first problem ends the work. Bundles come back in plan
// order.
std::optional<std::vector<PlannedBundle>> LoadPlan(std::string_view json, const std::filesystem::path& root,
                                                   const std::vector<std::string>& reservedNames,
                                                   std::string* error)
{
    auto fail = [&](const std::string& text) -> std::optional<std::vector<PlannedBundle>>
    {
        if (error != nullptr)
        {
            *error = text;
        }
        return std::nullopt;
    };
    // With exceptions switched off, malformed JSON gives a discarded value, which the next check
    // catches.
    const Json plan = Json::parse(json, nullptr, false);
    if (plan.is_discarded() || !plan.is_object() || !plan.contains("bundles") || !plan["bundles"].is_array())
    {
        return fail("the plan is a JSON object with a list \"bundles\"");
    }
    Parser parser{root, {}};
    std::vector<PlannedBundle> bundles;
    for (const auto& entry : plan["bundles"])
    {
        if (!entry.is_object())
        {
            return fail("a bundle entry is an object");
        }
        if (entry.contains("each"))
        {
            if (!entry["each"].is_string())
            {
                return fail("each is a folder pattern");
            }
            // Each matching folder yields one bundle, with the folder's last path part as "{dir}":
            // for art/ui, the name "{dir}-icons" becomes "ui-icons".
            for (const auto& folder : Glob(root, entry["each"].get<std::string>(), true))
            {
                if (!parser.Bundle(entry, folder.filename().string(), bundles))
                    return fail(parser.problem);
            }
        }
        else if (!parser.Bundle(entry, "", bundles))
        {
            return fail(parser.problem);
        }
    }
    // Holds pointers into `bundles`, so that vector must not grow or be reordered from here on.
    std::map<std::string, const PlannedBundle*> byName;
    for (const PlannedBundle& bundle : bundles)
    {
        if (std::find(reservedNames.begin(), reservedNames.end(), bundle.name) != reservedNames.end())
        {
            return fail("bundle '" + bundle.name + "': the name is reserved");
        }
        if (!byName.emplace(bundle.name, &bundle).second)
        {
            return fail("bundle '" + bundle.name + "' is planned twice");
        }
    }
    // Runs after all names are collected, so a bundle may depend on one that comes later in the
    // plan.
    for (const PlannedBundle& bundle : bundles)
    {
        for (const std::string& dependency : bundle.dependencies)
        {
            if (byName.count(dependency) == 0)
            {
                return fail("bundle '" + bundle.name + "' depends on unknown '" + dependency + "'");
            }
        }
    }
    // Depth-first search for a cycle of dependencies.
    std::map<std::string, int> state;
    // A mark of 0 means not visited, 1 on the current path and 2 finished. If a needs b and b
    // needs a, the search comes back to a while it is still marked 1 and fails. A bundle that
    // depends on itself is caught the same way.
    std::function<bool(const std::string&)> acyclic = [&](const std::string& name)
    {
        int& mark = state[name];
        if (mark == 1)
            return false;
        // A finished bundle is not searched again, so shared dependencies are walked only once.
        if (mark == 2)
            return true;
        mark = 1;
        // The pointer is never null, because the pass above has already refused unknown
        // dependencies. Without that pass, this lookup would insert a null entry.
        for (const std::string& dependency : byName[name]->dependencies)
        {
            if (!acyclic(dependency))
                return false;
        }
        state[name] = 2;
        return true;
    };
    // Starts from every bundle, since a cycle may not be reachable from the first one.
    for (const PlannedBundle& bundle : bundles)
    {
        if (!acyclic(bundle.name))
        {
            return fail("bundle '" + bundle.name + "' is part of a dependency cycle");
        }
    }
    return bundles;
}

} // namespace Bundler
