// Pictures of the game package's widgets on their own, for checking by eye: written only when
// PLINDOR_SCREENS_DIR names a folder, as "widget-<name>.png" (the committed pictures of docs/screens/
// show them on the game panel, tests/ui_game/PopupScreensTest.cpp).
#include "WidgetsFixture.h"

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Controllers/SpriteController.h"
#include "ui/Loader.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

#include <cstdlib>

namespace
{

using namespace Game::UI::ItemEx;
namespace PkgGame = Game::UI::PkgGame;

class WidgetScreens : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        if (std::getenv("PLINDOR_SCREENS_DIR") == nullptr)
        {
            GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
        }
        WidgetsFixture::SetUp();
        // The home panel's screen is the backdrop; let the loading panel go first.
        Steps(150);
    }
    void Shot(const std::string& name, int frames)
    {
        Steps(frames);
        app->RequestScreenshot(std::string(std::getenv("PLINDOR_SCREENS_DIR")) + "/widget-" + name);
        Steps(1);
    }
};

TEST_F(WidgetScreens, DefinitionPopup)
{
    server.Answer(R"(/api/translate/apple)", 200,
                  "apple (noun)\n1. The round fruit of a tree of the rose family, with red, yellow or green skin "
                  "and crisp flesh.\n2. The tree that bears it.");
    UseServer(0.5);
    auto* popup = UI_WidgetDictionary::Open(toolkit, toolkit.GetRoot(), *Container(), "apple", false);
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText().rfind("apple", 0) == 0; }));
    Shot("definition-popup.png", 20);
    popup->OnBtnClose();
    Steps(30);
    auto& settings = Container()->Resolve<Engine::Settings>();
    ASSERT_TRUE(settings.OverlayJson(R"({"Dictionary": {"Url": "http://127.0.0.1:1"}})"));
    popup = UI_WidgetDictionary::Open(toolkit, toolkit.GetRoot(), *Container(), "apple", false);
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText() == "NetworkError"; }));
    Shot("definition-popup-network-error.png", 20);
}

TEST_F(WidgetScreens, BonusList)
{
    for (int i = 0; i < 7; ++i)
    {
        data->GainBonusToEntity(1, {"CAT"});
    }
    auto* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    bonus->Show({110, 420}, {"TEA", "EAT", "ATE", "SEAT", "EAST", "TEAS", "SATE"}, true);
    Shot("bonus-word-list.png", 40);
}

TEST_F(WidgetScreens, ParrotTalking)
{
    auto* parrot = Make<UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    parrot->SetPosition(40, 1000);
    parrot->Show("A sweet yellow fruit with a thick skin that grows in bunches.");
    Shot("parrot-talking.png", 40);
}

TEST_F(WidgetScreens, PictureHalfSolved)
{
    auto* board = Make<UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    board->SetPosition(40, 420);
    std::map<std::string, std::vector<Engine::Vector3>> points;
    const std::string url =
        Container()->Resolve<Game::Controllers::SpriteController>().GetDailyPhotoUrl("photo_001.png");
    board->ShowPhoto(url, {"PEAR", "APPLE", "PEACH"}, {{"PEAR", "62,254"}, {"PEACH", "265,260"}, {"APPLE", "475,245"}},
                     points, {});
    board->OnCorrectWordPhoto("PEAR", [] {});
    board->OnCorrectWordPhoto("APPLE", [] {});
    Shot("picture-half-solved.png", 90);
}

TEST_F(WidgetScreens, QuotationHalfSolved)
{
    auto* board = Make<UI_WidgetQuotes>(PkgGame::UI_WidgetQuotes::URL);
    board->SetPosition(40, 420);
    std::map<std::string, std::vector<Engine::Vector3>> points;
    board->Show({"HEART", "KNOWS", "NOTHING"}, "The HEART has its reasons which reason KNOWS NOTHING of.", points, {});
    board->OnCorrectWordQuotes("HEART", [] {});
    board->OnCorrectWordQuotes("NOTHING", [] {});
    Shot("quotation-half-solved.png", 60);
}

} // namespace
