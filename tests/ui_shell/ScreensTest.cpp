// Pictures of the UI shell's screens: each is drawn and checked where its parts stand (kept for the
// eye when PLINDOR_SCREENS_DIR names a folder; docs/screens/ holds the committed ones).
#include "ScreenPicture.h"
#include "ShellFixture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"

// Follows the shell from its loading panel through both top bar layouts, a toast, two tips, a push
// message, a theme change and the unlock window. Each later picture is compared with an earlier
// one, so the waits between steps matter: a message still on screen would be counted as part of
// the next one.
TEST_F(ShellFixture, ScreensForTheEye)
{
    using TestScreens::RectOf;
    auto shot = [&](const std::string& name, int frames)
    {
        Steps(frames);
        return TestScreens::Shoot(*app, name, [&] { Steps(1); });
    };
    // The fixture stops booting while the loading panel is still up, and it is still there 40
    // frames later; the 80 further down take the shell past it.
    const TestScreens::Picture loading = shot("loading-panel.png", 40);
    ASSERT_FALSE(loading.Empty());
    EXPECT_GT(loading.ColoursInside(loading.Whole()), 32) << "the loading panel is drawn";
    Steps(80);
    const TestScreens::Picture main = shot("topbar-main.png", 5);
    auto* top = global->GetWidgetPanelTop();
    ASSERT_NE(top, nullptr);
    EXPECT_GT(main.ColoursInside(RectOf(*top)), 16) << "the top bar's buttons";
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EGame);
    const TestScreens::Picture game = shot("topbar-game.png", 40);
    EXPECT_GT(game.ChangedInside(main, RectOf(*top)), 0.01) << "the game layout shows other buttons";
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EMain);
    Steps(30);
    // Baseline for the messages, taken after the main layout is back so that the top bar's change
    // is not measured with them.
    const TestScreens::Picture calm = shot("shell-calm.png", 1);
    bus->Fire(Game::Signal::TipSignal{"ADs Not Ready", 1});
    const TestScreens::Picture toast = shot("toast.png", 14);
    EXPECT_GT(toast.ChangedInside(calm, TestScreens::Around(calm.width / 2, calm.height / 2, calm.width / 2)),
              0.05)
        << "the toast at the centre";
    Steps(60);
    // The flag picks the widget: true shows m_WidgetTipBot at the bottom, false, used further
    // down, shows m_WidgetTip_GotIt.
    global->AddTip("Find the correct words to fill in the blanks in quote.", true);
    const TestScreens::Picture bottom = shot("tip-bottom.png", 30);
    EXPECT_GT(bottom.ChangedInside(calm, RectOf(*global->TipPanel()->m_WidgetTipBot)), 0.2);
    global->TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
    Steps(40);
    bus->Fire(Game::Signal::TipSignal{"ENJOY YOUR EXPERIENCE \n WITHOUT POP-UP ADS.", 3});
    const TestScreens::Picture push = shot("push-message.png", 45);
    EXPECT_GT(push.ChangedInside(calm, {0, 0, calm.width, calm.height / 4}), 0.05)
        << "the push message at the top";
    Steps(240);
    global->AddTip("All the words have been prompted", false);
    const TestScreens::Picture theme1 = shot("window-theme1.png", 30);
    const TestScreens::Rect window = RectOf(*global->TipPanel()->m_WidgetTip_GotIt);
    EXPECT_GT(theme1.ChangedInside(calm, window), 0.2) << "the centred tip";
    data->SetThemeId(3, true);
    const TestScreens::Picture theme3 = shot("window-theme3.png", 60);
    // Compared with theme1 and not with calm: the window stands in both pictures, so what differs
    // inside it comes from the new theme.
    EXPECT_GT(theme3.ChangedInside(theme1, window), 0.05) << "the window takes the theme's colours";
    global->TipPanel()->m_WidgetTip_GotIt->m_BtnGotIt->FireClick();
    Steps(30);
    // The theme is now 3, so calm no longer matches the screen and the unlock window needs a fresh
    // baseline.
    const TestScreens::Picture before = shot("shell-before-unlock.png", 1);
    Request("DailyUnlockTip", Framework::UI::EState::EShow);
    const TestScreens::Picture unlock = shot("daily-unlock-window.png", 20);
    EXPECT_GT(unlock.ChangedInside(before, unlock.Whole()), 0.2) << "the unlock window and its dim";
}
