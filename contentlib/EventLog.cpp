// Appending and rotating the event file.
#include "contentlib/EventLog.h"

#include "jsontext/Limits.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace ContentLib
{
EventLog::EventLog(std::filesystem::path path, std::uintmax_t limitBytes, Clock clock)
    : _path(std::move(path)), _limit(limitBytes), _clock(std::move(clock))
{
}

bool EventLog::Append(std::string_view type, std::string_view message)
{
    if (_path.empty())
    {
        return false;
    }
    // The ordered type writes the keys in the order they are set here: time, type, message.
    nlohmann::ordered_json line;
    line["time"] = _clock();
    line["type"] = type;
    if (message.empty())
    {
        line["message"] = nlohmann::ordered_json::object();
    }
    else
    {
        // Size and depth are checked before parsing, so an oversized or deeply nested message
        // never reaches the parser.
        if (!JsonText::CheckLimits(message, {MaxMessageBytes, MaxMessageDepth}).empty())
        {
            return false;
        }
        // With exceptions off, malformed text yields a discarded value, which the object check
        // also refuses.
        auto parsed = nlohmann::ordered_json::parse(message, nullptr, false);
        if (!parsed.is_object())
        {
            return false;
        }
        line["message"] = std::move(parsed);
    }
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    const auto size = std::filesystem::file_size(_path, error);
    // A missing file sets the error and skips the rotation. With a limit of 100, a 90-byte file
    // and a 20-byte line rotate; an empty file never does, even for an overlong line.
    if (!error && size > 0 && size + text.size() > _limit)
    {
        const auto old = std::filesystem::path(_path).concat(".1");
        std::filesystem::rename(_path, old, error);
    }
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    if (!out)
    {
        return false;
    }
    out << text;
    return static_cast<bool>(out);
}

} // namespace ContentLib
