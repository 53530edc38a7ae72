// The engine's log.
#include "engine/Debug.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace Engine
{
namespace
{
struct LogState
{
    std::FILE* file = nullptr;
    std::string path;
    std::size_t limit = Debug::DefaultFileLimit;
    std::size_t size = 0;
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
// Moves a full log file aside and starts a new one; the log goes on without a file on failure.
void Rotate(LogState& state)
{
    if (state.file != nullptr)
    {
        std::fclose(state.file);
        state.file = nullptr;
    }
    std::error_code ec;
    std::filesystem::rename(state.path, state.path + ".1", ec);
    state.file = std::fopen(state.path.c_str(), ec ? "w" : "a");
    state.size = 0;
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
        const int written = std::fprintf(state.file, "%s%.*s\n", Prefix(type), length, message.data());
        std::fflush(state.file);
        state.size += written > 0 ? static_cast<std::size_t>(written) : 0;
        if (state.size >= state.limit)
        {
            Rotate(state);
        }
    }
    if (state.sink)
    {
        state.sink(type, message, context);
    }
}

bool Debug::OpenFile(const std::string& path, std::size_t limit)
{
    CloseFile();
    LogState& state = State();
    state.path = path;
    state.limit = limit;
    state.file = std::fopen(path.c_str(), "a");
    if (state.file == nullptr)
    {
        return false;
    }
    std::fseek(state.file, 0, SEEK_END);
    const long at = std::ftell(state.file);
    state.size = at > 0 ? static_cast<std::size_t>(at) : 0;
    if (state.size >= state.limit)
    {
        Rotate(state);
    }
    return state.file != nullptr;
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
