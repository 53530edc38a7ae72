// The facade's forwarding, the lazy back end, the replay reshuffle and the column shift.
#include "data/SDK/Word.h"

#include "data/SDK/Level.h"
#include "data/SDK/WordAndroidSDK.h"
#include "engine/Debug.h"

#include <charconv>
#include <string_view>

namespace TarnelSDK
{
namespace
{

// The column count of "rows,cols", or 0 when the text does not hold two integers.
int ColumnsOf(std::string_view rowAndColumn)
{
    // Only the second field is parsed: "7, 8 ,9" is cut to " 8 ", trimmed to "8" and gives 8. The
    // text before the first comma is not examined.
    const auto comma = rowAndColumn.find(',');
    if (comma == std::string_view::npos)
    {
        return 0;
    }
    std::string_view text = rowAndColumn.substr(comma + 1);
    const auto next = text.find(',');
    if (next != std::string_view::npos)
    {
        text = text.substr(0, next);
    }
    // from_chars does not skip leading spaces, and the end test below would reject trailing ones.
    while (!text.empty() && text.front() == ' ')
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ')
    {
        text.remove_suffix(1);
    }
    int columns = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
    // The number must fill the whole field, so "8x" gives 0. A negative number passes through, and
    // ShiftColumns treats it like 0.
    return error == std::errc() && end == text.data() + text.size() ? columns : 0;
}

} // namespace

Word::Word(const Bridge::ClassRegistry* registry, std::string className)
    : _registry(registry), _className(std::move(className))
{
}

Word::Word(std::unique_ptr<IWordSDK> backEnd) : sdkImpl(std::move(backEnd)) {}

IWordSDK& Word::Instance()
{
    if (!sdkImpl)
    {
        // The class name is kept in the facade so that a back end can be made again after
        // SetInstance was given null.
        sdkImpl = std::make_unique<WordAndroidSDK>(_registry, _className);
    }
    return *sdkImpl;
}

void Word::SetInstance(std::unique_ptr<IWordSDK> backEnd)
{
    // The old back end is destroyed here, so a reference obtained earlier from Instance no longer
    // holds.
    sdkImpl = std::move(backEnd);
}

std::string Word::initSDK(const std::string& pid, const std::string& channelID)
{
    return Instance().initSDK(pid, channelID);
}

std::string Word::getPlatformName()
{
    return Instance().getPlatformName();
}

void Word::RunCallbackAfterAppFocus(bool enable)
{
    Instance().RunCallbackAfterAppFocus(enable);
}

void Word::Log(const MessageMap& message)
{
    Instance().Log(message);
}

void Word::Event(const MessageMap& message)
{
    Instance().Event(message);
}

void Word::LogGameStart(const MessageMap& message)
{
    Instance().LogGameStart(message);
}

void Word::LogGameEnd(const MessageMap& message)
{
    Instance().LogGameEnd(message);
}

void Word::LogGamePause()
{
    Instance().LogGamePause();
}

void Word::LogGameResume()
{
    Instance().LogGameResume();
}

std::string Word::GetChapter()
{
    return Instance().GetChapter();
}

std::string Word::GetLevelContent(std::int32_t levelID, bool isPlayed)
{
    std::string answer = Instance().GetLevelContent(levelID, isPlayed);
    // First plays and text that does not start with a brace leave here byte for byte, without the
    // warning below.
    if (!isPlayed || answer.empty() || answer.front() != '{')
    {
        return answer;
    }
    auto level = Level::FromJson(answer);
    if (!level)
    {
        Engine::Debug::LogWarning("SDK-GetLevelContent  unreadable replay answer, not reshuffled: " + answer);
        return answer;
    }
    const LevelContent& content = level->level_content;
    // This is the facade's own Shuffle, so the new board is already column-shifted. The id comes
    // from the answer, not from levelID, and the full word list stands for the remaining words.
    std::string shuffled = Shuffle(level->level_id, content.mtx, content.w, content.rc);
    // An empty shuffle keeps the original board, but the answer is still rewritten by ToJson.
    if (!shuffled.empty())
    {
        level->level_content.mtx = std::move(shuffled);
    }
    return level->ToJson();
}

std::string Word::GetDailyChallenge(const std::string& date)
{
    return Instance().GetDailyChallenge(date);
}

std::string Word::IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                                const std::string& remainWords, const std::string& rowAndColumn)
{
    return Instance().IsNeedRebuild(levelID, levelMatrix, remainWords, rowAndColumn);
}

std::string Word::Shuffle(std::int32_t levelID, const std::string& levelMatrix,
                          const std::string& remainWords, const std::string& rowAndColumn)
{
    // An unreadable size gives 0 columns, which turns the shift off and returns the back end's
    // board as it came.
    return ShiftColumns(Instance().Shuffle(levelID, levelMatrix, remainWords, rowAndColumn),
                        ColumnsOf(rowAndColumn));
}

// The board is one string, row after row. When every row ends in '0', dropping the final character
// and putting a '0' in front moves each letter one column right, because each row's trailing '0'
// becomes the next row's first cell. With 3 columns "AB0CD0" becomes "0AB0CD", that is rows "0AB"
// and "0CD".
std::string Word::ShiftColumns(std::string board, int columns)
{
    if (board.empty() || columns <= 0)
    {
        return board;
    }
    const auto width = static_cast<std::size_t>(columns);
    // The pass limit ends the loop for a board of only '0', whose last column never gains a
    // letter.
    for (int pass = 0; pass < columns; ++pass)
    {
        bool lastColumnEmpty = true;
        // Visits the last cell of each row: indexes 2, 5, 8 and so on for 3 columns.
        for (std::size_t i = width - 1; i < board.size(); i += width)
        {
            if (board[i] != '0')
            {
                lastColumnEmpty = false;
                break;
            }
        }
        if (!lastColumnEmpty)
        {
            break;
        }
        board.pop_back();
        board.insert(board.begin(), '0');
    }
    return board;
}

std::string Word::GetGiftInfo(const MessageMap& message)
{
    return Instance().GetGiftInfo(message);
}

std::string Word::GetUniqInfo()
{
    return Instance().GetUniqInfo();
}

void Word::OnApplicationPause(bool pauseStatus)
{
    if (pauseStatus)
    {
        LogGamePause();
    }
    else
    {
        LogGameResume();
    }
}

} // namespace TarnelSDK
