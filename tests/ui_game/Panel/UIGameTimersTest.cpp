// The game panel's timed features and its ends: praise pages on the ten-second timer, bonus words
// toward their reward, the search nudge, the banner, the hint letters, the back key, the close.
#include "GameFixture.h"
#include "data/Entity/GlobalConst.h"
#include "engine/RoutineHost.h"
#include "gameplay/AnswerSlots.h"
#include "ui/Root.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"

using Game::Signal::UICollectBonusSignal;
using Game::Signal::UICorrectWordMoveEndSignal;
using Game::Signal::UICorrectWordMoveStartSignal;

namespace
{
// The index read here is that of the tip's page controller. The tests compare it with the number
// of words found in a row, the first word showing page 0.
int PraisePage(Game::UI::Panel::UIGame& panel)
{
    return panel.m_WidgetPraiseTip->m_CShow->SelectedIndex();
}
} // namespace

TEST_F(GameFixture, PraisePagesRiseWithinTenSecondsAndStartAgainAfterAPause)
{
    ReachLevel(30);
    StartLevel(30);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PraiseTimerRunning());
    // Fires the start and end signals directly, so no swipe or letter flight is needed. The page
    // is read between the two, while the tip is up, and the panel is touchable again when the
    // lambda returns.
    const auto found = [this, panel]
    {
        bus->Fire(UICorrectWordMoveStartSignal("WORD"));
        const int page = PraisePage(*panel);
        EXPECT_TRUE(panel->m_WidgetPraiseTip->Visible());
        EXPECT_FALSE(panel->Touchable()) << "untouchable while the letters fly";
        bus->Fire(UICorrectWordMoveEndSignal("WORD"));
        EXPECT_TRUE(panel->Touchable());
        return page;
    };
    std::vector<int> pages;
    // The words come two seconds apart, well inside the ten seconds, so each continues the series.
    // The fifth word shows that the page stays at 3, the last one.
    for (int i = 0; i < 5; ++i)
    {
        pages.push_back(found());
        Seconds(2);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 3}));
    // With the two seconds that end the loop, 12.5 seconds have passed since the last word, so the
    // timer has run out.
    Seconds(10.5f);
    EXPECT_EQ(panel->PraiseTimer(), 0);
    EXPECT_EQ(found(), 0);
    // The word found on the line before has started the timer at its full value again, so this
    // check has to follow it.
    EXPECT_EQ(panel->PraiseTimer(), Game::UI::Panel::UIGame::PRISEWORDTIMER);
}

TEST_F(GameFixture, TwentyFiveBonusWordsAtTheHighestLevelGrantTheRewardOnce)
{
    StartLevel(1);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::int64_t coins = player->Coin();
    // Twenty-four different words stop one short of the reward, so the slider stands at 24/25 =
    // 0.96 and no coin has been paid.
    for (int i = 0; i < 24; ++i)
    {
        bus->Fire(UICollectBonusSignal("BONUS" + std::to_string(i)));
    }
    EXPECT_EQ(player->Coin(), coins);
    EXPECT_NEAR(panel->SliderFill(), 24.0f / 25.0f, 1e-4);
    EXPECT_EQ(panel->m_BtnWordLib->GetText(), "24");
    // A repeated word and a shake without a word count nothing.
    bus->Fire(UICollectBonusSignal("BONUS3"));
    bus->Fire(UICollectBonusSignal());
    // BONUS3 was already sent by the loop, and the signal without a word adds no entry, so the
    // list still holds 24.
    EXPECT_EQ(panel->BonusWords().size(), 24u);
    // The twenty-fifth different word completes the count and pays 25 coins.
    bus->Fire(UICollectBonusSignal("BONUS24"));
    EXPECT_EQ(player->Coin(), coins + 25);
    Seconds(2);
    bus->Fire(UICollectBonusSignal("BONUS25"));
    EXPECT_EQ(player->Coin(), coins + 25) << "the reward comes once";
    EXPECT_NEAR(panel->SliderFill(), 1.0f / 25.0f, 1e-4) << "a new count starts at 1";
    // The reward resets only the slider's count. The button goes on counting all the words of the
    // level, 24 + 1 + 1 = 26.
    EXPECT_EQ(panel->m_BtnWordLib->GetText(), "26");
}

