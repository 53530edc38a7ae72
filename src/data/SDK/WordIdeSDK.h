// A local back end of the level-content library serving levels from three JSON files.
#pragma once

#include "data/SDK/IWordSDK.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace TarnelSDK
{

// Serves the library's calls from "Assets/AssetBundle/NetConfig/words_chapter.json",
// "words_daily_challenge.json" and "words_levels.json" (each element in the level form) under a
// folder. The facade never selects it. Missing or unreadable files give empty lists (logged).
class WordIdeSDK final : public IWordSDK
{
public:
    static constexpr const char* PlatformName = "Editor";
    static constexpr const char* ChapterText = "{\"level_count\":2000,\"chapter_level_count\": 10}";
    static constexpr const char* RebuildText = "{\"need_rebuild\":false,\"mtx\":\"\"}";

    // Reads the three files under `folder`; `applicationId` is the answer of GetUniqInfo.
    WordIdeSDK(const std::filesystem::path& folder, std::string applicationId);

    std::string initSDK(const std::string& pid, const std::string& channelID) override;
    std::string getPlatformName() override;
    void RunCallbackAfterAppFocus(bool enable) override;
    void Log(const MessageMap& message) override;
    void Event(const MessageMap& message) override;
    void LogGameStart(const MessageMap& message) override;
    void LogGameEnd(const MessageMap& message) override;
    void LogGamePause() override;
    void LogGameResume() override;
    // Always ChapterText.
    std::string GetChapter() override;
    // Element levelID - 1 of the levels file as JSON; the empty text outside the list.
    std::string GetLevelContent(std::int32_t levelID, bool isPlayed) override;
    // A random element of the daily file as JSON (the date is not read); the empty text when none.
    std::string GetDailyChallenge(const std::string& date) override;
    // Always RebuildText.
    std::string IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                              const std::string& remainWords, const std::string& rowAndColumn) override;
    // A board of the remaining words alone: empty rows on top, then one row per word, shortest
    // first (equal lengths in their order), each padded with '0' to the width. The empty text
    // when the words do not fit the size.
    std::string Shuffle(std::int32_t levelID, const std::string& levelMatrix, const std::string& remainWords,
                        const std::string& rowAndColumn) override;
    // No offer: the empty text.
    std::string GetGiftInfo(const MessageMap& message) override;
    std::string GetUniqInfo() override;

    // The app's focus changed: nothing happens.
    void OnApplicationFocus(bool focus);

private:
    std::string _chapter;
    std::vector<nlohmann::json> _netLevelEntities;
    std::vector<nlohmann::json> _dailyEntities;
    int idx = -1;
    std::string _applicationId;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace TarnelSDK
