// The bundle plan: which sources go, baked, into which bundle under which asset keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bundler
{

// Per-source bake options from the plan's "files" map (or the bundle's defaults).
struct SourceOptions
{
    int width = 0;
    int height = 0;
    std::optional<std::vector<int>> nineSlice;
};

// One source file and the asset file name it gets (its own name unless renamed with "as").
struct PlannedSource
{
    std::filesystem::path path;
    std::string fileName;
    SourceOptions options;
};

// One bundle after the plan's patterns were expanded. `name` is the bundle's file name
// ("<base>.<variant>" for a variant bundle).
struct PlannedBundle
{
    std::string name;
    std::string variant;
    std::string keyPrefix;
    std::vector<std::string> dependencies;
    std::vector<PlannedSource> sources;
};

// Reads the plan JSON and expands its patterns against the files under `root`. The format
// is described in docs/assets.md. None with a reason in `error` when the plan is malformed:
// an unknown member, a bad bundle or variant name, a reserved name, a bundle named twice,
// a dependency on an unknown bundle or a cycle, or a "files" entry that matches no source.
std::optional<std::vector<PlannedBundle>> LoadPlan(std::string_view json, const std::filesystem::path& root,
                                                   const std::vector<std::string>& reservedNames,
                                                   std::string* error);

} // namespace Bundler