TEST_F(GameFixture, BonusWordsOfAReplayedLevelCountInTheListOnly)
{
    ReachLevel(4);
    // The player has reached level 4 and enters level 2 again, which makes this a replay.
    player->EntryLevel(2);
    StartLevel(2);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::int64_t coins = player->Coin();
    // Thirty words are more than the 25 a reward takes, so a replay that counted them would have
    // paid by now.
    for (int i = 0; i < 30; ++i)
    {
        bus->Fire(UICollectBonusSignal("BONUS" + std::to_string(i)));
    }
    EXPECT_EQ(player->Coin(), coins);
    EXPECT_EQ(panel->SliderFill(), 0.0f);
    EXPECT_EQ(panel->m_BtnWordLib->GetText(), "30");
}

TEST_F(GameFixture, SearchNudgeShakesAfterThirtySecondsAndStopsWithTheResult)
{
    ReachLevel(30);
    StartLevel(30);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Seconds(0.5f); // the bottom area fades in, then the buttons are checked
    ASSERT_TRUE(panel->m_BtnSearch->Visible());
    ASSERT_TRUE(panel->NudgeRunning());
    const Gui::Vec2 home = panel->m_BtnSearch->Position();
    // Together with the half second above this makes 29.5 seconds, just short of the nudge.
    Seconds(29);
    EXPECT_EQ(panel->m_BtnSearch->Position().x, home.x) << "no shake before the 31st second";
    bool moved = false;
    // Looks after every step and stops at the first movement. The shake ends at its starting
    // position, so a single look after a fixed time could miss it.
    for (int i = 0; i < 150 && !moved; ++i)
    {
        Steps(1);
        moved = panel->m_BtnSearch->Position().x != home.x;
    }
    EXPECT_TRUE(moved) << "the spyglass button shakes after half a minute";
    Seconds(1);
    EXPECT_EQ(panel->m_BtnSearch->Position().x, home.x) << "the shake ends where it started";
    // The result stops the nudge; no button shakes under it.
    panel->ShowResult();
    EXPECT_FALSE(panel->NudgeRunning());
    EXPECT_FALSE(panel->PraiseTimerRunning());
    // Longer than the half minute between start and shake, so a nudge that was still running would
    // have moved the button.
    Seconds(32);
    EXPECT_EQ(panel->m_BtnSearch->Position().x, home.x);
}

