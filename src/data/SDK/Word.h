// The game's one way to the level-content library: a facade over a lazily made back end.
#pragma once

#include "data/SDK/IWordSDK.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Bridge
{
class ClassRegistry;
}

namespace TarnelSDK
{

// Forwards each call to the back end `Instance`, made on first use (a WordAndroidSDK over the
// class registry and proxy class name it was given) and kept until it is replaced. One facade
// belongs to one game container, which makes it, binds it and injects it into whoever calls the
// library; nothing of it is shared between containers. Answers come back as the library gave
// them, except the reshuffle of a replayed level (GetLevelContent) and the column shift of Shuffle.
// While the library's proxy is absent every text call gives the empty text and every other does
// nothing. Main thread only.
class Word
{
public:
    // A facade whose device back end reaches no library (every answer empty).
    Word() = default;
    // A facade whose device back end reaches the proxy class `className` through `registry`
    // (null: none), which must outlive the facade.
    Word(const Bridge::ClassRegistry* registry, std::string className);
    // A facade over `backEnd`.
    explicit Word(std::unique_ptr<IWordSDK> backEnd);

    Word(const Word&) = delete;
    Word& operator=(const Word&) = delete;

    // The back end, made on first use. A failure to make it reaches the caller and the next call
    // tries again.
    IWordSDK& Instance();
    // Puts `backEnd` in place of the current back end; null drops it, so the next call makes a
    // WordAndroidSDK again. Not while another call runs.
    void SetInstance(std::unique_ptr<IWordSDK> backEnd);

    std::string initSDK(const std::string& pid, const std::string& channelID);
    std::string getPlatformName();
    void RunCallbackAfterAppFocus(bool enable);
    void Log(const MessageMap& message);
    void Event(const MessageMap& message);
    void LogGameStart(const MessageMap& message);
    void LogGameEnd(const MessageMap& message);
    void LogGamePause();
    void LogGameResume();
    std::string GetChapter();
    // The level answer; for a replay (isPlayed) an answer that is a level object comes back with
    // its board replaced by a shuffle of it (all its words remaining), written anew with only the
    // level members. An answer that is not a readable level object comes back unchanged, and so
    // does the board when the shuffle gives nothing.
    std::string GetLevelContent(std::int32_t levelID, bool isPlayed);
    std::string GetDailyChallenge(const std::string& date);
    std::string IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                              const std::string& remainWords, const std::string& rowAndColumn);
    // The shuffled board moved right, one column at a time, until its last column holds a letter
    // (at most C times, C the second number of rowAndColumn). Empty answers, all-'0' boards and an
    // unreadable rowAndColumn come back unchanged.
    std::string Shuffle(std::int32_t levelID, const std::string& levelMatrix, const std::string& remainWords,
                        const std::string& rowAndColumn);
    std::string GetGiftInfo(const MessageMap& message);
    std::string GetUniqInfo();

    // The app was paused (true) or resumed (false); nothing calls it.
    void OnApplicationPause(bool pauseStatus);

    // The column shift of Shuffle on a board with `columns` columns.
    static std::string ShiftColumns(std::string board, int columns);

private:
    const Bridge::ClassRegistry* _registry = nullptr;
    std::string _className;
    std::unique_ptr<IWordSDK> sdkImpl;
};

} // namespace TarnelSDK
