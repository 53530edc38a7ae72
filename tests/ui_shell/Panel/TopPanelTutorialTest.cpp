// The top overlay's tutorial steps: the first-level hand, the prop tips and their got-it button, the
// order of the overlay, and the arrow loops of the other tips.
#include "ui/Controller.h"
#include "ui/TextField.h"
#include "ui_shell/Panel/UITopPanel.h"
#include "ui_shell/ShellFixture.h"

using Game::Signal::TutorialSignal;
using Game::Signal::TutorialType;
using Game::UI::Panel::UITopPanel;

namespace
{
// The message stays empty for steps that only hide something. MsgPosition keeps its default here,
// so tests that need a place set it on the returned signal.
TutorialSignal Step(TutorialType type, int no, std::string message = {})
{
    TutorialSignal s;
    s.TutorialType = type;
    s.TutorialNo = no;
    s.Message = std::move(message);
    return s;
}
} // namespace

class TopTutorialFixture : public ShellFixture
{
protected:
    // Runs the frames that bring the scene up before looking for the panel. The result is null if
    // the child is missing or of another type, so each test asserts on it first.
    UITopPanel* Top()
    {
        Steps(110);
        return dynamic_cast<UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    }
};

TEST_F(TopTutorialFixture, FirstLevelHandRunsOneLoopUntilItsHideSteps)
{
    UITopPanel* top = Top();
    ASSERT_NE(top, nullptr);
    bus->Fire(Step(TutorialType::Game, 1, "Swipe the word PINK"));
    EXPECT_EQ(top->HandLoops(), 1);
    EXPECT_TRUE(top->m_Hand->Visible());
    EXPECT_TRUE(top->m_TutorialArrow->Visible());
    EXPECT_EQ(top->m_GameTip->m_TxtTip->GetText(), "Swipe the word PINK");
    // A copy of the starting point, since the hand moves on from here and later checks measure
    // against it.
    const Gui::Vec2 start = top->m_Hand->Position();
    UiTime(0.5f);
    EXPECT_GT(top->m_Hand->Y(), start.y); // swiping down
    EXPECT_GT(top->m_TutorialArrow->Width(), 0.0f);
    EXPECT_NEAR(top->m_TutorialArrow->Rotation(), 90.0f, 0.01f);
    UiTime(0.75f);
    // After 1.25 s in total the hand has covered its full path of 584 and is losing alpha.
    EXPECT_NEAR(top->m_Hand->Y(), start.y + 584.0f, 1.0f); // arrived, fading
    EXPECT_LT(top->m_Hand->Alpha(), 1.0f);
    UiTime(0.35f);
    // 292 is half of the 584 path. At 1.6 s the hand is back in the first half with full alpha, so
    // a new loop is running and not the old one lingering.
    EXPECT_LT(top->m_Hand->Y(), start.y + 292.0f); // the next loop began at the start again
    EXPECT_EQ(top->m_Hand->Alpha(), 1.0f);
    bus->Fire(Step(TutorialType::Game, 3, "Great! Now play the word BLACK"));
    // Still one: the step for the second word replaces the running loop instead of adding another
    // beside it.
    EXPECT_EQ(top->HandLoops(), 1);
    EXPECT_NEAR(top->m_TutorialArrow->Rotation(), 180.0f, 0.01f);
    // Step 2 ends step 1 and step 4 ends step 3. The matching show step is fired again first, so
    // that each hide has a running loop to stop.
    for (int hide : {2, 4})
    {
        bus->Fire(Step(TutorialType::Game, hide == 2 ? 1 : 3));
        bus->Fire(Step(TutorialType::Game, hide));
        EXPECT_EQ(top->HandLoops(), 0) << hide;
        EXPECT_FALSE(top->m_Hand->Visible()) << hide;
        EXPECT_FALSE(top->m_TutorialArrow->Visible()) << hide;
        EXPECT_FALSE(top->m_GameTip->Visible()) << hide;
        const Gui::Vec2 stopped = top->m_Hand->Position();
        UiTime(0.5f);
        // A loop that was merely hidden would still move the hand during the half second, so an
        // unchanged height shows that it has ended.
        EXPECT_EQ(top->m_Hand->Position().y, stopped.y) << hide;
    }
}