TEST_F(GameFixture, BannerBuildsCongratsOnceAndRepeatsUntilThePanelCloses)
{
    StartLevel(1);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->ShowResult();
    Steps(1);
    Game::UI::ItemEx::UI_WidgetCustomTxt* banner = panel->Banner();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->Letters().size(), 8u);
    std::string text;
    for (auto* block : banner->Letters())
    {
        text += block->m_Lab->GetText();
    }
    EXPECT_EQ(text, "CONGRATS");
    // A copy of the block pointers, not of their text. Comparing it later proves that the very
    // same objects are used in the same order, where new blocks with equal letters would fail.
    const std::vector<Game::UI::PkgGame::UI_LabChar*> first = banner->Letters();
    EXPECT_TRUE(panel->BannerRunning());
    Seconds(4);
    EXPECT_EQ(banner->Letters(), first) << "later plays reuse the blocks";
    // Counts the list's own children as well, since blocks left over there would not show in
    // Letters().
    EXPECT_EQ(banner->m_ListZi->NumChildren(), 8);
    // The last block starts 7/15 s after the first.
    EXPECT_TRUE(first.back()->m_Eff->Playing() || first.front()->m_Eff->Playing());
    bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
    Steps(2);
    auto& manager = Get<Game::GameManager>();
    // The routine host sits on the game manager's object and not on the panel, so it can still be
    // asked after the panel is gone.
    const auto* routines = manager.Object().GetComponent<Engine::RoutineHost>();
    ASSERT_NE(routines, nullptr);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(routines->RunningCount(), 0u) << "closing stops every routine of the panel";
    // Leaves time for another round of the banner. A callback that outlived the panel would show
    // up in the errors.
    Seconds(4);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameFixture, HintLettersOneLabelPerIndexAndTheRevealHidesThem)
{
    ReachLevel(30);
    StartLevel(30);
    Game::UI::Panel::UIGame* panel = Panel();
    auto* list = List();
    ASSERT_NE(list, nullptr);
    player->AddProp2(1);
    panel->onBtnTip();
    Seconds(2);
    // The word of the first hinted letter.
    std::string key;
    // Takes the first word with a stored hint index. PointInfo may give null for a key, so that is
    // checked before HashStore is read.
    for (const auto& [k, points] : list->WordPoints())
    {
        const auto* info = list->PointInfo(k);
        if (info != nullptr && !info->HashStore.empty())
        {
            key = k;
            break;
        }
    }
    ASSERT_FALSE(key.empty()) << "a hint shows letters";
    // PointInfo hands out a const pointer, and the cast lets the test call ShowLabTip itself.
    // Reading begin() is valid because the loop accepted only a non-empty HashStore.
    auto* info = const_cast<Game::UI::ItemEx::WordPointInfo*>(list->PointInfo(key));
    auto* strip = list->Strip(key);
    const std::int32_t index = *info->HashStore.begin();
    // Counts by type, so that other children of the strip do not add to the number.
    const auto countLabels = [strip]
    {
        int n = 0;
        for (Gui::Object* child : strip->Children())
        {
            n += dynamic_cast<Game::UI::PkgGame::UI_LabTipChar*>(child) != nullptr ? 1 : 0;
        }
        return n;
    };
    // Taken after the hint has been shown. The index comes from HashStore, so both calls below
    // must return the label that already stands there.
    const int before = countLabels();
    auto* lab = info->ShowLabTip(index, *strip, true);
    EXPECT_EQ(info->ShowLabTip(index, *strip, true), lab);
    EXPECT_EQ(countLabels(), before) << "one label per index";
    // The label carries the letter at its index: index 2 of PEAR would show "A".
    EXPECT_EQ(lab->m_TxtChar->GetText(), std::string(1, info->Word[static_cast<std::size_t>(index)]));

    // Finding the word shows the word and no hint letter over it. Other answers are found first
    // until the hinted word can be read on the board (their falls bring its letters together).
    const std::string word = info->Word;
    std::vector<Engine::Vector2Int> cells = level->GetVecByNodeIds(stage->GetNodeIdsByWord(word));
    // Ends as soon as the hinted word can be read, after at most twelve other answers.
    for (int i = 0; i < 12 && cells.empty(); ++i)
    {
        std::string other;
        const std::vector<Engine::Vector2Int> next = NextAnswer(&other);
        ASSERT_FALSE(next.empty()) << "an answer can be read while the level goes on";
        // The hinted word cannot be read at this point, so the next answer has to be another one.
        ASSERT_NE(other, word);
        Swipe(next.front(), next.back());
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
        // Asked again once the board has settled, because the falls move the letters and old cells
        // no longer apply.
        cells = level->GetVecByNodeIds(stage->GetNodeIdsByWord(word));
    }
    ASSERT_FALSE(cells.empty()) << word << " never came together on the board";
    EXPECT_FALSE(strip->m_LabWord->Visible()) << "not found yet";
    Swipe(cells.front(), cells.back());
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    EXPECT_TRUE(strip->m_LabWord->Visible());
    for (Gui::Object* child : strip->Children())
    {
        // A label that was removed passes as well as a hidden one; only a label still visible
        // fails.
        if (dynamic_cast<Game::UI::PkgGame::UI_LabTipChar*>(child) != nullptr)
        {
            EXPECT_FALSE(child->Visible()) << "a hint letter over the found word";
        }
    }
}

TEST_F(GameFixture, BackKeyPressesWhateverTheReturnButtonCarries)
{
    ReachLevel(5);
    StartLevel(5);
    ASSERT_NE(Panel(), nullptr);
    std::vector<std::string> shown;
    Di::Connection c = bus->Subscribe<Game::Signal::UISignal>(
        [&shown](const Game::Signal::UISignal& s)
        {
            // Only shows are recorded, so the list tells which window a press of the back key
            // opened.
            if (s.eState == Framework::UI::EState::EShow)
            {
                shown.push_back(s.Name);
            }
        });
    auto* top = Get<Game::UI::GlobalUIController>().GetWidgetPanelTop();
    ASSERT_NE(top, nullptr);
    int rebound = 0;
    // Replaces the callback the panel bound, so the key press must reach this counter and open no
    // window.
    top->SetBtnReturnCallback([&rebound] { ++rebound; });
    toolkit.GetRoot().DispatchBackKey();
    Steps(2);
    EXPECT_EQ(rebound, 1);
    EXPECT_TRUE(shown.empty()) << "the panel's own return did not run";
    ASSERT_NE(Panel(), nullptr);

    // While the bar takes no touches the back key does nothing.
    top->SetTouch(false);
    toolkit.GetRoot().DispatchBackKey();
    Steps(2);
    EXPECT_EQ(rebound, 1);
    top->SetTouch(true);

    // The way home as the panel binds it at its show.
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    // Had the signal not bound the panel's own callback again, this press would raise the counter
    // and leave the list empty.
    toolkit.GetRoot().DispatchBackKey();
    Seconds(1);
    EXPECT_EQ(shown, std::vector<std::string>{Game::UI::UIController::UI_MAIN});
    EXPECT_EQ(Panel(), nullptr) << "the panel closes at the end of its exit";
}
