// The global tip panel, the top bar and its coins, the top overlay's tips and the theme widgets.
#include "ShellFixture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "framework/Core/ClaimLock.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/ItemEx/UI_BtnIcon_small.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/Panel/UITopPanel.h"

using Framework::UI::EState;
using Game::UI::EWidgetTopType;
using Game::UI::ItemEx::UI_WidgetPanelTop;

namespace
{
// The board lock as the game manager keeps it: a claim per sender.
struct BoardLock
{
    // Turns each lock signal into a claim under its sender: Touchable false sets the claim and
    // true takes it back. The handler holds this object's address, so the object has to stay where
    // it was built for as long as the connection lives.
    explicit BoardLock(Di::SignalBus& bus)
        : connection(bus.Subscribe<Game::Signal::GameLockSignal>(
              [this](const Game::Signal::GameLockSignal& s)
              {
                  lock.Set(s.Owner, !s.Touchable);
                  ++signals;
              }))
    {
    }
    // The lock and the counter are declared before the connection. They are ready when the first
    // signal can arrive, and they are destroyed after the connection is gone.
    Framework::ClaimLock lock;
    // Counts claims and releases alike, so a repeated release would show up here even though the
    // lock itself would not change.
    int signals = 0;
    Di::Connection connection;
};
} // namespace

TEST_F(ShellFixture, TopBarNestsItsBindingClasses)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(dynamic_cast<Game::UI::PkgCommon::UI_BtnShop*>(top->m_BtnShop), nullptr);
    ASSERT_NE(dynamic_cast<Game::UI::PkgCommon::UI_BtnShopIcon*>(top->m_BtnShop->m_BtnIcon), nullptr);
    EXPECT_NE(dynamic_cast<Game::UI::ItemEx::UI_theme_Btn5Bg*>(top->m_BtnShop->m_BtnIcon->m_btnbg), nullptr);
    // A second request returns the same bar. The count of the root's children below confirms that
    // no other one was made along the way.
    EXPECT_EQ(global->GetWidgetPanelTop(), top);
    int bars = 0;
    for (Gui::Object* child : toolkit.GetRoot().Children())
    {
        bars += dynamic_cast<UI_WidgetPanelTop*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(bars, 1);
}

TEST_F(ShellFixture, OneTopBarBelowTheNotchOfATallScreen)
{
    // The screen size is set before the bar is asked for, so the position read below belongs to
    // the tall screen.
    toolkit.GetRoot().SetScreenSize(1080, 2340);
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Y(), 100.0f);
    EXPECT_EQ(top->X(), 0.0f);
    EXPECT_EQ(top->Width(), toolkit.GetRoot().Width());
    EXPECT_EQ(top->SortingOrder(), Game::UI::UIController::ORDER_TopWidgetBtn);
}

TEST_F(ShellFixture, LayoutBySignedInTable)
{
    struct Row
    {
        EWidgetTopType type;
        bool signedIn;
        bool ret, set, level, shop, fb;
    };
    // After the type and the login state, the columns give return, settings, level, shop and login
    // button. The login button depends on both inputs: it shows on the main layout while signed
    // out and in no other row.
    const Row rows[] = {
        {EWidgetTopType::EMain, false, false, true, true, true, true},
        {EWidgetTopType::EMain, true, false, true, true, true, false},
        {EWidgetTopType::EGame, false, true, false, true, true, false},
        {EWidgetTopType::EShopAndReturn, false, true, false, false, true, false},
        {EWidgetTopType::EReturn, true, true, false, false, false, false},
        {EWidgetTopType::EShop, false, false, false, false, true, false},
        {EWidgetTopType::ENone, false, false, false, false, false, false},
    };
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    for (const Row& r : rows)
    {
        data->SetFacebookLoginStatus(r.signedIn);
        // Every row starts from the main layout, so its result does not depend on what the row
        // before it left visible.
        top->ShowInitData(EWidgetTopType::EMain);
        top->ShowInitData(r.type);
        UiTime(1.0f);
        // A button can be flagged visible while scaled down to nothing, so it counts as shown if
        // its scale is above 0.01 as well.
        const auto shown = [](Gui::Object* o) { return o->Visible() && o->ScaleX() > 0.01f; };
        EXPECT_EQ(shown(top->m_BtnReturn), r.ret) << static_cast<int>(r.type);
        EXPECT_EQ(shown(top->m_BtnSet), r.set) << static_cast<int>(r.type);
        EXPECT_EQ(shown(top->m_BtnLevelC), r.level) << static_cast<int>(r.type);
        EXPECT_EQ(top->m_BtnShop->Visible(), r.shop) << static_cast<int>(r.type);
        EXPECT_EQ(top->m_BtnFBLogin->Visible(), r.fb)
            << static_cast<int>(r.type) << " signed in " << r.signedIn;
    }
}

