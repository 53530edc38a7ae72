// The two data folders the databases live in.
#pragma once

#include <string>

namespace Framework::Persist
{

// Bound in the project container from the engine's folders; tests bind their own.
struct DataFolders
{
    // The read-only data folder shipped with the game (holds "WordDB/Word.db").
    std::string ReadOnlyPath;
    // The writable data folder of this player (holds the copy of the word database and
    // "WordData.db").
    std::string WritablePath;
};

} // namespace Framework::Persist
