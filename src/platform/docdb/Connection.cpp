// One SQLite connection: opening in the three modes, cached statements, the table operations.
#include "docdb/Connection.h"

#include "engine/Debug.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace DocDb::Detail
{
namespace
{

std::string Quote(std::string_view name)
{
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

// Resets a cached statement when the operation using it ends, however it ends.
class StatementUse
{
public:
    // A null statement is accepted, and the destructor then does nothing. The statement stays the
    // property of the cache that handed it out; this class only ends one use of it.
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse()
    {
        if (_statement)
        {
            // A statement left in mid-step refuses new bindings and keeps its read lock, so the
            // next user of the same cached statement depends on this reset.
            sqlite3_reset(_statement);
            // Bound texts are held by pointer only, so they are dropped here before the caller's
            // strings go away.
            sqlite3_clear_bindings(_statement);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Integer ids are bound as INTEGER and the others as TEXT. The id column has no declared type and
// converts neither, so 7 and "7" are two different keys.
int BindId(sqlite3_stmt* statement, int index, const Id& id)
{
    if (id.IsInteger())
    {
        return sqlite3_bind_int64(statement, index, id.Integer());
    }
    const std::string& text = id.Text();
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must live until
    // StatementUse clears the binding.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    // SQLite's buffer is valid only until the next step or reset, so the text is copied out. The
    // length is read after the text call, since that call may convert the value. A NULL column
    // gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The reverse of BindId: the storage class of the value decides which kind of id comes back, so an
// id read from a row finds that same row again.
Id ColumnId(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
    {
        return Id(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    }
    return Id(ColumnText(statement, column));
}

std::string FailureText(const std::string& path, std::string_view cause)
{
    return "DocDb: cannot open database \"" + path + "\": " + std::string(cause);
}

// A damaged file or a file that is no database, by SQLite's primary result code.
bool IsDamage(int code)
{
    // Extended codes keep the primary code in their low byte. SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Empty when this process may write `path` (or create it, when it does not exist) together with
// the journal and WAL files beside it; otherwise the cause.
std::string WriteAccessProblem(const std::string& path)
{
    std::error_code ec;
    for (const std::string& file : {path, path + "-wal", path + "-shm", path + "-journal"})
    {
        // Files that do not exist are passed over, as SQLite creates them when needed; the folder
        // check below covers that case.
        if (std::filesystem::exists(file, ec) && ::access(file.c_str(), R_OK | W_OK) != 0)
        {
            return "\"" + file + "\" is not writable: " + std::strerror(errno);
        }
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "game.db" has an empty parent path, which means the current folder.
    if (folder.empty())
    {
        folder = ".";
    }
    // A writable database file is not enough: SQLite creates and deletes its journal files in the
    // folder, which takes both write and search permission there.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
    {
        return "its folder is not writable: " + std::string(std::strerror(errno));
    }
    return {};
}

} // namespace

Connection::Connection(sqlite3* db, std::string path, OpenMode mode)
    : _db(db), _path(std::move(path)), _mode(mode)
{
}

Connection::~Connection()
{
    Close();
}

// On failure the result is null, `error` holds a message ready to show and `failure` its kind.
// Nothing is logged for most causes, so reporting them is up to the caller.
std::shared_ptr<Connection> Connection::Open(const std::string& path, OpenMode mode, std::string& error,
                                             OpenFailure& failure)
{
    error.clear();
    // Stays Other unless a later step recognises a more exact cause; None is set only at the very
    // end.
    failure = OpenFailure::Other;
    if (path.empty())
    {
        error = FailureText(path, "empty path");
        return nullptr;
    }
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::ReadOnly)
    {
        flags |= SQLITE_OPEN_READONLY;
    }
    else
    {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // SQLite can create the database file but not the folders above it.
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::exists(parent, ec))
        {
            std::filesystem::create_directories(parent, ec);
            if (ec)
            {
                error = FailureText(path, "cannot create its folder: " + ec.message());
                return nullptr;
            }
        }
        if (const std::string problem = WriteAccessProblem(path); !problem.empty())
        {
            error = FailureText(path, problem);
            failure = OpenFailure::NotWritable;
            return nullptr;
        }
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. Without one, the text comes from the result code, and closing null does nothing.
        error = FailureText(path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    // From here the connection owns `db`, so the failure paths below close through it. The
    // destructor calls Close again, which then finds no handle and returns.
    std::shared_ptr<Connection> connection(new Connection(db, path, mode));
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 1000 ms for a lock held by another connection before an operation fails as busy.
    sqlite3_busy_timeout(db, 1000);

    // SQLite opens lazily: read the schema now so that a file that is not a database, or
    // cannot be read, fails here and not at the first find.
    if (const int schema = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        schema != SQLITE_OK)
    {
        if (IsDamage(schema))
        {
            failure = OpenFailure::Damaged;
            error = FailureText(path, "the file is damaged: " + std::string(sqlite3_errmsg(db)));
        }
        else
        {
            error = FailureText(path, sqlite3_errmsg(db));
        }
        connection->Close();
        return nullptr;
    }
    // SQLite may answer a read-write open of a protected file with a read-only connection and no
    // error. Without this question the first write would be the one to fail.
    if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(db, "main") == 1)
    {
        failure = OpenFailure::NotWritable;
        error = FailureText(path, "the file can only be read");
        connection->Close();
        return nullptr;
    }
    if (mode == OpenMode::Durable)
    {
        sqlite3_stmt* statement = connection->Prepare("PRAGMA journal_mode=WAL");
        std::string journal;
        if (statement)
        {
            StatementUse use(statement);
            if (sqlite3_step(statement) == SQLITE_ROW)
            {
                journal = ColumnText(statement, 0);
            }
        }
        if (journal != "wal")
        {
            error = FailureText(path, "cannot switch to WAL mode: " + std::string(sqlite3_errmsg(db)));
            connection->Close();
            return nullptr;
        }
        // In WAL mode FULL syncs the log at each commit; with NORMAL the latest commits could be
        // lost in a power cut.
        if (!connection->Execute("PRAGMA synchronous=FULL"))
        {
            error = FailureText(path, sqlite3_errmsg(db));
            connection->Close();
            return nullptr;
        }
        // The schema can be readable while table pages are damaged, so the content is checked as
        // well. The time this takes grows with the file, and only Durable mode pays it.
        if (const std::string check = connection->QuickCheck(); check != "ok")
        {
            failure = OpenFailure::Damaged;
            error = FailureText(path, "the file is damaged: " + check);
            connection->Close();
            return nullptr;
        }
    }
    failure = OpenFailure::None;
    return connection;
}

// Folder, access and damage checks do not apply, as nothing is on disk. Each call makes a separate
// database that disappears when its connection closes.
std::shared_ptr<Connection> Connection::OpenInMemory(std::string& error)
{
    error.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        error = FailureText(":memory:", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return std::shared_ptr<Connection>(new Connection(db, ":memory:", OpenMode::ReadWrite));
}

// Returns "ok", or else the first problem found or SQLite's own message; the argument 1 stops the
// check after one problem. The statement is used once, so it bypasses the cache.
std::string Connection::QuickCheck()
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK)
    {
        const std::string cause = sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        return cause;
    }
    std::string result;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        result = ColumnText(statement, 0);
    }
    else
    {
        result = sqlite3_errmsg(_db);
    }
    sqlite3_finalize(statement);
    return result;
}

void Connection::Close()
{
    if (!_db)
    {
        return;
    }
    // SQLite rolls back an open transaction when the connection closes. With the depth at zero, a
    // later Commit returns false and a later Rollback does nothing.
    _transactionDepth = 0;
    _transactionFailed = false;
    // Statements must go before the handle: sqlite3_close_v2 would otherwise keep the connection
    // alive until the last of them is finalized.
    ForgetStatements();
    sqlite3_close_v2(_db);
    _db = nullptr;
    _knownTables.clear();
}

void Connection::ForgetStatements()
{
    for (auto& [sql, statement] : _statements)
    {
        sqlite3_finalize(statement);
    }
    _statements.clear();
}

void Connection::LogError(std::string_view what, std::string_view table) const
{
    std::string line = "DocDb: ";
    line += what;
    if (!table.empty())
    {
        line += " in collection \"";
        line += table;
        line += "\"";
    }
    line += " of \"" + _path + "\"";
    if (_db)
    {
        // SQLite's message describes the most recent call on the connection, so log a failure
        // before making another call on it.
        line += ": ";
        line += sqlite3_errmsg(_db);
    }
    Engine::Debug::LogError(line);
}

// Statements are cached by their full SQL text, so each table has its own set. The result belongs
// to the cache: wrap it in StatementUse and do not finalize it. Null means the connection is
// closed or the SQL failed, which is logged.
sqlite3_stmt* Connection::Prepare(const std::string& sql)
{
    if (!_db)
    {
        return nullptr;
    }
    if (auto found = _statements.find(sql); found != _statements.end())
    {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
    {
        LogError("cannot prepare statement", {});
        sqlite3_finalize(statement);
        return nullptr;
    }
    _statements.emplace(sql, statement);
    return statement;
}

// Does not log, so callers can add their own context to the failure.
bool Connection::Execute(const char* sql)
{
    return _db && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Connection::Begin()
{
    if (!_db || IsReadOnly())
    {
        return false;
    }
    // SQLite has no nested BEGIN, so inner calls only count. Each successful Begin needs one
    // Commit or Rollback, and only the outermost pair sends SQL.
    if (_transactionDepth > 0)
    {
        ++_transactionDepth;
        return true;
    }
    // IMMEDIATE takes the write lock now, so a competing writer makes Begin fail and not a write
    // halfway through the transaction.
    if (!Execute("BEGIN IMMEDIATE"))
    {
        LogError("cannot begin a transaction", {});
        return false;
    }
    _transactionDepth = 1;
    _transactionFailed = false;
    return true;
}

bool Connection::Commit()
{
    if (_transactionDepth == 0)
    {
        return false;
    }
    if (--_transactionDepth > 0)
    {
        // An inner commit writes nothing yet; it only tells whether the whole can still succeed.
        return !_transactionFailed;
    }
    if (_transactionFailed || !Execute("COMMIT"))
    {
        if (!_transactionFailed)
        {
            LogError("cannot commit a transaction", {});
        }
        // The depth has just dropped to 0, where Rollback would return at once. Set back to 1, it
        // lets Rollback go through, send ROLLBACK and end at 0.
        _transactionDepth = 1;
        Rollback();
        return false;
    }
    return true;
}

void Connection::Rollback()
{
    if (_transactionDepth == 0)
    {
        return;
    }
    if (--_transactionDepth > 0)
    {
        // Inner work cannot be undone alone, so the whole transaction is doomed. Begin, Begin,
        // Rollback, Commit goes 1, 2, 1, 0: the final Commit sees the flag, rolls everything back
        // and returns false.
        _transactionFailed = true;
        return;
    }
    _transactionFailed = false;
    // After some errors, such as a full disk, SQLite has already rolled back by itself; autocommit
    // is then on again and a ROLLBACK would fail.
    if (_db && sqlite3_get_autocommit(_db) == 0)
    {
        Execute("ROLLBACK");
    }
    // Tables made inside the transaction are gone again.
    _knownTables.clear();
}

bool Connection::TableExists(std::string_view name)
{
    if (!_db)
    {
        return false;
    }
    // Only tables that exist are remembered; an absent one is looked up each time, as it may be
    // created later. Dropping, renaming and rolling back must keep this set true.
    if (_knownTables.contains(name))
    {
        return true;
    }
    sqlite3_stmt* statement = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (!statement)
    {
        return false;
    }
    StatementUse use(statement);
    BindText(statement, 1, name);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        _knownTables.emplace(name);
        return true;
    }
    if (rc != SQLITE_DONE)
    {
        LogError("cannot read the schema", name);
    }
    return false;
}

std::vector<std::string> Connection::TableNames()
{
    std::vector<std::string> names;
    // An underscore in LIKE matches any character, so it is escaped: "sqlite_stat1" is left out,
    // while "sqliteX" is listed.
    sqlite3_stmt* statement = Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name");
    if (!statement)
    {
        return names;
    }
    StatementUse use(statement);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        names.push_back(ColumnText(statement, 0));
    }
    if (rc != SQLITE_DONE)
    {
        LogError("cannot list collections", {});
    }
    return names;
}

bool Connection::DropTable(std::string_view name)
{
    if (!TableExists(name))
    {
        return false;
    }
    // Cached statements may name the table; they are prepared again when next used.
    ForgetStatements();
    const std::string sql = "DROP TABLE " + Quote(name);
    if (!Execute(sql.c_str()))
    {
        LogError("cannot drop", name);
        return false;
    }
    // TableExists above has put the name in the set, so the find succeeds and the erase gets a
    // valid iterator.
    _knownTables.erase(_knownTables.find(name));
    return true;
}

bool Connection::RenameTable(std::string_view oldName, std::string_view newName)
{
    // Renaming a table to its own name is refused too, since the new name then exists.
    if (!TableExists(oldName) || TableExists(newName))
    {
        return false;
    }
    ForgetStatements();
    const std::string sql = "ALTER TABLE " + Quote(oldName) + " RENAME TO " + Quote(newName);
    if (!Execute(sql.c_str()))
    {
        LogError("cannot rename", oldName);
        return false;
    }
    _knownTables.erase(_knownTables.find(oldName));
    _knownTables.emplace(newName);
    return true;
}

bool Connection::EnsureTable(std::string_view table)
{
    if (TableExists(table))
    {
        return true;
    }
    // The primary key on `id` refuses duplicates and is the constraint that ON CONFLICT(id) in
    // Upsert needs.
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS " + Quote(table) + " (id PRIMARY KEY, doc TEXT NOT NULL)";
    if (!Execute(sql.c_str()))
    {
        LogError("cannot create", table);
        return false;
    }
    _knownTables.emplace(table);
    return true;
}

std::optional<std::string> Connection::Find(std::string_view table, const Id& id)
{
    // Preparing a SELECT on an absent table would be logged as an error; a collection not yet
    // created is simply empty.
    if (!TableExists(table))
    {
        return std::nullopt;
    }
    sqlite3_stmt* statement = Prepare("SELECT doc FROM " + Quote(table) + " WHERE id = ?1");
    if (!statement)
    {
        return std::nullopt;
    }
    StatementUse use(statement);
    BindId(statement, 1, id);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        return ColumnText(statement, 0);
    }
    if (rc != SQLITE_DONE)
    {
        LogError("cannot find id " + id.ToString(), table);
    }
    return std::nullopt;
}

std::vector<Row> Connection::FindAll(std::string_view table)
{
    std::vector<Row> rows;
    if (!TableExists(table))
    {
        return rows;
    }
    // SQLite sorts integers before texts, and texts by their bytes: 9, 10, "10", "9".
    sqlite3_stmt* statement = Prepare("SELECT id, doc FROM " + Quote(table) + " ORDER BY id");
    if (!statement)
    {
        return rows;
    }
    StatementUse use(statement);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        rows.push_back(Row{ColumnId(statement, 0), ColumnText(statement, 1)});
    }
    if (rc != SQLITE_DONE)
    {
        // Rows read before the failure are still returned, so the result may be partial.
        LogError("cannot read all documents", table);
    }
    return rows;
}

// The SQL must take the id as ?1 and the document as ?2. The result tells whether the statement
// ran, `changed` whether it touched a row: updating an absent id gives true with `changed` false.
bool Connection::Write(const std::string& sql, std::string_view table, const Id& id, std::string_view doc,
                       bool& changed)
{
    changed = false;
    sqlite3_stmt* statement = Prepare(sql);
    if (!statement)
    {
        return false;
    }
    StatementUse use(statement);
    if (BindId(statement, 1, id) != SQLITE_OK || BindText(statement, 2, doc) != SQLITE_OK)
    {
        LogError("cannot bind id " + id.ToString(), table);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
    {
        LogError("cannot write id " + id.ToString(), table);
        // A transaction holding a failed write is never committed in part.
        _transactionFailed = _transactionFailed || _transactionDepth > 0;
        return false;
    }
    changed = sqlite3_changes(_db) > 0;
    return true;
}

bool Connection::Insert(std::string_view table, const Id& id, std::string_view doc)
{
    if (!_db)
    {
        return false;
    }
    if (IsReadOnly())
    {
        LogError("insert refused, the database is read-only", table);
        return false;
    }
    // The first write creates the table. Inside a transaction that creation is undone by a
    // rollback along with the write.
    if (!EnsureTable(table))
    {
        return false;
    }
    bool changed = false;
    // A taken id violates the primary key, so the step fails: Write logs it, returns false and
    // dooms a transaction in progress.
    return Write("INSERT INTO " + Quote(table) + " (id, doc) VALUES (?1, ?2)", table, id, doc, changed) &&
           changed;
}

bool Connection::Update(std::string_view table, const Id& id, std::string_view doc)
{
    if (!_db)
    {
        return false;
    }
    if (IsReadOnly())
    {
        LogError("update refused, the database is read-only", table);
        return false;
    }
    // Without a table there is nothing to replace, so none is created here.
    if (!TableExists(table))
    {
        return false;
    }
    // Parameter numbers follow the id-first order of Write.
    bool changed = false;
    return Write("UPDATE " + Quote(table) + " SET doc = ?2 WHERE id = ?1", table, id, doc, changed) &&
           changed;
}

bool Connection::Upsert(std::string_view table, const Id& id, std::string_view doc)
{
    if (!_db)
    {
        return false;
    }
    if (IsReadOnly())
    {
        LogError("upsert refused, the database is read-only", table);
        return false;
    }
    if (!EnsureTable(table))
    {
        return false;
    }
    bool changed = false;
    // One statement covers both cases, so no other writer can come between a lookup and the write.
    // `excluded.doc` is the document that was to be inserted; it replaces the old one whole.
    return Write("INSERT INTO " + Quote(table) +
                     " (id, doc) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET doc = excluded.doc",
                 table, id, doc, changed) &&
           changed;
}

} // namespace DocDb::Detail
