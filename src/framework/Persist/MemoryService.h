// A database service on a new empty database in memory.
#pragma once

#include "framework/Persist/DatabaseService.h"

namespace Framework::Persist
{

// Nothing in the game creates one; it is there for tools and tests that want a throw-away
// database with the service interface.
class MemoryService : public Service::DatabaseService
{
public:
    // Opens a new empty database in memory, in the same frame.
    Engine::Routine CreateService() override;
};

} // namespace Framework::Persist
