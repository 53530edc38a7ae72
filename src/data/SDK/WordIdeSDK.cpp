// The local back end: levels and dailies from files, a words-only shuffle, fixed answers.
#include "data/SDK/WordIdeSDK.h"

#include "engine/Debug.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace TarnelSDK
{
namespace
{

// Binary mode keeps the file's bytes unchanged. A file that cannot be opened gives the same empty
// text as an empty file, but is logged.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Engine::Debug::LogWarning("WordIdeSDK: cannot read " + path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> ReadArray(const std::filesystem::path& path)
{
    const std::string text = ReadText(path);
    // Returns without a second warning, since ReadText has already logged a file it could not
    // open.
    if (text.empty())
    {
        return {};
    }
    // Malformed JSON gives a discarded value instead of an exception, so a bad file ends as an
    // empty list.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array())
    {
        Engine::Debug::LogWarning("WordIdeSDK: " + path.string() + " is not a JSON array");
        return {};
    }
    return std::vector<nlohmann::json>(json.begin(), json.end());
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
    {
        parts.push_back(part);
    }
    // getline yields no last empty field after a trailing separator, so it is added here: "a,b,"
    // gives "a", "b" and "". Empty text gives no parts at all.
    if (!text.empty() && text.back() == separator)
    {
        parts.emplace_back();
    }
    return parts;
}

// The whole text must be a number: "7" passes, while " 7" and "7x" fail, as nothing is trimmed
// here.
bool ToInt(const std::string& text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string Dump(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

WordIdeSDK::WordIdeSDK(const std::filesystem::path& folder, std::string applicationId)
    : _applicationId(std::move(applicationId))
{
    const auto config = folder / "Assets" / "AssetBundle" / "NetConfig";
    _chapter = ReadText(config / "words_chapter.json");
    // Both lists are read once, here; later changes to the files are not seen by this object.
    _dailyEntities = ReadArray(config / "words_daily_challenge.json");
    _netLevelEntities = ReadArray(config / "words_levels.json");
}

std::string WordIdeSDK::initSDK(const std::string& /*pid*/, const std::string& /*channelID*/)
{
    return {};
}

std::string WordIdeSDK::getPlatformName()
{
    return PlatformName;
}

void WordIdeSDK::RunCallbackAfterAppFocus(bool /*enable*/) {}
void WordIdeSDK::Log(const MessageMap& /*message*/) {}
void WordIdeSDK::Event(const MessageMap& /*message*/) {}
void WordIdeSDK::LogGameStart(const MessageMap& /*message*/) {}
void WordIdeSDK::LogGameEnd(const MessageMap& /*message*/) {}
void WordIdeSDK::LogGamePause() {}
void WordIdeSDK::LogGameResume() {}
void WordIdeSDK::OnApplicationFocus(bool /*focus*/) {}

std::string WordIdeSDK::GetChapter()
{
    return ChapterText;
}

std::string WordIdeSDK::GetLevelContent(std::int32_t levelID, bool /*isPlayed*/)
{
    // Ids start at 1. Testing for less than 1 first keeps a negative id from turning into a huge
    // size in the cast. With 3 levels, ids 1 to 3 are served and 4 gives the empty text.
    if (levelID < 1 || static_cast<std::size_t>(levelID) > _netLevelEntities.size())
    {
        return {};
    }
    return Dump(_netLevelEntities[static_cast<std::size_t>(levelID) - 1]);
}

std::string WordIdeSDK::GetDailyChallenge(const std::string& /*date*/)
{
    // Must come before the distribution, because size() - 1 would wrap around on an empty list.
    if (_dailyEntities.empty())
    {
        return {};
    }
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> pick(0, _dailyEntities.size() - 1);
    return Dump(_dailyEntities[pick(_random)]);
}

std::string WordIdeSDK::IsNeedRebuild(std::int32_t /*levelID*/, const std::string& /*levelMatrix*/,
                                      const std::string& /*remainWords*/, const std::string& /*rowAndColumn*/)
{
    return RebuildText;
}

std::string WordIdeSDK::Shuffle(std::int32_t /*levelID*/, const std::string& /*levelMatrix*/,
                                const std::string& remainWords, const std::string& rowAndColumn)
{
    const auto size = Split(rowAndColumn, ',');
    int rows = 0;
    int columns = 0;
    // The count test comes first because the later tests index size[0] and size[1]. Fields after
    // the second are ignored, and zero or negative sizes are refused before they are cast to
    // unsigned below.
    if (size.size() < 2 || !ToInt(size[0], rows) || !ToInt(size[1], columns) || rows <= 0 || columns <= 0)
    {
        return {};
    }
    std::vector<std::string> words = Split(remainWords, ',');
    // Besides ordering the rows, the sort puts the longest word last, which the width test below
    // relies on.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    // One look at the last word covers the width of all of them. Passing both tests also keeps the
    // two subtractions below from going negative.
    if (words.size() > static_cast<std::size_t>(rows) ||
        (!words.empty() && words.back().size() > static_cast<std::size_t>(columns)))
    {
        return {};
    }
    std::string board;
    // For "4,5" and "TREE,CAT" the sorted words are CAT and TREE, so 4 - 2 = 2 empty rows give ten
    // '0' characters. "CAT00" and "TREE0" follow, making 4 * 5 = 20 in all. With no words the
    // whole board is '0'.
    board.append(static_cast<std::size_t>(rows - static_cast<int>(words.size())) * columns, '0');
    for (const auto& word : words)
    {
        board += word;
        board.append(static_cast<std::size_t>(columns) - word.size(), '0');
    }
    return board;
}

std::string WordIdeSDK::GetGiftInfo(const MessageMap& /*message*/)
{
    return {};
}

std::string WordIdeSDK::GetUniqInfo()
{
    return _applicationId;
}

} // namespace TarnelSDK
