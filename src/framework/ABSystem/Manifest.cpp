// Reading the asset map.
#include "framework/ABSystem/Manifest.h"

#include "engine/Debug.h"

#include <algorithm>

namespace Framework::ABSystem
{

// Turns the text of the asset map into two lists and two lookups tied together by index. Load
// fills them in one pass: a bundle's number is its place in _allBundles, an asset's its place in
// _allAssets, and _amap and _bmap store those numbers. Nothing may be removed from or reordered in
// the lists while the lookups stand, and the queries turn a number back into its text.
void Manifest::Init()
{
    _amap.clear();
    _bmap.clear();
    _allAssets.clear();
    _allBundles.clear();
}

int Manifest::Load(std::string_view text)
{
    Init();
    int skipped = 0;
    int lineNumber = 0;
    int section = -1;
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
        {
            // The last line may have no line end; `at` then becomes size + 1, which ends the loop.
            end = text.size();
        }
        const std::string_view line = text.substr(at, end - at);
        // A line ends at LF, CR or CRLF.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        // Empty lines count too, so that a logged number matches the line in the file.
        ++lineNumber;
        if (line.empty())
        {
            continue;
        }
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
        {
            const std::string name(line.substr(0, colon));
            const auto found = std::find(_allBundles.begin(), _allBundles.end(), name);
            if (found != _allBundles.end())
            {
                Engine::Debug::LogError("Manifest.txt line " + std::to_string(lineNumber) + ": the bundle '" +
                                        name + "' has a second section; skipped");
                section = static_cast<int>(found - _allBundles.begin());
                ++skipped;
                continue;
            }
            section = static_cast<int>(_allBundles.size());
            _allBundles.push_back(name);
            // Makes the entry even when no key follows, so ContainsBundle is true for an empty
            // section.
            _bmap[name];
            continue;
        }
        if (section < 0)
        {
            Engine::Debug::LogError("Manifest.txt line " + std::to_string(lineNumber) +
                                    ": an asset key before any bundle section; skipped");
            ++skipped;
            continue;
        }
        const std::size_t first = line.find_first_not_of('\t');
        const std::string key(first == std::string_view::npos ? std::string_view() : line.substr(first));
        // The size before the push is the index the key is about to get: the third key read is
        // stored as 2.
        _bmap[_allBundles[static_cast<std::size_t>(section)]].push_back(static_cast<int>(_allAssets.size()));
        _allAssets.push_back(key);
        // A key listed under "a" and then "b" maps to "b" here, yet stays in the key lists of
        // both.
        _amap[key] = section;
    }
    return skipped;
}

std::optional<std::string> Manifest::GetBundleName(std::string_view key) const
{
    const auto found = _amap.find(std::string(key));
    if (found == _amap.end())
    {
        return std::nullopt;
    }
    return _allBundles[static_cast<std::size_t>(found->second)];
}

std::string Manifest::GetAssetName(std::string_view key)
{
    // "UI/Icons/coin" gives "coin"; a key ending in '/' gives an empty name.
    const std::size_t slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

bool Manifest::ContainsBundle(std::string_view name) const
{
    return _bmap.count(std::string(name)) != 0;
}

bool Manifest::ContainsAsset(std::string_view key) const
{
    return _amap.count(std::string(key)) != 0;
}

std::vector<std::string> Manifest::GetBundleAssets(std::string_view name) const
{
    std::vector<std::string> keys;
    const auto found = _bmap.find(std::string(name));
    if (found != _bmap.end())
    {
        for (int index : found->second)
        {
            keys.push_back(_allAssets[static_cast<std::size_t>(index)]);
        }
    }
    return keys;
}

} // namespace Framework::ABSystem
