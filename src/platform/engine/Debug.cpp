// The engine's log.
#include "engine/Debug.h"

#include <cstdio>
#include <utility>

namespace Engine
{
namespace
{
struct LogState
{
    std::FILE* file = nullptr;
    Debug::Sink sink;
    bool quiet = false;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogType type)
{
    switch (type)
    {
    case LogType::Warning:
        return "[warning] ";
    case LogType::Error:
        return "[error] ";
    case LogType::Log:
        break;
    }
    return "";
}
} // namespace

void Debug::Log(std::string_view message, const void* context)
{
    Write(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const void* context)
{
    Write(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const void* context)
{
    Write(LogType::Error, message, context);
}

void Debug::Write(LogType type, std::string_view message, const void* context)
{
    LogState& state = State();
    const int length = static_cast<int>(message.size());
    if (!state.quiet)
    {
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), length, message.data());
    }
    if (state.file != nullptr)
    {
        std::fprintf(state.file, "%s%.*s\n", Prefix(type), length, message.data());
        std::fflush(state.file);
    }
    if (state.sink)
    {
        state.sink(type, message, context);
    }
}

bool Debug::OpenFile(const std::string& path)
{
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Debug::CloseFile()
{
    if (State().file != nullptr)
    {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Debug::SetSink(Sink sink)
{
    State().sink = std::move(sink);
}

void Debug::SetQuiet(bool quiet)
{
    State().quiet = quiet;
}

} // namespace Engine
