// A typed collection: records of one type stored as documents under the rules of Record.h.
#pragma once

#include "docdb/DocumentCollection.h"
#include "docdb/Record.h"
#include "engine/Debug.h"

#include <optional>
#include <string>
#include <vector>

namespace DocDb
{

// Records of type T by id. Cheap to copy; copies name the same table. Like DocumentCollection,
// a collection that does not exist yet is empty and usable, and a detached one (default-made,
// from a database that is not open) finds nothing and refuses writes with false. Every write is
// committed when the call returns (durable when the database was opened in Durable mode).
// Nothing throws; use from one thread.
template <Record T> class Collection
{
public:
    Collection() = default;
    explicit Collection(DocumentCollection documents) : _documents(std::move(documents)) {}

    const std::string& Name() const { return _documents.Name(); }
    // Whether the collection is backed by an open database.
    bool IsAvailable() const { return _documents.IsAvailable(); }
    // The untyped view of the same table.
    const DocumentCollection& Documents() const { return _documents; }

    // The record with `id`: constructor defaults, then the stored members, then the id. None when
    // absent or when the stored document is not an object (logged).
    std::optional<T> FindById(const Id& id) const
    {
        auto doc = _documents.FindById(id);
        return doc ? Load(*doc, id) : std::nullopt;
    }

    // Every record in id order; unreadable documents are logged and left out.
    std::vector<T> FindAll() const
    {
        std::vector<T> records;
        for (const auto& stored : _documents.FindAll())
        {
            if (auto record = Load(stored.Doc, stored.DocId))
            {
                records.push_back(std::move(*record));
            }
        }
        return records;
    }

    // Adds `record` under its id. False, and nothing changes, when that id is taken.
    bool Insert(const T& record) const { return _documents.Insert(IdOf(record), ToDocument(record)); }
    // Replaces the stored record with the same id. False, and nothing changes, when none has it.
    bool Update(const T& record) const { return _documents.Update(IdOf(record), ToDocument(record)); }
    // Replaces the stored record with the same id, or adds it when absent.
    bool Upsert(const T& record) const { return _documents.Upsert(IdOf(record), ToDocument(record)); }
    // Upsert under `id`; the stored document carries `id` as its id member (see SetId).
    bool Upsert(const Id& id, const T& record) const
    {
        T copy = record;
        SetId(copy, id);
        return _documents.Upsert(id, ToDocument(copy));
    }

private:
    std::optional<T> Load(const Document& doc, const Id& id) const
    {
        T record{};
        if (!FromDocument(doc, record))
        {
            Engine::Debug::LogError("DocDb: the document " + id.ToString() + " of collection \"" + Name() +
                                    "\" is not an object; it is skipped");
            return std::nullopt;
        }
        SetId(record, id);
        return record;
    }

    DocumentCollection _documents;
};

} // namespace DocDb
