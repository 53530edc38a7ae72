// How a database file is opened.
#pragma once

namespace DocDb
{

enum class OpenMode
{
    // Read and write with SQLite's default settings; the file is created when missing.
    ReadWrite,
    // Read only; the file must exist and is never written. Use a file in rollback-journal mode
    // (SQLite's default): a WAL file cannot always be read without write access to its folder.
    ReadOnly,
    // Read and write in WAL mode with synchronous=FULL: every change is committed and synced to
    // disk before the call that made it returns. Opening also checks every page of the file
    // (SQLite's quick_check) and refuses a damaged file. The mode of the player's database.
    Durable,
};

// Why a database could not be opened.
enum class OpenFailure
{
    None,
    // ReadWrite or Durable on a file, its WAL files or its folder that this process cannot write
    // (checked before SQLite touches the file, so no WAL file is created with the file's
    // read-only permissions).
    NotWritable,
    // The file is not a database, or a page of it is damaged.
    Damaged,
    // Anything else (missing file in ReadOnly mode, no folder, out of memory, ...).
    Other,
};

} // namespace DocDb
