// The engine's log.
#include "engine/Debug.h"

#include "engine/SafeFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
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

// Control characters as visible escapes, so a text from outside can never start a line of its own
// or move the terminal's cursor; a line longer than MaxLineBytes is cut (at a character's start).
std::string Escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    const std::size_t keep = std::min(text.size(), Debug::MaxLineBytes);
    out.reserve(keep + 32);
    std::size_t i = 0;
    for (; i < keep; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
        {
            out += "\\n";
        }
        else if (byte == '\r')
        {
            out += "\\r";
        }
        else if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
        {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
        else
        {
            out += static_cast<char>(byte);
        }
    }
    if (i < text.size())
    {
        // Not inside a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
        {
            out.pop_back();
            --i;
        }
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0)
        {
            out.pop_back();
            --i;
        }
        out += " [" + std::to_string(text.size() - i) + " more bytes cut]";
    }
    return out;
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
// The log file opened to append, when it is a regular file with one name; null otherwise (a pipe
// would block, a link could point into the player's save).
std::FILE* OpenLogFile(const std::string& path, std::string& error)
{
    const int fd = OpenRegularFileToWrite(path, true, &error);
    if (fd < 0)
    {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "a");
    if (file == nullptr)
    {
        ::close(fd);
        error = "cannot open " + path;
    }
    return file;
}

// Moves a full log file aside and starts a new one; the log goes on without a file on failure,
// and a full log that cannot be moved aside is kept as it is rather than emptied.
void Rotate(LogState& state)
{
    if (state.file != nullptr)
    {
        std::fclose(state.file);
        state.file = nullptr;
    }
    state.size = 0;
    std::string error = WritableFileProblem(state.path + ".1");
    std::error_code ec;
    if (error.empty())
    {
        std::filesystem::rename(state.path, state.path + ".1", ec);
        error = ec ? "cannot rotate " + state.path + ": " + ec.message() : std::string();
    }
    if (error.empty())
    {
        state.file = OpenLogFile(state.path, error);
    }
    if (state.file == nullptr && !state.quiet)
    {
        std::fprintf(stderr, "[warning] the log file is no longer written: %s\n", Escaped(error).c_str());
    }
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
    const std::string line = Escaped(message);
    if (!state.quiet)
    {
        std::fprintf(stderr, "%s%s\n", Prefix(type), line.c_str());
    }
    if (state.file != nullptr)
    {
        const int written = std::fprintf(state.file, "%s%s\n", Prefix(type), line.c_str());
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
    std::string error;
    state.file = OpenLogFile(path, error);
    if (state.file == nullptr)
    {
        if (!state.quiet)
        {
            std::fprintf(stderr, "[warning] no log file: %s\n", Escaped(error).c_str());
        }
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
