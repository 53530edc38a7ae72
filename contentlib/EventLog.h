// The game's log and event messages, kept as JSON lines in a file of the writable folder.
#pragma once

#include "contentlib/Clock.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace ContentLib
{

// Appends one line per message: {"time":<unix seconds>,"type":"<call>","message":{...}}. When a
// line would take the file past the size limit, the file is first renamed to "<name>.1"
// (replacing an older one) and a new file begun, so at most twice the limit is kept. With an empty
// path nothing is written. Not thread-safe.
class EventLog
{
public:
    static constexpr std::uintmax_t DefaultLimit = 1024 * 1024;
    // A message larger or nested deeper than these is refused (not recorded).
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    static constexpr std::size_t MaxMessageDepth = 32;

    EventLog(std::filesystem::path path, std::uintmax_t limitBytes, Clock clock);

    // Records a message of the call `type`. `message` must be a JSON object, or empty for the calls
    // without a message (pause, resume). Returns false, writing nothing, for any other message or
    // when the file cannot be written.
    bool Append(std::string_view type, std::string_view message);

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::uintmax_t _limit;
    Clock _clock;
};

} // namespace ContentLib
