// The game's one way to the level-content library: a static facade over a lazily made back end.
#pragma once

#include "data/SDK/IWordSDK.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace TarnelSDK
{

// Forwards each call to the back end `Instance`, made on first use (a WordAndroidSDK) under the
// lock and kept for the rest of the process. Answers come back as the library gave them, except
// the reshuffle of a replayed level (GetLevelContent) and the column shift of Shuffle. While the
// library's proxy is absent every text call gives the empty text and every other does nothing.
// Calls are made on the main thread; only the making of the back end is locked.
class Word
{
public:
    Word() = default;

    // The back end, made under the lock on first use. A failure to make it reaches the caller and
    // the next call tries again.
    static IWordSDK& Instance();
    // Puts `backEnd` in place of the current back end; null drops it, so the next call makes a
    // WordAndroidSDK again. For tests and the platform set-up; not while another call runs.
    static void SetInstance(std::unique_ptr<IWordSDK> backEnd);

    static std::string initSDK(const std::string& pid, const std::string& channelID);
    static std::string getPlatformName();
    static void RunCallbackAfterAppFocus(bool enable);
    static void Log(const MessageMap& message);
    static void Event(const MessageMap& message);
    static void LogGameStart(const MessageMap& message);
    static void LogGameEnd(const MessageMap& message);
    static void LogGamePause();
    static void LogGameResume();
    static std::string GetChapter();
    // The level answer; for a replay (isPlayed) an answer that is a level object comes back with
    // its board replaced by a shuffle of it (all its words remaining), written anew with only the
    // level members. An answer that is not a readable level object comes back unchanged, and so
    // does the board when the shuffle gives nothing.
    static std::string GetLevelContent(std::int32_t levelID, bool isPlayed);
    static std::string GetDailyChallenge(const std::string& date);
    static std::string IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                                     const std::string& remainWords, const std::string& rowAndColumn);
    // The shuffled board moved right, one column at a time, until its last column holds a letter
    // (at most C times, C the second number of rowAndColumn). Empty answers, all-'0' boards and an
    // unreadable rowAndColumn come back unchanged.
    static std::string Shuffle(std::int32_t levelID, const std::string& levelMatrix,
                               const std::string& remainWords, const std::string& rowAndColumn);
    static std::string GetGiftInfo(const MessageMap& message);
    static std::string GetUniqInfo();

    // The app was paused (true) or resumed (false); nothing calls it.
    void OnApplicationPause(bool pauseStatus);

    // The column shift of Shuffle on a board with `columns` columns.
    static std::string ShiftColumns(std::string board, int columns);

private:
    static inline std::unique_ptr<IWordSDK> sdkImpl;
    static inline std::atomic<IWordSDK*> current{nullptr};
    static inline std::mutex locker;
};

} // namespace TarnelSDK
