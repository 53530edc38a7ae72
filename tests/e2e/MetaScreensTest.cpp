// The meta screens played through the screen: the level choice from the top bar (a new player's level,
// and level 2 once level 1 is won), today's challenge played from the daily button to its result and
// the calendar after it, another colour theme picked and seen on the board, the settings' music switch
// off and on again, and a pack bought in the shop with the sandbox store's confirm pressed.
#include "HomeSteps.h"
#include "Play.h"
#include "Session.h"

#include <cairo.h>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace
{
bool BoardShown(const E2e::Screen& screen)
{
    return screen.Blocks().size() >= 9;
}

// The screen once nothing moves, a limited-time offer over it closed (a release may bring one).
E2e::Screen Still(E2e::Session& session)
{
    E2e::Screen screen = session.WaitUntilStill(300, 10);
    if (const E2e::Node* close = screen.AtPath("LimitGiftPanel/Content/BtnClose"))
    {
        session.Tap(*close, 30);
        screen = session.WaitUntilStill(300, 10);
    }
    return screen;
}

E2e::Screen Home(E2e::Session& session)
{
    E2e::StartAtHome(session);
    session.WaitUntil([](const E2e::Screen& s)
                      { return s.Named("BtnLevelC") != nullptr && s.Named("BtnSet") != nullptr; });
    return Still(session);
}

// The game's own report in a scene dump ("answers", "panels", "levelId"...); null when absent.
nlohmann::json GameReport(const E2e::Screen& screen)
{
    const nlohmann::json list = nlohmann::json::parse(screen.Json(), nullptr, false);
    if (list.is_array())
    {
        for (const auto& item : list)
        {
            if (item.value("kind", "") == "report" && item.value("name", "") == "game")
            {
                return item.value("report", nlohmann::json());
            }
        }
    }
    return nlohmann::json();
}

std::vector<std::string> ReportedAnswers(const E2e::Screen& screen)
{
    std::vector<std::string> words;
    const nlohmann::json report = GameReport(screen);
    if (report.is_object() && report.contains("answers") && report["answers"].is_array())
    {
        for (const auto& word : report["answers"])
        {
            words.push_back(word.get<std::string>());
        }
    }
    return words;
}

bool PanelShown(const E2e::Screen& screen, const std::string& panel)
{
    const nlohmann::json report = GameReport(screen);
    if (!report.is_object() || !report.contains("panels"))
    {
        return false;
    }
    for (const auto& name : report["panels"])
    {
        if (name == panel)
        {
            return true;
        }
    }
    return false;
}

// Makes the player of `playerDir` one who has played 29 levels (the daily challenges are open from
// level 26) and earned the second colour theme, as such a player's saved record reads.
bool MakeSeasonedPlayer(const std::filesystem::path& playerDir)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(E2e::SaveFile(playerDir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return false;
    }
    const char* sql =
        "UPDATE \"GlobalEntity\" SET doc = json_set(doc, '$.UnlockMaxLevel', 30, '$.CurrentLevel', 30, "
        "'$.FirstTutorial', json('true'), '$.IsHasPopDailyUnlockTip', json('true'), "
        "'$.DicGainThemeId.\"2\"', json('null')) WHERE id = 1";
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    sqlite3_close(db);
    return ok;
}

// Taps the home's start button once the home is still; the screen once the board shows (tapped again
// when a first tap came before the home took input).
E2e::Screen StartLevel(E2e::Session& session)
{
    E2e::Screen home =
        session.WaitUntil([](const E2e::Screen& s) { return s.AtPath("Main/BtnStart") != nullptr; }, 1800);
    for (int attempt = 0; attempt < 2 && !BoardShown(home); ++attempt)
    {
        home = Still(session);
        const E2e::Node* start = home.AtPath("Main/BtnStart");
        if (start == nullptr)
        {
            break;
        }
        session.Tap(*start, 20);
        home = session.WaitUntil(BoardShown, 600);
    }
    return home;
}

// A new player's first run (to home, past the first gift) and the seasoned record written over it.
void StartSeasoned(E2e::Session& session)
{
    E2e::StartAtHome(session);
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    ASSERT_TRUE(MakeSeasonedPlayer(session.Player()));
}

struct Colour
{
    double r = 0;
    double g = 0;
    double b = 0;
};

double Distance(const Colour& a, const Colour& b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The mean colour (0..255) of the screenshot's pixels inside the rectangles (script pixels, origin at
// the bottom left); none when the picture cannot be read.
std::optional<Colour> MeanColour(const std::filesystem::path& png, const std::vector<const E2e::Node*>& nodes)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Colour sum;
    long count = 0;
    for (const E2e::Node* node : nodes)
    {
        for (int y = std::max(0, static_cast<int>(height - node->y - node->height));
             y < std::min(height, static_cast<int>(height - node->y)); ++y)
        {
            for (int x = std::max(0, static_cast<int>(node->x));
                 x < std::min(width, static_cast<int>(node->x + node->width)); ++x)
            {
                const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
                sum.r += (pixel >> 16) & 0xff;
                sum.g += (pixel >> 8) & 0xff;
                sum.b += pixel & 0xff;
                ++count;
            }
        }
    }
    cairo_surface_destroy(surface);
    if (count == 0)
    {
        return std::nullopt;
    }
    return Colour{sum.r / count, sum.g / count, sum.b / count};
}

// The board's letter block faces and the background plate of the search prop's button.
std::vector<const E2e::Node*> BlockFaces(const E2e::Screen& screen)
{
    return screen.All([](const E2e::Node& n)
                      { return n.kind == "scene" && n.path == "[CharacterNode]/CharacterNode"; });
}

std::vector<const E2e::Node*> PropPlate(const E2e::Screen& screen)
{
    return screen.All([](const E2e::Node& n) { return n.path == "Game/BtnSearch/BtnAdGold/iconbgNormal"; });
}
} // namespace

