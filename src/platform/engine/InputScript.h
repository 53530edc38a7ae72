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
    };

    std::int64_t frame = 1;
    Kind kind = Kind::Move;
    Vector2 position;
    AppEvent appEvent = AppEvent::Quit;
};

// A parsed input script. The text format, one event per line:
//
//     <frame> down <x> <y>     the pointer (left button, a finger) goes down at x, y
//     <frame> move <x> <y>     the pointer moves to x, y
//     <frame> up <x> <y>       the pointer goes up at x, y
//     <frame> back             the back key (Escape) is pressed and released
//     <frame> pause | resume | focus | unfocus | quit     an application event
//
// <frame> is the frame number (the first frame is 1) whose input step applies the event; x and y
// are screen pixels with the origin at the bottom left. Events of one frame apply in file order;
// lines may come in any frame order. Blank lines and lines starting with '#' are ignored.
class InputScript
{
public:
    // Characters a line may hold at most (a longer line is an error).
    static constexpr std::size_t MaxLineLength = 1024;

    // Parses `text`; on a bad line returns nothing and sets `error` to "line N: reason".
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Reads and parses a file line by line, stopping at the first bad or overlong line; a missing
    // or unreadable file, or a folder, is an error as well ("<path>: line N: reason" or a
    // sentence naming the path).
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptEvent>& Events() const { return _events; }

    // Applies the pointer and key events of `frame` to `input` and appends its application events
    // to `appEvents`. Frames must be asked for in rising order.
    void Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents);

private:
    bool AddLine(std::string_view line, int lineNumber, std::string& error);
    void Finish();

    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
};

} // namespace Engine