TEST_F(ShellFixture, FirstHideOfAFreshButtonPlaysItsEffectAndTheShopHandlerComesBack)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    top->ShowInitData(EWidgetTopType::EGame);
    // This first hide plays the effect although nobody tapped the button. The second hide, further
    // down, happens at once.
    EXPECT_TRUE(top->m_BtnSet->m_EffToFalse->Playing());
    // The first effect is given time to end, so that a playing effect after the next hide could
    // not be a leftover.
    UiTime(1.0f);
    top->ShowInitData(EWidgetTopType::EMain);
    top->ShowInitData(EWidgetTopType::EGame);
    EXPECT_FALSE(top->m_BtnSet->m_EffToFalse->Playing());
    EXPECT_FALSE(top->m_BtnSet->Visible());
    // A panel's own shop handler lasts until the next layout that shows the shop button.
    int own = 0;
    top->SetBtnShopCallBack([&own] { ++own; }, true);
    // With the panel's handler in place the click runs that handler instead of opening the shop.
    top->m_BtnShop->FireClick();
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(ui->HasUI("Shop"));
    // The game layout shows the shop button, which puts the usual handler back: the next click
    // opens the shop and the panel's count stays at 1.
    top->ShowInitData(EWidgetTopType::EGame);
    top->m_BtnShop->FireClick();
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(ui->HasUI("Shop"));
}

TEST_F(ShellFixture, CoinFlightCountsUpStepByStepAndNeverPastThePurse)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    const std::int64_t old = data->Coin();
    EXPECT_EQ(top->ShownCoin(), old);
    // The purse rises by 25 at once, but the bar keeps its old number until coins arrive.
    data->AddGold(25, "test", false);
    EXPECT_EQ(top->ShownCoin(), old);
    std::vector<std::int64_t> shown;
    for (int coin = 0; coin < 5; ++coin)
    {
        // Each arriving coin adds its 5 to the number shown: five of them make up the 25 already
        // in the purse.
        bus->Fire(Game::Signal::UICoinSignal(true, 5));
        shown.push_back(top->ShownCoin());
    }
    EXPECT_EQ(shown, (std::vector<std::int64_t>{old + 5, old + 10, old + 15, old + 20, old + 25}));
    EXPECT_EQ(top->m_BtnShop->Title(), std::to_string(old + 25));
    // A refresh without the flag in the middle of a flight shows the purse; later coins add nothing more.
    data->AddGold(10, "test", false);
    // The purse is at +35 and the bar at +25. This coin makes it +30, the plain refresh jumps to
    // +35, and the last coin would give +40 but is held at the purse.
    bus->Fire(Game::Signal::UICoinSignal(true, 5));
    bus->Fire(Game::Signal::UICoinSignal());
    bus->Fire(Game::Signal::UICoinSignal(true, 5));
    EXPECT_EQ(top->ShownCoin(), old + 35);
    // The flag with nothing to add shows the purse.
    data->AddGold(1, "test", false);
    // The purse is one coin ahead of the bar here. Adding zero would leave that gap open, so the
    // bar takes the purse's amount instead.
    bus->Fire(Game::Signal::UICoinSignal(true, 0));
    EXPECT_EQ(top->ShownCoin(), old + 36);
}

TEST_F(ShellFixture, OfferBadgePlaysItsEffectOncePerShowing)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    bus->Fire(Game::Signal::UILimitedTipSignal(true, false));
    EXPECT_TRUE(top->m_BtnShop->m_ImgLimitHas->Visible());
    EXPECT_TRUE(top->m_BtnShop->m_EffShow->Playing());
    UiTime(1.0f);
    // The badge is already up and its first effect has ended, so a repeated signal must not start
    // the effect again.
    bus->Fire(Game::Signal::UILimitedTipSignal(true, false));
    EXPECT_FALSE(top->m_BtnShop->m_EffShow->Playing());
    bus->Fire(Game::Signal::UILimitedTipSignal(false, false));
    EXPECT_FALSE(top->m_BtnShop->m_ImgLimitHas->Visible());
}

