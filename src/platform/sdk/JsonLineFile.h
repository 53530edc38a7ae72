// An append-only file of JSON objects, one per line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Sdk
{

// Appends each record as one line of compact JSON to `path` (its folder is made when missing).
// Like the log, the file is rotated once it holds `limit` bytes: renamed to `path` + ".1"
// (replacing the older one) and started anew, so it never takes more than about twice `limit`.
// Only a regular file is written (a pipe, device or link at the path is refused, never waited
// on). A write that fails is logged once per file and dropped; nothing throws. Main thread only.
class JsonLineFile
{
public:
    static constexpr std::size_t DefaultLimit = 2 * 1024 * 1024;

    explicit JsonLineFile(std::string path, std::size_t limit = DefaultLimit)
        : _path(std::move(path)), _limit(limit)
    {
    }

    void Append(const nlohmann::ordered_json& record);
    const std::string& Path() const { return _path; }

private:
    void Fail(const std::string& cause);

    std::string _path;
    std::size_t _limit;
    bool _failureLogged = false;
};

// The largest file of the stand-ins that is read back (pending purchases, notifications, device
// ids); a larger one is refused as damaged.
constexpr std::size_t MaxStandInFileBytes = 4 * 1024 * 1024;

// A file's text parsed as JSON; discarded when it is not JSON or lies beyond the limits of
// outside JSON text (Engine::JsonLimits: size and nesting). Never throws.
nlohmann::json ParseFileJson(const std::string& text);
// The text member `key` of a JSON object read from a file; empty when `object` is not an object or
// the member is missing or not text (a file edited or damaged by hand never throws).
std::string TextMember(const nlohmann::json& object, const char* key);

// Reads a whole small file as text; empty when it cannot be read, is not a regular file or holds
// more than MaxStandInFileBytes (logged).
std::string ReadTextFile(const std::string& path);
// Writes text to `path` through a temporary file and a rename, so a crash leaves the old or the
// new content, never half of one; false (logged) on failure.
bool WriteTextFileAtomically(const std::string& path, const std::string& text);

} // namespace Sdk
