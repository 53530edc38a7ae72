// Pictures of the popups and tutorial overlays for checking by eye: written only when
// PLINDOR_SCREENS_DIR names a folder (docs/screens/ of the source tree holds the committed ones).
#include "ui_shell/ShellFixture.h"

#include <cstdlib>

#include "data/Net/ServiceRecords.h"
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"
#include "ui_shell/Panel/UITopPanel.h"

TEST_F(ShellFixture, PopupScreensForTheEye)
{
    const char* dirEnv = std::getenv("PLINDOR_SCREENS_DIR");
    if (dirEnv == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    const std::string dir = dirEnv;
    auto shot = [&](const std::string& name, int frames) {
        Steps(frames);
        app->RequestScreenshot(dir + "/" + name);
        Steps(1);
    };
    Steps(120);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EMain);
    auto* rate = Game::UI::ItemEx::UI_WidgetEvaluate::CreateInstance(toolkit);
    Container()->Inject(*rate);
    rate->Initialize();
    rate->onBtnStar(3);
    shot("rate-us.png", 30);
    rate->onBtnClose();
    Steps(30);

    auto* reward = Game::UI::ItemEx::UI_WidgetSpecicalGoldReward::CreateInstance(toolkit);
    Container()->Inject(*reward);
    reward->ShowRegress(500, {});
    toolkit.GetRoot().AddChild(reward);
    reward->MakeFullScreen();
    shot("welcome-back.png", 40);
    reward->onBtnCollectClick();
    Steps(120);

    auto record = std::make_shared<Game::CloudData>();
    record->open = 1;
    record->current = "shuffle";
    record->amount = 1;
    Game::Signal::UIInduceAdPanelSignal offer(record, "game_gift_box");
    offer.IsShowBox = true;
    bus->Fire(offer);
    shot("offer-giftbox.png", 100);
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    top->InduceAd()->OnInduceCloseClick();
    Steps(40);

    Game::Signal::TutorialSignal prop;
    prop.TutorialType = Game::Signal::TutorialType::Prop;
    prop.TutorialNo = 101;
    prop.Message = "Use [b][color=#D264DC]SHUFFLE[/color][/b] whenever you want a new perspective!";
    bus->Fire(prop);
    shot("tutorial-prop.png", 20);
    top->m_TutorialTip->m_BtnGotIt->FireClick();
    Steps(20);

    Game::Signal::TutorialSignal hand;
    hand.TutorialType = Game::Signal::TutorialType::Game;
    hand.TutorialNo = 1;
    hand.MsgPosition = {0.635f, 5.08f};
    hand.Message = "Swipe the word [b][color=#D264DC]PINK[/color][/b]";
    bus->Fire(hand);
    shot("tutorial-first-level.png", 35);
}
