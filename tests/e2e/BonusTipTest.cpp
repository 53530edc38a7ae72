// A player's first bonus word: its tip stands whole on the screen beside the bonus button, holds
// the board until its OK is tapped, and then the level plays on; the game started again brings the
// level back with its bonus word in the bonus-word list.
#include "HomeSteps.h"
#include "Play.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace
{
// A straight run of the board that spells a word of the game's lexicon other than the answers:
// the run's points and the word; empty when the board has none.
std::pair<std::vector<E2e::Point>, std::string> BonusRun(const E2e::Screen& board,
                                                         const std::vector<std::string>& answers)
{
    sqlite3* db = nullptr;
    const std::string lexicon = std::string(PLINDOR_DATA_DIR) + "/WordDB/Word.db";
    if (sqlite3_open_v2(lexicon.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return {};
    }
    sqlite3_stmt* known = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM \"Lexicon\" WHERE id = ?", -1, &known, nullptr);
    const std::vector<E2e::Screen::Block> blocks = board.Blocks();
    const double cell = board.CellPixels();
    std::pair<std::vector<E2e::Point>, std::string> found;
    const E2e::Point steps[] = {{cell, 0}, {-cell, 0}, {0, cell}, {0, -cell}};
    for (const auto& first : blocks)
    {
        for (const E2e::Point& step : steps)
        {
            std::vector<E2e::Point> run{first.centre};
            std::string word(1, first.letter);
            while (found.second.empty() && word.size() < 7)
            {
                const auto next = board.BlockAt({run.back().x + step.x, run.back().y + step.y});
                if (!next)
                {
                    break;
                }
                run.push_back(next->centre);
                word += next->letter;
                if (word.size() < 3 || std::find(answers.begin(), answers.end(), word) != answers.end())
                {
                    continue;
                }
                sqlite3_reset(known);
                sqlite3_bind_text(known, 1, word.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(known) == SQLITE_ROW)
                {
                    found = {run, word};
                }
            }
        }
    }
    sqlite3_finalize(known);
    sqlite3_close(db);
    return found;
}
} // namespace

TEST(BonusTip, TheFirstBonusWordsTipShowsWholeOnScreenAndItsOkLetsTheBoardPlayOn)
{
    const std::filesystem::path player =
        std::filesystem::temp_directory_path() / ("plindor-e2e-bonus-" + std::to_string(::getpid()));
    std::filesystem::remove_all(player);
    {
        E2e::Session first("bonus-tip-first", {player});
        E2e::StartAtHome(first);
        ASSERT_EQ(first.Quit(), 0) << first.Log();
    }
    // A player far into the game (the banner shows below the bonus button) who never found a bonus word.
    ASSERT_TRUE(E2e::SetGlobal(player, {{"CurrentLevel", 328}, {"UnlockMaxLevel", 328}}));
    {
        // The first level's tutorial is done (or every start of the level would begin it afresh).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(E2e::SaveFile(player).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db,
                         "UPDATE \"GlobalEntity\" SET doc = json_set(doc, '$.FirstTutorial', json('true')) "
                         "WHERE id = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    E2e::Session session("bonus-tip", {player});
    E2e::StartAtHome(session);
    E2e::CloseOffer(session);
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(session)));
    E2e::CloseOffer(session);
    const E2e::Screen board = session.WaitUntilStill(900, 10);
    const std::vector<std::string> answers = E2e::RemainingAnswers(session);
    const auto [run, word] = BonusRun(board, answers);
    ASSERT_FALSE(word.empty()) << "no bonus word on the board:\n" << board.Json();
    session.Swipe(run, 30);

    const E2e::Screen tip = session.WaitUntil(
        [](const E2e::Screen& s)
        {
            const E2e::Node* ok = s.AtPath("TopPanel/GainBonusTip/OK");
            return ok != nullptr && ok->touchable;
        },
        600);
    const E2e::Node* box = tip.AtPath("TopPanel/GainBonusTip");
    ASSERT_NE(box, nullptr) << "no tip after the bonus word " << word << ":\n" << tip.Json();
    EXPECT_GE(box->x, 0);
    EXPECT_GE(box->y, 0);
    EXPECT_LE(box->x + box->width, 540);
    EXPECT_LE(box->y + box->height, 960);
    const std::vector<E2e::Screen::Block> blocks = tip.Blocks();
    EXPECT_TRUE(std::none_of(blocks.begin(), blocks.end(), [](const auto& b) { return b.touchable; }))
        << "the tip holds the board";

    // The player taps the OK where it shows; the tip goes and the board takes an answer again.
    session.Tap(*tip.AtPath("TopPanel/GainBonusTip/OK"), 30);
    const E2e::Screen after = session.WaitUntilStill(600, 10);
    EXPECT_EQ(after.AtPath("TopPanel/GainBonusTip"), nullptr) << after.Json();
    const auto readable = std::find_if(answers.begin(), answers.end(),
                                       [&](const std::string& a) { return !after.Run(a).empty(); });
    ASSERT_NE(readable, answers.end()) << after.Json();
    session.Swipe(after.Run(*readable), 30);
    session.WaitUntilStill(600, 10);
    EXPECT_EQ(E2e::RemainingAnswers(session).size(), answers.size() - 1) << "the board took " << *readable;
    ASSERT_EQ(session.Quit(), 0) << session.Log();

    const nlohmann::json bonus = session.Record("BonusWordEntity");
    ASSERT_TRUE(bonus.contains("Words")) << bonus.dump();
    EXPECT_EQ(bonus["Words"], nlohmann::json::array({word}));
    EXPECT_EQ(session.Record("NewerGuideEntity").value("HasGainBonus", false), true);

    // The game started again: the level comes back with its bonus word in the bonus-word list.
    E2e::Session again("bonus-tip-again", {player});
    E2e::StartAtHome(again);
    E2e::CloseOffer(again);
    ASSERT_TRUE(E2e::ShowsBoard(E2e::StartFromHome(again)));
    E2e::CloseOffer(again);
    const E2e::Screen back = again.WaitUntilStill(900, 10);
    EXPECT_EQ(E2e::RemainingAnswers(again).size(), answers.size() - 1);
    const E2e::Node* button = back.AtPath("Game/BtnWordLib");
    ASSERT_NE(button, nullptr) << back.Json();
    EXPECT_EQ(back.AtPath("Game/BtnWordLib/title") != nullptr ? back.AtPath("Game/BtnWordLib/title")->text
                                                              : "",
              "1");
    again.Tap(*button, 30);
    const E2e::Screen list = again.WaitUntil(
        [&](const E2e::Screen& s)
        {
            return !s.All([&](const E2e::Node& n)
                          { return n.path.find("Game/WidgetBonus") == 0 && n.text == word; })
                        .empty();
        },
        300);
    EXPECT_FALSE(
        list.All([&](const E2e::Node& n) { return n.path.find("Game/WidgetBonus") == 0 && n.text == word; })
            .empty())
        << "the bonus-word list lacks " << word << ":\n"
        << list.Json();
    ASSERT_EQ(again.Quit(), 0) << again.Log();
    std::filesystem::remove_all(player);
}
