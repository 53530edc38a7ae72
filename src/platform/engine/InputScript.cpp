// Scripted input for headless runs.
#include "engine/InputScript.h"

#include "engine/Input.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace Engine
{
namespace
{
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
        if (words.size() != 4 || !ParseNumber(words[2], event.position.x) ||
            !ParseNumber(words[3], event.position.y))
        {
            return "expected '<frame> " + std::string(name) + " <x> <y>'";
        }
        return {};
    }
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

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error)
{
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        ++lineNumber;
        const auto words = SplitWords(text.substr(start, end - start));
        start = end + 1;
        if (words.empty() || words[0].front() == '#')
        {
            continue;
        }
        ScriptEvent event;
        const std::string reason = ParseLine(words, event);
        if (!reason.empty())
        {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
        script._events.push_back(event);
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script)
    {
        error = path + ": " + error;
    }
    return script;
}

void InputScript::Apply(std::int64_t frame, Input& input, std::vector<AppEvent>& appEvents)
{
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
            input.KeyDown(KeyCode::Escape);
            input.KeyUp(KeyCode::Escape);
            break;
        case ScriptEvent::Kind::App:
            appEvents.push_back(event.appEvent);
            break;
        }
    }
}

} // namespace Engine
