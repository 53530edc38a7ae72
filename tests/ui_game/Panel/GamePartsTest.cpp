// Each part of the game panel on its own: injected from the booted game scene and attached to a game
// view that no panel drives, with counting hooks in place of the panel.
#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "services/Controllers/InduceController.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_game/Panel/GameBonusWords.h"
#include "ui_game/Panel/GameOffers.h"
#include "ui_game/Panel/GameParrots.h"
#include "ui_game/Panel/GamePraise.h"
#include "ui_game/Panel/GamePropBar.h"
#include "ui_game/Panel/GameResultFlow.h"
#include "ui_game/Panel/PanelRoutines.h"
#include "ui_shell/ShellFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using Game::GameType;
using Game::UI::Panel::GameBonusWords;
using Game::UI::Panel::GameOffers;
using Game::UI::Panel::GameParrots;
using Game::UI::Panel::GamePraise;
using Game::UI::Panel::GamePropBar;
using Game::UI::Panel::GameResultFlow;
using Game::UI::Panel::PanelRoutines;

// Stands in for the panel that hands the result widget its owner.
struct CountingOwner : Game::UI::ItemEx::IResultPanel
{
    // Left empty, the call is only counted; the result test sets it to pass the call on to the
    // flow.
    std::function<void()> hide;
    int hides = 0;
    void HideResultAfter() override
    {
        ++hides;
        if (hide)
        {
            hide();
        }
    }
};

// Holds one shared view for the test, so a part and the checks on its buttons work on the same
// objects. Parts are tested without a panel, so whatever the panel would do has to be called or
// stubbed by the test itself.
class GamePartsFixture : public ShellFixture
{
protected:
    // A game view on the UI root that no panel drives.
    Game::UI::PkgGame::UI_Game& View()
    {
        // The view is created on first use and then reused. A second instance would show none of
        // what the attached part did to the first.
        if (_view == nullptr)
        {
            _view = Game::UI::PkgGame::UI_Game::CreateInstance(toolkit);
            EXPECT_NE(_view, nullptr);
            toolkit.GetRoot().AddChild(_view);
        }
        return *_view;
    }
    template <class Part> void Inject(Part& part) { Container()->Inject(part); }
    // Frames of the game loop (the parts' routines) and of the UI clock together.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

private:
    Game::UI::PkgGame::UI_Game* _view = nullptr;
};
} // namespace

TEST_F(GamePartsFixture, PropBarGivesOnePropPerConfirmedTutorialOnlyWhileAttached)
{
    GamePropBar bar;
    Inject(bar);
    bar.Attach(View(), GameType::Common);
    struct Case
    {
        int tutorialNo;
        // A pointer to a const getter lets one loop read three different stocks through the same
        // code.
        std::int32_t (Game::Entity::GlobalDataController::*stock)() const;
    };
    const Case cases[] = {{102, &Game::Entity::GlobalDataController::Prop1},
                          {202, &Game::Entity::GlobalDataController::Prop2},
                          {302, &Game::Entity::GlobalDataController::Prop3}};
    for (const Case& c : cases)
    {
        // Read afresh for each case, so the check needs only a rise of one and not a known
        // starting stock.
        const std::int32_t before = (data->*c.stock)();
        Game::Signal::TutorialSignal signal;
        signal.TutorialType = Game::Signal::TutorialType::Prop;
        // IsGotIt is not set here, so the signal goes out with that flag's default.
        signal.TutorialNo = c.tutorialNo;
        bus->Fire(signal);
        // No frame is stepped after the signal, so the prop has to be given while Fire runs.
        EXPECT_EQ((data->*c.stock)(), before + 1) << c.tutorialNo;
        // The button shows the stock it now has.
        Game::UI::PkgGame::UI_BtnGold* button = c.tutorialNo == 102   ? View().m_BtnReset
                                                : c.tutorialNo == 202 ? View().m_BtnTip
                                                                      : View().m_BtnSearch;
        // Asserted because the next check dereferences it.
        ASSERT_NE(button->m_Number, nullptr);
        EXPECT_EQ(button->m_Number->GetText(), std::to_string((data->*c.stock)())) << c.tutorialNo;
        EXPECT_EQ(button->m_Prop->SelectedIndex(), 1) << c.tutorialNo;
    }
    bar.Close();
    // Taken again after the loop, since the first case has already raised this stock by one.
    const std::int32_t after = data->Prop1();
    Game::Signal::TutorialSignal again;
    again.TutorialType = Game::Signal::TutorialType::Prop;
    again.TutorialNo = 102;
    bus->Fire(again);
    EXPECT_EQ(data->Prop1(), after) << "a closed bar gives nothing";
}

