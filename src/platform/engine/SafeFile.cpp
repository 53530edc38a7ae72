// Regular-file-only reads and writes.
#include "engine/SafeFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{

// Reads errno, so it has to be called before close or any other call that could overwrite it.
std::string Cause(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The symbolic link case can only match a mode from lstat; fstat describes the file that was
// opened.
const char* Kind(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "a folder";
    }
    if (S_ISLNK(mode))
    {
        return "a symbolic link";
    }
    if (S_ISFIFO(mode))
    {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "a device";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    return "not a regular file";
}

void Set(std::string* error, std::string text)
{
    if (error != nullptr)
    {
        *error = std::move(text);
    }
}

// A write may take only part of the text: if 4 of 10 bytes go out, the loop continues with the
// other 6. An interrupted call is retried, and a result of 0 counts as failure so the loop cannot
// spin. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error)
{
    Set(error, {});
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. Symbolic links are
    // followed here, unlike when writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        // A missing file gives nullopt with an empty error, which lets the caller tell it from a
        // real failure.
        if (errno != ENOENT)
        {
            Set(error, Cause("cannot open " + path));
        }
        return std::nullopt;
    }
    struct stat info
    {
    };
    // Tests the open descriptor and not the path, so the file checked is the one that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        Set(error, path + " is " + Kind(info.st_mode) + ", not read");
        ::close(fd);
        return std::nullopt;
    }
    // Refuses an oversized file before reading any of it; a file of exactly maxBytes is accepted.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    {
        Set(error, path + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " it may; not read");
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            Set(error, Cause("cannot read " + path));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
        {
            break;
        }
        // A file that grows while it is read stops at the cap too.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes)
        {
            Set(error, path + " grew past the " + std::to_string(maxBytes) + " bytes it may hold; not read");
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Returns an empty string when the path may be written, which includes a path where nothing exists
// yet. lstat looks at a link itself and not at its target.
std::string WritableFileProblem(const std::string& path)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0)
    {
        return errno == ENOENT ? std::string() : Cause("cannot inspect " + path);
    }
    if (!S_ISREG(info.st_mode))
    {
        return path + " is " + Kind(info.st_mode) + "; only a regular file is written there";
    }
    // Writing in place would also change what the other name shows.
    if (info.st_nlink > 1)
    {
        return path + " is another file's second name (a hard link); it is not written";
    }
    return {};
}

// On success the caller owns the descriptor and must close it; on failure the result is -1.
int OpenRegularFileToWrite(const std::string& path, bool append, std::string* error)
{
    Set(error, {});
    if (std::string problem = WritableFileProblem(path); !problem.empty())
    {
        Set(error, std::move(problem));
        return -1;
    }
    // O_TRUNC is left out on purpose: the file is emptied only after the checks on the descriptor,
    // so a refused file keeps its contents. O_NOFOLLOW makes the open fail if the last part of the
    // path has become a symbolic link.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0), 0644);
    if (fd < 0)
    {
        Set(error, Cause("cannot open " + path));
        return -1;
    }
    // Checked again on what was opened: the path may have changed in between.
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1)
    {
        Set(error, path + " is not a regular file with one name; it is not written");
        ::close(fd);
        return -1;
    }
    if (!append && ::ftruncate(fd, 0) != 0)
    {
        Set(error, Cause("cannot empty " + path));
        ::close(fd);
        return -1;
    }
    // Non-blocking mode was only needed for the open; later writes get ordinary blocking
    // behaviour.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
    {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

// For a path "a.json" the data goes to "a.json.part" in the same folder, and a rename then swaps
// it in. Readers see either the old file or the complete new one, and a failure before the rename
// leaves the old file as it was. The callback must not close the descriptor it is given.
bool WriteRegularFileAtomicallyWith(const std::string& path, const std::function<bool(int fd)>& write,
                                    std::string* error)
{
    Set(error, {});
    // The target is checked as well as the part file, because rename would replace a symbolic link
    // or a pipe standing there without complaint.
    if (std::string problem = WritableFileProblem(path); !problem.empty())
    {
        Set(error, std::move(problem));
        return false;
    }
    const std::string part = path + ".part";
    // A stale part file of an earlier run is replaced; anything else standing there is refused.
    const int fd = OpenRegularFileToWrite(part, false, error);
    if (fd < 0)
    {
        return false;
    }
    // Cleared so that a callback failing without setting errno does not get an older, unrelated
    // cause reported.
    errno = 0;
    // The data is synced before the rename, so the new name does not come to stand for contents
    // not yet written out.
    const bool written = write(fd) && ::fsync(fd) == 0;
    // Kept because close may change errno before the message is built.
    const int savedErrno = errno;
    ::close(fd);
    if (!written)
    {
        errno = savedErrno;
        Set(error, Cause("cannot write " + part));
        ::unlink(part.c_str());
        return false;
    }
    if (::rename(part.c_str(), path.c_str()) != 0)
    {
        Set(error, Cause("cannot replace " + path));
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

bool WriteRegularFileAtomically(const std::string& path, std::string_view text, std::string* error)
{
    return WriteRegularFileAtomicallyWith(
        path, [&](int fd) { return WriteAll(fd, text); }, error);
}

bool SavePngSafely(SDL_Surface* surface, const std::string& path, std::string* error)
{
    return WriteRegularFileAtomicallyWith(
        path,
        [&](int fd)
        {
            // Closing the stream closes its descriptor too, so it gets a duplicate; the caller
            // still needs the original for fsync.
            const int own = ::dup(fd);
            std::FILE* file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
            if (file == nullptr)
            {
                if (own >= 0)
                {
                    ::close(own);
                }
                return false;
            }
            // SDL_TRUE hands the FILE to the stream, which closes it. If no stream is made, the
            // FILE still has to be closed here.
            SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
            if (stream == nullptr)
            {
                std::fclose(file);
                return false;
            }
            // The 1 makes SDL_image close the stream on return, which flushes the buffered bytes
            // before the caller's fsync.
            return IMG_SavePNG_RW(surface, stream, 1) == 0;
        },
        error);
}

} // namespace Engine
