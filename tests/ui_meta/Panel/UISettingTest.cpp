// The settings window on the booted game scene.
#include "ui_meta/Panel/UISetting.h"

#include "sdk/StandIns.h"
#include "ui_meta/MetaFixture.h"

using Framework::UI::EState;
using Game::UI::Panel::UISetting;

// Drives the settings window from three sides: the player data stored before it opens, login
// signals fired on the bus, and clicks on its switches. Opening reads the data into the list, the
// state controller and the switches; a click goes the other way and is read back from the data at
// once. Each test therefore sets the data first and opens the window afterwards.
TEST_F(MetaFixture, SignInEntryShowsOnlyWhileSignedOut)
{
    struct Case
    {
        bool signedIn;
        int entries;
        int state;
    };
    for (const Case c : {Case{false, 2, 1}, Case{true, 1, 2}})
    {
        data->SetFacebookLoginStatus(c.signedIn);
        auto* panel = Open<UISetting>("Setting");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_WidgetContent->m_List->NumChildren(), c.entries) << c.signedIn;
        EXPECT_EQ(panel->m_WidgetContent->m_CState->SelectedIndex(), c.state) << c.signedIn;
        // The close and one step end this case before the next one changes the login status, so
        // the second window is opened anew and read from the new value.
        Request("Setting", EState::EClose);
        Steps(1);
    }
}

TEST_F(MetaFixture, FailedSignInChangesNothingAndASuccessRemovesTheEntry)
{
    data->SetFacebookLoginStatus(false);
    auto* panel = Open<UISetting>("Setting");
    ASSERT_NE(panel, nullptr);
    Game::Signal::FBLoginSignal failed;
    failed.Success = false;
    bus->Fire(failed);
    EXPECT_EQ(panel->m_WidgetContent->m_List->NumChildren(), 2);
    EXPECT_EQ(panel->m_WidgetContent->m_CState->SelectedIndex(), 1);
    Game::Signal::FBLoginSignal success;
    success.Success = true;
    bus->Fire(success);
    // The repeated success is deliberate: the list goes from 2 entries to 1 on the first signal,
    // and a handler that removed a row every time would leave 0.
    bus->Fire(success);
    EXPECT_EQ(panel->m_WidgetContent->m_List->NumChildren(), 1);
    EXPECT_EQ(panel->m_WidgetContent->m_CState->SelectedIndex(), 2);
}

TEST_F(MetaFixture, SwitchesShowAndStoreTheSettings)
{
    data->SetChangeMusic(true);
    data->SetChangeSound(false);
    data->SetChangeNoti(false);
    auto* panel = Open<UISetting>("Setting");
    ASSERT_NE(panel, nullptr);
    auto& content = *panel->m_WidgetContent;
    EXPECT_TRUE(content.m_BtnMusic->Selected());
    EXPECT_FALSE(content.m_BtnSound->Selected());
    EXPECT_FALSE(content.m_BtnNoticfi->Selected());
    // One click on each swaps the starting values: music goes from on to off and sound from off to
    // on.
    content.m_BtnMusic->FireClick();
    content.m_BtnSound->FireClick();
    EXPECT_FALSE(data->IsMusicOn());
    EXPECT_TRUE(data->IsSoundOn());
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(panel));
    panel->OnBackClick();
    UiTime(0.5f);
    // The board claim is checked after the half second of closing and a further step.
    Steps(1);
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(panel));
    // The next opening shows what was stored.
    panel = Open<UISetting>("Setting");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_WidgetContent->m_BtnMusic->Selected());
    EXPECT_TRUE(panel->m_WidgetContent->m_BtnSound->Selected());
}

TEST_F(MetaFixture, NotificationSwitchSchedulesAndWithdrawsAtOnce)
{
    auto& notifications = Container()->Resolve<Sdk::StandIns>().Notifications();
    data->SetChangeNoti(false);
    auto* panel = Open<UISetting>("Setting");
    ASSERT_NE(panel, nullptr);
    auto& toggle = *panel->m_WidgetContent->m_BtnNoticfi;
    toggle.FireClick();
    ASSERT_TRUE(data->IsNotiOn());
    // The gift and the three returning-player reminders at least.
    EXPECT_GE(notifications.Pending().size(), 4u);
    // The second click has to withdraw the whole schedule, so the list must be empty and not
    // merely shorter.
    toggle.FireClick();
    EXPECT_FALSE(data->IsNotiOn());
    EXPECT_TRUE(notifications.Pending().empty());
}