TEST_F(GamePartsFixture, PropBarWithoutStockOrCoinsOpensTheShopAndUsesNothing)
{
    GamePropBar bar;
    Inject(bar);
    bar.Attach(View(), GameType::Common);
    int used = 0;
    std::vector<std::string> shown;
    Di::Connection props = bus->Subscribe<Game::Signal::GamePropSignal>([&used](const auto&) { ++used; });
    Di::Connection panels = bus->Subscribe<Game::Signal::UISignal>(
        [&shown](const auto& s)
        {
            // Only requests to show a window are kept; closing ones would spoil the exact
            // comparison below.
            if (s.eState == Framework::UI::EState::EShow)
            {
                shown.push_back(s.Name);
            }
        });
    // Adding the negated stock brings it to zero whatever it was, so the press has to fall back on
    // coins.
    data->AddProp1(-data->Prop1());
    // The amount is the target minus the balance, which leaves exactly one coin less than the
    // price. With a price of 100 and 250 coins it would add -151 and leave 99, the highest balance
    // that must still be refused.
    data->AddGold(Game::GlobalConst::costReset - 1 - data->Coin(), "test", false);
    bar.onBtnReset();
    EXPECT_EQ(used, 0);
    EXPECT_EQ(data->Coin(), Game::GlobalConst::costReset - 1) << "a price not covered takes nothing";
    // Comparing the whole list also fails if a second window is asked for.
    EXPECT_EQ(shown, (std::vector<std::string>{Game::UI::UIController::UI_SHOP}));
}

TEST_F(GamePartsFixture, PraisePagesClimbToTheFourthAndStartAgainWhenTheTimerHasRunDown)
{
    GamePraise praise;
    Inject(praise);
    praise.Attach(View());
    praise.StartPraiseTimer();
    ASSERT_TRUE(praise.PraiseTimerRunning());
    std::vector<int> pages;
    for (int word = 0; word < 5; ++word)
    {
        praise.OnCorrectWord();
        // Read after every word: the first four give pages 0 to 3, and the fifth stays on 3
        // because the climb stops there.
        pages.push_back(View().m_WidgetPraiseTip->m_CShow->SelectedIndex());
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 3}));
    // Stops two seconds short of the full time, so the next word must still count as part of the
    // streak.
    Seconds(GamePraise::PRISEWORDTIMER - 2);
    praise.OnCorrectWord();
    EXPECT_EQ(View().m_WidgetPraiseTip->m_CShow->SelectedIndex(), 3) << "the timer has not run down yet";
    // One second more than the full time, which is enough even if the word just before started the
    // countdown anew.
    Seconds(GamePraise::PRISEWORDTIMER + 1);
    EXPECT_EQ(praise.PraiseTimer(), 0);
    praise.OnCorrectWord();
    EXPECT_EQ(View().m_WidgetPraiseTip->m_CShow->SelectedIndex(), 0);
    praise.Stop();
    EXPECT_FALSE(praise.PraiseTimerRunning());
}

