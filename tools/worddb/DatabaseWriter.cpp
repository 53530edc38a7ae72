// SQLite output of the word database builder.
#include "worddb/DatabaseWriter.h"

#include "worddb/WordRules.h"

#include <algorithm>
#include <sqlite3.h>

namespace Tools::WordDb
{

namespace
{

// Collection names are pasted between double quotes into SQL text, where no bound parameter can
// stand, so a quote character in a name would end the identifier early. A leading digit passes,
// which the quoting allows.
bool IsIdentifier(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) {
                                            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                                   (c >= '0' && c <= '9') || c == '_';
                                        });
}

} // namespace

// Opens one transaction on a sibling file, for example "words.db.part" for "words.db", and leaves
// it open until Commit.
DatabaseWriter::DatabaseWriter(std::filesystem::path path) : _path(std::move(path))
{
    _partPath = _path;
    _partPath += ".part";
    std::error_code ignored;
    std::filesystem::create_directories(_path.parent_path(), ignored);
    // A leftover part file would still hold its tables, and CreateCollection would then fail on
    // them.
    std::filesystem::remove(_partPath, ignored);
    if (sqlite3_open(_partPath.string().c_str(), &_db) != SQLITE_OK)
    {
        // SQLite usually returns a handle even when opening fails; the message has to be copied
        // out before that handle is closed.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw BuildError(_partPath.string() + ": cannot create the database: " + message);
    }
    // Without a journal or disk syncs a crash can ruin the file, but only the part file is at
    // stake. Both settings come before BEGIN because SQLite does not change them inside a
    // transaction.
    Exec("PRAGMA journal_mode=OFF");
    Exec("PRAGMA synchronous=OFF");
    Exec("BEGIN");
}

DatabaseWriter::~DatabaseWriter()
{
    // A handle that is still set means Commit never got as far as closing it, so the unfinished
    // part file is discarded.
    if (_db)
    {
        FinalizeStatements();
        sqlite3_close(_db);
        std::error_code ignored;
        std::filesystem::remove(_partPath, ignored);
    }
}

void DatabaseWriter::Exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw BuildError(_partPath.string() + ": " + sql + ": " + message);
    }
}

void DatabaseWriter::FinalizeStatements()
{
    // Statements have to go before sqlite3_close, which refuses to close a connection that still
    // has some.
    for (auto& [name, statement] : _inserts)
    {
        sqlite3_finalize(statement);
    }
    _inserts.clear();
}

void DatabaseWriter::CreateCollection(const std::string& collection)
{
    if (!IsIdentifier(collection))
    {
        throw BuildError("collection name '" + collection + "' is not an identifier");
    }
    Exec("CREATE TABLE \"" + collection + "\" (id PRIMARY KEY, doc TEXT NOT NULL)");
}

void DatabaseWriter::Put(const std::string& collection, const std::string& id, const Document& doc)
{
    Insert(collection, &id, 0, doc);
}

void DatabaseWriter::Put(const std::string& collection, std::int64_t id, const Document& doc)
{
    Insert(collection, nullptr, id, doc);
}

// A null `textId` selects the integer id. The id column has no declared type, so each value keeps
// the type it is bound with. A repeated id breaks the primary key and throws.
void DatabaseWriter::Insert(const std::string& collection, const std::string* textId, std::int64_t intId,
                            const Document& doc)
{
    if (!_db)
    {
        throw BuildError("the database is already committed");
    }
    if (!IsIdentifier(collection))
    {
        throw BuildError("collection name '" + collection + "' is not an identifier");
    }
    // This is a reference into the map: the first use of a collection adds a null entry, which the
    // prepare call fills for later rows.
    sqlite3_stmt*& statement = _inserts[collection];
    if (!statement)
    {
        const std::string sql = "INSERT INTO \"" + collection + "\" (id, doc) VALUES (?1, ?2)";
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            // The entry holds no statement; `statement` dangles once it is erased.
            _inserts.erase(collection);
            throw BuildError(collection + ": " + sqlite3_errmsg(_db));
        }
    }
    const std::string text = doc.dump();
    if (textId)
    {
        sqlite3_bind_text(statement, 1, textId->c_str(), static_cast<int>(textId->size()), SQLITE_TRANSIENT);
    }
    else
    {
        sqlite3_bind_int64(statement, 1, intId);
    }
    sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement);
    // Resetting before the result is checked leaves the cached statement usable after a failed row
    // too.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE)
    {
        throw BuildError(collection + " id " + (textId ? *textId : std::to_string(intId)) + ": " +
                         sqlite3_errmsg(_db));
    }
}

void DatabaseWriter::Commit()
{
    FinalizeStatements();
    Exec("COMMIT");
    // VACUUM cannot run inside a transaction, so it has to follow COMMIT.
    Exec("VACUUM");
    if (sqlite3_close(_db) != SQLITE_OK)
    {
        throw BuildError(_partPath.string() + ": cannot close the database");
    }
    _db = nullptr;
    std::error_code error;
    // The part file lies in the target's own directory, so the rename stays within one file
    // system.
    std::filesystem::rename(_partPath, _path, error);
    if (error)
    {
        throw BuildError(_path.string() + ": cannot move the database into place: " + error.message());
    }
}

} // namespace Tools::WordDb
