// The panel registry: routing by name, the running set, the back key, icon addresses, the notch.
#include "ShellFixture.h"
#include "bindings/PkgDynamic_ThemeIcon/PkgDynamic_ThemeIconBindings.h"
#include "framework/UI/ILayout.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/GameManager.h"
#include "services/Panel/UIInstPanel.h"
#include "services/Panel/UIInstTip.h"
#include "ui/Package.h"
#include "ui_shell/Panel/UILoading.h"
#include "ui_shell/UIExtensions.h"

using Framework::UI::EState;
using Game::UI::UIController;

TEST(UIExtensions, NotchOffsetTable)
{
    struct Case
    {
        float width;
        float height;
        float offset;
    };
    for (const Case c : {Case{1080, 2340, 100}, Case{1080, 2160, 0}, Case{1080, 1920, 0}, Case{540, 960, 0}})
    {
        EXPECT_EQ(Game::UI::UIExtensions::NotchOffset(c.width, c.height), c.offset)
            << c.width << "x" << c.height;
    }
}

TEST_F(ShellFixture, ShowHideCloseToHasUITable)
{
    struct Step
    {
        const char* name;
        EState state;
        bool running;
    };
    const Step steps[] = {
        {"Level", EState::EShow, true},  {"Level", EState::EHide, true},  {"Level", EState::EClose, false},
        {"Level", EState::EHide, false}, {"Shop", EState::EClose, false}, {"Nowhere", EState::EShow, false},
        {"main", EState::EShow, false},  {"Theme", EState::EShow, true},  {"Theme", EState::EShow, true},
    };
    for (const Step& s : steps)
    {
        Request(s.name, s.state);
        EXPECT_EQ(ui->HasUI(s.name), s.running) << s.name << " " << static_cast<int>(s.state);
    }
    // An unknown name opens nothing.
    EXPECT_EQ(toolkit.GetRoot().GetChild("Nowhere"), nullptr);
    EXPECT_NE(toolkit.GetRoot().GetChild("Theme"), nullptr);
}

// A show of a registered panel that opens nothing (its package cannot be read) leaves no running
// panel: HasUI stays false and a later good show counts again.
TEST_F(ShellFixture, AShowThatOpensNothingIsNotARunningPanel)
{
    Framework::UI::UIInfo* info = panels->GetUIInfo("Theme");
    ASSERT_NE(info, nullptr);
    const std::string package = info->UIPKgPath;
    info->UIPKgPath = "UIPackages/PkgNowhere/PkgNowhere";
    Request("Theme", EState::EShow);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Theme"), nullptr);
    EXPECT_FALSE(ui->HasUI("Theme"));
    info->UIPKgPath = package;
    Request("Theme", EState::EShow);
    EXPECT_NE(toolkit.GetRoot().GetChild("Theme"), nullptr);
    EXPECT_TRUE(ui->HasUI("Theme"));
}

TEST_F(ShellFixture, InterstitialNoticesCrossTheirClasses)
{
    Request("InstTip", EState::EShow);
    Request("InstTipPanel", EState::EShow);
    Gui::Object* instTip = toolkit.GetRoot().GetChild("InstTip");
    Gui::Object* instTipPanel = toolkit.GetRoot().GetChild("InstTipPanel");
    EXPECT_NE(dynamic_cast<Game::UI::Panel::UIInstPanel*>(instTip), nullptr);
    EXPECT_NE(dynamic_cast<Game::UI::PkgCommon::UI_InstTip*>(instTip), nullptr);
    EXPECT_NE(dynamic_cast<Game::UI::Panel::UIInstTip*>(instTipPanel), nullptr);
    EXPECT_NE(dynamic_cast<Game::UI::PkgCommon::UI_InstTipPanel*>(instTipPanel), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), " InstTipPanel : EShow"), 1);
}

TEST_F(ShellFixture, IconAddressesOfTheSharedPackages)
{
    EXPECT_EQ(ui->GetThemeIconUrl(3), toolkit.GetItemURL("PkgDynamic_ThemeIcon", "t3"));
    EXPECT_FALSE(ui->GetThemeIconUrl(3).empty());
    EXPECT_EQ(ui->GetLimitGiftIconUrl(18).rfind("ui://r85ivp9l", 0), 0u);
    EXPECT_EQ(toolkit.GetItemByURL(ui->GetLimitGiftIconUrl(18))->name, "icon_lg_18");
    EXPECT_EQ(ui->GetThemeIconUrl(999), "");
    EXPECT_EQ(ui->GetCommonIconUrl("no_such_item"), "");
    EXPECT_EQ(ui->GetGiftUrl("anything"), "");
    // The picture package's binder registers nothing; its icons are still found by name.
    const std::string before = ui->GetThemeIconUrl(1001);
    Game::UI::PkgDynamic_ThemeIcon::PkgDynamic_ThemeIconBinder::BindAll(toolkit);
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(ui->GetThemeIconUrl(1001), before);
    EXPECT_FALSE(toolkit.HasItemClass(before));
}

// A panel that counts its back keys.
struct BackCounter
{
    int count = 0;
};

