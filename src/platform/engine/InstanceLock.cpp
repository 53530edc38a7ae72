// The single-instance lock, an flock on a file in the writable folder.
#include "engine/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine
{

InstanceLock::~InstanceLock()
{
    Release();
}

// The source is left with -1, so its destructor closes nothing and the lock has exactly one owner.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept
{
    // Without this test a self-move would release the lock it is meant to keep.
    if (this != &other)
    {
        Release();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

bool InstanceLock::Acquire(const std::string& folder, bool& busy, std::string& error)
{
    // Any lock already held goes first, since a second open of the same file would be refused by
    // our own lock. A failed Acquire therefore leaves the object holding nothing.
    Release();
    busy = false;
    const std::string path = folder + "/instance.lock";
    // Never through a link, never waiting on a pipe; only a regular file is a lock file.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0)
    {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        error = "the lock file " + path + " is not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved before close, which may overwrite errno.
        const int cause = errno;
        ::close(fd);
        busy = cause == EWOULDBLOCK;
        error = busy ? "another instance is already running with the writable folder " + folder
                     : "cannot lock " + path + ": " + std::strerror(cause);
        return false;
    }
    _fd = fd;
    return true;
}

// Closing the descriptor is what drops the lock; the file itself stays in the folder. The -1 makes
// a repeated call do nothing.
void InstanceLock::Release()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace Engine
