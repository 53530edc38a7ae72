// Scripted input for headless runs.
#include "engine/InputScript.h"

#include "engine/Input.h"
#include "engine/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
// Turns a text script into events ordered by frame and plays them into an Input as the frames
// pass. Parse and Load feed lines to AddLine, which splits and checks each one and stores its
// event; Finish then sorts them. Apply walks the sorted list, with _next marking the first event
// still to play, and Append adds more events during a run. LoadAwaited reads a script that another
// writer may still be producing and reports whether the wait is over.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
        {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        {
            ++i;
        }
        if (i > start)
        {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be the number: for "12x" the parse stops at the x, ptr is not end, and the
// result is false. A leading plus sign and a value too large for T are refused as well.
template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::optional<AppEvent> AppEventByName(std::string_view name)
{
    if (name == "pause")
    {
        return AppEvent::Pause;
    }
    if (name == "resume")
    {
        return AppEvent::Resume;
    }
    if (name == "focus")
    {
        return AppEvent::FocusGained;
    }
    if (name == "unfocus")
    {
        return AppEvent::FocusLost;
    }
    if (name == "quit")
    {
        return AppEvent::Quit;
    }
    return std::nullopt;
}

// Reads one non-blank line into `event`; returns the reason when it is not well formed.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptEvent& event)
{
    // Needs at least one word, which AddLine has checked. The frame is compared only after it was
    // parsed.
    if (!ParseNumber(words[0], event.frame) || event.frame < 1)
    {
        return "the frame must be a whole number from 1";
    }
    if (words.size() < 2)
    {
        return "an event name must follow the frame";
    }
    const std::string_view name = words[1];
    if (name == "down" || name == "move" || name == "up")
    {
        event.kind = name == "down" ? ScriptEvent::Kind::Down
                     : name == "up" ? ScriptEvent::Kind::Up
                                    : ScriptEvent::Kind::Move;
        // Exactly four words: "12 down 40 60" gives frame 12 and position (40, 60). On failure the
        // event is already partly filled, but AddLine drops it.
        if (words.size() != 4 || !ParseNumber(words[2], event.position.x) ||
            !ParseNumber(words[3], event.position.y))
        {
            return "expected '<frame> " + std::string(name) + " <x> <y>'";
        }
        return {};
    }
    if (name == "dump" || name == "screenshot" || name == "await")
    {
        event.kind = name == "dump"         ? ScriptEvent::Kind::Dump
                     : name == "screenshot" ? ScriptEvent::Kind::Screenshot
                                            : ScriptEvent::Kind::Await;
        // The path is one word, so a path with a space in it gives more than three words and is
        // refused.
        if (words.size() != 3)
        {
            return "expected '<frame> " + std::string(name) + " <file>'";
        }
        event.path = std::string(words[2]);
        return {};
    }
    // The names left take no arguments, so the count is checked before the name: "5 foo bar" is
    // reported as unexpected text and not as an unknown event.
    if (words.size() != 2)
    {
        return "unexpected text after '" + std::string(name) + "'";
    }
    if (name == "back")
    {
        event.kind = ScriptEvent::Kind::Back;
        return {};
    }
    if (auto appEvent = AppEventByName(name))
    {
        event.kind = ScriptEvent::Kind::App;
        event.appEvent = *appEvent;
        return {};
    }
    return "unknown event '" + std::string(name) + "'";
}
} // namespace

bool InputScript::AddLine(std::string_view line, int lineNumber, std::string& error)
{
    // Checked before splitting, so an overlong line fails even when it is a comment.
    if (line.size() > MaxLineLength)
    {
        error = "line " + std::to_string(lineNumber) + ": longer than " + std::to_string(MaxLineLength) +
                " characters";
        return false;
    }
    const auto words = SplitWords(line);
    // SplitWords stores no empty word, so front() has a character to read. A # counts only at the
    // start of the first word; later in a line it is ordinary text.
    if (words.empty() || words[0].front() == '#')
    {
        return true;
    }
    ScriptEvent event;
    const std::string reason = ParseLine(words, event);
    if (!reason.empty())
    {
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        return false;
    }
    // Tested after the blank and comment lines have returned, so those do not count towards the
    // limit.
    if (_events.size() >= MaxEvents)
    {
        error = "line " + std::to_string(lineNumber) + ": more than " + std::to_string(MaxEvents) + " events";
        return false;
    }
    _events.push_back(event);
    return true;
}

void InputScript::Finish()
{
    // The sort is stable, so events of one frame keep their written order: a down followed by an
    // up in the same frame is still played as a press and then a release.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error)
{
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= the text after the last line break is read as a line too. For text that ends in a
    // line break this last line is empty and AddLine skips it; empty text gives a script with no
    // events.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        if (!script.AddLine(text.substr(start, end - start), ++lineNumber, error))
        {
            return std::nullopt;
        }
        start = end + 1;
    }
    script.Finish();
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error)
{
    // Opened without waiting (a pipe with no writer would block for ever); a pipe or socket is
    // refused, a device is read like a file (its first overlong line ends it).
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        error = "cannot read the input script " + path + ": " +
                (errno != 0 ? std::strerror(errno) : "open failed");
        return std::nullopt;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
    {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? "the input script " + path + " is a folder, not a file"
                                      : "the input script " + path + " is a pipe, not a file";
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Line by line, each line held only up to the cap, so an endless or binary file ends at its
    // first overlong line instead of filling the memory.
    InputScript script;
    int lineNumber = 0;
    std::string line;
    char buffer[4096];
    bool failed = false;
    while (true)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            // Kept apart from the normal end of the file, where read gives 0, so that a script cut
            // short by an error is not accepted.
            failed = true;
        }
        if (got <= 0)
        {
            break;
        }
        for (ssize_t i = 0; i < got; ++i)
        {
            // The line carries over from one buffer to the next until its line break comes. This
            // test stands before the length test, so a line of exactly MaxLineLength characters is
            // still accepted.
            if (buffer[i] == '\n')
            {
                if (!script.AddLine(line, ++lineNumber, error))
                {
                    ::close(fd);
                    error = path + ": " + error;
                    return std::nullopt;
                }
                line.clear();
                continue;
            }
            if (line.size() >= MaxLineLength)
            {
                ::close(fd);
                // lineNumber counts finished lines, so the line being read is one more.
                error = path + ": line " + std::to_string(lineNumber + 1) + ": longer than " +
                        std::to_string(MaxLineLength) + " characters";
                return std::nullopt;
            }
            line += buffer[i];
        }
    }
    ::close(fd);
    if (failed)
    {
        error = "cannot read the input script " + path + ": read failed";
        return std::nullopt;
    }
    // The last line may lack its line break. When the file ends with one, line is empty here and
    // adds nothing.
    if (!script.AddLine(line, ++lineNumber, error))
    {
        error = path + ": " + error;
        return std::nullopt;
    }
    script.Finish();
    return script;
}

