// Opening the player database.
#include "framework/Persist/WriteableService.h"

namespace Framework::Persist
{

Engine::Routine WriteableService::CreateService()
{
    _db = DocDb::Database::Open(Path(), DocDb::OpenMode::Durable);
    co_return;
}

} // namespace Framework::Persist
