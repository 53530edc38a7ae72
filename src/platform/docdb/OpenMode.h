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
    // disk before the call that made it returns. The mode of the player's database.
    Durable,
};

} // namespace DocDb