TEST(MetaScreens, TheLevelChoiceStartsTheNewLevel)
{
    E2e::Session session("meta-level-choice");
    const E2e::Screen home = Home(session);
    const E2e::Node* choose = home.Named("BtnLevelC");
    ASSERT_NE(choose, nullptr) << home.Json();
    session.Tap(*choose, 40);
    const E2e::Screen level = session.WaitForText("NEW LEVEL", 300);
    ASSERT_NE(level.WithText("CHAPTER 1"), nullptr) << level.Json();
    const E2e::Node* row = level.WithText("NEW LEVEL");
    ASSERT_NE(row, nullptr) << level.Json();
    session.Tap(*row, 40);
    const E2e::Screen board = session.WaitUntil(BoardShown, 900);
    EXPECT_TRUE(BoardShown(board)) << board.Json();
    EXPECT_EQ(board.WithText("NEW LEVEL"), nullptr);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
}

// Level 1 won; the game opened again; the level choice lists level 2 as the new level, and picking it
// starts level 2's board.
TEST(MetaScreens, OnceLevelOneIsWonTheLevelChoiceStartsLevelTwo)
{
    E2e::Session session("meta-level-two");
    E2e::StartAtHome(session);
    ASSERT_TRUE(BoardShown(StartLevel(session)));
    ASSERT_TRUE(E2e::SwipeWords(session, {"PINK", "BLACK", "RED"}));
    session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
    session.Wait(90);
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    ASSERT_EQ(session.Record("GlobalEntity").value("UnlockMaxLevel", 0), 2);

    const E2e::Screen home = Home(session);
    const E2e::Node* choose = home.Named("BtnLevelC");
    ASSERT_NE(choose, nullptr) << home.Json();
    session.Tap(*choose, 40);
    const E2e::Screen level = session.WaitForText("NEW LEVEL", 300);
    const E2e::Node* row = level.WithText("NEW LEVEL");
    ASSERT_NE(row, nullptr) << level.Json();
    session.Tap(*row, 40);
    const E2e::Screen board = session.WaitUntil(BoardShown, 900);
    ASSERT_TRUE(BoardShown(board)) << board.Json();
    const nlohmann::json report = GameReport(session.WaitUntilStill(600, 10));
    EXPECT_EQ(report.value("currentLevel", 0), 2) << report.dump();
    EXPECT_TRUE(report.value("inLevel", false)) << report.dump();
    const std::vector<std::string> answers = report.value("answers", std::vector<std::string>{});
    EXPECT_FALSE(answers.empty());
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "PINK"), 0) << "not level 1 again";
    EXPECT_EQ(session.Quit(), 0) << session.Log();
}

