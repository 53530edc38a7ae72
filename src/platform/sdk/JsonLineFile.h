// An append-only file of JSON objects, one per line.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Sdk
{

// Appends each record as one line of compact JSON to `path` (its folder is made when missing).
// A write that fails is logged once per file and dropped; nothing throws. Main thread only.
class JsonLineFile
{
public:
    explicit JsonLineFile(std::string path) : _path(std::move(path)) {}

    void Append(const nlohmann::ordered_json& record);
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    bool _failureLogged = false;
};

// A file's text parsed as JSON; discarded when it is not JSON or lies beyond the limits of
// outside JSON text (Engine::JsonLimits: size and nesting). Never throws.
nlohmann::json ParseFileJson(const std::string& text);
// The text member `key` of a JSON object read from a file; empty when `object` is not an object or
// the member is missing or not text (a file edited or damaged by hand never throws).
std::string TextMember(const nlohmann::json& object, const char* key);

// Reads a whole small file as text; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
// Writes text to `path` through a temporary file and a rename, so a crash leaves the old or the
// new content, never half of one; false (logged) on failure.
bool WriteTextFileAtomically(const std::string& path, const std::string& text);

} // namespace Sdk
