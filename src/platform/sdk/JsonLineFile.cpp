// JSON-line files and whole-file reads and writes of the stand-ins.
#include "sdk/JsonLineFile.h"

#include "engine/Debug.h"
#include "engine/JsonLimits.h"
#include "engine/SafeFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Sdk
{

nlohmann::json ParseFileJson(const std::string& text)
{
    if (!Engine::CheckJsonLimits(text).empty())
    {
        // The same value a failed parse gives with exceptions off, so callers handle both cases
        // alike.
        return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(text, nullptr, false);
}

std::string TextMember(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
    {
        return {};
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void JsonLineFile::Fail(const std::string& cause)
{
    // Only the first failure of this object is logged, so a lasting problem does not warn on every
    // record.
    if (!_failureLogged)
    {
        _failureLogged = true;
        Engine::Debug::LogWarning("Sdk: cannot append to " + _path + ": " + cause);
    }
}

void JsonLineFile::Append(const nlohmann::ordered_json& record)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    std::string error;
    int fd = Engine::OpenRegularFileToWrite(_path, true, &error);
    if (fd < 0)
    {
        Fail(error);
        return;
    }
    struct stat info
    {
    };
    // The size is checked before the line is added, so a file just under the limit still takes one
    // whole line and may end above it.
    if (::fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) >= _limit)
    {
        ::close(fd);
        const std::string older = _path + ".1";
        if (const std::string problem = Engine::WritableFileProblem(older); !problem.empty())
        {
            // The full file is kept rather than emptied without its older copy.
            Fail(problem);
            return;
        }
        // Replaces any earlier ".1" file, so at most one older copy exists.
        std::filesystem::rename(_path, older, ignored);
        if (ignored)
        {
            Fail("cannot rotate: " + ignored.message());
            return;
        }
        // Opened anew because a descriptor follows the renamed file, not the path; this creates
        // the fresh one.
        fd = Engine::OpenRegularFileToWrite(_path, true, &error);
        if (fd < 0)
        {
            Fail(error);
            return;
        }
    }
    // Indent -1 keeps the record on one line, and line breaks inside strings are escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // A short write counts as a failure too, though part of the line may then be in the file.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written)
    {
        Fail("the line was not written");
    }
}

std::string ReadTextFile(const std::string& path)
{
    std::string error;
    auto text = Engine::ReadRegularFile(path, MaxStandInFileBytes, &error);
    // A missing result without an error text passes silently; the caller gets an empty string
    // either way, just as for an empty file.
    if (!text && !error.empty())
    {
        Engine::Debug::LogWarning("Sdk: " + error);
    }
    return text ? std::move(*text) : std::string();
}

bool WriteTextFileAtomically(const std::string& path, const std::string& text)
{
    std::error_code ignored;
    // A failure here is not reported by itself, since the write below then fails and logs its own
    // cause.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    if (!Engine::WriteRegularFileAtomically(path, text, &error))
    {
        Engine::Debug::LogWarning("Sdk: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace Sdk
