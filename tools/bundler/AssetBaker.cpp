// Baking by source kind, with a content-addressed cache of baked results.
#include "AssetBaker.h"

#include "OggEncoder.h"
#include "PaletteRecipe.h"
#include "SoundRecipe.h"
#include "SvgBaker.h"
#include "Synth.h"
#include "assets/BundleArchive.h"
#include "assets/ContentHash.h"
#include "assets/NineSlice.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Bundler
{
namespace fs = std::filesystem;
using namespace Bake;

namespace
{
// Raise when a baker's output changes for the same source, so old cache entries go unused.
constexpr const char* BakeVersion = "bake-1";
// This value does not enter the cache key by itself, so changing it needs a new BakeVersion, or
// cached sounds keep the old quality.
constexpr float OggQuality = 0.5f;

// Case matters, so "icon.SVG" does not match ".svg". The length check comes first because the
// subtraction would wrap round for a shorter text.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Callers must have checked with EndsWith first, since nothing here verifies that the suffix is
// present.
std::string WithoutSuffix(std::string_view text, std::string_view suffix)
{
    return std::string(text.substr(0, text.size() - suffix.size()));
}

// PNG, OGG and JPEG data is already compressed, so packing it again would gain next to nothing.
bool Compressible(std::string_view fileName)
{
    return !(EndsWith(fileName, ".png") || EndsWith(fileName, ".ogg") || EndsWith(fileName, ".jpg") ||
             EndsWith(fileName, ".jpeg"));
}

// Returns the bytes unchanged. An empty file is a valid result, and none means that opening or
// reading failed.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    std::string text(std::istreambuf_iterator<char>(file), {});
    if (file.bad())
    {
        return std::nullopt;
    }
    return text;
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

enum class Kind
{
    Copy,
    Svg,
    Palette,
    Sound,
};

// Goes by the name on disk, not by the asset name, so a source renamed in the plan is still baked
// according to what it is. A .json file without the ".palette" part is copied.
Kind KindOf(const PlannedSource& source)
{
    const std::string name = source.path.filename().string();
    if (EndsWith(name, ".palette.json"))
        return Kind::Palette;
    if (EndsWith(name, ".svg"))
        return Kind::Svg;
    if (EndsWith(name, ".sound"))
        return Kind::Sound;
    return Kind::Copy;
}

// Adds a PNG and, when borders are given, its nine-slice sidecar.
bool AddPicture(std::vector<BakedAsset>& out, const std::string& fileName, std::vector<std::uint8_t> png,
                const std::optional<std::vector<int>>& nineSlice, std::string* error)
{
    if (nineSlice)
    {
        // The size is read back from the PNG because the requested one may have been 0, meaning
        // the drawing's own size.
        const auto size = AssetBaker::PngSize(png);
        // Needs exactly four borders in the order left, top, right, bottom. The plan parser
        // refuses lists of any other length.
        Assets::NineSlice slice{(*nineSlice)[0], (*nineSlice)[1], (*nineSlice)[2], (*nineSlice)[3], 0, 0};
        if (size)
        {
            slice.width = size->first;
            slice.height = size->second;
        }
        // Borders may meet but not overlap: 32 + 32 fits a width of 64, while 40 + 30 does not.
        if (!size || slice.left + slice.right > slice.width || slice.top + slice.bottom > slice.height)
        {
            *error = fileName + ": the nine-slice borders do not fit the picture";
            return false;
        }
        // Added only after the check, so a refused picture leaves neither a sidecar nor a PNG in
        // the list.
        out.push_back(BakedAsset{fileName + Assets::NineSlice::Suffix, Bytes(slice.ToJson()), true});
    }
    out.push_back(BakedAsset{fileName, std::move(png), false});
    return true;
}
} // namespace

AssetBaker::AssetBaker(fs::path cacheFolder) : _cacheFolder(std::move(cacheFolder)) {}

std::optional<std::pair<int, int>> AssetBaker::PngSize(const std::vector<std::uint8_t>& png)
{
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has an 8-byte signature, then the header chunk's length and type, then width at byte
    // 16 and height at byte 20. That makes 24 bytes the least that can be read here.
    if (png.size() < 24 || !std::equal(Signature, Signature + 8, png.begin()))
    {
        return std::nullopt;
    }
    // PNG numbers are stored with the highest byte first: 00 00 01 00 is 256.
    auto word = [&](std::size_t at)
    { return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]); };
    return std::pair{word(16), word(20)};
}