TEST_F(GamePartsFixture, BonusWordsCountEachWordOnceAndNothingAfterClose)
{
    GameBonusWords bonus;
    Inject(bonus);
    bonus.Attach(View(), GameType::Daily);
    // The repeated "ABC" and the empty word must both be dropped, leaving two words in order of
    // arrival.
    for (const char* word : {"ABC", "DEF", "ABC", ""})
    {
        bus->Fire(Game::Signal::UICollectBonusSignal(word));
    }
    EXPECT_EQ(bonus.BonusWords(), (std::vector<std::string>{"ABC", "DEF"}));
    EXPECT_EQ(View().m_BtnWordLib->Title(), "2");
    EXPECT_FLOAT_EQ(bonus.SliderFill(), 0.0f) << "a daily challenge fills no slider";
    bonus.Close();
    bus->Fire(Game::Signal::UICollectBonusSignal("GHI"));
    // Closing keeps the words already collected; it only stops new ones from being added.
    EXPECT_EQ(bonus.BonusWords().size(), 2u);
}

TEST_F(GamePartsFixture, ResultShowsOnceAndIsTakenBackWithItsHooks)
{
    GameResultFlow result;
    Inject(result);
    CountingOwner owner;
    // Passes the owner's call back to the flow, closing the loop that the panel would otherwise
    // close.
    owner.hide = [&result] { result.HideResultAfter(); };
    int ended = 0;
    int takenBack = 0;
    GameResultFlow::Hooks hooks;
    hooks.levelEnded = [&ended] { ++ended; };
    hooks.resultTakenBack = [&takenBack] { ++takenBack; };
    result.Attach(View(), owner, GameType::Common, std::move(hooks));
    Gui::Object* faded = View().m_BtnWordLib;
    result.SetFadedObjects({faded});

    // Nothing to take back before a result.
    result.HideResultAfter();
    EXPECT_EQ(takenBack, 0);

    std::vector<std::string> later;
    result.Preview();
    result.ShowResult();
    // Checked before any frame runs: the hook is called inside ShowResult, not when the banner
    // ends.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(View().m_CState->SelectedIndex(), 2);
    EXPECT_TRUE(result.BannerRunning());
    // The flow counts as reverting from the moment the result shows, so an action queued now waits
    // through both the showing and the taking back.
    EXPECT_TRUE(result.Reverting());
    result.WhenReverted([&later] { later.push_back("next level"); });
    EXPECT_TRUE(later.empty()) << "the next level's list waits for the reversal";
    Seconds(2.0f);
    ASSERT_NE(result.Result(), nullptr);
    EXPECT_TRUE(result.Result()->Visible());
    EXPECT_EQ(View().m_WidgetVer->Parent(), result.Result()->m_WidgetContent)
        << "the list moved into the result";
    EXPECT_LT(faded->Alpha(), 0.01f);

    // Goes through the owner rather than straight to the flow, so the owner's part in the chain is
    // exercised too.
    owner.HideResultAfter();
    EXPECT_EQ(takenBack, 1);
    EXPECT_EQ(result.Result(), nullptr);
    EXPECT_FALSE(result.BannerRunning());
    // The list is back on the view at once, while the fade and the queued action still need the
    // frames below.
    EXPECT_EQ(View().m_WidgetVer->Parent(), &View());
    Seconds(2.0f);
    // An exact match shows the queued action ran once and was not repeated.
    EXPECT_EQ(later, (std::vector<std::string>{"next level"}));
    EXPECT_FALSE(result.Reverting());
    EXPECT_GT(faded->Alpha(), 0.99f);
    // With no reversal pending, the action runs inside the call itself.
    result.WhenReverted([&later] { later.push_back("at once"); });
    EXPECT_EQ(later.back(), "at once");
    // Closed while the owner and the counters captured by the hooks still exist; locals are
    // destroyed in reverse order, so the owner goes before the flow.
    result.Close();
}

