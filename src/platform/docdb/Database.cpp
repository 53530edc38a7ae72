// Opening and closing document databases; collection names and their checks.
#include "docdb/Database.h"

#include "docdb/Connection.h"
#include "engine/Debug.h"

namespace DocDb
{
namespace
{

// Checks collection names and forwards the work to a shared Connection, which runs the SQL. Both
// open functions start from a closed Database and fill it in, so a failed open comes back as a
// value carrying the error text and failure kind. Lookups, drops and renames check the name first,
// then that the connection is open, and only then use it. Close acts on the shared Connection
// itself, so collections handed out earlier see it closed too.
bool CheckName(std::string_view name)
{
    if (IsValidCollectionName(name))
    {
        return true;
    }
    // A refused name can be of any length, so the log gets at most its first 80 characters.
    Engine::Debug::LogError("DocDb: refused collection name \"" + std::string(name.substr(0, 80)) +
                            "\": not an identifier");
    return false;
}

} // namespace

bool IsValidCollectionName(std::string_view name)
{
    // The empty test also guards the call to front() below, which is undefined on an empty view.
    if (name.empty() || name.size() > 64 || name.starts_with("sqlite_"))
    {
        return false;
    }
    // Plain ASCII ranges do not depend on the locale, and they refuse every byte of a multi-byte
    // UTF-8 letter.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!isLetter(name.front()))
    {
        return false;
    }
    for (char c : name)
    {
        if (!isLetter(c) && !(c >= '0' && c <= '9'))
        {
            return false;
        }
    }
    return true;
}

Database::~Database()
{
    Close();
}

Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other)
    {
        // Dropping the pointer alone would leave the old file open while any collection still
        // shares the connection.
        Close();
        _connection = std::move(other._connection);
        _path = std::move(other._path);
        _openError = std::move(other._openError);
        _failure = other._failure;
    }
    return *this;
}

Database Database::Open(const std::string& path, OpenMode mode)
{
    Database database;
    database._path = path;
    database._connection = Detail::Connection::Open(path, mode, database._openError, database._failure);
    if (!database._connection)
    {
        Engine::Debug::LogError(database._openError);
    }
    return database;
}

Database Database::OpenInMemory()
{
    Database database;
    database._path = ":memory:";
    database._connection = Detail::Connection::OpenInMemory(database._openError);
    if (!database._connection)
    {
        // OpenInMemory reports no failure kind, so it is set here.
        database._failure = OpenFailure::Other;
        Engine::Debug::LogError(database._openError);
    }
    return database;
}

bool Database::IsOpen() const
{
    return _connection && _connection->IsOpen();
}

bool Database::CollectionExists(std::string_view name) const
{
    return CheckName(name) && IsOpen() && _connection->TableExists(name);
}

std::vector<std::string> Database::GetCollectionNames() const
{
    return IsOpen() ? _connection->TableNames() : std::vector<std::string>();
}

bool Database::DropCollection(std::string_view name)
{
    return CheckName(name) && IsOpen() && _connection->DropTable(name);
}

bool Database::RenameCollection(std::string_view oldName, std::string_view newName)
{
    return CheckName(oldName) && CheckName(newName) && IsOpen() && _connection->RenameTable(oldName, newName);
}

DocumentCollection Database::GetDocuments(std::string_view name) const
{
    if (!CheckName(name))
    {
        return DocumentCollection();
    }
    // A null or closed connection is passed on as it is; the handle's IsAvailable then answers
    // false.
    return DocumentCollection(_connection, std::string(name));
}

void Database::Close()
{
    if (_connection)
    {
        _connection->Close();
    }
}

} // namespace DocDb
