// The parrot, the picture board and the quotation board on the booted game scene.
#include "WidgetsFixture.h"
#include "assets/PrefabTemplate.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Controllers/SpriteController.h"
#include "engine/GameObject.h"
#include "framework/ABSystem/Asset.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/List.h"
#include "ui/Loader.h"
#include "ui/ProgressBar.h"
#include "ui/TextField.h"
#include "ui/Transition.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

namespace
{

using namespace Game::UI::ItemEx;
namespace PkgGame = Game::UI::PkgGame;
using WordPoints = std::map<std::string, std::vector<Engine::Vector3>>;

// Holds what the picture and quotation tests share. Letter targets are given in screen coordinates
// while widgets are laid out in UI coordinates, so the tests convert a widget's rectangle before
// they compare the two.
class Boards : public WidgetsFixture
{
protected:
    // The screen rectangle (origin bottom left) of a UI object, as the letter targets use.
    struct ScreenRect
    {
        float left, bottom, right, top;
        // The margin of 0.01 absorbs float rounding for targets that lie on an edge. The z value
        // plays no part.
        bool Contains(Engine::Vector3 p) const
        {
            return p.x >= left - 0.01f && p.x <= right + 0.01f && p.y >= bottom - 0.01f && p.y <= top + 0.01f;
        }
    };
    // Converts the top left and bottom right corners, so scaling of the parents is included in the
    // result. UI y runs down and screen y runs up, hence the subtraction from the screen height:
    // on a screen 1000 high, an object from y 100 to 150 gets top 900 and bottom 850.
    ScreenRect RectOf(const Gui::Object& object)
    {
        const Gui::Root& root = toolkit.GetRoot();
        const Gui::Vec2 a = root.RootToGlobal(object.LocalToRoot({0, 0}));
        const Gui::Vec2 b = root.RootToGlobal(object.LocalToRoot({object.Width(), object.Height()}));
        const float h = root.ScreenSize().y;
        return {a.x, h - b.y, b.x, h - a.y};
    }
    std::string PhotoUrl(int number)
    {
        char name[64];
        // The number is padded to three digits, so 1 gives photo_001.png. The buffer has room for
        // the path with any int.
        std::snprintf(name, sizeof name, "Assets/AssetBundle/Photo/photo_%03d.png", number);
        return Container()->Resolve<Game::Controllers::SpriteController>().GetDailyPhotoUrl(name);
    }
};

TEST_F(Boards, ParrotTalksThenIdlesAndComesBackAfterLeaving)
{
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    ASSERT_NE(parrot, nullptr);
    parrot->TempHide(); // before the first Show: nothing to hide
    parrot->Show("A round fruit.");
    ASSERT_TRUE(parrot->Figure().Loaded());
    EXPECT_TRUE(parrot->Visible());
    EXPECT_EQ(parrot->m_LabParrotInfo->GetText(), "A round fruit.");
    EXPECT_EQ(parrot->Figure().PlayingClip(), "talk");
    EXPECT_TRUE(parrot->m_EffEnter->Playing());
    // Long enough for the entrance and the single run of "talk" to end.
    Steps(150);
    // "talk" ran once; the parrot idles, the bubble is up.
    EXPECT_EQ(parrot->Figure().PlayingClip(), "Idle");
    EXPECT_EQ(parrot->Figure().Current(), EParrotAnim::EIdle);
    EXPECT_TRUE(parrot->BubbleShown());
    // Present: a new text restarts "talk" without an entrance.
    parrot->Show("Another text.");
    EXPECT_FALSE(parrot->m_EffEnter->Playing());
    EXPECT_EQ(parrot->Figure().PlayingClip(), "talk");
    EXPECT_EQ(parrot->m_LabParrotInfo->GetText(), "Another text.");
    // The bubble pops out alone; again with it hidden changes nothing.
    parrot->Hide(false);
    Steps(30);
    EXPECT_FALSE(parrot->BubbleShown());
    parrot->Hide(false);
    EXPECT_FALSE(parrot->m_EffLabShow->Playing());
    // Leaving, then back before the exit ends: the entrance plays again.
    parrot->Hide(true);
    EXPECT_TRUE(parrot->IsLeaving());
    // Five steps stop in the middle of the exit, so the next Show has to cancel it.
    Steps(5);
    parrot->Show("Back.");
    EXPECT_FALSE(parrot->IsLeaving());
    EXPECT_TRUE(parrot->m_EffEnter->Playing());
    // The exit below is over within the same sixty steps. An exit that had not been cancelled
    // would therefore have hidden the parrot by now.
    Steps(60);
    EXPECT_TRUE(parrot->Visible());
    parrot->Hide(true);
    Steps(60);
    EXPECT_FALSE(parrot->Visible());
}

TEST_F(Boards, ParrotFadesOnlyItsOwnBubble)
{
    auto* a = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    auto* b = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    a->Show("a");
    b->Show("b");
    // Both entrances end first, so that nothing but the fade changes the alpha afterwards.
    Steps(60);
    a->Lab_WordPreviewFade(true);
    b->Lab_WordPreviewFade(true);
    Steps(30);
    // Fading with true ends at an alpha of 0.3, fading with false at 1.
    EXPECT_NEAR(a->m_LabParrotInfo->Alpha(), 0.3f, 0.01f);
    EXPECT_NEAR(b->m_LabParrotInfo->Alpha(), 0.3f, 0.01f);
    // A second fade starts from its own fixed value and leaves the other parrot alone.
    b->Lab_WordPreviewFade(false);
    // Checked before any step: the fade back has to begin at 0.3 without a jump.
    EXPECT_NEAR(b->m_LabParrotInfo->Alpha(), 0.3f, 0.01f);
    Steps(30);
    // The first parrot was not asked to fade back, so it must still be at 0.3 after the other one
    // has finished.
    EXPECT_NEAR(a->m_LabParrotInfo->Alpha(), 0.3f, 0.01f);
    EXPECT_NEAR(b->m_LabParrotInfo->Alpha(), 1.0f, 0.01f);
}

TEST_F(Boards, MissingParrotIsLoggedOnceAndStaysHidden)
{
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    // Set before the first Show, because that is when the figure loads its template.
    parrot->Figure().SetTemplateKey("Assets/AssetBundle/Prefab/NoSuchParrot.prefab");
    // Drops earlier messages, so the count below covers the two calls of Show only.
    errors.clear();
    parrot->Show("x");
    parrot->Show("y");
    EXPECT_FALSE(parrot->Visible());
    EXPECT_FALSE(parrot->Figure().Loaded());
    int logged = 0;
    for (const std::string& line : errors)
    {
        // The condition adds 1 for a line that holds both texts and 0 for others. Two calls of
        // Show must leave exactly one such line.
        logged +=
            line.find("NoSuchParrot") != std::string::npos && line.find("stays hidden") != std::string::npos;
    }
    EXPECT_EQ(logged, 1);
}

TEST_F(Boards, ParrotGivesBackItsTemplateWhenDisposed)
{
    auto& assets = Container()->Resolve<Framework::ABSystem::AssetBundleSystem>();
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    const auto handle = assets.Load<Assets::PrefabTemplate>(ParrotFigure::DefaultKey);
    ASSERT_NE(handle, nullptr);
    // Read after the widget was made and after the test's own load, so the extra reference below
    // can only come from Show.
    const int before = handle->References();
    parrot->Show("x");
    EXPECT_EQ(handle->References(), before + 1);
    parrot->Dispose();
    EXPECT_EQ(handle->References(), before);
    // Gives back the reference the test itself took; the parrot's was returned by Dispose.
    assets.Unload(*handle);
}

TEST_F(Boards, PictureLabelsStandAtTheirCoordinatesForTwoPhotoSizes)
{
    const std::map<std::string, std::string> coords = {
        {"PEAR", "320,174"}, {"FIG", "0,0"}, {"PLUM", "100,50"}};
    // The coordinates refer to a photo 640 wide. At 1280 the factor k is 2 and PEAR at 320,174
    // lands at 640,348 from the photo's corner; at 640 the factor is 1 and the numbers hold as
    // written.
    for (const Gui::Vec2 size : {Gui::Vec2{1280, 696}, Gui::Vec2{640, 348}})
    {
        auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
        // The size is set before ShowPhoto, which places the labels by it.
        board->m_Icon_Picture->SetSize(size.x, size.y);
        std::vector<Game::Signal::UITargetSignal> fired;
        auto connection = bus->Subscribe<Game::Signal::UITargetSignal>(
            [&](const Game::Signal::UITargetSignal& s) { fired.push_back(s); });
        WordPoints points;
        board->ShowPhoto(PhotoUrl(1), {"FIG", "PEAR", "PLUM"}, coords, points, {5, 6, 0});
        const float k = size.x / 640.0f;
        auto* pear = board->Label("PEAR");
        ASSERT_NE(pear, nullptr);
        // A label is placed but hidden until its word is found, so targets exist before anything
        // is seen.
        EXPECT_FALSE(pear->Visible());
        EXPECT_FLOAT_EQ(pear->X(), board->m_Icon_Picture->X() + 320 * k);
        EXPECT_FLOAT_EQ(pear->Y(), board->m_Icon_Picture->Y() + 174 * k);
        EXPECT_FLOAT_EQ(board->Label("PLUM")->X(), board->m_Icon_Picture->X() + 100 * k);
        // Targets: the centre of each letter's share of its label.
        ASSERT_EQ(points["PEAR"].size(), 4u);
        const ScreenRect rect = RectOf(*pear);
        // PEAR has four letters, so each gets a quarter of the label's width and the first target
        // lies at an eighth of it.
        const float share = (rect.right - rect.left) / 4;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(points["PEAR"][static_cast<std::size_t>(i)].x, rect.left + (i + 0.5f) * share, 0.01f);
            EXPECT_NEAR(points["PEAR"][static_cast<std::size_t>(i)].y, (rect.top + rect.bottom) / 2, 0.01f);
        }
        // One signal covers the whole picture, with one entry in FlyTargets for each of the three
        // words.
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_FLOAT_EQ(fired[0].Scale, 0.8f);
        EXPECT_EQ(fired[0].FlyTargets.size(), 3u);
        EXPECT_EQ(fired[0].CollectTarget.x, 5);
        board->Dispose();
    }
}

