// Playing through the screen as a player who knows the answers: from home to a level, each answer
// read off the board where it shows and swiped, waiting for the board to settle in between.
#pragma once

#include "HomeSteps.h"
#include "Session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace E2e
{

// The level's board is on screen: enough letter blocks.
inline bool ShowsBoard(const Screen& screen)
{
    return screen.Blocks().size() >= 6;
}

// Waits for the home screen (the daily gift claimed if it shows) and taps its start button; the
// screen once the board shows.
inline Screen StartFromHome(Session& session)
{
    Screen home = AwaitHome(session);
    const Node* start = home.AtPath("Main/BtnStart");
    if (start == nullptr)
    {
        ADD_FAILURE() << "no start button on the home screen:\n" << home.Json();
        return home;
    }
    session.Tap(*start);
    return session.WaitUntil(ShowsBoard, 1200);
}

// Closes the limited-time offer that a level's start may open over the screen.
inline void CloseOffer(Session& session)
{
    const Screen screen = session.WaitUntilStill(600, 10);
    if (const Node* close = screen.AtPath("LimitGiftPanel/Content/BtnClose"))
    {
        session.Tap(*close, 40);
    }
}

// The answers the level in play still waits for, as its saved record holds them (the answer
// list's slots show only their lengths until found).
inline std::vector<std::string> RemainingAnswers(const Session& session)
{
    std::vector<std::string> words;
    const nlohmann::json record = session.Record("LevelEntity");
    if (record.is_object() && record.contains("Words") && record["Words"].is_array())
    {
        for (const auto& word : record["Words"])
        {
            if (word.is_string() && !word.get<std::string>().empty())
            {
                words.push_back(word.get<std::string>());
            }
        }
    }
    return words;
}

// Swipes `words` in turn, each where the settled board shows it; a word not readable yet is put
// back behind the others (a fall or a column closing may bring it together). False when a round
// finds none of the remaining words.
inline bool SwipeWords(Session& session, std::vector<std::string> words, int settleLimit = 900)
{
    while (!words.empty())
    {
        Screen board = session.WaitUntilStill(settleLimit, 10);
        // A limited-time offer (every third release may bring one) is closed.
        if (const Node* close = board.AtPath("LimitGiftPanel/Content/BtnClose"))
        {
            session.Tap(*close);
            board = session.WaitUntilStill(settleLimit, 10);
        }
        // A prop tutorial holds the board until its "Got it" is tapped.
        if (const Node* gotIt = board.WithText("Got it"))
        {
            session.Tap(*gotIt);
            board = session.WaitUntilStill(settleLimit, 10);
        }
        bool swiped = false;
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            const std::vector<Point> run = board.Run(words[i]);
            if (run.size() == words[i].size())
            {
                session.Swipe(run, 40);
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
                swiped = true;
                break;
            }
        }
        if (!swiped)
        {
            ADD_FAILURE() << "none of the remaining answers can be read on the board:\n" << board.Json();
            return false;
        }
    }
    return true;
}

// Plays numbered level `level`, already on screen, to its end with the answers of its record.
inline bool PlayLevel(Session& session, int level)
{
    session.WaitUntilStill(900, 10);
    const std::vector<std::string> words = RemainingAnswers(session);
    if (words.empty())
    {
        ADD_FAILURE() << "level " << level << " has no answers in its record";
        return false;
    }
    if (!SwipeWords(session, words))
    {
        return false;
    }
    const Screen after = session.WaitUntil([](const Screen& s) { return s.Blocks().empty(); }, 900);
    if (!after.Blocks().empty())
    {
        ADD_FAILURE() << "level " << level << " did not end:\n" << after.Json();
        return false;
    }
    return true;
}

// The won level's result, once its next-level button has come in and takes a press; the screen
// (check it with NextLevelButton).
inline const Node* NextLevelButton(const Screen& screen)
{
    const Node* button = screen.AtPath("WidgetContent/BtnLevel");
    return button != nullptr && button->touchable && button->width > 10 ? button : nullptr;
}

inline Screen WaitForResult(Session& session, int limit = 1800)
{
    Screen result = session.WaitUntil([](const Screen& s) { return NextLevelButton(s) != nullptr; }, limit);
    if (NextLevelButton(result) == nullptr)
    {
        ADD_FAILURE() << "no next-level button on the result:\n" << result.Json();
        return result;
    }
    // The button pops in: it is pressed once it has come to rest.
    result = session.WaitUntilStill(300, 10);
    // The level that unlocks the daily challenges tells so over the result: the tip is closed.
    if (const Node* close = result.AtPath("DailyUnlockTip/BtnClose"))
    {
        session.Tap(*close, 40);
        result =
            session.WaitUntil([](const Screen& s) { return s.AtPath("DailyUnlockTip") == nullptr; }, 300);
        result = session.WaitUntilStill(300, 10);
    }
    return result;
}

// Presses the result's next-level button; the screen once the next level's board shows.
inline Screen NextLevelFromResult(Session& session)
{
    const Screen result = WaitForResult(session);
    const Node* next = NextLevelButton(result);
    if (next == nullptr)
    {
        ADD_FAILURE() << "the result offers no next level:\n" << result.Json();
        return result;
    }
    session.Tap(*next);
    return session.WaitUntil(ShowsBoard, 1200);
}

} // namespace E2e
