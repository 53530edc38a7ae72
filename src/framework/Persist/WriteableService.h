// The player database "WordData.db" in the writable folder.
#pragma once

#include "framework/Persist/DataFolders.h"
#include "framework/Persist/DatabaseService.h"

#include <string>

namespace Framework::Persist
{

class WriteableService : public Service::DatabaseService
{
public:
    static constexpr const char* DB_PATH = "WordData.db";

    explicit WriteableService(DataFolders folders) : _folders(std::move(folders)) {}

    // Opens (or creates) the writable folder + "/WordData.db" in the same frame, in durable mode:
    // every save is on disk when it returns. A file that cannot be opened is left as it is (never
    // replaced) and the database stays closed; Db().OpenError() tells why.
    Engine::Routine CreateService() override;

    // The path of the player database.
    std::string Path() const { return _folders.WritablePath + "/" + DB_PATH; }

private:
    DataFolders _folders;
};

} // namespace Framework::Persist