// A player past level 25: the home's daily button starts today's challenge, which is played to its
// result and stored as done; in the next run the daily button opens the calendar.
TEST(MetaScreens, TodaysChallengeIsPlayedToItsResultThenTheCalendarOpens)
{
    E2e::Session session("meta-daily");
    StartSeasoned(session);
    session.Start();
    const E2e::Screen home =
        session.WaitUntil([](const E2e::Screen& s) { return s.Named("BtnDaily") != nullptr; });
    ASSERT_TRUE(home.Shows("BtnDaily")) << home.Json();
    E2e::Screen screen = Still(session);
    ASSERT_TRUE(screen.Shows("BtnDaily")) << screen.Json();
    session.Tap(*screen.Named("BtnDaily"), 40);
    screen =
        session.WaitUntil([](const E2e::Screen& s) { return BoardShown(s) || PanelShown(s, "Daily"); }, 900);
    if (PanelShown(screen, "Daily"))
    {
        // The calendar first: its play button starts the day picked (today).
        const E2e::Node* play = screen.WithText("PLAY", true);
        ASSERT_NE(play, nullptr) << screen.Json();
        session.Tap(*play, 40);
        screen = session.WaitUntil(BoardShown, 900);
    }
    ASSERT_TRUE(BoardShown(screen)) << screen.Json();
    screen = session.WaitUntilStill(600, 10);
    const std::vector<std::string> answers = ReportedAnswers(screen);
    ASSERT_FALSE(answers.empty()) << screen.Json();
    ASSERT_TRUE(E2e::SwipeWords(session, answers));
    screen = session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
    ASSERT_TRUE(screen.Blocks().empty()) << screen.Json();
    // The result: the congratulation banner spelled in tiles, or the result's way back.
    auto resultShown = [](const E2e::Screen& s)
    {
        const E2e::Node* back = s.Named("BtnReturn");
        return s.AtPath("ListZi/Zi_C") != nullptr || (back != nullptr && back->touchable);
    };
    screen = session.WaitUntil(resultShown, 900);
    EXPECT_TRUE(resultShown(screen)) << screen.Json();
    EXPECT_TRUE(ReportedAnswers(screen).empty());
    session.Wait(90);
    ASSERT_EQ(session.Quit(), 0) << session.Log();
    EXPECT_TRUE(session.Record("DailyInfoEntity").value("TodayComplete", false))
        << session.Record("DailyInfoEntity").dump();

    // Today's challenge done: the daily button opens the calendar.
    session.Start();
    screen = session.WaitUntil([](const E2e::Screen& s) { return s.Named("BtnDaily") != nullptr; });
    screen = Still(session);
    ASSERT_TRUE(screen.Shows("BtnDaily")) << screen.Json();
    session.Tap(*screen.Named("BtnDaily"), 40);
    screen = session.WaitUntil([](const E2e::Screen& s) { return PanelShown(s, "Daily"); }, 600);
    ASSERT_TRUE(PanelShown(screen, "Daily")) << screen.Json();
    screen = session.WaitUntilStill(300, 10);
    EXPECT_FALSE(BoardShown(screen));
    EXPECT_NE(screen.WithText("DAILY CHALLENGE"), nullptr) << screen.Json();
    // The month's star bar counts today's star.
    EXPECT_NE(screen.WithText("1/20"), nullptr) << screen.Json();
    ASSERT_EQ(session.Quit(), 0) << session.Log();
}

