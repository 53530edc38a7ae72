// A found word's definition, asked for through the screen: the player finds a word of level 1,
// taps it, reads the popup (the shipped build names no reachable dictionary service, so it tells
// of the network error), closes it and wins the level as if nothing had happened.
#include "HomeSteps.h"
#include "Play.h"
#include "Session.h"

#include <gtest/gtest.h>

namespace
{
const char* const FoundLabel = "Word_PINK/LabWord";
const char* const Popup = "WidgetDictionary";
} // namespace

TEST(DefinitionPopup, TapOnAFoundWordOpensItsDefinitionAndTheLevelPlaysOnAfterItCloses)
{
    E2e::Session session("definition-popup");
    E2e::StartAtHome(session);
    E2e::Screen board = E2e::StartFromHome(session);
    ASSERT_TRUE(E2e::ShowsBoard(board)) << board.Json();
    board = session.WaitUntilStill(900, 10);
    const std::vector<E2e::Point> run = board.Run("PINK");
    ASSERT_EQ(run.size(), 4u) << board.Json();
    session.Swipe(run, 60);

    E2e::Screen found = session.WaitUntil(
        [](const E2e::Screen& s)
        {
            const E2e::Node* label = s.AtPath(FoundLabel);
            return label != nullptr && label->text == "PINK";
        },
        900);
    found = session.WaitUntilStill(900, 10);
    const E2e::Node* label = found.AtPath(FoundLabel);
    ASSERT_NE(label, nullptr) << found.Json();
    EXPECT_FALSE(found.Shows(Popup));

    session.Tap(*label, 20);
    E2e::Screen popup = session.WaitForName(Popup, 300);
    ASSERT_TRUE(popup.Shows(Popup)) << popup.Json();
    EXPECT_NE(popup.AtPath("Game/WidgetDictionary"), nullptr) << "the popup belongs to the game panel:\n"
                                                              << popup.Json();
    popup = session.WaitForText("NetworkError", 6000);
    ASSERT_NE(popup.WithText("NetworkError"), nullptr) << popup.Json();

    popup = session.WaitUntilStill(600, 10);
    const E2e::Node* close = popup.AtPath("WidgetDictionary/WidgetContent/BtnClose");
    ASSERT_NE(close, nullptr) << popup.Json();
    session.Tap(*close, 20);
    const E2e::Screen closed = session.WaitUntil([](const E2e::Screen& s) { return !s.Shows(Popup); }, 300);
    EXPECT_FALSE(closed.Shows(Popup)) << closed.Json();

    // The board was given back: the other two words win the level.
    ASSERT_TRUE(E2e::SwipeWords(session, {"BLACK", "RED"}));
    const E2e::Screen after = session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
    EXPECT_TRUE(after.Blocks().empty()) << after.Json();
    session.Wait(120);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json global = session.Record("GlobalEntity");
    ASSERT_TRUE(global.is_object());
    EXPECT_EQ(global.value("UnlockMaxLevel", 0), 2);
}
