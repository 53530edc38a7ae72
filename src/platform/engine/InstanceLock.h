// The single-instance lock on the writable data folder.
#pragma once

#include <string>

namespace Engine
{

// An exclusive lock on the file "instance.lock" in a folder, held from Acquire until Release or
// destruction; the system drops it when the process ends, however it ends. Two processes never
// hold it at once (a second open of the same file in one process is refused as well). Move-only.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `folder`. False when another holder has it (`busy` set) or the lock file
    // cannot be made (`busy` clear); `error` then says why.
    bool Acquire(const std::string& folder, bool& busy, std::string& error);
    void Release();
    bool IsHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace Engine