// The board and the prop buttons of level 30 in the first theme, then the second theme picked from the
// home's theme button: the same places of the screen show other colours, and the pick is stored.
TEST(MetaScreens, AnotherThemeRecoloursTheBoardAndTheWidgets)
{
    E2e::Session session("meta-theme");
    StartSeasoned(session);
    session.Start();
    E2e::Screen board = StartLevel(session);
    ASSERT_TRUE(BoardShown(board)) << board.Json();
    board = Still(session);
    const std::filesystem::path before = session.Work() / "theme-before.png";
    session.Screenshot(before);
    const E2e::Node* back = board.Named("BtnReturn");
    ASSERT_NE(back, nullptr) << board.Json();
    session.Tap(*back, 40);

    E2e::Screen home =
        session.WaitUntil([](const E2e::Screen& s) { return s.Named("BtnTheme") != nullptr; }, 900);
    home = Still(session);
    ASSERT_TRUE(home.Shows("BtnTheme")) << home.Json();
    session.Tap(*home.Named("BtnTheme"), 40);
    E2e::Screen picker = session.WaitForText("Ocean Breeze", 300);
    picker = session.WaitUntilStill(300, 10);
    const E2e::Node* name = picker.WithText("Ocean Breeze");
    ASSERT_NE(name, nullptr) << picker.Json();
    // The card's picture, above its name.
    session.Tap(E2e::Point{name->Centre().x, name->y + name->height + 60}, 40);
    home = session.WaitUntil(
        [](const E2e::Screen& s)
        { return s.WithText("Ocean Breeze") == nullptr && s.AtPath("Main/BtnStart") != nullptr; },
        600);
    ASSERT_EQ(home.WithText("Ocean Breeze"), nullptr) << home.Json();
    board = StartLevel(session);
    ASSERT_TRUE(BoardShown(board)) << board.Json();
    board = Still(session);
    const std::filesystem::path after = session.Work() / "theme-after.png";
    session.Screenshot(after);

    const std::optional<Colour> blocksBefore = MeanColour(before, BlockFaces(board));
    const std::optional<Colour> blocksAfter = MeanColour(after, BlockFaces(board));
    const std::optional<Colour> propBefore = MeanColour(before, PropPlate(board));
    const std::optional<Colour> propAfter = MeanColour(after, PropPlate(board));
    ASSERT_TRUE(blocksBefore && blocksAfter && propBefore && propAfter) << board.Json();
    // The first theme's orange faces and the second's gold ones differ by about 16 in mean colour
    // (the white letters take part of every face); an unchanged theme measures 0.
    EXPECT_GT(Distance(*blocksBefore, *blocksAfter), 8.0) << "the letter blocks keep their colour";
    EXPECT_GT(Distance(*propBefore, *propAfter), 20.0) << "the prop buttons keep their colour";
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    EXPECT_EQ(session.Record("GlobalEntity").value("ShowThemeId", 0), 2);
}

TEST(MetaScreens, TheMusicSwitchGoesOffAndOnAgain)
{
    E2e::Session session("meta-music");
    const E2e::Screen home = Home(session);
    session.Tap(*home.Named("BtnSet"), 40);
    E2e::Screen settings = session.WaitForText("Music", 300);
    const E2e::Node* music = settings.Named("BtnMusic");
    ASSERT_NE(music, nullptr) << settings.Json();
    // Off, on, off again.
    session.Tap(*music, 15);
    session.Tap(*music, 15);
    session.Tap(*music, 30);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    nlohmann::json setting = session.Record("SettingEntity");
    ASSERT_TRUE(setting.is_object());
    EXPECT_FALSE(setting.value("IsMusicOn", true));

    // The next run keeps it off until the switch is pressed again.
    const E2e::Screen again = Home(session);
    session.Tap(*again.Named("BtnSet"), 40);
    settings = session.WaitForText("Music", 300);
    music = settings.Named("BtnMusic");
    ASSERT_NE(music, nullptr) << settings.Json();
    session.Tap(*music, 30);
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    setting = session.Record("SettingEntity");
    EXPECT_TRUE(setting.value("IsMusicOn", false));
}

TEST(MetaScreens, APackBoughtInTheShopAddsItsCoins)
{
    E2e::Session session("meta-shop");
    const E2e::Screen home = Home(session);
    const E2e::Node* coins = home.Named("BtnShop");
    ASSERT_NE(coins, nullptr) << home.Json();
    session.Tap(*coins, 40);
    const E2e::Screen shop = session.WaitForText("Coin Pouch", 300);
    const E2e::Node* pouch = shop.WithText("Coin Pouch");
    ASSERT_NE(pouch, nullptr) << shop.Json();
    session.Tap(*pouch, 90);
    // The sandbox store asks first: nothing is granted while its window waits.
    E2e::Screen waiting = session.Wait(60);
    ASSERT_NE(waiting.Named("BtnShop"), nullptr) << waiting.Json();
    EXPECT_EQ(waiting.Named("BtnShop")->text, "200");
    // Its "Buy" button: the lower main button of the store's window, centred, 38 % of the screen's
    // height above its foot.
    session.Tap(E2e::Point{540.0 / 2, 960.0 * 0.38}, 90);
    const E2e::Screen bought =
        session.WaitUntil([](const E2e::Screen& s)
                          { return s.Named("BtnShop") != nullptr && s.Named("BtnShop")->text == "600"; },
                          600);
    EXPECT_EQ(bought.Named("BtnShop")->text, "600") << bought.Json();
    EXPECT_EQ(session.Quit(), 0) << session.Log();
    const nlohmann::json global = session.Record("GlobalEntity");
    ASSERT_TRUE(global.is_object());
    // The first gift's 200 coins and the pack's 400.
    EXPECT_EQ(global.value("Coin", 0), 600);
}
