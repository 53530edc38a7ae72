// Whole-file writes and copies that never leave a half-written file behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utils
{

// Every operation logs a failure through the engine log with the path and returns false; none
// throws.
class FileUtils
{
public:
    // Creates the folder that holds the file `path` (nested folders included) when missing.
    static bool CheckDirectory(const std::string& path);
    // Writes `bytes` as the whole file `path`, replacing any file of that name. The bytes go to a
    // temporary file beside it first (a unique name per write), which then replaces the old file
    // in one step, so a reader sees the old file or the new one, never a part.
    static bool WriteAllBytes(const std::string& path, std::string_view bytes);
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Each line followed by "\n".
    static bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines);
    // Copies the file `source` over `target` in one bulk copy, the same way: into a temporary
    // file of a name no other copy uses (two processes copying at once never share one), then
    // renamed over `target`. On failure the temporary file is removed, `target` is unchanged and
    // `error` (when given) receives the cause, which is also logged.
    static bool CopyFile(const std::string& source, const std::string& target, std::string* error = nullptr);
};

} // namespace Framework::Utils
