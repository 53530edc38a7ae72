// Every shipped daily challenge of the word database on its board: each loads, each answer has its
// label or blank, and every letter lands inside its target.
#include "WidgetsFixture.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Controllers/SpriteController.h"
#include "data/Net/ContentRecords.h"
#include "docdb/Database.h"
#include "ui/Loader.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

#include <sstream>

namespace
{

using namespace Game::UI::ItemEx;
namespace PkgGame = Game::UI::PkgGame;
namespace Net = Game::Entity::Net;
using WordPoints = std::map<std::string, std::vector<Engine::Vector3>>;

// Puts the stored daily challenges one after another on a single widget of each kind. Each test
// reads its records, splits the comma-separated answers with this function (an empty text gives no
// words) and shows the challenge. The picture and quotation boards fill a map with one target
// point per letter, which Inside compares with the object it belongs to, and the answers are then
// marked as found. Since the widget is reused, something left from one challenge can show up in
// the next.
std::vector<std::string> SplitWords(const std::string& w)
{
    std::vector<std::string> words;
    std::stringstream in(w);
    for (std::string word; std::getline(in, word, ',');)
    {
        words.push_back(word);
    }
    return words;
}

class ShippedChallenges : public WidgetsFixture
{
protected:
    // Opened read-only, so a test run cannot alter the shipped data.
    DocDb::Database Open()
    {
        return DocDb::Database::Open(std::string(PLINDOR_DATA_DIR) + "/WordDB/Word.db",
                                     DocDb::OpenMode::ReadOnly);
    }
    // Object corners are measured with y growing downwards, the points with y growing upwards, so
    // the vertical bounds are mirrored. On a screen 1920 high, a box from 100 to 300 accepts y
    // from 1620 to 1820. Points on the edge count as inside.
    bool Inside(const Gui::Object& object, Engine::Vector3 p)
    {
        const Gui::Root& root = toolkit.GetRoot();
        const Gui::Vec2 a = root.RootToGlobal(object.LocalToRoot({0, 0}));
        const Gui::Vec2 b = root.RootToGlobal(object.LocalToRoot({object.Width(), object.Height()}));
        const float h = root.ScreenSize().y;
        return p.x >= a.x && p.x <= b.x && p.y >= h - b.y && p.y <= h - a.y;
    }
};

TEST_F(ShippedChallenges, EveryPictureChallenge)
{
    const auto db = Open();
    const auto pictures = db.GetCollection<Net::PhotoDailyEntity>("PhotoDailyEntity").FindAll();
    // The exact count makes a lost record fail the test instead of shortening the loop; it has to
    // change when challenges are added or removed.
    ASSERT_EQ(pictures.size(), 101u);
    auto& sprites = Container()->Resolve<Game::Controllers::SpriteController>();
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    // Drops what was collected up to here, so the check after the loop speaks for the challenges
    // alone.
    errors.clear();
    for (const auto& picture : pictures)
    {
        const std::string what = "picture " + std::to_string(picture.level_id);
        // The photo as the level names it (Assets/AssetBundle/Photo/<image>).
        const std::string url =
            sprites.GetDailyPhotoUrl("Assets/AssetBundle/Photo/" + picture.level_content.image);
        ASSERT_FALSE(url.empty()) << what;
        const auto words = SplitWords(picture.level_content.w);
        // New for each picture, so points of an earlier one cannot satisfy the checks.
        WordPoints points;
        board->ShowPhoto(url, words, picture.level_content.coords, points, {});
        EXPECT_EQ(board->m_Icon_Picture->URL(), url) << what;
        ASSERT_NE(toolkit.GetItemByURL(url), nullptr) << what;
        for (const std::string& word : words)
        {
            const auto* label = board->Label(word);
            ASSERT_NE(label, nullptr) << what << " " << word;
            // One point per letter: PEAR needs four. A word missing from the map yields an empty
            // list and fails here too.
            ASSERT_EQ(points[word].size(), word.size()) << what << " " << word;
            for (const Engine::Vector3& p : points[word])
            {
                EXPECT_TRUE(Inside(*label, p)) << what << " " << word;
                // A label could hold its letters and still hang over the photo's edge, so the
                // photo is checked as well.
                EXPECT_TRUE(Inside(*board->m_Icon_Picture, p)) << what << " " << word;
            }
            board->OnCorrectWordPhoto(word, [] {});
        }
        // Equal to this picture's own words only if ShowPhoto started the count again from zero.
        EXPECT_EQ(board->HasCollectPictureNum(), static_cast<int>(words.size())) << what;
    }
    // No label had to be moved back onto its photo and nothing went wrong.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The search depends on this exact phrase, so it must stay in step with the wording of the log
    // message.
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find("outside the picture"), std::string::npos) << line;
    }
}

