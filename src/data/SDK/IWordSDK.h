// The interface of a back end of the level-content library: every call the game makes of it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace TarnelSDK
{

// A message for the library's event log: one JSON object whose members are texts, numbers,
// booleans or arrays of numbers. The services that send messages choose the keys.
using MessageMap = nlohmann::ordered_json;

// A back end of the level-content library. Operations in their slot order; every call is
// synchronous, made on the main thread, and returns text where it returns anything (JSON, a plain
// board string or a plain id). The empty text means no answer.
class IWordSDK
{
public:
    virtual ~IWordSDK() = default;

    // Starts the library with the app key and the channel id; the answer is not read.
    virtual std::string initSDK(const std::string& pid, const std::string& channelID) = 0;
    // A fixed tag naming the back end's platform.
    virtual std::string getPlatformName() = 0;
    // Sets whether the library's messages would be delivered after the app regains focus.
    virtual void RunCallbackAfterAppFocus(bool enable) = 0;
    // Event-log messages: a matched word, an event, the start and the end of a level.
    virtual void Log(const MessageMap& message) = 0;
    virtual void Event(const MessageMap& message) = 0;
    virtual void LogGameStart(const MessageMap& message) = 0;
    virtual void LogGameEnd(const MessageMap& message) = 0;
    // The app was paused or resumed.
    virtual void LogGamePause() = 0;
    virtual void LogGameResume() = 0;
    // Chapter sizes: {"level_count":N,"chapter_level_count":M}.
    virtual std::string GetChapter() = 0;
    // The content of a numbered level (level JSON).
    virtual std::string GetLevelContent(std::int32_t levelID, bool isPlayed) = 0;
    // The board-only daily challenge of a date "yyyy-MM-dd" (level JSON).
    virtual std::string GetDailyChallenge(const std::string& date) = 0;
    // The rebuild verdict {"need_rebuild":bool,"mtx":"..."} for the board in play.
    virtual std::string IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                                      const std::string& remainWords, const std::string& rowAndColumn) = 0;
    // A new arrangement of the board in play: the plain board string.
    virtual std::string Shuffle(std::int32_t levelID, const std::string& levelMatrix,
                                const std::string& remainWords, const std::string& rowAndColumn) = 0;
    // A limited-time offer for the request, or the empty text when there is none.
    virtual std::string GetGiftInfo(const MessageMap& message) = 0;
    // The player's unique id.
    virtual std::string GetUniqInfo() = 0;
};

// The single-argument text form of a message: the JSON object in one line. Text that is not valid
// UTF-8 is carried with replacement characters rather than refused.
std::string EncodeMessage(const MessageMap& message);

} // namespace TarnelSDK
