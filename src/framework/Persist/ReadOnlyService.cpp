// The start-up copy of the shipped word database.
#include "framework/Persist/ReadOnlyService.h"

#include "engine/Debug.h"
#include "framework/Persist/FileUtils.h"

#include <filesystem>

namespace Framework::Persist
{
namespace
{

// Whether the database at `path` opens and holds at least one collection.
bool HoldsCollections(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        return false;
    }
    DocDb::Database db = DocDb::Database::Open(path, DocDb::OpenMode::ReadOnly);
    return db.IsOpen() && !db.GetCollectionNames().empty();
}

// Empty when `path` opens as a database that may replace the copy at `copyPath`; otherwise why not.
std::string SourceProblem(const std::string& path, const std::string& copyPath)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        return "cannot read \"" + path +
               "\": " + (std::filesystem::exists(path, ec) ? "not a file" : "No such file or directory");
    }
    DocDb::Database source = DocDb::Database::Open(path, DocDb::OpenMode::ReadOnly);
    if (!source.IsOpen())
    {
        return source.OpenError();
    }
    // An empty file opens as an empty database: it holds no words and must not replace a copy
    // that does.
    if (source.GetCollectionNames().empty() && HoldsCollections(copyPath))
    {
        return "\"" + path + "\" holds no collections (an empty or truncated file)";
    }
    return {};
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
    // The shipped file is copied between frames of the start-up, while the logo shows.
    co_await Engine::NextFrame{};
    _failure.clear();
    std::string problem = SourceProblem(secPath, firstPath);
    Engine::Debug::Log("ReadOnlyService -> True, " + problem);
    if (problem.empty())
    {
        if (Utils::FileUtils::CopyFile(secPath, firstPath, &problem))
        {
            Engine::Debug::Log("ReadOnlyService -> write db over");
        }
    }
    std::error_code ec;
    if (problem.empty() || std::filesystem::exists(connStr, ec))
    {
        _db = DocDb::Database::Open(connStr, DocDb::OpenMode::ReadOnly);
    }
    if (!_db.IsOpen())
    {
        _failure = problem.empty() ? "the copy of the word database cannot be opened (" + _db.OpenError() +
                                         "). Free some disk space, then start again."
                                   : "the word database cannot be used (" + problem +
                                         "), and no earlier copy of it opens at \"" + connStr +
                                         "\". Reinstall the game's data, then start again.";
        co_return;
    }
    if (!problem.empty())
    {
        Engine::Debug::LogError("ReadOnlyService -> the shipped word database cannot be used (" + problem +
                                "); keeping the copy of an earlier start at \"" + connStr + "\"");
    }
}

} // namespace Framework::Persist
