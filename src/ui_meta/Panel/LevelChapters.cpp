// The level choice's arithmetic: chapter ranges and their completion looks.
#include "ui_meta/Panel/LevelChapters.h"

#include "engine/Debug.h"

#include <cmath>
#include <sstream>

namespace Game::UI::Meta
{

// Splits the levels into equal chapters, rates a chapter against the highest unlocked level and
// shortens titles. Build passes its size through ChapterSize, so the division there never meets a
// size below 1.
std::int32_t LevelChapters::ChapterSize(std::int32_t chapterLevelCount)
{
    if (chapterLevelCount >= 1)
    {
        return chapterLevelCount;
    }
    Engine::Debug::LogWarning("Level choice: chapter size " + std::to_string(chapterLevelCount) +
                              " from the level library, using " + std::to_string(DefaultChapterLevelCount));
    return DefaultChapterLevelCount;
}

std::vector<LevelChapters::Chapter> LevelChapters::Build(std::int32_t levelCount, std::int32_t chapterSize)
{
    std::vector<Chapter> chapters;
    if (levelCount < 1)
    {
        return chapters;
    }
    const std::int32_t size = ChapterSize(chapterSize);
    // Rounded up so that a partial chapter counts: 45 levels by 20 give 3 chapters, 1-20, 21-40
    // and 41-60.
    const auto count = static_cast<std::int32_t>(std::ceil(static_cast<double>(levelCount) / size));
    chapters.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i)
    {
        chapters.push_back(Chapter{i, size * (i - 1) + 1, size * i});
    }
    return chapters;
}

LevelChapters::Completion LevelChapters::CompletionOf(const Chapter& chapter, std::int32_t unlockMaxLevel)
{
    if (unlockMaxLevel < chapter.First)
    {
        return Completion::Locked;
    }
    // For chapter 21-40 an unlocked level of 20 means locked, 40 still current and 41 done.
    return unlockMaxLevel > chapter.Last ? Completion::Done : Completion::Current;
}

std::string LevelChapters::ShortenTitle(const std::string& title)
{
    if (title.size() <= MaxTitleLength)
    {
        return title;
    }
    std::istringstream words(title);
    std::string word;
    std::string result;
    while (words >> word)
    {
        const std::size_t blank = result.empty() ? 0 : 1;
        // The blank counts towards the limit, and sizes are in bytes. A first word of over 27
        // bytes leaves just "...", while a title that was long only through repeated blanks comes
        // out without dots.
        if (result.size() + blank + word.size() > MaxTitleLength - 1)
        {
            result += "...";
            break;
        }
        if (blank != 0)
        {
            result += ' ';
        }
        result += word;
    }
    return result;
}

} // namespace Game::UI::Meta