TEST_F(ShellFixture, BackKeyReachesTheMostRecentPanelStillShown)
{
    Request("Level", EState::EShow);
    Request("Setting", EState::EShow);
    Request("Setting", EState::EHide);
    ASSERT_NE(panels->CurrentUI(), nullptr);
    EXPECT_EQ(dynamic_cast<Gui::Object*>(panels->CurrentUI())->Name(), "Level");
    log.clear();
    toolkit.GetRoot().DispatchBackKey();
    ui->Tick();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) {
                               return l.rfind("=====> CurrentUI : ", 0) == 0 &&
                                      l.find("UILevel") != std::string::npos;
                           }),
              log.end());
    // No back key this frame: nothing.
    log.clear();
    ui->Tick();
    EXPECT_TRUE(log.empty());
}

// The back key that closes the last open panel leaves no current panel: the report names none and
// a further back key reaches nothing.
TEST_F(ShellFixture, BackKeyClosingTheLastPanelLeavesNoCurrentPanel)
{
    Steps(120);
    for (const char* name : {"Gift", "Main", "TopPanel"})
    {
        Request(name, EState::EClose);
    }
    Steps(2);
    Request("DailyUnlockTip", EState::EShow);
    ASSERT_NE(panels->CurrentUI(), nullptr);
    ASSERT_EQ(dynamic_cast<Gui::Object*>(panels->CurrentUI())->Name(), "DailyUnlockTip");
    log.clear();
    toolkit.GetRoot().DispatchBackKey();
    ui->Tick();
    EXPECT_EQ(panels->CurrentUI(), nullptr);
    EXPECT_FALSE(ui->HasUI("DailyUnlockTip"));
    EXPECT_NE(std::find(log.begin(), log.end(), "=====> CurrentUI : null"), log.end());
    toolkit.GetRoot().DispatchBackKey();
    ui->Tick();
    Steps(2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShellFixture, ProgramStartPassesThroughLoadingToMain)
{
    std::vector<std::string> requests;
    auto watch = bus->Subscribe<Game::Signal::UISignal>(
        [&requests](const Game::Signal::UISignal& s)
        { requests.push_back(s.Name + ":" + std::to_string(static_cast<int>(s.eState))); });
    auto* loading = dynamic_cast<Game::UI::Panel::UILoading*>(toolkit.GetRoot().GetChild("Loading"));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->m_Prog_loading, nullptr);
    const double first = loading->m_Prog_loading->Value();
    EXPECT_GE(first, 1);
    std::vector<double> values{first};
    while (requests.empty() && values.size() < 200)
    {
        Steps(1);
        if (requests.empty())
        {
            values.push_back(loading->m_Prog_loading->Value());
        }
    }
    for (std::size_t i = 1; i < values.size(); ++i)
    {
        EXPECT_EQ(values[i], values[i - 1] + 1) << i;
    }
    EXPECT_EQ(values.back(), 100);
    // A new player's daily gift is due: the home panel's first show asks for it while it opens.
    EXPECT_EQ(requests, (std::vector<std::string>{"TopPanel:0", "Gift:0", "Main:0", "Loading:2"}));
    EXPECT_TRUE(ui->HasUI("Main"));
    EXPECT_TRUE(ui->HasUI("TopPanel"));
    EXPECT_FALSE(ui->HasUI("Loading"));
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Loading"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShellFixture, LoadingClosedEarlyRequestsNothing)
{
    std::vector<std::string> requests;
    auto watch = bus->Subscribe<Game::Signal::UISignal>([&requests](const Game::Signal::UISignal& s)
                                                        { requests.push_back(s.Name); });
    Request("Loading", EState::EClose);
    requests.clear();
    Steps(120);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(ui->HasUI("TopPanel"));
    // The back key while loading changed nothing either.
}

TEST_F(ShellFixture, BackKeyDuringLoadingChangesNothing)
{
    toolkit.GetRoot().DispatchBackKey();
    ui->Tick();
    EXPECT_NE(toolkit.GetRoot().GetChild("Loading"), nullptr);
    EXPECT_TRUE(ui->HasUI("Loading"));
}

// The gameplay reads the running set through the container: before its level starts, the open
// game panel alone brings the bottom plates back when a window closes over it, and once the panel
// is closed nothing does.
TEST_F(ShellFixture, TheOpenGamePanelBringsTheBottomPlatesBackBeforeItsLevelStarts)
{
    Steps(110);
    auto& background = Container()->Resolve<Game::Controllers::BackgroundController>();
    ASSERT_FALSE(Container()->Resolve<Game::GameManager>().IsGameStart());
    const auto windowCloses = [this] { bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false)); };
    windowCloses();
    EXPECT_FALSE(background.IsBottomShown());
    Request("Game", EState::EShow);
    windowCloses();
    EXPECT_TRUE(background.IsBottomShown());
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    EXPECT_FALSE(background.IsBottomShown());
    Request("Game", EState::EClose);
    windowCloses();
    EXPECT_FALSE(background.IsBottomShown());
}
