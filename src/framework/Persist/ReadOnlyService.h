// The word database: copied from the shipped data at every start, then opened for reading.
#pragma once

#include "framework/Persist/DataFolders.h"
#include "framework/Persist/DatabaseService.h"

#include <string>

namespace Framework::Persist
{

class ReadOnlyService : public Service::DatabaseService
{
public:
    // The word database's path relative to either data folder.
    static constexpr const char* READONLY_PATH = "WordDB/Word.db";

    explicit ReadOnlyService(DataFolders folders) : _folders(std::move(folders)) {}

    // Copies "WordDB/Word.db" of the read-only folder over the one in the writable folder (a
    // stale copy is replaced; the copy never appears half-written), then opens the copy read-only.
    // Takes at least one frame. Logs "ReadOnlyService -> firstPath : <target>, secPath : <source>",
    // "ReadOnlyService -> True, <error>" and, after the write, "ReadOnlyService -> write db over".
    // When the source cannot be read, nothing is written and the database stays closed; a failed
    // write or open is logged with its path and also leaves it closed. Never throws.
    Engine::Routine CreateService() override;

    // The steps of the copy: reads `secPath`, writes it to `firstPath`, opens `connStr`.
    Engine::Routine LoadAssets(std::string connStr, std::string firstPath, std::string secPath);

private:
    DataFolders _folders;
};

} // namespace Framework::Persist