// Copies return early, without touching the cache or the count. Other kinds are looked up under a
// key built from their inputs and baked only on a miss. `error` must not be null, as failures
// write through it directly.
std::optional<std::vector<BakedAsset>> AssetBaker::Bake(const PlannedSource& source, std::string* error)
{
    const auto text = ReadFile(source.path);
    if (!text)
    {
        *error = source.path.string() + ": cannot read";
        return std::nullopt;
    }
    const Kind kind = KindOf(source);
    if (kind == Kind::Copy)
    {
        return std::vector<BakedAsset>{
            BakedAsset{source.fileName, Bytes(*text), Compressible(source.fileName)}};
    }
    Assets::ContentHash key;
    key.Add(BakeVersion);
    // The asset name belongs in the key because the names of the baked files derive from it. An
    // icon at 64 x 64 adds "|icon.svg|64x64|".
    key.Add("|" + source.fileName + "|" + std::to_string(source.options.width) + "x" +
            std::to_string(source.options.height) + "|");
    if (source.options.nineSlice)
    {
        for (int border : *source.options.nineSlice)
        {
            key.Add(std::to_string(border) + ",");
        }
    }
    key.Add(*text);
    if (kind == Kind::Palette)
    {
        // The template is part of what the result depends on.
        if (const auto recipe = ParsePaletteRecipe(*text, nullptr))
        {
            // An unreadable template counts as empty text here. BakeFresh reads the file again and
            // reports the failure.
            key.Add("|" + ReadFile(source.path.parent_path() / recipe->templatePath).value_or(""));
        }
    }
    const fs::path cached = _cacheFolder / (key.Hex() + ".zip");
    // Passing an error code keeps the filesystem calls from throwing on file errors. A failed
    // lookup simply counts as a cache miss.
    std::error_code ignored;
    if (fs::exists(cached, ignored))
    {
        if (const auto archive = Assets::BundleArchive::OpenFile(cached.string()))
        {
            std::vector<BakedAsset> assets;
            // If even one entry cannot be read, the whole archive is passed over and the source is
            // baked again, so a partial set is never returned.
            bool complete = true;
            for (const std::string& name : archive->Names())
            {
                auto bytes = archive->Read(name);
                complete = complete && bytes.has_value();
                if (bytes)
                {
                    // The compress flag is worked out again from the name rather than taken from
                    // the archive.
                    assets.push_back(BakedAsset{name, std::move(*bytes), Compressible(name)});
                }
            }
            if (complete && !assets.empty())
            {
                return assets;
            }
        }
    }
    // BakeFresh gives reasons without the source path, which is put in front here.
    std::string reason;
    auto assets = BakeFresh(source, *text, &reason);
    if (!assets)
    {
        *error = source.path.string() + ": " + reason;
        return std::nullopt;
    }
    // Reached only after a successful fresh bake, so cache hits, copies and failures do not count.
    ++_bakedCount;
    fs::create_directories(_cacheFolder, ignored);
    Assets::BundleArchiveWriter writer;
    for (const BakedAsset& asset : *assets)
    {
        writer.Add(asset.fileName, asset.bytes, asset.compress);
    }
    // A cache that cannot be written only costs a later re-bake.
    writer.WriteFile(cached.string());
    return assets;
}

// Does the baking itself and knows nothing of the cache. Any failing step returns none, even if
// some assets were already finished. `error` must point to a string.
std::optional<std::vector<BakedAsset>> AssetBaker::BakeFresh(const PlannedSource& source,
                                                             const std::string& text, std::string* error)
{
    std::vector<BakedAsset> out;
    switch (KindOf(source))
    {
    case Kind::Svg:
    {
        auto png = BakeSvg(text, source.options.width, source.options.height, error);
        // "icon.svg" becomes "icon.png", while a planned name without the .svg ending is kept as
        // it is.
        const std::string name = EndsWith(source.fileName, ".svg")
                                     ? WithoutSuffix(source.fileName, ".svg") + ".png"
                                     : source.fileName;
        if (!png || !AddPicture(out, name, std::move(*png), source.options.nineSlice, error))
        {
            return std::nullopt;
        }
        return out;
    }
    case Kind::Palette:
    {
        const auto recipe = ParsePaletteRecipe(text, error);
        if (!recipe)
        {
            return std::nullopt;
        }
        // The path is relative to the recipe's folder. Bake resolves it the same way for the key,
        // and the two must agree, or edits to the template would go unnoticed.
        const auto templateText = ReadFile(source.path.parent_path() / recipe->templatePath);
        if (!templateText)
        {
            *error = "cannot read the template " + recipe->templatePath;
            return std::nullopt;
        }
        const auto variants = PaintVariants(*recipe, *templateText, error);
        if (!variants)
        {
            return std::nullopt;
        }
        // The recipe's own settings win over the plan's. Width and height are chosen separately,
        // so a recipe width of 128 with a planned size of 64 x 64 gives 128 x 64.
        const auto nineSlice = recipe->nineSlice ? recipe->nineSlice : source.options.nineSlice;
        const int width = recipe->width > 0 ? recipe->width : source.options.width;
        const int height = recipe->height > 0 ? recipe->height : source.options.height;
        for (const PaletteVariant& variant : *variants)
        {
            auto png = BakeSvg(variant.svg, width, height, error);
            if (!png || !AddPicture(out, variant.fileName, std::move(*png), nineSlice, error))
            {
                return std::nullopt;
            }
        }
        return out;
    }
    case Kind::Sound:
    {
        const auto recipe = ParseSoundRecipe(text, error);
        if (!recipe)
        {
            return std::nullopt;
        }
        const std::vector<float> samples = Render(*recipe);
        // The rate must be the one Render used, or the sound would play at the wrong speed and
        // pitch.
        auto ogg = EncodeOgg(samples, recipe->sampleRate, OggQuality, error);
        if (!ogg)
        {
            return std::nullopt;
        }
        const std::string name = EndsWith(source.fileName, ".sound")
                                     ? WithoutSuffix(source.fileName, ".sound") + ".ogg"
                                     : source.fileName;
        out.push_back(BakedAsset{name, std::move(*ogg), false});
        return out;
    }
    // Bake handles copies before it gets here, so this case only completes the switch.
    case Kind::Copy:
        break;
    }
    *error = "nothing to bake";
    return std::nullopt;
}

} // namespace Bundler