TEST_F(TopTutorialFixture, PropGotItTable)
{
    UITopPanel* top = Top();
    ASSERT_NE(top, nullptr);
    struct Row
    {
        int step;
        int prop; // the prop whose tutorial is recorded; 0 none
        int hideStep;
        int icon;
    };
    // Each prop's hide step is its show step plus 1, as 301 and 302. The icon page is not the prop
    // number: props 3, 2 and 1 use pages 1, 2 and 0. Step 401 has no prop to record, and its -1
    // skips the icon check.
    const Row rows[] = {{301, 3, 302, 1}, {201, 2, 202, 2}, {101, 1, 102, 0}, {401, 0, 0, -1}};
    for (const Row& row : rows)
    {
        std::vector<int> steps;
        // Listens on the same bus the test fires on, so the row's own show step comes first in the
        // list and a step sent by the button comes after it.
        auto watch =
            bus->Subscribe<TutorialSignal>([&](const TutorialSignal& s) { steps.push_back(s.TutorialNo); });
        bus->Fire(Step(TutorialType::Prop, row.step, "tip " + std::to_string(row.step)));
        EXPECT_EQ(top->PropTutorialNo(), row.step);
        EXPECT_EQ(top->SortingOrder(), Game::UI::UIController::ORDER_TUTORIAL) << row.step;
        EXPECT_TRUE(top->MaskShown()) << row.step;
        EXPECT_TRUE(top->m_TutorialTip->Visible()) << row.step;
        if (row.icon >= 0)
        {
            EXPECT_EQ(top->m_TutorialTip->m_PropIcon->SelectedIndex(), row.icon) << row.step;
        }
        // For a prop row the button records the prop's tutorial and sends the hide step over the
        // bus. The tip, the mask and the order are restored by that step.
        top->m_TutorialTip->m_BtnGotIt->FireClick();
        EXPECT_EQ(top->PropTutorialNo(), 0) << row.step;
        if (row.prop != 0)
        {
            EXPECT_TRUE(data->GetPropUnlock(row.prop)) << row.step;
            EXPECT_EQ(steps, (std::vector<int>{row.step, row.hideStep})) << row.step;
            // The hide step restores the overlay's order, so offers draw above the board again.
            EXPECT_EQ(top->SortingOrder(), Game::UI::UIController::ORDER_TOP) << row.step;
            EXPECT_FALSE(top->m_TutorialTip->Visible()) << row.step;
            EXPECT_FALSE(top->MaskShown()) << row.step;
        }
        else
        {
            // For 401 the button clears the step number but sends nothing, so the list holds only
            // the show step. The end step 405 has to be fired to bring the order back.
            EXPECT_EQ(steps, (std::vector<int>{row.step})) << row.step;
            bus->Fire(Step(TutorialType::Prop, 405));
            EXPECT_EQ(top->SortingOrder(), Game::UI::UIController::ORDER_TOP);
        }
    }
    // A step number outside the table leaves the mask and the tip as they were.
    bus->Fire(Step(TutorialType::Prop, 101, "again"));
    bus->Fire(Step(TutorialType::Prop, 999));
    EXPECT_TRUE(top->MaskShown());
    EXPECT_TRUE(top->m_TutorialTip->Visible());
}

