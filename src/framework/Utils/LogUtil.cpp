// The levelled logger over the engine's log.
#include "framework/Utils/LogUtil.h"

#include "engine/Debug.h"

#include <string>

namespace Framework::Utils
{
namespace
{
// The one process-wide log level of the framework.
LogLevel& CurrentLevel()
{
    // Created on the first call, so logging from another file's static initialisation still finds
    // a valid level.
    static LogLevel level = LogLevel{0};
    return level;
}

void Write(LogLevel bit, Engine::LogType type, std::string_view tag, const void* context,
           std::string_view msg)
{
    // Tested before the line is built, so a suppressed level costs no string work here.
    if ((CurrentLevel() & bit) != bit)
    {
        return;
    }
    std::string line;
    // 8 is the length of "</color>", so the three appends fit in one allocation.
    line.reserve(tag.size() + msg.size() + 8);
    line.append(tag).append(msg).append("</color>");
    Engine::Debug::Write(type, line, context);
}
} // namespace

LogLevel LogUtil::Level()
{
    // Returns a copy: adding or removing flags on it has no effect until it is handed to SetLevel.
    return CurrentLevel();
}

void LogUtil::SetLevel(LogLevel level)
{
    // Replaces the whole flag set; to add one level, combine it with Level() first, as INFO alone
    // would switch ERROR off.
    CurrentLevel() = level;
}

void LogUtil::Verbose(std::string_view msg)
{
    Write(LogLevel::VERBOSE, Engine::LogType::Log, "<color=#87CEFF>", nullptr, msg);
}

void LogUtil::Verbose(const void* context, std::string_view msg)
{
    Write(LogLevel::VERBOSE, Engine::LogType::Log, "<color=#87CEFF>", context, msg);
}

void LogUtil::Info(std::string_view msg)
{
    Write(LogLevel::INFO, Engine::LogType::Log, "<color=#00ff00>", nullptr, msg);
}

void LogUtil::Info(const void* context, std::string_view msg)
{
    Write(LogLevel::INFO, Engine::LogType::Log, "<color=#00FF00>", context, msg);
}

void LogUtil::Warning(std::string_view msg)
{
    Write(LogLevel::WARN, Engine::LogType::Warning, "<color=#DC143C>", nullptr, msg);
}

void LogUtil::Warning(const void* context, std::string_view msg)
{
    Write(LogLevel::WARN, Engine::LogType::Warning, "<color=#DC143C>", context, msg);
}

void LogUtil::Error(std::string_view msg)
{
    Write(LogLevel::ERROR, Engine::LogType::Error, "<color=#FFD700>", nullptr, msg);
}

void LogUtil::Error(const void* context, std::string_view msg)
{
    Write(LogLevel::ERROR, Engine::LogType::Error, "<color=#FFD700>", context, msg);
}

} // namespace Framework::Utils
