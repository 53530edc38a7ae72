// Writes the word database file: one table per collection holding JSON documents by id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Tools::WordDb
{

using Document = nlohmann::ordered_json;

// Writes a new database beside `path` and moves it over `path` on Commit, so a failed build never
// leaves a half-written file behind. Each collection is the table `CREATE TABLE "<Name>"
// (id PRIMARY KEY, doc TEXT NOT NULL)`; words are TEXT ids, challenge numbers INTEGER ids, and
// the document is the record's JSON with its members in the record's order. Every failure throws
// BuildError. Not copyable; single-threaded.
class DatabaseWriter
{
public:
    explicit DatabaseWriter(std::filesystem::path path);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Creates the table of `collection` (a plain identifier); throws when it exists already.
    void CreateCollection(const std::string& collection);
    void Put(const std::string& collection, const std::string& id, const Document& doc);
    void Put(const std::string& collection, std::int64_t id, const Document& doc);

    // Finishes the file and moves it to its place. Nothing may be written afterwards.
    void Commit();

private:
    void Exec(const std::string& sql);
    void FinalizeStatements();
    void Insert(const std::string& collection, const std::string* textId, std::int64_t intId,
                const Document& doc);

    std::filesystem::path _path;
    std::filesystem::path _partPath;
    sqlite3* _db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> _inserts;
};

} // namespace Tools::WordDb