TEST_F(Boards, PictureRevealsCountAndDrawLaterLabelsAbove)
{
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    const std::map<std::string, std::string> coords = {
        {"A", "10,10"}, {"BB", "200,10"}, {"CCC", "10,200"}, {"DD", "300,200"}, {"EE", "500,100"}};
    WordPoints points;
    board->ShowPhoto(PhotoUrl(2), {"A", "BB", "CCC", "DD", "EE"}, coords, points, {});
    int taps = 0;
    for (const char* word : {"A", "BB", "CCC"})
    {
        board->OnCorrectWordPhoto(word, [&] { ++taps; });
    }
    // A word that is not on the board must change nothing: the count below stays at 3 and the
    // slider with it.
    board->OnCorrectWordPhoto("NOT-ON-BOARD", [] {});
    Steps(60);
    EXPECT_EQ(board->HasCollectPictureNum(), 3);
    EXPECT_NEAR(board->m_Slider->Value(), 3, 0.001);
    EXPECT_EQ(board->m_Slider->Max(), 5);
    EXPECT_TRUE(board->Label("CCC")->Visible());
    EXPECT_FALSE(board->Label("DD")->Visible());
    // The order follows the finding of the words, so a label revealed later is not covered by an
    // earlier one.
    EXPECT_GT(board->Label("CCC")->SortingOrder(), board->Label("BB")->SortingOrder());
    EXPECT_GT(board->Label("BB")->SortingOrder(), board->Label("A")->SortingOrder());
    // After the reveal the tick is gone and the word shows.
    EXPECT_NEAR(board->Label("A")->m_Yes->ScaleX(), 0, 0.01f);
    EXPECT_NEAR(board->Label("A")->m_bg->Alpha(), 1, 0.01f);
    board->Label("BB")->FireClick();
    // Three callbacks share the counter, yet a click on BB runs only its own.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(board->Stars().Count(), 3u);
    // A second Show leaves nothing of the first picture.
    WordPoints next;
    board->ShowPhoto(PhotoUrl(3), {"FIG"}, {{"FIG", "1,1"}}, next, {});
    EXPECT_EQ(board->Label("A"), nullptr);
    EXPECT_EQ(board->Stars().Count(), 0u);
    EXPECT_EQ(board->HasCollectPictureNum(), 0);
    int labels = 0;
    // Label() finds labels by word only. Going through the children also catches an old label that
    // was forgotten by name but still hangs on the board.
    for (Gui::Object* child : board->Children())
    {
        labels += dynamic_cast<PkgGame::UI_WidgetPictureLab*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(Boards, PictureBadInput)
{
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    // Outside the photo: moved inside, every target on the photo. Missing coordinate: no label.
    // Unreadable coordinate: placed at 0 for the part that did not read.
    const std::map<std::string, std::string> coords = {
        {"FAR", "5000,-300"}, {"EDGE", "639,347"}, {"JUNK", "x,40"}};
    WordPoints points;
    errors.clear();
    board->ShowPhoto("", {"FAR", "EDGE", "JUNK", "NONE"}, coords, points, {});
    EXPECT_EQ(board->Label("NONE"), nullptr);
    // Uses count() because points["NONE"] would itself create the entry.
    EXPECT_EQ(points.count("NONE"), 0u);
    const ScreenRect photo = RectOf(*board->m_Icon_Picture);
    for (const char* word : {"FAR", "EDGE", "JUNK"})
    {
        ASSERT_NE(board->Label(word), nullptr) << word;
        for (const Engine::Vector3& p : points[word])
        {
            EXPECT_TRUE(photo.Contains(p)) << word;
        }
    }
    // The x of "x,40" does not read and becomes 0, so the label starts at the photo's left edge.
    EXPECT_FLOAT_EQ(board->Label("JUNK")->X(), board->m_Icon_Picture->X());
    EXPECT_FALSE(errors.empty());
    // A photo missing from the package: the level's photo name gives no address, and it is said.
    EXPECT_EQ(Container()->Resolve<Game::Controllers::SpriteController>().GetDailyPhotoUrl("photo_999.png"),
              "");
}

TEST_F(Boards, PictureGivesBackItsStarTemplateOnce)
{
    auto& assets = Container()->Resolve<Framework::ABSystem::AssetBundleSystem>();
    const auto handle = assets.Load<Assets::PrefabTemplate>(LabStars::DefaultKey);
    ASSERT_NE(handle, nullptr);
    const int before = handle->References();
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    // Each round shows the picture anew and reveals a word with its star. The board must keep one
    // reference through all three and not take another each time.
    for (int i = 0; i < 3; ++i)
    {
        WordPoints points;
        board->ShowPhoto(PhotoUrl(1), {"PEAR"}, {{"PEAR", "10,10"}}, points, {});
        board->OnCorrectWordPhoto("PEAR", [] {});
    }
    // The difference to the count before the board was made matters, since the test holds a
    // reference of its own.
    EXPECT_EQ(handle->References(), before + 1);
    board->Dispose();
    EXPECT_EQ(handle->References(), before);
    assets.Unload(*handle);
}

class Quotes : public Boards
{
protected:
    // Subscribes before the board is handed out, so the signal of the first Show is already
    // recorded. The signals pile up in fired, and a test that counts those of a later Show clears
    // it first.
    UI_WidgetQuotes* Board()
    {
        auto* board = Make<UI_WidgetQuotes>(PkgGame::UI_WidgetQuotes::URL);
        connection = bus->Subscribe<Game::Signal::UITargetSignal>(
            [this](const Game::Signal::UITargetSignal& s) { fired.push_back(s); });
        return board;
    }
    // Every target of every answer lies on its blank as drawn.
    void ExpectTargetsOnBlanks(UI_WidgetQuotes& board, const std::vector<std::string>& answers,
                               WordPoints& points)
    {
        // The row scale is part of RectOf, so the same check serves scaled and unscaled rows. For
        // BEGUN each letter has a fifth of the blank, with targets at 0.1, 0.3, 0.5, 0.7 and 0.9
        // of its width. A failed ASSERT leaves only this helper, and the calling test goes on.
        for (const std::string& answer : answers)
        {
            const WordQuotesInfo* info = board.Find(answer);
            ASSERT_NE(info, nullptr) << answer;
            ASSERT_TRUE(info->IsLineState) << answer;
            const ScreenRect rect = RectOf(*info->LabQuotes);
            ASSERT_EQ(points[answer].size(), answer.size()) << answer;
            const float share = (rect.right - rect.left) / static_cast<float>(answer.size());
            for (std::size_t i = 0; i < answer.size(); ++i)
            {
                const Engine::Vector3 p = points[answer][i];
                EXPECT_TRUE(rect.Contains(p)) << answer << " " << i;
                EXPECT_NEAR(p.x, rect.left + (static_cast<float>(i) + 0.5f) * share, 0.05f) << answer;
            }
        }
    }
    std::vector<Game::Signal::UITargetSignal> fired;
    Di::Connection connection;
};

TEST_F(Quotes, RowsForFourTotals)
{
    auto* board = Board();
    // One plain word of L letters counts L + 2: totals of 20, 72, 73 and 250 characters.
    const struct
    {
        int letters;
        // The cases 70 and 71 sit on either side of a limit: 72 characters still fit two rows, and
        // 73 need a third.
        int rows;
    } cases[] = {{18, 2}, {70, 2}, {71, 3}, {248, 7}};
    for (const auto& c : cases)
    {
        WordPoints points;
        // A run of one letter without spaces is a single token, however many rows the total asks
        // for.
        board->Show({}, std::string(static_cast<std::size_t>(c.letters), 'z'), points, {});
        EXPECT_EQ(board->RowCount(), c.rows) << c.letters + 2;
        EXPECT_EQ(board->Tokens().size(), 1u);
    }
    // Several words over rows: each word's cell is in some row, in the quotation's order.
    WordPoints points;
    std::string sentence;
    for (int i = 0; i < 40; ++i)
    {
        // The space goes before every word but the first, so the sentence has no empty token at
        // either end.
        sentence += (i > 0 ? " " : "") + std::string("word");
    }
    board->Show({}, sentence, points, {});
    EXPECT_EQ(board->RowCount(), 7);
    // Every one of the forty words must survive the split into rows.
    EXPECT_EQ(board->Tokens().size(), 40u);
}

TEST_F(Quotes, BlanksFillAndTargetsFollowTheRowScale)
{
    auto* board = Board();
    const std::vector<std::string> answers = {"BEGUN", "HALF"};
    WordPoints points;
    board->Show(answers, "Well BEGUN is HALF done.", points, {1, 2, 0});
    EXPECT_FLOAT_EQ(board->RowScale(), 1.0f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(fired[0].Scale, 1.0f);
    ExpectTargetsOnBlanks(*board, answers, points);
    const WordQuotesInfo* begun = board->Find("BEGUN");
    // Before it is found, a blank shows the number of its letters, 5 for BEGUN.
    EXPECT_EQ(begun->LabQuotes->m_TxtNum->GetText(), "5");
    EXPECT_FALSE(begun->LabQuotes->m_TxtWord->Visible());
    int taps = 0;
    board->OnCorrectWordQuotes("BEGUN", [&] { ++taps; });
    // An answer that is not in the quotation must be ignored.
    board->OnCorrectWordQuotes("NOPE", [] {});
    EXPECT_TRUE(begun->LabQuotes->m_TxtWord->Visible());
    // Inside the sentence the found word appears in lower case, although the answer is given in
    // capitals.
    EXPECT_EQ(begun->LabQuotes->m_TxtWord->GetText(), "[color=#FE943C]begun  [/color] ");
    begun->LabQuotes->FireClick();
    EXPECT_EQ(taps, 1);

    // A quotation too wide for the board: rows are scaled (s < 1), targets and scale follow.
    fired.clear();
    WordPoints wide;
    // Two words of sixty letters around a short blank make the rows wider than the board, which
    // forces the scale below 1.
    const std::string longWord(60, 'x');
    board->Show({"BIG"}, longWord + " BIG " + longWord, wide, {});
    EXPECT_LT(board->RowScale(), 1.0f);
    ASSERT_EQ(fired.size(), 1u);
    // The letters fly to the blanks at the size of the rows, so the signal has to carry the same
    // scale.
    EXPECT_NEAR(fired[0].Scale, board->RowScale(), 0.001f);
    ExpectTargetsOnBlanks(*board, {"BIG"}, wide);
    // Nothing of the first quotation remains.
    EXPECT_EQ(board->Find("BEGUN"), nullptr);
}

TEST_F(Quotes, NoBlankEveryWordABlankAndAMissingAnswer)
{
    auto* board = Board();
    WordPoints points;
    board->Show({}, "Nothing to find here", points, {});
    ASSERT_EQ(fired.size(), 1u);
    // A quotation without blanks still sends its one signal, at full scale and with no targets.
    EXPECT_FLOAT_EQ(fired[0].Scale, 1.0f);
    EXPECT_TRUE(points.empty());
    const std::vector<std::string> all = {"ALL", "ARE", "BLANKS"};
    board->Show(all, "ALL ARE BLANKS", points, {});
    ExpectTargetsOnBlanks(*board, all, points);
    // As the first word of the quotation the answer keeps its capital, unlike "begun" inside a
    // sentence.
    EXPECT_EQ(board->Find("ALL")->LabQuotes->m_TxtWord->GetText(), "[color=#FE943C]All  [/color] ");
    errors.clear();
    WordPoints missing;
    // GONE does not occur in the text. It gets no targets and is reported, while HERE is still
    // placed as usual.
    board->Show({"GONE", "HERE"}, "only HERE", missing, {});
    EXPECT_EQ(missing.count("GONE"), 0u);
    EXPECT_EQ(missing.count("HERE"), 1u);
    EXPECT_FALSE(errors.empty());
    // The idle parrot stands beside the quotation.
    EXPECT_EQ(board->Figure().PlayingClip(), "Idle");
    board->ParrotHide();
    EXPECT_FALSE(board->Figure().Visible());
}

} // namespace
