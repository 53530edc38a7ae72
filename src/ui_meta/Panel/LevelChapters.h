// The arithmetic of the level choice: chapter ranges, a chapter's completion look, and the
// shortening of a level's title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::UI::Meta
{

// Pure functions of the level choice panel; no state.
class LevelChapters
{
public:
    // The chapter size used when the level-content library reports none below 1.
    static constexpr std::int32_t DefaultChapterLevelCount = 20;
    // Titles longer than this are shortened.
    static constexpr std::size_t MaxTitleLength = 28;

    // The completion look of a chapter row (controller CComplete).
    enum class Completion
    {
        Current = 0,
        Done = 1,
        Locked = 2,
    };

    struct Chapter
    {
        std::int32_t Number = 0; // 1-based
        std::int32_t First = 0;
        std::int32_t Last = 0;
    };

    // The chapter size to use: `chapterLevelCount`, or DefaultChapterLevelCount (and a log line)
    // when it is below 1.
    static std::int32_t ChapterSize(std::int32_t chapterLevelCount);
    // The chapters of `levelCount` levels in chapters of `chapterSize` (checked with ChapterSize):
    // ceil(levelCount / size) chapters, the last one running to a whole chapter; none for a count
    // below 1.
    static std::vector<Chapter> Build(std::int32_t levelCount, std::int32_t chapterSize);
    // Locked while the highest unlocked level is below the first level, done once it is beyond the
    // last, current otherwise.
    static Completion CompletionOf(const Chapter& chapter, std::int32_t unlockMaxLevel);
    // A title of up to MaxTitleLength characters is returned whole; a longer one is rebuilt word by
    // word (blank-separated, no leading blank) until the next word would pass 27 characters, where
    // "..." is appended.
    static std::string ShortenTitle(const std::string& title);
};

} // namespace Game::UI::Meta
