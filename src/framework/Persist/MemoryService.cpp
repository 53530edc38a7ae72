// Opening a database in memory.
#include "framework/Persist/MemoryService.h"

namespace Framework::Persist
{

Engine::Routine MemoryService::CreateService()
{
    _db = DocDb::Database::OpenInMemory();
    co_return;
}

} // namespace Framework::Persist
