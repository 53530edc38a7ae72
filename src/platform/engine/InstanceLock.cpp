// The single-instance lock, an flock on a file in the writable folder.
#include "engine/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Engine
{

InstanceLock::~InstanceLock()
{
    Release();
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

bool InstanceLock::Acquire(const std::string& folder, bool& busy, std::string& error)
{
    Release();
    busy = false;
    const std::string path = folder + "/instance.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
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

void InstanceLock::Release()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace Engine
