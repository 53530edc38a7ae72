// Each part of the top overlay on its own: injected from the booted game scene and attached to an
// overlay view that no panel drives.
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Signal/Signals.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/Panel/OverlayMask.h"
#include "ui_shell/Panel/TopMessages.h"
#include "ui_shell/Panel/TopOffers.h"
#include "ui_shell/Panel/TopTutorials.h"
#include "ui_shell/ShellFixture.h"

#include <string>

using Game::UI::Panel::OverlayMask;
using Game::UI::Panel::TopMessages;
using Game::UI::Panel::TopOffers;
using Game::UI::Panel::TopTutorials;

namespace
{
class TopPartsFixture : public ShellFixture
{
protected:
    // An overlay view on the UI root that no panel drives.
    Game::UI::PkgCommon::UI_TopPanel& View()
    {
        // Built on the first call and kept, so every part attached in one test works on the same
        // view.
        if (_view == nullptr)
        {
            _view = Game::UI::PkgCommon::UI_TopPanel::CreateInstance(toolkit);
            // ASSERT_NE cannot be used here, because it returns without a value and this function
            // returns a reference.
            EXPECT_NE(_view, nullptr);
            toolkit.GetRoot().AddChild(_view);
        }
        return *_view;
    }
    std::string PushText() { return View().m_PushMsg->m_TxtTip->GetText(); }

private:
    Game::UI::PkgCommon::UI_TopPanel* _view = nullptr;
};

Game::Signal::TutorialSignal Step(Game::Signal::TutorialType type, int no)
{
    Game::Signal::TutorialSignal s;
    s.TutorialType = type;
    s.TutorialNo = no;
    return s;
}
} // namespace

TEST_F(TopPartsFixture, MaskShowsWhileAnyOwnerHoldsIt)
{
    OverlayMask mask;
    mask.Attach(View().m_Mask);
    // Only the addresses of these two matter. They are separate objects, so they stand for two
    // owners although their values are equal.
    const int tutorial = 0;
    const int offer = 0;
    struct Row
    {
        const void* owner;
        bool show;
        bool shown;
    };
    // Owners are kept as a set, not as a count: tutorial shows twice, yet one hide releases it.
    // The mask stays up after that because offer still holds it, and goes with offer's hide.
    // Hiding an owner that holds nothing changes nothing.
    const Row rows[] = {{&tutorial, true, true},  {&offer, true, true},   {&tutorial, true, true},
                        {&tutorial, false, true}, {&offer, false, false}, {&offer, false, false}};
    int row = 0;
    for (const Row& r : rows)
    {
        r.show ? mask.Show(r.owner) : mask.Hide(r.owner);
        EXPECT_EQ(mask.Shown(), r.shown) << row;
        EXPECT_EQ(View().m_Mask->Visible(), r.shown) << row;
        EXPECT_EQ(View().m_Mask->Touchable(), r.shown) << row;
        ++row;
    }
    mask.Show(&tutorial);
    mask.Show(&offer);
    // One call drops both holds, where Hide would be needed once per owner.
    mask.Clear();
    EXPECT_FALSE(View().m_Mask->Visible());
}

TEST_F(TopPartsFixture, ANewPushMessageEndsTheRunningCountdown)
{
    TopMessages messages;
    Container()->Inject(messages);
    messages.Attach(View());
    // The flag asks for a countdown. The text first stands without a number, and 0.6 s later it
    // carries the (3).
    messages.ShowPushMessage("first", true);
    EXPECT_EQ(PushText(), "first");
    UiTime(0.6f);
    EXPECT_NE(PushText().find("(3)"), std::string::npos) << PushText();
    messages.ShowPushMessage("second", false);
    EXPECT_EQ(PushText(), "second");
    // Long enough for the countdown of the first message to write again if it were still running.
    UiTime(3.0f);
    EXPECT_EQ(PushText(), "second") << "no step of the old countdown writes over the new message";

    messages.ShowPushMessage("third", true);
    // Closed before any frame has run, so the third message never gets a number.
    messages.Close();
    UiTime(2.0f);
    EXPECT_EQ(PushText(), "third") << "a closed part counts nothing down";
}

