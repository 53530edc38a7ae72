// Internal: one SQLite connection with its cached statements, shared by a database and the
// collections handed out from it. Not part of the layer's interface.
#pragma once

#include "docdb/Id.h"
#include "docdb/OpenMode.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace DocDb::Detail
{

// A stored row: the id column and the document text.
struct Row
{
    Id RowId;
    std::string Doc;
};

// Every operation on a closed connection returns the empty result quietly; every SQLite error
// is logged through the engine log and returned as the empty result. Table names must already
// have passed IsValidCollectionName. Single-threaded.
class Connection
{
public:
    // Opens `path` (":memory:" is never treated specially; use OpenInMemory). On failure
    // returns null, sets `error` to a text naming the path and the cause and `failure` to its kind.
    static std::shared_ptr<Connection> Open(const std::string& path, OpenMode mode, std::string& error,
                                            OpenFailure& failure);
    static std::shared_ptr<Connection> OpenInMemory(std::string& error);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Close();
    bool IsOpen() const { return _db != nullptr; }
    bool IsReadOnly() const { return _mode == OpenMode::ReadOnly; }
    const std::string& Path() const { return _path; }

    bool TableExists(std::string_view name);
    std::vector<std::string> TableNames();
    bool DropTable(std::string_view name);
    bool RenameTable(std::string_view oldName, std::string_view newName);

    std::optional<std::string> Find(std::string_view table, const Id& id);
    std::vector<Row> FindAll(std::string_view table);
    bool Insert(std::string_view table, const Id& id, std::string_view doc);
    bool Update(std::string_view table, const Id& id, std::string_view doc);
    bool Upsert(std::string_view table, const Id& id, std::string_view doc);

    // One transaction around the writes until the matching Commit or Rollback; a Begin inside
    // one only counts (the outermost Commit writes everything at once). A Rollback anywhere
    // undoes the whole outer transaction. False when the database is closed or SQLite refuses.
    bool Begin();
    bool Commit();
    void Rollback();
    bool InTransaction() const { return _transactionDepth > 0; }

private:
    Connection(sqlite3* db, std::string path, OpenMode mode);

    // "ok", or the first problem SQLite's page check finds.
    std::string QuickCheck();
    sqlite3_stmt* Prepare(const std::string& sql);
    bool Execute(const char* sql);
    bool EnsureTable(std::string_view table);
    bool Write(const std::string& sql, std::string_view table, const Id& id, std::string_view doc,
               bool& changed);
    void ForgetStatements();
    void LogError(std::string_view what, std::string_view table) const;

    sqlite3* _db = nullptr;
    std::string _path;
    OpenMode _mode;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
    // Tables known to exist: created here or seen in the schema.
    std::set<std::string, std::less<>> _knownTables;
    int _transactionDepth = 0;
    bool _transactionFailed = false;
};

} // namespace DocDb::Detail
