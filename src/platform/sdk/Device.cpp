// The desktop stand-in for the device tools.
#include "sdk/Device.h"

#include "engine/Debug.h"
#include "sdk/JsonLineFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Sdk
{

// Keeps two generated ids in a JSON file, answers the advertising id on a later Poll, and opens
// addresses by starting a desktop program. DesktopOpener picks that program once from the search
// path and returns a function that launches it through StartDetached; DeviceStandIn receives such
// a function and calls it from OpenUrl. The constructor loads the ids, so both are filled before
// any other method runs.
std::string RandomUuid()
{
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    // Bits 12 to 15 are cleared and set to 4, the version, so the third group always starts with
    // 4.
    const std::uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become binary 10, the variant, so the fourth group starts with 8, 9, a or
    // b.
    const std::uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

namespace
{
// Runs `argv` (its first element a program's full path) as a process of its own that this one does
// not wait for: a child starts it and ends at once, so nothing is left to reap. True when the
// program started; a pipe closed on the program's start tells a start from a failure.
bool StartDetached(const std::vector<std::string>& argv)
{
    // Built before the fork, since a child of a threaded process should not allocate memory. The
    // pointers borrow from argv, which outlives their use.
    std::vector<char*> args;
    for (const std::string& arg : argv)
    {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    int report[2];
    // Close-on-exec makes a successful execv close the write end, which the parent reads as end of
    // file. Without it the started program would hold the pipe open and the read below would wait
    // for that program to end.
    if (::pipe2(report, O_CLOEXEC) != 0)
    {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0)
    {
        ::close(report[0]);
        // The second fork gives the program a parent that exits at once, so the system adopts and
        // reaps it instead of this process.
        const pid_t opener = ::fork();
        if (opener == 0)
        {
            ::setsid();
            ::execv(args[0], args.data());
            // Reached only when execv failed, as it does not return on success.
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    // Waits only for the short-lived middle child; a signal may interrupt the wait, so it is
    // repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got = 0;
    do
    {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Zero bytes means the pipe closed on exec, so the program started; an errno value in the pipe
    // means it did not. A non-zero exit status means the second fork failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

// The full path of the executable `name` in one of the folders of `searchPath` (a PATH list).
std::string FindProgram(const std::string& name, const std::string& searchPath)
{
    std::size_t start = 0;
    while (start <= searchPath.size())
    {
        // The last folder has no colon after it, so npos is cut to the length. For "/usr/bin:/bin"
        // the folders span 0 to 8 and 9 to 13; start then becomes 14, past the size of 13, and the
        // loop ends.
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string folder = searchPath.substr(start, end - start);
        if (!folder.empty())
        {
            const std::string candidate = folder + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0)
            {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}
} // namespace

std::function<bool(const std::string&)> DesktopOpener(const std::string& searchPath)
{
    // The freedesktop opener first, then the openers of the desktops' own tools.
    static const std::vector<std::vector<std::string>> openers{
        {"xdg-open"}, {"gio", "open"}, {"kde-open5"}, {"kde-open"}, {"gnome-open"}};
    for (const std::vector<std::string>& opener : openers)
    {
        std::string program = FindProgram(opener.front(), searchPath);
        if (program.empty())
        {
            continue;
        }
        std::vector<std::string> command = opener;
        // execv does not search PATH, so the first word becomes the full path while the others
        // stay: {"gio", "open"} may become {"/usr/bin/gio", "open"}, with the address appended as
        // one argument.
        command.front() = std::move(program);
        return [command](const std::string& url)
        {
            std::vector<std::string> argv = command;
            argv.push_back(url);
            return StartDetached(argv);
        };
    }
    // An empty function, which OpenUrl tests before calling.
    return {};
}

DeviceStandIn::DeviceStandIn(std::string path, bool adIdFails, std::function<bool(const std::string&)> opener)
    : _path(std::move(path)), _adIdFails(adIdFails), _opener(std::move(opener))
{
    Load();
}

void DeviceStandIn::Load()
{
    const auto json = ParseFileJson(ReadTextFile(_path));
    _advertisingId = TextMember(json, "advertising_id");
    _deviceId = TextMember(json, "device_id");
    // Only a missing id is generated, so a file holding just one keeps it. An unreadable or
    // malformed file yields two empty texts and therefore two new ids.
    if (_advertisingId.empty() || _deviceId.empty())
    {
        if (_advertisingId.empty())
        {
            _advertisingId = RandomUuid();
        }
        if (_deviceId.empty())
        {
            _deviceId = RandomUuid();
        }
        Save();
    }
}

void DeviceStandIn::Save() const
{
    WriteTextFileAtomically(
        _path, nlohmann::json{{"advertising_id", _advertisingId}, {"device_id", _deviceId}}.dump());
}

void DeviceStandIn::RequestAdvertisingId(std::function<void(const std::string& id)> done)
{
    // One request is held at a time; a second one before Poll replaces the first, whose callback
    // then never runs.
    _pendingAdId = std::move(done);
}

void DeviceStandIn::Poll()
{
    if (_pendingAdId)
    {
        auto done = std::move(_pendingAdId);
        // Cleared before the call so that the callback may request again; that request waits for
        // the next Poll. A moved-from std::function is not guaranteed to be empty.
        _pendingAdId = nullptr;
        done(_adIdFails ? std::string() : _advertisingId);
    }
}

std::string DeviceStandIn::DeviceUniqueIdentifier()
{
    return _deviceId;
}

bool DeviceStandIn::OpenUrl(const std::string& url)
{
    if (_opener && _opener(url))
    {
        return true;
    }
    Engine::Debug::Log("Device: no program to open the store page " + url);
    return false;
}

} // namespace Sdk
