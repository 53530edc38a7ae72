// The base of the database services: one document database and the collection operations on it.
#pragma once

#include "docdb/Database.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Framework::Persist::Service
{

// Owns one database, opened by the derived service's CreateService routine. Before opening, or
// after a failed copy or open, the database is closed: every collection handed out is then empty
// and refuses writes (the failure was logged once where it happened), so callers that expect a
// collection always get a usable one. Main thread only.
class DatabaseService
{
public:
    virtual ~DatabaseService() = default;

    // The frame-stepped routine that opens the database; the service's owner runs it once.
    virtual Engine::Routine CreateService() = 0;

    // The database: open, or closed before opening and after a failure.
    DocDb::Database& Db() { return _db; }
    const DocDb::Database& Db() const { return _db; }
    bool IsOpen() const { return _db.IsOpen(); }

    bool CollectionExists(std::string_view name) const { return _db.CollectionExists(name); }
    // Sets `collection` to the typed collection `name` (created by its first insert); returns
    // whether it existed already.
    template <DocDb::Record T>
    bool GetCollection(std::string_view name, DocDb::Collection<T>& collection) const
    {
        collection = _db.GetCollection<T>(name);
        return _db.CollectionExists(name);
    }
    // The same for untyped documents.
    bool GetCollection(std::string_view name, DocDb::DocumentCollection& collection) const;
    std::vector<std::string> GetCollectionNames() const { return _db.GetCollectionNames(); }
    bool DropCollection(std::string_view name) { return _db.DropCollection(name); }
    bool RenameCollection(std::string_view oldName, std::string_view newName)
    {
        return _db.RenameCollection(oldName, newName);
    }

    // Closes the database when it is open; collections handed out become empty.
    void DestroyService() { _db.Close(); }

protected:
    DocDb::Database _db;
};

} // namespace Framework::Persist::Service
