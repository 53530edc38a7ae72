// Untyped collections: JSON text in and out of the connection's tables.
#include "docdb/DocumentCollection.h"

#include "docdb/Connection.h"
#include "engine/Debug.h"
#include "engine/JsonLimits.h"

namespace DocDb
{
namespace
{

// Turns documents into JSON text for the connection's tables and back, and scopes transactions on
// that same connection. Writes pass through DumpDocument and then a text method; reads fetch the
// text and hand it to ParseDocument, which reports a reason for bad text. Each find or write asks
// IsAvailable first, because the database may have closed the shared connection since the handle
// was made. A Transaction begins in its constructor and rolls back in its destructor unless it was
// ended before.
std::optional<Document> Parse(const std::string& text, const std::string& collection, const Id& id)
{
    std::string error;
    auto doc = ParseDocument(text, &error);
    if (!doc)
    {
        Engine::Debug::LogError("DocDb: the document " + id.ToString() + " of collection \"" + collection +
                                "\" " + error + "; it is skipped");
    }
    return doc;
}

} // namespace

std::string DumpDocument(const Document& doc)
{
    // Indent -1 keeps the text on one line; the replace handler stands in for the default strict
    // one, which throws on invalid UTF-8.
    return doc.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<Document> ParseDocument(std::string_view text, std::string* error)
{
    // The limits are checked on the raw text, so a document beyond them is refused before a tree
    // is built for it.
    if (const std::string limits = Engine::CheckJsonLimits(text); !limits.empty())
    {
        if (error != nullptr)
        {
            *error = "is " + limits;
        }
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    Document doc = Document::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        // Reasons are worded to continue a sentence, as in: the document 7 of collection "Foo" is
        // not JSON; it is skipped.
        if (error != nullptr)
        {
            *error = "is not JSON";
        }
        return std::nullopt;
    }
    return doc;
}

DocumentCollection::DocumentCollection(std::shared_ptr<Detail::Connection> connection, std::string name)
    : _connection(std::move(connection)), _name(std::move(name))
{
}

bool DocumentCollection::IsAvailable() const
{
    return _connection && _connection->IsOpen();
}

std::optional<Document> DocumentCollection::FindById(const Id& id) const
{
    if (!IsAvailable())
    {
        return std::nullopt;
    }
    auto text = _connection->Find(_name, id);
    if (!text)
    {
        return std::nullopt;
    }
    return Parse(*text, _name, id);
}

std::vector<StoredDocument> DocumentCollection::FindAll() const
{
    std::vector<StoredDocument> docs;
    if (!IsAvailable())
    {
        return docs;
    }
    for (auto& row : _connection->FindAll(_name))
    {
        if (auto doc = Parse(row.Doc, _name, row.RowId))
        {
            // The id is moved only now, after Parse has had it for its log line.
            docs.push_back(StoredDocument{std::move(row.RowId), std::move(*doc)});
        }
    }
    return docs;
}

std::optional<std::pair<Id, std::string>> DocumentCollection::FindUnreadable() const
{
    if (!IsAvailable())
    {
        return std::nullopt;
    }
    for (auto& row : _connection->FindAll(_name))
    {
        std::string error;
        // Calls ParseDocument directly, so the reason goes to the caller and nothing is logged.
        if (!ParseDocument(row.Doc, &error))
        {
            return std::pair<Id, std::string>{std::move(row.RowId), std::move(error)};
        }
    }
    return std::nullopt;
}

bool DocumentCollection::Insert(const Id& id, const Document& doc) const
{
    return InsertText(id, DumpDocument(doc));
}

bool DocumentCollection::Update(const Id& id, const Document& doc) const
{
    return UpdateText(id, DumpDocument(doc));
}

bool DocumentCollection::Upsert(const Id& id, const Document& doc) const
{
    return UpsertText(id, DumpDocument(doc));
}

bool DocumentCollection::InsertText(const Id& id, std::string_view json) const
{
    return IsAvailable() && _connection->Insert(_name, id, json);
}

bool DocumentCollection::UpdateText(const Id& id, std::string_view json) const
{
    return IsAvailable() && _connection->Update(_name, id, json);
}

bool DocumentCollection::UpsertText(const Id& id, std::string_view json) const
{
    return IsAvailable() && _connection->Upsert(_name, id, json);
}

} // namespace DocDb

#include "docdb/Transaction.h"

namespace DocDb
{

Transaction::Transaction(const DocumentCollection& collection) : _connection(collection._connection)
{
    // When Begin is refused, _active stays false: Commit then returns false and Rollback does
    // nothing.
    _active = _connection != nullptr && _connection->Begin();
}

Transaction::~Transaction()
{
    Rollback();
}

bool Transaction::Commit()
{
    if (!_active)
    {
        return false;
    }
    // Cleared whatever Commit returns, so the destructor cannot follow with a Rollback, which
    // inside a nested transaction would undo the outer one.
    _active = false;
    return _connection->Commit();
}

void Transaction::Rollback()
{
    if (_active)
    {
        _active = false;
        _connection->Rollback();
    }
}

} // namespace DocDb
