// Untyped collections of a database service.
#include "framework/Persist/DatabaseService.h"

namespace Framework::Persist::Service
{

bool DatabaseService::GetCollection(std::string_view name, DocDb::DocumentCollection& collection) const
{
    collection = _db.GetDocuments(name);
    return _db.CollectionExists(name);
}

} // namespace Framework::Persist::Service