TEST_F(GamePartsFixture, OffersPayACoinVideoOncePerReportAndNothingAfterClose)
{
    GameOffers offers;
    Inject(offers);
    int gained = 0;
    GameOffers::Hooks hooks;
    hooks.propsGained = [&gained](int) { ++gained; };
    offers.Attach(View(), GameType::Common, std::move(hooks));
    EXPECT_FALSE(View().m_BtnAD->Visible());
    EXPECT_FALSE(View().m_BtnLimitGift->Visible());
    const int amount = Container()->Resolve<Game::Controllers::InduceController>().GameCoin().amount;
    // With an amount of zero, a paid and an unpaid video would look the same.
    ASSERT_GT(amount, 0);
    const std::int64_t before = data->Coin();
    Game::Signal::RewardADSignal reward;
    reward.PlaceID = "game_coin";
    reward.ADStatus = Game::ADStatus::CLOSE;
    bus->Fire(reward);
    EXPECT_EQ(data->Coin(), before) << "a closed video pays nothing";
    // Only the status changes between the two signals, so the payment can depend on nothing else.
    reward.ADStatus = Game::ADStatus::REWARD;
    bus->Fire(reward);
    EXPECT_EQ(data->Coin(), before + amount);
    offers.Close();
    // The signal still carries the status that paid before, so only the closing can explain an
    // unchanged balance.
    bus->Fire(reward);
    EXPECT_EQ(data->Coin(), before + amount) << "closed offers pay nothing";
    // Coins are not props: the rewarded video must leave this hook uncalled.
    EXPECT_EQ(gained, 0);
}

TEST_F(GamePartsFixture, ParrotsSpeakOnlyAWordWithADescriptionAndGiveTheButtonItsLook)
{
    GameParrots parrots;
    Inject(parrots);
    std::vector<bool> looks;
    GameParrots::Hooks hooks;
    hooks.buttonLook = [&looks](bool speaking) { looks.push_back(speaking); };
    parrots.Attach(View(), GameType::Common, std::move(hooks));
    // No level is played: there is no parrot word, so nothing is said and the button keeps its look.
    for (auto status : {Game::Signal::ParrotShowStatus::ShowClue, Game::Signal::ParrotShowStatus::NextClue})
    {
        Game::Signal::ParrotSignal signal;
        signal.ShowStatus = status;
        parrots.OnParrotHandler(signal);
    }
    // The tap on the bubble takes its own way in and must stay just as silent without a word.
    parrots.onBtnLabInfoParrot();
    EXPECT_TRUE(looks.empty());
    Game::Signal::ParrotSignal hide;
    hide.ShowStatus = Game::Signal::ParrotShowStatus::Hide;
    parrots.OnParrotHandler(hide);
    // Hiding reports the unselected look even though the parrot never spoke, and does so exactly
    // once.
    EXPECT_EQ(looks, (std::vector<bool>{false}));
    parrots.Close();
}

TEST_F(GamePartsFixture, RoutinesDelayOnTheGameLoopAndStopWithTheirPart)
{
    PanelRoutines routines;
    Inject(routines);
    // Without a game loop every delay would run at once, and the waiting checked below would mean
    // nothing.
    ASSERT_TRUE(routines.Available());
    int ran = 0;
    routines.Delay(0, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1) << "no wait runs at once";
    routines.Delay(0.5f, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    // 0.6 seconds is 36 frames, a little past the half-second delay, so the check does not hang on
    // the exact last frame.
    Seconds(0.6f);
    EXPECT_EQ(ran, 2);
    routines.Delay(0.5f, [&ran] { ++ran; });
    routines.StopDelays();
    Seconds(0.6f);
    EXPECT_EQ(ran, 2) << "a stopped delay never runs";

    PanelRoutines without;
    // Nothing is registered in this container, so the routines get no game manager from it.
    Di::Container empty;
    empty.Inject(without);
    EXPECT_FALSE(without.Available());
    // No frames follow: the count goes from 2 to 3 inside the call, despite the three seconds
    // asked for.
    without.Delay(3.0f, [&ran] { ++ran; });
    EXPECT_EQ(ran, 3) << "without a game manager the action runs at once";
}
