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
    // stale copy is replaced; the copy is one bulk file copy into a temporary file of its own,
    // renamed, so it never appears half-written), then opens the copy read-only. Takes at least
    // one frame. Logs "ReadOnlyService -> firstPath : <target>, secPath : <source>",
    // "ReadOnlyService -> True, <error>" and, after the copy, "ReadOnlyService -> write db over".
    // Only a source that opens as a database is copied, and an empty one (an empty file opens as
    // an empty database) never over a copy that holds collections. When the source is missing or is no
    // database, or the copy fails, the copy of an earlier start is kept and opened (an error is
    // logged); when no usable copy exists either, the database stays closed and Failure() tells
    // the player why. Never throws.
    Engine::Routine CreateService() override;

    // The steps of the copy: checks `secPath`, copies it to `firstPath`, opens `connStr`.
    Engine::Routine LoadAssets(std::string connStr, std::string firstPath, std::string secPath);

    // Empty, or the sentence for the player when no word database could be opened.
    const std::string& Failure() const { return _failure; }

private:
    DataFolders _folders;
    std::string _failure;
};

} // namespace Framework::Persist
