// Pictures of the game package's widgets on their own: each is drawn and checked where the widget
// stands against the backdrop before it (kept for the eye as "widget-<name>.png" when
// PLINDOR_SCREENS_DIR names a folder; the committed pictures of docs/screens/ show them on the game
// panel, tests/ui_game/PopupScreensTest.cpp).
#include "ScreenPicture.h"
#include "WidgetsFixture.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Controllers/SpriteController.h"
#include "ui/Loader.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

namespace
{

using namespace Game::UI::ItemEx;
namespace PkgGame = Game::UI::PkgGame;

// Compares a picture of each widget with one of the home screen taken before the widget was made.
// SetUp takes that backdrop, a test brings its widget into the wanted state, Shot lets frames pass
// and takes the picture, and ExpectDrawn measures the difference inside the widget's rectangle.
// The checks ask for enough change and enough colours, not for an exact look, so a changed design
// can pass while a widget that draws nothing fails.
class WidgetScreens : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for before the app is used.
        if (HasFatalFailure())
        {
            return;
        }
        // The home panel's screen is the backdrop; let the loading panel go first.
        Steps(150);
        backdrop = TestScreens::Shoot(*app, "widget-backdrop.png", [this] { Steps(1); });
        ASSERT_FALSE(backdrop.Empty());
    }
    // The frames give opening movements time to finish before the picture: the tests pass 20 to
    // 90, a third of a second to one and a half at 60 frames a second.
    TestScreens::Picture Shot(const std::string& name, int frames)
    {
        Steps(frames);
        return TestScreens::Shoot(*app, "widget-" + name, [this] { Steps(1); });
    }
    // `widget` is drawn over the backdrop where it stands, with more than a flat fill.
    void ExpectDrawn(const TestScreens::Picture& picture, const Gui::Object& widget, double share = 0.2)
    {
        const TestScreens::Rect at = TestScreens::RectOf(widget);
        // With the default of 0.2, more than a fifth of the rectangle must differ from the
        // backdrop. A flat fill could manage that, so the next check wants more than 8 colours
        // too.
        EXPECT_GT(picture.ChangedInside(backdrop, at), share);
        EXPECT_GT(picture.ColoursInside(at), 8);
    }
    TestScreens::Picture backdrop;
};

TEST_F(WidgetScreens, DefinitionPopup)
{
    server.Answer(
        R"(/api/translate/apple)", 200,
        "apple (noun)\n1. The round fruit of a tree of the rose family, with red, yellow or green skin "
        "and crisp flesh.\n2. The tree that bears it.");
    UseServer(0.5);
    auto* popup = UI_WidgetDictionary::Open(toolkit, toolkit.GetRoot(), *Container(), "apple", false);
    // The definition starts with the word itself, so neither the loading text nor an error ends
    // this wait.
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText().rfind("apple", 0) == 0; }));
    const TestScreens::Picture found = Shot("definition-popup.png", 20);
    ExpectDrawn(found, *popup);
    popup->OnBtnClose();
    // The first popup needs time to go, or it could still be in the second picture.
    Steps(30);
    auto& settings = Container()->Resolve<Engine::Settings>();
    ASSERT_TRUE(settings.OverlayJson(R"({"Dictionary": {"Url": "http://127.0.0.1:1"}})"));
    popup = UI_WidgetDictionary::Open(toolkit, toolkit.GetRoot(), *Container(), "apple", false);
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText() == "NetworkError"; }));
    const TestScreens::Picture failed = Shot("definition-popup-network-error.png", 20);
    ExpectDrawn(failed, *popup);
    // The two popups are compared with each other here. They share the same window and differ in
    // their text, so one percent is enough.
    EXPECT_GT(failed.ChangedInside(found, TestScreens::RectOf(*popup)), 0.01)
        << "another text than the definition";
}

TEST_F(WidgetScreens, BonusList)
{
    for (int i = 0; i < 7; ++i)
    {
        data->GainBonusToEntity(1, {"CAT"});
    }
    auto* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    bonus->Show({110, 420}, {"TEA", "EAT", "ATE", "SEAT", "EAST", "TEAS", "SATE"}, true);
    ExpectDrawn(Shot("bonus-word-list.png", 40), *bonus);
}

TEST_F(WidgetScreens, ParrotTalking)
{
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    parrot->SetPosition(40, 1000);
    parrot->Show("A sweet yellow fruit with a thick skin that grows in bunches.");
    const TestScreens::Picture talking = Shot("parrot-talking.png", 40);
    // The speech label is checked apart from the whole widget, since the figure alone could
    // otherwise pass for both.
    ExpectDrawn(talking, *parrot->m_LabParrotInfo, 0.1);
    ExpectDrawn(talking, *parrot, 0.05);
}

TEST_F(WidgetScreens, PictureHalfSolved)
{
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    board->SetPosition(40, 420);
    std::map<std::string, std::vector<Engine::Vector3>> points;
    const std::string url =
        Container()->Resolve<Game::Controllers::SpriteController>().GetDailyPhotoUrl("photo_001.png");
    board->ShowPhoto(url, {"PEAR", "APPLE", "PEACH"},
                     {{"PEAR", "62,254"}, {"PEACH", "265,260"}, {"APPLE", "475,245"}}, points, {});
    // Two of the three answers are solved and PEACH stays open, so one picture holds both states.
    board->OnCorrectWordPhoto("PEAR", [] {});
    board->OnCorrectWordPhoto("APPLE", [] {});
    const TestScreens::Picture half = Shot("picture-half-solved.png", 90);
    ExpectDrawn(half, *board);
    // The photo alone could satisfy the check of the whole board, so a solved label is measured by
    // itself.
    ExpectDrawn(half, *board->Label("PEAR"), 0.1);
}

TEST_F(WidgetScreens, QuotationHalfSolved)
{
    auto* board = Make<UI_WidgetQuotes>(PkgGame::UI_WidgetQuotes::URL);
    board->SetPosition(40, 420);
    std::map<std::string, std::vector<Engine::Vector3>> points;
    board->Show({"HEART", "KNOWS", "NOTHING"}, "The HEART has its reasons which reason KNOWS NOTHING of.",
                points, {});
    // HEART and NOTHING are filled in while KNOWS stays a blank between them.
    board->OnCorrectWordQuotes("HEART", [] {});
    board->OnCorrectWordQuotes("NOTHING", [] {});
    const TestScreens::Picture half = Shot("quotation-half-solved.png", 60);
    ExpectDrawn(half, *board);
    ExpectDrawn(half, *board->Find("HEART")->LabQuotes, 0.1);
}

} // namespace
