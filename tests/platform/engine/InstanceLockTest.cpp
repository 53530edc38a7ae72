// One holder at a time for the lock of a writable folder.
#include "engine/InstanceLock.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Takes the lock of one folder and shows that a second holder is refused, first from a forked
// process and then from another object in the same process. The child reports only through its
// exit status, because its test results would never reach the parent. Once the first holder
// releases the lock, the second can take it.
TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plindor-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::InstanceLock first;
    bool busy = false;
    std::string error;
    ASSERT_TRUE(first.Acquire(folder.string(), busy, error)) << error;

    // Another process, as a second start of the game would be.
    const pid_t child = ::fork();
    if (child == 0)
    {
        Engine::InstanceLock other;
        bool otherBusy = false;
        std::string otherError;
        const bool taken = other.Acquire(folder.string(), otherBusy, otherError);
        ::_exit(!taken && otherBusy && otherError.find("already running") != std::string::npos ? 0 : 1);
    }
    // Starts as a value that does not read as a clean exit, should waitpid fail to fill it in.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Engine::InstanceLock second;
    EXPECT_FALSE(second.Acquire(folder.string(), busy, error));
    EXPECT_TRUE(busy);
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(folder.string(), busy, error)) << error;
    second.Release();
    std::filesystem::remove_all(folder);
}
