// The UI helpers on a bare toolkit: click listeners and their sounds, the pop-in and pop-out, titles.
#include "ui_shell/UIExtensions.h"

#include "ui/Button.h"
#include "ui/PackageFiles.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Game::UI::UIExtensions;

// Builds a toolkit from a package held in memory, with one button and one component with a title,
// so these tests need no game scene and no asset files. Listeners and the sound player write into
// the same `calls` list, which lets a test check their order as well as their number.
struct ExtensionsFixture : ::testing::Test
{
    void SetUp() override
    {
        auto files = std::make_shared<Gui::MemoryFiles>();
        files->Add("PkgX.pkg.xml", R"(<package id="px000001" name="PkgX">
            <component id="b1" name="Btn" file="Btn.xml"/><component id="t1" name="Titled" file="Titled.xml"/></package>)");
        files->Add("Btn.xml", R"(<component size="100,50" kind="button"/>)");
        files->Add(
            "Titled.xml",
            R"(<component size="100,50"><children><text name="title" text="{value=0} coins"/></children></component>)");
        ASSERT_NE(toolkit.AddPackage(files, "PkgX.pkg.xml"), nullptr);
        toolkit.SetSoundPlayer([this](const std::string& key) { calls.push_back("sound " + key); });
        button = toolkit.CreateObject("PkgX", "Btn");
        toolkit.GetRoot().AddChild(button);
    }
    // Runs whole frames of 1/60 s, so 0.25 s is 15 of them; the slack keeps rounding from adding
    // another.
    void Time(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f)
        {
            toolkit.Update(1.0f / 60.0f);
        }
    }
    Gui::Toolkit toolkit;
    Gui::Object* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ExtensionsFixture, OnClickSetReplacesListenersAndAddsOneSound)
{
    UIExtensions::OnClickSet(
        *button, [this] { calls.push_back("first"); }, true);
    // Set a second time on the same button: the first listener must be gone, and the click sound
    // must not be heard twice.
    UIExtensions::OnClickSet(
        *button, [this] { calls.push_back("second"); }, true);
    button->FireClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", std::string("sound ") + UIExtensions::ClickSound}));
    calls.clear();
    UIExtensions::OnClickSet(
        *button, [this] { calls.push_back("silent"); }, false);
    button->FireClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"silent"}));
    calls.clear();
    UIExtensions::OnClickSet(
        *button, [this] { calls.push_back("reward"); },
        std::string("Assets/AssetBundle/Audio/reward_collection.ogg"));
    // OnClickAdd keeps what OnClickSet installed. The sound belongs to the listener it was set
    // with, so it comes before "added".
    UIExtensions::OnClickAdd(
        *button, [this] { calls.push_back("added"); }, false);
    button->FireClick();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "reward", "sound Assets/AssetBundle/Audio/reward_collection.ogg", "added"}));
}

