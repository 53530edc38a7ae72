// The generated catalogue of asset keys, GenAssetNames.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bundler
{

// The constant name of a key: every character that is neither a letter nor a digit becomes
// '_' (bytes of non-ASCII letters stay, so a name in another script keeps its letters).
std::string ConstantName(std::string_view key);

// The header text: class Game::GenClass::GenAssetNames with one constant per key and the
// array All of every key, in key order. None with a reason in `error` when two keys give
// the same constant name.
std::optional<std::string> AssetNamesHeader(std::vector<std::string> keys, std::string* error);

} // namespace Bundler