TEST_F(ShippedChallenges, EveryQuotationChallengeKeepsTheCaseRule)
{
    const auto db = Open();
    const auto quotes = db.GetCollection<Net::QuotesDailyEntity>("QuotesDailyEntity").FindAll();
    ASSERT_EQ(quotes.size(), 85u);
    auto* board = Make<UI_WidgetQuotes>(PkgGame::UI_WidgetQuotes::URL);
    errors.clear();
    for (const auto& quote : quotes)
    {
        const std::string what = "quotation " + std::to_string(quote.level_id);
        const auto words = SplitWords(quote.level_content.w);
        WordPoints points;
        board->Show(words, quote.level_content.theme, points, {});
        for (const std::string& word : words)
        {
            // The blank matches its answer exactly, letter case included, once.
            const WordQuotesInfo* info = board->Find(word);
            ASSERT_NE(info, nullptr) << what << " " << word;
            EXPECT_TRUE(info->IsLineState) << what << " " << word;
            // An answer that stands twice in the quotation must still be a blank once, or its
            // letters would have two places to go.
            int blanks = 0;
            for (const auto& [key, token] : board->Tokens())
            {
                blanks += token.IsLineState && key == word ? 1 : 0;
            }
            EXPECT_EQ(blanks, 1) << what << " " << word;
            ASSERT_EQ(points[word].size(), word.size()) << what << " " << word;
            for (const Engine::Vector3& p : points[word])
            {
                EXPECT_TRUE(Inside(*info->LabQuotes, p)) << what << " " << word;
                EXPECT_TRUE(Inside(*board->m_ListVer, p)) << what << " " << word;
            }
            board->OnCorrectWordQuotes(word, [] {});
            // No frame is stepped in between, so the word must be visible as soon as
            // OnCorrectWordQuotes returns.
            EXPECT_TRUE(info->LabQuotes->m_TxtWord->Visible()) << what << " " << word;
        }
    }
    // The message is built only when the check fails, and then there is a first error to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedChallenges, EveryClueChallengeIsSpokenByTheParrot)
{
    const auto db = Open();
    const auto clues = db.GetCollection<Net::CluesDailyEntity>("CluesDailyEntity").FindAll();
    ASSERT_EQ(clues.size(), 10u);
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    for (const auto& clue : clues)
    {
        const auto words = SplitWords(clue.level_content.w);
        for (const std::string& word : words)
        {
            const auto found = clue.words_clues.find(word);
            ASSERT_NE(found, clue.words_clues.end()) << clue.level_id << " " << word;
            // With an empty list the loop below would check nothing and pass.
            ASSERT_FALSE(found->second.empty());
            for (const std::string& sentence : found->second)
            {
                parrot->Show(sentence);
                EXPECT_EQ(parrot->m_LabParrotInfo->GetText(), sentence);
            }
        }
    }
    EXPECT_TRUE(parrot->Figure().Loaded());
    EXPECT_TRUE(parrot->Visible());
}

} // namespace