TEST_F(ExtensionsFixture, EnterScaleCompletesOnceAfterTheDefaultTime)
{
    auto* group = dynamic_cast<Gui::Component*>(button);
    int done = 0;
    UIExtensions::UIEnterScale(*group, {}, [&done] { ++done; });
    // The start scale and the centred pivot are in place at once, before any time has passed.
    EXPECT_EQ(group->ScaleX(), 0.3f);
    EXPECT_EQ(group->PivotX(), 0.5f);
    // Not done after 0.25 s but done after 0.35 s, so the default time lies between the two. The
    // extra second further down shows that the callback does not run again.
    Time(0.25f);
    EXPECT_EQ(done, 0);
    Time(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(group->ScaleX(), 1.0f);
    Time(1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ExtensionsFixture, ExitScaleStopsARunningEnter)
{
    auto* group = dynamic_cast<Gui::Component*>(button);
    int entered = 0;
    int left = 0;
    UIExtensions::UIEnterScale(*group, {}, [&entered] { ++entered; });
    Time(0.1f);
    // The enter is 6 frames in. Its callback must be dropped with it, so `entered` stays 0 even
    // though the wait outlasts the default enter time.
    UIExtensions::UIExitScale(*group, {}, [&left] { ++left; });
    Time(0.5f);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(left, 1);
    EXPECT_FLOAT_EQ(group->ScaleX(), 0.3f);
}

TEST_F(ExtensionsFixture, ExitScaleCompletesWhenTheGroupFadesItself)
{
    // Panels hand their content as both the scaled group and its own fade object.
    auto* group = dynamic_cast<Gui::Component*>(button);
    int left = 0;
    UIExtensions::UIEnterScale(*group, {group}, {});
    Time(0.1f);
    // Scale and fade run on one object here. An exit that stopped that object's tweens after
    // starting one of its own would lose the scale or the fade, or never report completion.
    UIExtensions::UIExitScale(*group, {group}, [&left] { ++left; });
    Time(0.5f);
    EXPECT_EQ(left, 1);
    EXPECT_FLOAT_EQ(group->ScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(ExtensionsFixture, TitlesAndGuards)
{
    auto* titled = dynamic_cast<Gui::Component*>(toolkit.CreateObject("PkgX", "Titled"));
    ASSERT_NE(titled, nullptr);
    // The title's text is a template, so "25" takes the place of {value=0} and the word after it
    // stays.
    UIExtensions::SetTitle(*titled, "25");
    ASSERT_NE(UIExtensions::GetTitleObj(*titled), nullptr);
    EXPECT_EQ(UIExtensions::GetTitleObj(*titled)->DisplayText(), "25 coins");
    auto* plain = dynamic_cast<Gui::Component*>(button);
    EXPECT_EQ(UIExtensions::GetTitleObj(*plain), nullptr);
    // A component without a title takes the call and does nothing, so callers need not check
    // first.
    UIExtensions::SetTitle(*plain, "nothing happens");
    EXPECT_EQ(UIExtensions::GetIconG(*plain), nullptr);
    EXPECT_EQ(UIExtensions::GetBottomY(true), -120.0f);
    EXPECT_EQ(UIExtensions::GetBottomY(false), 10.0f);
}

// A long press runs its action once, half a second into a press held on the object; a press let go
// sooner, a press elsewhere and a press after the gesture has gone run nothing.
TEST_F(ExtensionsFixture, ALongPressTriggersOnlyAfterHalfASecondHeldOnItsObject)
{
    button->SetPosition(100, 100);
    Gui::Root& root = toolkit.GetRoot();
    int actions = 0;
    auto gesture = UIExtensions::CreateLongPress(*button);
    EXPECT_FLOAT_EQ(gesture->Trigger(), 0.5f);
    EXPECT_EQ(&gesture->Host(), button);
    gesture->OnAction().Add([&actions] { ++actions; });
    // The button is 100 by 50, so {50, 25} is its middle and {500, 500} lies well outside it.
    // Touches arrive in global coordinates, hence the two conversions.
    const Gui::Vec2 on = root.RootToGlobal(button->LocalToRoot({50, 25}));
    const Gui::Vec2 off = root.RootToGlobal(button->LocalToRoot({500, 500}));
    struct Case
    {
        Gui::Vec2 at;
        float held;
        int actions;
    };
    // The 2 s case expects 1 as well: holding on after the trigger does not run the action again.
    for (const Case& c : {Case{on, 0.3f, 0}, Case{on, 0.7f, 1}, Case{off, 0.7f, 0}, Case{on, 2.0f, 1}})
    {
        actions = 0;
        root.HandleTouch(Gui::TouchPhase::Begin, c.at);
        Time(c.held);
        root.HandleTouch(Gui::TouchPhase::End, c.at);
        // Longer than the 0.5 s trigger, so a timer that went on after the release would still run
        // the action and be counted.
        Time(0.6f);
        EXPECT_EQ(actions, c.actions) << c.at.x << " held " << c.held;
    }
    // The test owns the gesture; once it is destroyed, a press long enough to trigger must reach
    // nothing.
    gesture.reset();
    actions = 0;
    root.HandleTouch(Gui::TouchPhase::Begin, on);
    Time(0.7f);
    root.HandleTouch(Gui::TouchPhase::End, on);
    EXPECT_EQ(actions, 0) << "the gesture has gone";
}

} // namespace
