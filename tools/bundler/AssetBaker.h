// Bakes one planned source into the asset files of its bundle, reusing earlier bakes.
#pragma once

#include "BundlePlan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Bundler
{

// One asset file as it goes into a bundle.
struct BakedAsset
{
    std::string fileName;
    std::vector<std::uint8_t> bytes;
    bool compress = false;
};

// Turns sources into asset files by their name:
//   "*.svg"          a PNG of the planned size (or the drawing's own), plus "<name>.png.9.json"
//                    when the plan gives nine-slice borders;
//   "*.palette.json" one PNG per colour variant of a template (plus sidecars);
//   "*.sound"        an OGG synthesised from the recipe;
//   anything else    copied unchanged.
// Baked results are kept in `cacheFolder` under a hash of the source bytes and options, so
// an unchanged source is never baked twice.
class AssetBaker
{
public:
    explicit AssetBaker(std::filesystem::path cacheFolder);

    // The source's asset files; none with "<path>: reason" in `error` when it cannot be read
    // or baked.
    std::optional<std::vector<BakedAsset>> Bake(const PlannedSource& source, std::string* error);

    // How many sources were baked rather than taken from the cache or copied.
    int BakedCount() const { return _bakedCount; }

    // The width and height of PNG bytes, or none when they are not a PNG.
    static std::optional<std::pair<int, int>> PngSize(const std::vector<std::uint8_t>& png);

private:
    std::optional<std::vector<BakedAsset>> BakeFresh(const PlannedSource& source, const std::string& text,
                                                     std::string* error);

    std::filesystem::path _cacheFolder;
    int _bakedCount = 0;
};

} // namespace Bundler
