// The start-up copy of the shipped word database.
#include "framework/Persist/ReadOnlyService.h"

#include "engine/Debug.h"
#include "framework/Persist/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace Framework::Persist
{
namespace
{

// The whole file, or none with `error` set.
std::optional<std::string> ReadWhole(const std::string& path, std::string& error)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read \"" + path + "\": " + (errno ? std::strerror(errno) : "open failed");
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = "cannot read \"" + path + "\": read failed";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

Engine::Routine ReadOnlyService::CreateService()
{
    const std::string target = (std::filesystem::path(_folders.WritablePath) / READONLY_PATH).string();
    const std::string source = (std::filesystem::path(_folders.ReadOnlyPath) / READONLY_PATH).string();
    Engine::Debug::Log("ReadOnlyService -> firstPath : " + target + ", secPath : " + source);
    co_await LoadAssets(target, target, source);
}

Engine::Routine ReadOnlyService::LoadAssets(std::string connStr, std::string firstPath, std::string secPath)
{
    // The shipped file is read between frames of the start-up, while the logo shows.
    co_await Engine::NextFrame{};
    std::string error;
    const std::optional<std::string> bytes = ReadWhole(secPath, error);
    Engine::Debug::Log("ReadOnlyService -> True, " + error);
    if (!bytes)
    {
        co_return;
    }
    if (!Utils::FileUtils::WriteAllBytes(firstPath, *bytes))
    {
        co_return;
    }
    Engine::Debug::Log("ReadOnlyService -> write db over");
    _db = DocDb::Database::Open(connStr, DocDb::OpenMode::ReadOnly);
}

} // namespace Framework::Persist
