// The engine's log: one line per call to stderr and to the log file in the writable folder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

enum class LogType
{
    Log,
    Warning,
    Error,
};

// The process-wide engine log. Lines go to stderr and, once OpenFile was called, to a file.
// A sink set by SetSink receives every line as well (tests read the log through it).
// Not thread-safe: the game logs from the main thread only.
class Debug
{
public:
    // Writes an ordinary line. `context` names the object the line is about (may be null).
    static void Log(std::string_view message, const void* context = nullptr);
    static void LogWarning(std::string_view message, const void* context = nullptr);
    static void LogError(std::string_view message, const void* context = nullptr);
    static void Write(LogType type, std::string_view message, const void* context = nullptr);

    // Every line is written with its control characters escaped ("\n", "\x1b"), so no text can
    // forge a line of its own, and cut after this many bytes.
    static constexpr std::size_t MaxLineBytes = 4096;

    // The size at which the log file is rotated by default.
    static constexpr std::size_t DefaultFileLimit = 2 * 1024 * 1024;

    // Also appends every line to `path` (created when missing). Once the file holds `limit` bytes
    // or more (at opening, or after a line), it is renamed to `path` + ".1" (replacing the older
    // one) and a new file is started, so the log never takes more than about twice `limit`.
    // Only a regular file with one name is written (a pipe, device or link at `path` is refused,
    // never waited on); when the full file cannot be moved aside (say a folder stands at ".1"),
    // it is kept and the log goes on to stderr alone.
    // Returns false when the file cannot be opened; the log then goes on to stderr alone.
    static bool OpenFile(const std::string& path, std::size_t limit = DefaultFileLimit);
    static void CloseFile();

    // Receives every line after it is written; an empty function removes the sink.
    using Sink = std::function<void(LogType, std::string_view message, const void* context)>;
    static void SetSink(Sink sink);

    // Silences stderr (the file and the sink still get every line); used by noisy tests.
    static void SetQuiet(bool quiet);
};

} // namespace Engine
