// Collects the engine log's lines while it lives, with the console quiet. Restores the log (no
// sink, console on) when it goes, also when a failed assertion leaves the test early, so no sink
// ever points at a destroyed test.
#pragma once

#include "engine/Debug.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport
{

class LogCapture
{
public:
    struct Line
    {
        Engine::LogType type;
        std::string text;
        const void* context;
    };

    LogCapture()
    {
        Engine::Debug::SetQuiet(true);
        Engine::Debug::SetSink(
            [this](Engine::LogType type, std::string_view text, const void* context) {
                lines.push_back({type, std::string(text), context});
            });
    }
    ~LogCapture()
    {
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts of the lines of `type` (every line when none is given), in order.
    std::vector<std::string> Texts(std::optional<Engine::LogType> type = std::nullopt) const
    {
        std::vector<std::string> texts;
        for (const Line& line : lines)
        {
            if (!type || line.type == *type)
            {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    std::vector<std::string> Errors() const { return Texts(Engine::LogType::Error); }

    // How many lines are exactly `text`.
    int Count(std::string_view text) const
    {
        int count = 0;
        for (const Line& line : lines)
        {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    // How many lines begin with `prefix`.
    int CountStartingWith(std::string_view prefix) const
    {
        int count = 0;
        for (const Line& line : lines)
        {
            count += std::string_view(line.text).substr(0, prefix.size()) == prefix ? 1 : 0;
        }
        return count;
    }

    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

} // namespace TestSupport
