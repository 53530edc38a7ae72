// Scripted input for headless runs: pointer, back-key and application events by frame number.
#pragma once

#include "engine/AppEvent.h"
#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Input;

// One line of a script.
struct ScriptEvent
{
    enum class Kind
    {
        Down,
        Move,
        Up,
        Back,
        App,
        Dump,
        Screenshot,
        Await,
    };

    std::int64_t frame = 1;
    Kind kind = Kind::Move;
    Vector2 position;
    AppEvent appEvent = AppEvent::Quit;
    // The file of a dump, screenshot or await line.
    std::string path;
};

// What the script asks of a frame besides input: pictures, dumps and a pause for more script.
struct ScriptRequests
{
    // Files for the scene dump and the screenshot of the frame (step 11); empty when none.
    std::string dumpPath;
    std::string screenshotPath;
    // The file to wait for once the frame has ended, holding the script's next lines; empty when none.
    std::string awaitPath;
};

// A parsed input script. The text format, one event per line:
//
//     <frame> down <x> <y>     the pointer (left button, a finger) goes down at x, y
//     <frame> move <x> <y>     the pointer moves to x, y
//     <frame> up <x> <y>       the pointer goes up at x, y
//     <frame> back             the back key (Escape) is pressed and released
//     <frame> pause | resume | focus | unfocus | quit     an application event
//     <frame> dump <file>      the scene dump of that frame is written to file (see SceneDump.h)
//     <frame> screenshot <file>    a PNG of that frame is written to file
//     <frame> await <file>     once that frame has ended, the run waits until file exists and
//                              reads more lines of script from it (they may await again)
//
// <frame> is the frame number (the first frame is 1) whose input step applies the event; x and y
// are screen pixels with the origin at the bottom left. Events of one frame apply in file order;
// lines may come in any frame order. Blank lines and lines starting with '#' are ignored. A file
// name is one word (no spaces). A driving program plays step by step with dump and await: it reads
// the dump, decides, and writes the next lines (to a temporary name, then renamed to the awaited
// one); lines of a frame before the next one apply in the next frame. An awaited file is read only
// once it is complete: it ends with a line end (a file still being written, or empty, is waited
// for). A script holds at most MaxEvents events; a pipe is refused, never waited on.
class InputScript
{
public:
    // Characters a line may hold at most (a longer line is an error).
    static constexpr std::size_t MaxLineLength = 1024;
    // Events one script file may hold at most (more is an error).
    static constexpr std::size_t MaxEvents = 500000;
    // The largest awaited file that is read.
    static constexpr std::size_t MaxAwaitedBytes = 16 * 1024 * 1024;

    // Parses `text`; on a bad line returns nothing and sets `error` to "line N: reason".
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Reads and parses a file line by line, stopping at the first bad or overlong line; a missing
    // or unreadable file, or a folder, is an error as well ("<path>: line N: reason" or a
    // sentence naming the path).
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // An awaited file: none with `complete` false (and no error) while it is missing, empty or does
    // not end with a line end yet; otherwise as Load (`complete` true), a special file or one over
    // MaxAwaitedBytes being an error.
    static std::optional<InputScript> LoadAwaited(const std::string& path, std::string& error,
                                                  bool& complete);

    // The events parsed, or after an Append those not applied yet.
    const std::vector<ScriptEvent>& Events() const { return _events; }

    // Applies the pointer and key events of `frame` to `input` and appends its application events
    // to `appEvents`. Frames must be asked for in rising order.
    void Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents);
    // The same, and the frame's dump, screenshot and await requests go to `requests` (the last
    // one of each kind wins).
    void Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents, ScriptRequests& requests);
    // Adds the events of `more` to those not applied yet, in frame order (file order within a
    // frame); the events already applied are dropped.
    void Append(const InputScript& more);

private:
    bool AddLine(std::string_view line, int lineNumber, std::string& error);
    void Finish();

    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
};

} // namespace Engine
