// The asset map "Manifest.txt": which bundle holds which asset key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Framework::ABSystem
{

// The asset map of one asset system. Read from "Manifest.txt": a line holding ':' starts the
// section of the bundle named by the text before its first ':' (nothing trimmed); any other
// non-empty line, leading tabs removed, is an asset key of the current section. Lines end at
// LF, CR or CRLF. A key listed in two sections belongs to the later. Keys compare exactly.
class Manifest
{
public:
    // Clears the map, then reads `text`. A line that cannot be read (an asset key before any
    // section, a section name used a second time) is logged with its line number and
    // skipped; after a repeated section line, keys join the earlier section of that name.
    // Returns how many lines were skipped.
    int Load(std::string_view text);

    // Empties the map.
    void Init();

    // The bundle that holds the key; none for a key the map lacks.
    std::optional<std::string> GetBundleName(std::string_view key) const;

    // The file-name part of a key: the text after its last '/' (the whole key without one).
    static std::string GetAssetName(std::string_view key);

    bool ContainsBundle(std::string_view name) const;
    bool ContainsAsset(std::string_view key) const;

    // The keys of the bundle's section in file order; empty for a bundle the map lacks.
    std::vector<std::string> GetBundleAssets(std::string_view name) const;

    const std::vector<std::string>& AllAssets() const { return _allAssets; }
    const std::vector<std::string>& AllBundles() const { return _allBundles; }

private:
    std::unordered_map<std::string, int> _amap;
    std::unordered_map<std::string, std::vector<int>> _bmap;
    std::vector<std::string> _allAssets;
    std::vector<std::string> _allBundles;
};

} // namespace Framework::ABSystem