TEST_F(ShellFixture, SmallIconButtonHidesWithItsEffectOnlyAfterATap)
{
    auto* button = Game::UI::ItemEx::AsBtnIconSmall(global->GetWidgetPanelTop()->m_BtnLevelC);
    ASSERT_NE(button, nullptr);
    button->BtnVisableToTrue();
    // Remembered because the effect lifts the button to another order, which has to be undone on
    // both ways out.
    const int order = button->SortingOrder();
    // Stands for a tap: with this flag set, the next hide plays the effect instead of vanishing at
    // once.
    button->IsClickBtn = true;
    button->BtnVisableToFalse();
    EXPECT_TRUE(button->m_EffToFalse->Playing());
    EXPECT_EQ(button->SortingOrder(), Game::UI::ItemEx::UI_BtnIcon_small::EffectOrder);
    // Touch is off while the effect runs, so the button cannot be tapped a second time on its way
    // out.
    EXPECT_FALSE(button->Touchable());
    // Shown again mid-effect: fully there at once.
    button->BtnVisableToTrue();
    EXPECT_FALSE(button->m_EffToFalse->Playing());
    EXPECT_TRUE(button->Visible());
    // The effect was cut short in the middle, so showing the button has to restore its scale,
    // alpha and order itself.
    EXPECT_EQ(button->ScaleX(), 1.0f);
    EXPECT_EQ(button->Alpha(), 1.0f);
    EXPECT_EQ(button->SortingOrder(), order);
    // With the effect to its end: hidden, its order back, and it takes no touch.
    button->IsClickBtn = true;
    button->BtnVisableToFalse();
    UiTime(1.0f);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(button->SortingOrder(), order);
    // Tests the middle of the button in root coordinates. The hit may be something else or
    // nothing, as long as it is not the hidden button.
    EXPECT_EQ(toolkit.GetRoot().HitTestAt(button->LocalToRoot({button->Width() / 2, button->Height() / 2})) ==
                  button,
              false);
    // Without a tap it vanishes at once.
    button->BtnVisableToTrue();
    // The tap flag was not set again after the last hide, so the earlier tap no longer counts and
    // no effect plays.
    button->BtnVisableToFalse();
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(button->m_EffToFalse->Playing());
}

TEST_F(ShellFixture, BottomTipWithGotItHoldsOnlyItsOwnClaim)
{
    // Subscribed before the first signal, because claims made earlier would be missing from its
    // lock and its count.
    BoardLock board(*bus);
    // The value is of no importance: the variable's address identifies the owner of the claim.
    const int offer = 0;
    bus->Fire(Game::Signal::GameLockSignal(false, &offer));
    global->AddTip("Find the correct words to fill in the blanks in quote.", true);
    auto* panel = global->TipPanel();
    EXPECT_TRUE(global->GetTipPanelIsShow());
    EXPECT_EQ(panel->m_CState->SelectedIndex(), 1);
    EXPECT_TRUE(panel->m_EffShow2->Playing());
    EXPECT_EQ(panel->m_WidgetTipBot->m_TxtTip->GetText(),
              "Find the correct words to fill in the blanks in quote.");
    // Two claims under two owners: the offer's from above and the one the tip made for itself.
    EXPECT_EQ(board.lock.ClaimCount(), 2u);
    panel->m_WidgetTipBot->m_BtnGotIt->FireClick();
    panel->m_WidgetTipBot->m_BtnGotIt->FireClick();
    // The offer's claim, the tip's claim and the tip's release make three. The second click on the
    // button adds no further release.
    EXPECT_EQ(board.signals, 3);
    // The tip's claim is gone; the offer's still holds the board.
    EXPECT_TRUE(board.lock.IsLocked());
    EXPECT_TRUE(board.lock.IsHeldBy(&offer));
    // The claim is given back at the click, while the panel itself stays up for its closing
    // effect.
    EXPECT_TRUE(global->GetTipPanelIsShow());
    UiTime(0.5f);
    EXPECT_FALSE(global->GetTipPanelIsShow());
    // With the last claim released the board is free, which shows that the tip left nothing
    // behind.
    bus->Fire(Game::Signal::GameLockSignal(true, &offer));
    EXPECT_FALSE(board.lock.IsLocked());
}

