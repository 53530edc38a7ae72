// File-name patterns of the bundle plan: '*' and '?' within a folder, "**" across folders.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace Bundler
{

// Whether one path segment matches a pattern of '*' (any run), '?' (one character) and
// literal characters.
bool MatchSegment(std::string_view pattern, std::string_view name);

// The files (or, with `folders`, the folders) that `pattern` names, sorted by path. A
// relative pattern is taken from `root`. Names beginning with '.' or ending with '~' are
// never matched by a wildcard. A pattern without wildcards names its one path when it exists.
std::vector<std::filesystem::path> Glob(const std::filesystem::path& root, std::string_view pattern,
                                        bool folders = false);

} // namespace Bundler
