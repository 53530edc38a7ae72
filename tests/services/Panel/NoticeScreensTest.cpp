// Pictures of the interstitial notice panels: each is drawn and checked against the screen before it
// (kept for the eye when PLINDOR_SCREENS_DIR names a folder; docs/screens/ holds the committed ones).
#include "ScreenPicture.h"
#include "services/Controllers/UIInstTipData.h"
#include "ui_shell/ShellFixture.h"

TEST_F(ShellFixture, NoticeScreensForTheEye)
{
    // Lets the given number of frames pass before shooting, so that a panel has time to appear.
    // The callback gives the shooter a way to run one more frame by itself.
    auto shot = [&](const std::string& name, int frames)
    {
        Steps(frames);
        return TestScreens::Shoot(*app, name, [&] { Steps(1); });
    };
    Steps(120);
    global->ShowPanelTopWidget(Game::UI::EWidgetTopType::EGame);
    const TestScreens::Picture bare = shot("notice-bare.png", 1);
    ASSERT_FALSE(bare.Empty());
    // The full width and the middle half of the height: on a picture 1200 high it covers 300 to
    // 900. Changes at the top or bottom edge cannot satisfy the checks made inside it.
    const TestScreens::Rect middle{0, bare.height / 4, bare.width, bare.height / 2};
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EShow,
                                     std::make_shared<Game::Controllers::UIInstTipData>(0)));
    const TestScreens::Picture video = shot("notice-video.png", 70);
    EXPECT_GT(video.ChangedInside(bare, middle), 0.2) << "the video notice";
    EXPECT_GT(video.ColoursInside(middle), 16);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EClose));
    // The old notice needs these frames to go away; otherwise it could still be in the next
    // picture and satisfy its check.
    Steps(10);
    data->AddGold(500, "test", false);
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EShow,
                                     std::make_shared<Game::Controllers::UIInstTipData>(1)));
    const TestScreens::Picture coins = shot("notice-coins.png", 30);
    EXPECT_GT(coins.ChangedInside(bare, middle), 0.2) << "the coin notice";
    // The bound is far lower than against the bare screen, because it only has to show that the
    // two notices are not the same picture.
    EXPECT_GT(coins.ChangedInside(video, middle), 0.01) << "another notice than the video's";
    bus->Fire(Game::Signal::UISignal("InstTipPanel", Framework::UI::EState::EClose));
    Steps(10);
    bus->Fire(Game::Signal::UISignal("InstTip", Framework::UI::EState::EShow));
    const TestScreens::Picture mask = shot("notice-mask.png", 10);
    // Compared over the whole picture and not just the middle, since the mask is meant to cover
    // the entire screen.
    EXPECT_GT(mask.ChangedInside(bare, mask.Whole()), 0.3) << "the mask dims the screen";
}