TEST_F(TopPartsFixture, TutorialLoopsRunUntilTheirTipsGoAndAllStopAtClose)
{
    TopTutorials tutorials;
    Container()->Inject(tutorials);
    OverlayMask mask;
    mask.Attach(View().m_Mask);
    tutorials.Attach(View(), mask);
    using Game::Signal::TutorialType;
    // One hand loop from the Game step and one arrow loop from each of the other three, which is
    // why the counts below are 1 and 3.
    tutorials.OnTutorialHandler(Step(TutorialType::Game, 1));
    tutorials.OnTutorialHandler(Step(TutorialType::Daily, 1));
    tutorials.OnTutorialHandler(Step(TutorialType::GainBounds, 0));
    tutorials.OnTutorialHandler(Step(TutorialType::InstAD, 0));
    EXPECT_EQ(tutorials.ArrowLoops(), 3);
    EXPECT_EQ(tutorials.HandLoops(), 1);
    EXPECT_TRUE(mask.Shown()) << "the tips hold the mask";
    tutorials.OnTutorialHandler(Step(TutorialType::Daily, 2));
    // Called directly, as the panel that would pass on the tap is not here. Daily step 2 and this
    // call end two of the three arrow loops, and the InstAD one goes on.
    tutorials.OnBonusOKClicked();
    EXPECT_EQ(tutorials.ArrowLoops(), 1);
    UiTime(1.2f);
    EXPECT_EQ(tutorials.ArrowLoops(), 1) << "a loop that goes on runs on";
    tutorials.Close();
    EXPECT_EQ(tutorials.ArrowLoops(), 0);
    EXPECT_EQ(tutorials.HandLoops(), 0);
    // Taken after Close and held as a copy, so that any later move of the arrow shows up as a
    // difference in height.
    const Gui::Vec2 arrowAt = View().m_Arrow->Position();
    UiTime(1.2f);
    EXPECT_EQ(View().m_Arrow->Position().y, arrowAt.y) << "nothing moves after Close";
}

TEST_F(TopPartsFixture, OneOfferAtATimeAndItsBoxGoesAtClose)
{
    TopOffers offers;
    Container()->Inject(offers);
    OverlayMask mask;
    mask.Attach(View().m_Mask);
    offers.Attach(View(), mask);
    Game::UI::ItemEx::UI_WidgetInduceAd* popup = offers.InduceAd();
    ASSERT_NE(popup, nullptr);
    // No panel prepares the popup here, so the test injects and initializes it before the first
    // request reaches it.
    Container()->Inject(*popup);
    popup->Initialize();
    auto record = std::make_shared<Game::CloudData>();
    record->current = "shuffle";
    record->amount = 2;
    Game::Signal::UIInduceAdPanelSignal first(record, "game_gift_box");
    // Asks for the gift box with the offer, which is what makes GiftBox() return one below.
    first.IsShowBox = true;
    offers.OnInduceAdPanelHandler(first);
    EXPECT_TRUE(offers.OfferShowing());
    EXPECT_TRUE(mask.Shown());
    Game::UI::PkgCommon::UI_PopInduceGiftBox* box = offers.GiftBox();
    ASSERT_NE(box, nullptr);
    Game::Signal::UIInduceAdPanelSignal second(record, "game_coin");
    offers.OnInduceAdPanelHandler(second);
    // The same address proves that the first offer's box was neither replaced nor rebuilt.
    EXPECT_EQ(offers.GiftBox(), box) << "the second request is refused";
    offers.Close();
    // Both are checked with no frame in between, so Close has to let go of the box and the
    // confetti itself and not leave it to a running tween.
    EXPECT_EQ(offers.GiftBox(), nullptr);
    EXPECT_EQ(offers.Confetti(), nullptr);
}