std::optional<InputScript> InputScript::LoadAwaited(const std::string& path, std::string& error,
                                                    bool& complete)
{
    // The caller reads the result from both outputs: false means try again later, true with an
    // error means the script cannot be used, and true with a script means it is ready.
    complete = false;
    error.clear();
    std::string readError;
    const auto text = ReadRegularFile(path, MaxAwaitedBytes, &readError);
    if (!text)
    {
        // No text and no reason counts as not ready yet, so complete stays false and the error
        // stays empty.
        if (!readError.empty())
        {
            complete = true;
            error = "the awaited input script " + readError;
        }
        return std::nullopt;
    }
    // A writer that has not finished leaves the last line without its end: wait for the rest.
    if (text->empty() || text->back() != '\n')
    {
        return std::nullopt;
    }
    // Set before parsing, so a finished file with a bad line ends the wait with its error.
    complete = true;
    auto script = Parse(*text, error);
    if (!script)
    {
        error = path + ": " + error;
    }
    return script;
}

void InputScript::Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents)
{
    // Dump, screenshot and await events that are due are still used up by this form, but their
    // paths are dropped with the local requests.
    ScriptRequests requests;
    Apply(frame, input, appEvents, requests);
}

void InputScript::Append(const InputScript& more)
{
    // A driven run appends a step at a time for as long as it plays: the events already applied
    // are dropped, so that the script holds what is still to come and not the whole session.
    _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(_next));
    // The erase moved the first unplayed event to the front: with 5 events and _next at 3, two are
    // left and playing goes on from index 0.
    _next = 0;
    _events.insert(_events.end(), more._events.begin(), more._events.end());
    // The new events stand behind the old ones before this stable sort, so within one frame the
    // older events play first.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

void InputScript::Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents,
                        ScriptRequests& requests)
{
    // Events of frames already passed are played too: one for frame 10 that is appended before the
    // call for frame 12 is applied in that call.
    while (_next < _events.size() && _events[_next].frame <= frame)
    {
        const ScriptEvent& event = _events[_next++];
        switch (event.kind)
        {
        case ScriptEvent::Kind::Down:
            input.PointerDown(0, event.position);
            break;
        case ScriptEvent::Kind::Move:
            input.PointerMove(event.position);
            break;
        case ScriptEvent::Kind::Up:
            input.PointerUp(0, event.position);
            break;
        case ScriptEvent::Kind::Back:
            // Both edges fall in one frame, so GetKeyDown and GetKeyUp are true in it while GetKey
            // stays false.
            input.KeyDown(KeyCode::Escape);
            input.KeyUp(KeyCode::Escape);
            break;
        case ScriptEvent::Kind::App:
            appEvents.push_back(event.appEvent);
            break;
        case ScriptEvent::Kind::Dump:
            // Each kind of request holds one path, so of two dumps due in the same call the later
            // one wins; screenshots and awaits work the same way.
            requests.dumpPath = event.path;
            break;
        case ScriptEvent::Kind::Screenshot:
            requests.screenshotPath = event.path;
            break;
        case ScriptEvent::Kind::Await:
            requests.awaitPath = event.path;
            break;
        }
    }
}

} // namespace Engine
