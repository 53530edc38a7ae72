// Pictures of the popups and tutorial overlays: each is drawn and checked where its parts stand
// (kept for the eye when PLINDOR_SCREENS_DIR names a folder; docs/screens/ holds the committed ones).
#include "ScreenPicture.h"
#include "data/Net/ServiceRecords.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "ui/Image.h"
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"
#include "ui_shell/Panel/UITopPanel.h"
#include "ui_shell/ShellFixture.h"

// Takes one running shell through the rate popup, the welcome-back reward, a boxed offer and three
// tutorial overlays, and judges each by the pixels in the place where it should stand. Most
// pictures are compared with one taken of the bare screen at the start, so a popup has to be
// closed and given frames to leave before the next one opens. The boxed offer gets a baseline of
// its own.
TEST_F(ShellFixture, PopupScreensForTheEye)
{
    using TestScreens::RectOf;
    // The frames run before the picture is taken, so `frames` picks the moment of an animation
    // that is shown; Shoot also gets a way to advance one more frame itself.
    auto shot = [&](const std::string& name, int frames)
    {
        Steps(frames);
        return TestScreens::Shoot(*app, name, [&] { Steps(1); });
    };
    // The loading bar climbs one point a frame to 100 before the top and home panels are asked
    // for, so 120 frames pass it. The lookup of TopPanel below depends on that.
    Steps(120);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EMain);
    const TestScreens::Picture bare = shot("popups-bare.png", 1);
    ASSERT_FALSE(bare.Empty());
    auto* rate = Game::UI::ItemEx::UI_WidgetEvaluate::CreateInstance(toolkit);
    // The widget is created by hand, not by a panel, so the test has to inject it, and does so
    // before Initialize.
    Container()->Inject(*rate);
    rate->Initialize();
    rate->onBtnStar(3);
    const TestScreens::Picture rated = shot("rate-us.png", 30);
    // The popup's window is drawn over the bare screen, and its stars are more than a flat fill.
    EXPECT_GT(rated.ChangedInside(bare, RectOf(*rate->GetChildAt(rate->NumChildren() - 1))), 0.3);
    EXPECT_GT(rated.ColoursInside(RectOf(*rate->GetChildAt(rate->NumChildren() - 1))), 8);
    rate->onBtnClose();
    Steps(30);

    auto* reward = Game::UI::ItemEx::UI_WidgetSpecicalGoldReward::CreateInstance(toolkit);
    Container()->Inject(*reward);
    reward->ShowRegress(500, {});
    // The test itself puts this popup on the root and stretches it over the screen, which is why
    // the whole picture can be measured below.
    toolkit.GetRoot().AddChild(reward);
    reward->MakeFullScreen();
    const TestScreens::Picture welcome = shot("welcome-back.png", 40);
    EXPECT_GT(welcome.ChangedInside(bare, welcome.Whole()), 0.3) << "the popup and its dim cover the screen";
    reward->onBtnCollectClick();
    // The next baseline follows this wait, so whatever collecting sets moving must be over by
    // then.
    Steps(120);

    auto record = std::make_shared<Game::CloudData>();
    record->open = 1;
    record->current = "shuffle";
    record->amount = 1;
    Game::Signal::UIInduceAdPanelSignal offer(record, "game_gift_box");
    offer.IsShowBox = true;
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    ASSERT_NE(top, nullptr);
    const TestScreens::Picture beforeBox = shot("popups-before-box.png", 1);
    // The signal is handled before Fire returns: the box is asserted right after it, with no frame
    // between.
    bus->Fire(offer);
    ASSERT_NE(top->GiftBox(), nullptr);
    ASSERT_NE(top->Confetti(), nullptr) << "the box carries its confetti";
    EXPECT_EQ(top->Confetti()->Holder(), top->GiftBox()->m_Gp_Par);
    EXPECT_FALSE(top->Confetti()->Playing()) << "the confetti waits for the box to open";
    // The box drops in and opens: the confetti bursts in play.
    const TestScreens::Picture bursting = shot("offer-giftbox-confetti.png", 54);
    EXPECT_TRUE(top->Confetti()->Playing());
    EXPECT_GT(bursting.ChangedInside(beforeBox, RectOf(*top->GiftBox())), 0.2) << "the box is drawn";
    // Frames add up across shots: 54 for the burst and 46 more put this picture at least 100
    // frames after the offer.
    const TestScreens::Picture opened = shot("offer-giftbox.png", 46);
    EXPECT_GT(opened.ChangedInside(beforeBox, RectOf(*top->InduceAd())), 0.3) << "the offer popup stands";
    // A second box while one shows is refused: the box and its confetti stay the first ones.
    auto* box = top->GiftBox();
    bus->Fire(offer);
    EXPECT_EQ(top->GiftBox(), box);
    // Two more frames would also show a replacement that was put off to a later frame.
    Steps(2);
    EXPECT_EQ(top->GiftBox(), box);
    // Only the offer popup is closed here; the box and its confetti have to go along with it.
    top->InduceAd()->OnInduceCloseClick();
    Steps(40);
    EXPECT_EQ(top->GiftBox(), nullptr);
    EXPECT_EQ(top->Confetti(), nullptr) << "the confetti goes with its box";

    Game::Signal::TutorialSignal prop;
    prop.TutorialType = Game::Signal::TutorialType::Prop;
    prop.TutorialNo = 101;
    prop.Message = "Use [b][color=#D264DC]SHUFFLE[/color][/b] whenever you want a new perspective!";
    bus->Fire(prop);
    const TestScreens::Picture propTip = shot("tutorial-prop.png", 20);
    EXPECT_GT(propTip.ChangedInside(bare, RectOf(*top->m_TutorialTip)), 0.3);
    EXPECT_GT(propTip.ColoursInside(RectOf(*top->m_TutorialTip)), 8) << "the tip's text and icon";
    top->m_TutorialTip->m_BtnGotIt->FireClick();
    Steps(20);

    // The parrot's clue tip with its pulsing hand.
    Game::Signal::TutorialSignal clue;
    clue.TutorialType = Game::Signal::TutorialType::Prop;
    // The number picks the overlay within one type: 101 above brought up m_TutorialTip, while 402
    // brings up m_Tutorial1Tip and one hand pulse.
    clue.TutorialNo = 402;
    clue.Message = "Tap here to change the clue of the word for free";
    clue.MsgPosition = {300.0f, 1200.0f};
    bus->Fire(clue);
    const TestScreens::Picture pulse = shot("tutorial-parrot-clue.png", 30);
    EXPECT_EQ(top->HandPulses(), 1);
    EXPECT_GT(pulse.ChangedInside(bare, RectOf(*top->m_Tutorial1Tip)), 0.1) << "the clue tip";
    Game::Signal::TutorialSignal end = clue;
    end.TutorialNo = 405;
    bus->Fire(end);
    Steps(20);

    Game::Signal::TutorialSignal hand;
    hand.TutorialType = Game::Signal::TutorialType::Game;
    hand.TutorialNo = 1;
    hand.MsgPosition = {0.635f, 5.08f};
    hand.Message = "Swipe the word [b][color=#D264DC]PINK[/color][/b]";
    bus->Fire(hand);
    const TestScreens::Picture handShot = shot("tutorial-first-level.png", 35);
    EXPECT_GT(handShot.ChangedInside(bare, RectOf(*top->m_Hand)), 0.2) << "the hand is drawn";
    EXPECT_GT(handShot.ColoursInside(RectOf(*top->m_GameTip)), 8) << "the tip's text";
}
