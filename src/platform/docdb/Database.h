// A document database: one SQLite file (or memory) holding one table per collection.
#pragma once

#include "docdb/Collection.h"
#include "docdb/DocumentCollection.h"
#include "docdb/OpenMode.h"
#include "docdb/Record.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DocDb
{

namespace Detail
{
class Connection;
}

// Whether `name` may name a collection: an identifier of ASCII letters, digits and '_' that
// does not start with a digit, 1 to 64 characters, and not starting with "sqlite_" (SQLite's
// own tables). Names are checked before they reach any SQL and are always quoted there.
bool IsValidCollectionName(std::string_view name);

// An open database, or a closed one. Opening failures are values: Open logs the cause once
// through the engine log and returns a closed database whose OpenError() tells why. A closed
// database answers every query with the empty result and hands out detached collections.
// Collections handed out share the connection; closing or destroying the database detaches
// them (they then find nothing and refuse writes), so no handle ever dangles.
// Each collection is the table `"<Name>" (id PRIMARY KEY, doc TEXT NOT NULL)`: ids are
// INTEGER or TEXT values, docs JSON text. Ids and documents are always bound as parameters;
// statements are prepared once per connection and reused. Nothing throws. Move-only; use from
// one thread. Open a database file in one process at a time.
class Database
{
public:
    // A closed database.
    Database() = default;
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file at `path`. ReadWrite and Durable create the file, and its missing parent
    // folders, when absent; ReadOnly needs an existing file. A file that is not a database fails
    // here, not at the first query. The file is never replaced or truncated.
    static Database Open(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    // A new empty database in memory, gone when closed.
    static Database OpenInMemory();

    bool IsOpen() const;
    // The path given to Open (also when it failed); ":memory:" for a database in memory.
    const std::string& Path() const { return _path; }
    // Why Open failed (names the path); empty for an open database.
    const std::string& OpenError() const { return _openError; }
    // The kind of that failure; None for an open database and for one never opened.
    OpenFailure Failure() const { return _failure; }

    // False for a name that is not valid (logged) and on a closed database.
    bool CollectionExists(std::string_view name) const;
    // The names of all collections, sorted; empty on a closed database.
    std::vector<std::string> GetCollectionNames() const;
    // Drops the collection with its documents; false when it did not exist or the name is invalid.
    bool DropCollection(std::string_view name);
    // False when `oldName` does not exist, `newName` exists, or a name is invalid.
    bool RenameCollection(std::string_view oldName, std::string_view newName);

    // The untyped collection `name`; detached (and logged) when the name is not valid.
    DocumentCollection GetDocuments(std::string_view name) const;
    // The typed collection `name`.
    template <Record T> Collection<T> GetCollection(std::string_view name) const
    {
        return Collection<T>(GetDocuments(name));
    }
    // The typed collection named after the record type (T::DocName).
    template <Record T> Collection<T> GetCollection() const { return GetCollection<T>(T::DocName); }

    // Closes the file (a WAL is checkpointed); collections handed out become detached. Safe to
    // call twice.
    void Close();

private:
    std::shared_ptr<Detail::Connection> _connection;
    std::string _path;
    std::string _openError;
    OpenFailure _failure = OpenFailure::None;
};

} // namespace DocDb
