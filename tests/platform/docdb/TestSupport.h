// Shared fixtures of the document-database tests: sample records, a scratch folder, log capture.
#pragma once

#include "LogCapture.h"
#include "docdb/Record.h"
#include "engine/Debug.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace DocDbTest
{

enum class Kind : std::int64_t
{
    First = 1,
    Fifth = 5,
};

struct Inner
{
    std::int32_t Count = 3;
    std::string Label = "inner";
    DOCDB_RECORD(Inner, Count, Label)
};

struct Sample
{
    std::int64_t Id = 1;
    std::string Name = "default name";
    std::int32_t Level = 1;
    std::int64_t Coin = 0;
    bool On = true;
    double Scale = 0.5;
    Kind Type = Kind::First;
    std::vector<std::string> Words;
    std::map<std::string, std::monostate> Themes;
    std::map<std::int32_t, std::int64_t> Times;
    std::optional<Inner> Extra;
    Inner Nested;
    DOCDB_RECORD(Sample, Id, Name, Level, Coin, On, Scale, Type, Words, Themes, Times, Extra, Nested)
};

// A word-keyed record.
struct Word
{
    std::string Id;
    std::string Desc = "none";
    DOCDB_RECORD(Word, Id, Desc)
};

// A record whose id member is not `Id`.
struct Challenge
{
    std::int32_t level_id = 0;
    std::string theme;
    DOCDB_RECORD(Challenge, level_id, theme)
    DOCDB_RECORD_ID(level_id)
};

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("plindor-docdb-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

using TestSupport::LogCapture;

} // namespace DocDbTest
