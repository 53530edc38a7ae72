// The library's proxy object: every call by method name with text, int and bool arguments.
#pragma once

#include "contentlib/BoardService.h"
#include "contentlib/Clock.h"
#include "contentlib/EventLog.h"
#include "contentlib/LevelCatalogue.h"
#include "contentlib/OfferService.h"
#include "contentlib/StateFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ContentLib
{

// One argument of a call: a text, a boxed 32-bit integer, a boxed boolean, or null.
using Argument = std::variant<std::monostate, std::string, std::int32_t, bool>;

// The type each position of a call's argument list must hold.
enum class ArgumentKind
{
    Text,
    Int32,
    Bool,
};

// Where the library keeps its files and how it tells time. The writable folder is given when the
// proxy is made (the bridge's factory passes the app's writable folder); the files are
// "<writableDir>/contentlib/state.json" (unique id, offer times) and
// "<writableDir>/contentlib/events.jsonl" (log and event messages, rotated to "events.jsonl.1").
// An empty folder keeps everything in memory and records no messages.
struct ProxySettings
{
    std::filesystem::path writableDir;
    Clock clock;
    std::uintmax_t eventFileLimit = EventLog::DefaultLimit;
};

// The proxy class the game reaches by method name. Calls and their argument lists:
//   "initSDK"(callback object, callback method, app key, channel id: texts) -> {"code":0,"message":"ok"}
//   "log", "event", "logGameStart", "logGameEnd"(message: JSON object text) -> "" (recorded)
//   "logGamePause", "logGameResume"() -> "" (recorded)
//   "getChapter"() -> {"level_count":2000,"chapter_level_count":20}
//   "getLevelContent"(level id: int, played before: bool) -> level JSON
//   "getDailyChallenge"(date "yyyy-MM-dd": text) -> level JSON
//   "isNeedRebuild"(level id: int, board, remaining words, "rows,cols": texts) ->
//   {"need_rebuild":..,"mtx":..} "shuffle"(level id: int, board, remaining words, "rows,cols": texts) ->
//   board text "getGiftInfo"(request: JSON object text) -> GiftInfo JSON or "" "getUniqInfo"() -> the
//   persisted unique id
// Call never throws: an unknown method, a wrong number or type of arguments, or out-of-range
// arguments give an error answer {"error":"<reason>"} (see ErrorAnswer.h); any failure inside gives
// the empty text. Not thread-safe: the game calls it from its main thread.
class WordProxy
{
public:
    explicit WordProxy(ProxySettings settings = {});

    // Calls `method` with `args`; see the class comment.
    std::string Call(std::string_view method, const std::vector<Argument>& args) noexcept;

    // The argument list of a method; nullptr for an unknown method.
    static const std::vector<ArgumentKind>* Signature(std::string_view method);
    // The names of all methods.
    static std::vector<std::string_view> Methods();

private:
    std::string Dispatch(std::string_view method, const std::vector<Argument>& args);

    Clock _clock;
    StateFile _state;
    EventLog _events;
    LevelCatalogue _levels;
    BoardService _boards;
    OfferService _offers;
};

} // namespace ContentLib
