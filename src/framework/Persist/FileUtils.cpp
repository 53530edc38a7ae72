// Whole-file writes and copies through a unique temporary file and a rename.
#include "framework/Persist/FileUtils.h"

#include "engine/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Framework::Utils
{
namespace
{

// A new empty file beside `path` whose name no other writer uses, open for writing; -1 with
// `error` set when it cannot be made.
int CreateTemporary(const std::string& path, std::string& temporary, std::string& error)
{
    // Being in the target's own folder keeps the later rename within one directory. mkstemp writes
    // the unique name over the six X characters, so the string must be modifiable: "Word.db" gives
    // something like "Word.db.part-a1B2c3".
    std::string pattern = path + ".part-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
    {
        error = std::strerror(errno);
        return -1;
    }
    // mkstemp makes the file private; give it the permissions a plain new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    temporary = pattern;
    return fd;
}

// Loops because write may accept only part of the data: if 4 of 10 bytes are taken, the next round
// offers the remaining 6. Empty input succeeds without a call.
bool WriteFully(int fd, std::string_view bytes, std::string& error)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR)
            {
                continue;
            }
            error = std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Moves `temporary` over `path`; removes it on failure. Logs and fills `error` on failure.
bool Replace(const std::string& temporary, const std::string& path, std::string& error)
{
    std::error_code ec;
    // On POSIX, rename replaces an existing target atomically. The error_code overload reports a
    // failure without throwing.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        error = "cannot replace \"" + path + "\": " + ec.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

// Logs the error, passes it on when the caller gave a place for it, and returns false so that
// callers can fail in a single return statement.
bool Fail(std::string* out, const std::string& error)
{
    Engine::Debug::LogError("FileUtils: " + error);
    if (out != nullptr)
    {
        *out = error;
    }
    return false;
}

} // namespace

bool FileUtils::CheckDirectory(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "a.txt" has no folder part, so there is nothing to create.
    if (folder.empty())
    {
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
    {
        return true;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        Engine::Debug::LogError("FileUtils: cannot create the folder of \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

// Makes the folder, writes a temporary file, closes it and renames it over the target. The target
// is not touched before the rename, so an earlier failure leaves the old file as it was.
bool FileUtils::WriteAllBytes(const std::string& path, std::string_view bytes)
{
    if (!CheckDirectory(path))
    {
        return false;
    }
    std::string temporary;
    std::string error;
    const int fd = CreateTemporary(path, temporary, error);
    if (fd < 0)
    {
        return Fail(nullptr, "cannot write \"" + path + "\": " + error);
    }
    // The descriptor is closed below whatever the result. An error from close counts only when the
    // writing succeeded; otherwise the first cause is kept.
    const bool written = WriteFully(fd, bytes, error);
    // The cause is kept before any cleanup call can change errno.
    if (::close(fd) != 0 && written)
    {
        error = std::strerror(errno);
    }
    else if (written)
    {
        error.clear();
    }
    // From here on a non-empty error is the sign of failure, and the unfinished temporary file is
    // removed.
    if (!error.empty())
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Fail(nullptr, "cannot write \"" + path + "\": " + error);
    }
    if (!Replace(temporary, path, error))
    {
        // Replace has already removed the temporary file and worded the message, so only logging
        // is left.
        return Fail(nullptr, error);
    }
    return true;
}

bool FileUtils::WriteAllText(const std::string& path, std::string_view text)
{
    return WriteAllBytes(path, text);
}

// The last line gets its newline too: "a" and "b" become "a\nb\n", and an empty list gives an
// empty file.
bool FileUtils::WriteAllLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
    {
        text += line;
        text += '\n';
    }
    return WriteAllBytes(path, text);
}

bool FileUtils::CopyFile(const std::string& source, const std::string& target, std::string* error)
{
    if (!CheckDirectory(target))
    {
        return Fail(error, "cannot create the folder of \"" + target + "\"");
    }
    std::string temporary;
    std::string cause;
    // Creates the file only to reserve a unique name; the descriptor is closed unused and the copy
    // below opens the file by its path.
    const int fd = CreateTemporary(target, temporary, cause);
    if (fd < 0)
    {
        return Fail(error, "cannot copy \"" + source + "\" to \"" + target + "\": " + cause);
    }
    ::close(fd);
    std::error_code ec;
    // overwrite_existing is needed because the reserved file already exists, and the copy would
    // otherwise fail.
    std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
    {
        cause = ec.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Fail(error, "cannot copy \"" + source + "\" to \"" + target + "\": " + cause);
    }
    if (!Replace(temporary, target, cause))
    {
        return Fail(error, cause);
    }
    return true;
}

} // namespace Framework::Utils