TEST_F(ShellFixture, TipsToastsPushesAndCountdownsKeepTheirTimes)
{
    Steps(110);
    auto* top = dynamic_cast<Game::UI::Panel::UITopPanel*>(toolkit.GetRoot().GetChild("TopPanel"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->SortingOrder(), Game::UI::UIController::ORDER_TOP);
    // Toasts: two 0.1 s apart, each on its own schedule, gone after 0.7 s.
    const int before = top->NumChildren();
    bus->Fire(Game::Signal::TipSignal{"ADs Not Ready", 1});
    UiTime(0.1f);
    bus->Fire(Game::Signal::TipSignal{"ADs Not Ready", 1});
    EXPECT_EQ(top->NumChildren(), before + 2);
    // The first toast is now 0.75 s old and gone, while the second is 0.65 s old and still up.
    // Another 0.1 s takes the second past 0.7 s too.
    UiTime(0.65f);
    EXPECT_EQ(top->NumChildren(), before + 1);
    UiTime(0.1f);
    EXPECT_EQ(top->NumChildren(), before);
    // A got-it message stays until its button.
    bus->Fire(Game::Signal::TipSignal{"Come back tomorrow", 2});
    // Far longer than a toast lasts, so a message that left by itself would be caught here.
    UiTime(2.0f);
    EXPECT_TRUE(top->m_TipMsg->Visible());
    top->m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt->FireClick();
    UiTime(0.5f);
    EXPECT_FALSE(top->m_TipMsg->Visible());
    // A push slides in, stays, and leaves 3.5 s after it began.
    bus->Fire(Game::Signal::TipSignal{"ENJOY YOUR EXPERIENCE \n WITHOUT POP-UP ADS.", 3});
    EXPECT_EQ(top->m_PushMsg->Y(), Game::UI::Panel::UITopPanel::PushHiddenY);
    UiTime(0.5f);
    EXPECT_NEAR(top->m_PushMsg->Y(), Game::UI::Panel::UITopPanel::PushShownY, 0.5f);
    // This reaches 3.5 s, when the push is just about to leave and still stands in place. The 0.55
    // s that follow cover its way out.
    UiTime(3.0f);
    EXPECT_NEAR(top->m_PushMsg->Y(), Game::UI::Panel::UITopPanel::PushShownY, 0.5f);
    UiTime(0.55f);
    EXPECT_NEAR(top->m_PushMsg->Y(), Game::UI::Panel::UITopPanel::PushHiddenY, 0.5f);
    // Type 4 without text: the old text first, then 3, 2, 1 at 0.5, 1.5 and 2.5 s.
    bus->Fire(Game::Signal::TipSignal{"", 4});
    EXPECT_EQ(top->m_PushMsg->m_TxtTip->GetText(), "ENJOY YOUR EXPERIENCE \n WITHOUT POP-UP ADS.");
    // Slightly past the 0.5 s mark, so that the first number is set. One second more lands just
    // past 1.5 s, at the second number.
    UiTime(0.52f);
    EXPECT_EQ(top->m_PushMsg->m_TxtTip->GetText(), "YOUR NO POP-UP ADS \n EXPERIENCE TIME IS OVER (3).");
    UiTime(1.0f);
    EXPECT_EQ(top->m_PushMsg->m_TxtTip->GetText(), "YOUR NO POP-UP ADS \n EXPERIENCE TIME IS OVER (2).");
    // A new push during the countdown cancels it: its text stays.
    bus->Fire(Game::Signal::TipSignal{"NEW MESSAGE", 3});
    // The countdown would have reached its last number at 2.5 s and replaced the new text. Waiting
    // 2 s passes that mark, so the text proves it was cancelled.
    UiTime(2.0f);
    EXPECT_EQ(top->m_PushMsg->m_TxtTip->GetText(), "NEW MESSAGE");
    // A tip hides no mask it does not own.
    const int tutorial = 0;
    // The mask is shown under an owner's address. The tip that follows has no such claim and must
    // leave the mask up until the same owner hides it.
    top->ShowMask(&tutorial);
    bus->Fire(Game::Signal::TipSignal{"hello", 1});
    EXPECT_TRUE(top->m_Mask->Visible());
    top->HideMask(&tutorial);
    EXPECT_FALSE(top->m_Mask->Visible());
    // A type outside 1..4 shows nothing.
    const int children = top->NumChildren();
    bus->Fire(Game::Signal::TipSignal{"x", 7});
    EXPECT_EQ(top->NumChildren(), children);
    // The reward tip.
    bus->Fire(Game::Signal::RewardTipSignal(1, 30));
    EXPECT_EQ(top->m_WidgetRewardTip->m_TxtNum->GetText(), "x30");
    // The first error is read just when the check fails, so an empty list is no problem for
    // front().
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShellFixture, ThemeSwapRepaintsTheWidgets)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    auto* coinBg = dynamic_cast<Game::UI::ItemEx::UI_theme_Btn5Bg*>(top->m_BtnShop->m_BtnIcon->m_btnbg);
    auto* setBg = dynamic_cast<Game::UI::ItemEx::UI_theme_Btn4Bg*>(top->m_BtnSet->m_btnbg);
    ASSERT_NE(coinBg, nullptr);
    ASSERT_NE(setBg, nullptr);
    // In theme 1 the normal picture starts with t1 and the pressed one with t11. In theme 3 they
    // become t3 and t13.
    EXPECT_EQ(setBg->IconNormal(), "t1_img_btn4");
    EXPECT_EQ(setBg->IconClick(), "t11_img_btn4");
    EXPECT_EQ(setBg->m_iconbgNormal->URL(), toolkit.GetItemURL("PkgCommon", "t1_img_btn4"));
    data->SetThemeId(3, true);
    // The widgets repaint within the call that sets the theme, as no step or time passes before
    // this check.
    EXPECT_EQ(setBg->IconNormal(), "t3_img_btn4");
    EXPECT_EQ(setBg->m_iconbgTouch->URL(), toolkit.GetItemURL("PkgCommon", "t13_img_btn4"));
    EXPECT_EQ(coinBg->m_iconbgNormal->URL(), toolkit.GetItemURL("PkgCommon", "t3_img_btn5"));
    // A signal that changes nothing applies the same pictures again.
    data->SetThemeId(3, true);
    // Setting the same theme again must keep the names at t3, without building on the previous
    // result.
    EXPECT_EQ(setBg->IconNormal(), "t3_img_btn4");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The lock the gameplay puts on the top bar (through the container's global UI, as the first
// level's tutorial does): a tap on the settings button opens nothing while it holds, and the same
// tap opens the settings once it is lifted.
TEST_F(ShellFixture, WhileTheGameplayLocksTheTopBarItsButtonsOpenNothing)
{
    // Home, without the first run's gift over it.
    Steps(110);
    Request("Gift", EState::EClose);
    UiTime(0.5f);
    // The bar is locked through the container's interface, while its buttons are reached through
    // the fixture's global UI. The test relies on both leading to the same bar.
    Game::UI::IWidgetPanelTop* bar = Container()->Resolve<Game::UI::IGlobalUI>().GetWidgetPanelTop();
    ASSERT_NE(bar, nullptr);
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    ASSERT_TRUE(top->m_BtnSet->Visible());
    int settings = 0;
    // Counts requests to show the settings and no others, so further signals on the bus do not
    // disturb the result.
    auto watch = bus->Subscribe<Game::Signal::UISignal>(
        [&settings](const Game::Signal::UISignal& s)
        { settings += s.Name == "Setting" && s.eState == EState::EShow ? 1 : 0; });
    Gui::Root& root = toolkit.GetRoot();
    // The button's middle is taken from its own space to the root and then to the global one,
    // which is what HandleTouch is given.
    const Gui::Vec2 at = root.RootToGlobal(
        top->m_BtnSet->LocalToRoot({top->m_BtnSet->Width() / 2, top->m_BtnSet->Height() / 2}));
    // The tap goes through the root as a real touch, begin and end at one point. Firing the
    // button's click directly would not test whether a touch can reach it.
    const auto tap = [&root, at]
    {
        root.HandleTouch(Gui::TouchPhase::Begin, at);
        root.HandleTouch(Gui::TouchPhase::End, at);
    };
    bar->SetTouch(false);
    // The same tap at the same point is made under both states, so the lock is the one thing that
    // differs between 0 and 1.
    tap();
    EXPECT_EQ(settings, 0);
    bar->SetTouch(true);
    tap();
    EXPECT_EQ(settings, 1);
}
