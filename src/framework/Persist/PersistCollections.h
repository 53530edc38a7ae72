// Collections of the word and player databases, bound into a container from PersistSystem.
#pragma once

#include "di/Container.h"
#include "docdb/Collection.h"
#include "framework/Persist/PersistSystem.h"

#include <memory>

namespace Framework::Persist
{

// The collection named after T in the database of `type`; empty and usable when that database
// is not open.
template <DocDb::Record T>
DocDb::Collection<T> PersistCollection(const PersistSystem& persist, ServiceType type)
{
    DocDb::Collection<T> collection;
    persist.GetCollection<T>(type, collection);
    return collection;
}

// Binds that collection as a single instance, asked of PersistSystem when first injected.
template <DocDb::Record T> void BindPersistCollection(Di::Container& container, ServiceType type)
{
    container.Bind<DocDb::Collection<T>>().FromFactory(
        [type](Di::Container& c) { return PersistCollection<T>(c.Resolve<PersistSystem>(), type); });
}

} // namespace Framework::Persist
