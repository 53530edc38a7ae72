// An untyped collection: JSON documents by id in one table of a database.
#pragma once

#include "docdb/Document.h"
#include "docdb/Id.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DocDb
{

namespace Detail
{
class Connection;
}

// A stored document with the id it is stored under.
struct StoredDocument
{
    Id DocId;
    Document Doc;
};

// A handle on the table of one collection. Cheap to copy; every copy names the same table.
// A collection is created by its first insert or upsert, so a handle on a collection that does
// not exist yet is empty and usable. A handle that is detached (default-constructed, from a
// database that is not open or has been closed, or with a name that is not an identifier) finds
// nothing and refuses every write with false, quietly: the failure was logged where it arose.
// SQLite errors are logged through the engine log and returned as the empty result; nothing
// throws. Use from one thread.
class DocumentCollection
{
public:
    DocumentCollection() = default;
    DocumentCollection(std::shared_ptr<Detail::Connection> connection, std::string name);

    const std::string& Name() const { return _name; }
    // Whether the handle is backed by an open database.
    bool IsAvailable() const;

    // The document with `id`, or none when absent. A stored text that is not JSON is logged
    // and read as absent.
    std::optional<Document> FindById(const Id& id) const;
    // Every document in id order (integers before texts); unreadable documents are logged and
    // left out.
    std::vector<StoredDocument> FindAll() const;
    // The first stored document that cannot be read back (not JSON, or beyond the limits of outside
    // JSON), with the reason ("is not JSON"); none when every one can.
    std::optional<std::pair<Id, std::string>> FindUnreadable() const;
    // Adds `doc` under `id`. False when a document already has `id` (nothing changes).
    bool Insert(const Id& id, const Document& doc) const;
    // Replaces the document with `id`. False, and nothing changes, when no document has `id`.
    bool Update(const Id& id, const Document& doc) const;
    // Replaces the document with `id`, or adds it when absent.
    bool Upsert(const Id& id, const Document& doc) const;

private:
    friend class Transaction;
    bool InsertText(const Id& id, std::string_view json) const;
    bool UpdateText(const Id& id, std::string_view json) const;
    bool UpsertText(const Id& id, std::string_view json) const;

    std::shared_ptr<Detail::Connection> _connection;
    std::string _name;
};

} // namespace DocDb