// The parrot's clue tip (402) stands on the UI root with its hand pulsing to 1.1 and back until the
// tutorial's end (405) hides it.
TEST_F(TopTutorialFixture, TheParrotTipsHandPulsesUntilTheTutorialEnds)
{
    UITopPanel* top = Top();
    ASSERT_NE(top, nullptr);
    TutorialSignal clue = Step(TutorialType::Prop, 402, "Tap here to change the clue of the word for free");
    clue.MsgPosition = {300.0f, 900.0f};
    bus->Fire(clue);
    Gui::Object* hand = top->m_Tutorial1Tip->m_Hand;
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(top->m_Tutorial1Tip->Visible());
    EXPECT_EQ(top->m_Tutorial1Tip->Parent(), &toolkit.GetRoot());
    // The tip leaves the overlay for the root and stands one order above the tutorial order.
    EXPECT_EQ(top->m_Tutorial1Tip->SortingOrder(), Game::UI::UIController::ORDER_TUTORIAL + 1);
    EXPECT_EQ(top->m_Tutorial1Tip->Position(), (Gui::Vec2{300.0f, 900.0f}));
    EXPECT_EQ(top->HandPulses(), 1);
    // Each half second is one leg of the pulse, so the samples fall on its turning points: 1.1 at
    // 0.5 s, 1.0 at 1.0 s and 1.1 again at 1.5 s.
    for (const float expected : {1.1f, 1.0f, 1.1f})
    {
        UiTime(0.5f);
        EXPECT_NEAR(hand->ScaleX(), expected, 0.02f);
    }
    bus->Fire(Step(TutorialType::Prop, 405));
    EXPECT_EQ(top->HandPulses(), 0);
    EXPECT_FALSE(top->m_Tutorial1Tip->Visible());
    const float stopped = hand->ScaleX();
    UiTime(0.5f);
    EXPECT_EQ(hand->ScaleX(), stopped) << "the pulse ended with the tip";
}

TEST_F(TopTutorialFixture, ArrowLoopsStopWithTheirTips)
{
    UITopPanel* top = Top();
    ASSERT_NE(top, nullptr);
    int unlocks = 0;
    // Counts only signals that give touch back; those that lock it add nothing.
    auto lock = bus->Subscribe<Game::Signal::GameLockSignal>([&](const Game::Signal::GameLockSignal& s)
                                                             { unlocks += s.Touchable ? 1 : 0; });
    TutorialSignal bonus = Step(TutorialType::GainBounds, 1);
    bonus.MsgPosition = {900.0f, 1500.0f};
    bus->Fire(bonus);
    EXPECT_EQ(top->ArrowLoops(), 1);
    EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 4);
    const float x = top->m_GainBonusTip->m_Arrow->X();
    UiTime(0.25f);
    // The bonus arrow swings sideways, so its loop is seen in X, which has dropped after a quarter
    // second.
    EXPECT_LT(top->m_GainBonusTip->m_Arrow->X(), x);
    // Each tip ends in its own way: the bonus tip by its OK button, which also unlocks touch once,
    // the InstAD tip by a tap on the tip itself, and the daily tip by its step 2.
    top->m_GainBonusTip->m_OK->FireClick();
    EXPECT_EQ(top->ArrowLoops(), 0);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 3);
    bus->Fire(Step(TutorialType::InstAD, 1));
    EXPECT_EQ(top->ArrowLoops(), 1);
    EXPECT_EQ(top->m_Tutorial->SelectedIndex(), 5);
    top->m_InstTip->FireClick();
    EXPECT_EQ(top->ArrowLoops(), 0);
    EXPECT_FALSE(top->MaskShown());
    TutorialSignal daily = Step(TutorialType::Daily, 1);
    daily.MsgPosition = {540.0f, 1400.0f};
    bus->Fire(daily);
    EXPECT_EQ(top->ArrowLoops(), 1);
    EXPECT_TRUE(top->MaskShown());
    bus->Fire(Step(TutorialType::Daily, 2));
    EXPECT_EQ(top->ArrowLoops(), 0);
    EXPECT_FALSE(top->MaskShown());
    // Another second of frames gives a loop left behind time to fail. errors.front() is evaluated
    // only when the check fails, so the empty list is not read.
    UiTime(1.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
