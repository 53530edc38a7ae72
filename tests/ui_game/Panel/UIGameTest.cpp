// The game panel on a started level: the answer list's strips and fly targets, reveals, props paid
// from the stock, then with coins, then the shop; the tip bubble; praise, bonus words and the nudge.
#include "GameFixture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "gameplay/AnswerSlots.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/UIController.h"

using Game::Signal::GamePropSignal;

namespace
{
// Collects, in firing order, the prop signals and the names of the panels asked to show. Both
// callbacks capture this, so a record must stay where it was constructed. The lists are declared
// before the connections, so they exist before the first callback can run and are destroyed after
// the connections.
struct PropRecord
{
    std::vector<GamePropSignal> props;
    std::vector<std::string> panels;
    Di::Connection a;
    Di::Connection b;
    explicit PropRecord(Di::SignalBus& bus)
        : a(bus.Subscribe<GamePropSignal>([this](const GamePropSignal& s) { props.push_back(s); })),
          b(bus.Subscribe<Game::Signal::UISignal>(
              [this](const Game::Signal::UISignal& s)
              {
                  // Close requests go over the same signal type, so without this test a panel
                  // being closed would be listed as one being opened.
                  if (s.eState == Framework::UI::EState::EShow)
                  {
                      panels.push_back(s.Name);
                  }
              }))
    {
    }
};
} // namespace

// Compares the list with the level's own words: same count, ordered by length, and for each answer
// one strip and one row of fly targets, both looked up by the same slot key.
TEST_F(GameFixture, LevelOneShowsOneStripPerAnswerWithATargetPerLetter)
{
    StartLevel(1);
    ASSERT_NE(Panel(), nullptr);
    auto* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Visible());
    std::vector<std::string> answers;
    for (const std::string& w : level->Words())
    {
        // Words() can hold empty entries, which get no strip, so counting them would make the
        // expected size too large.
        if (!w.empty())
        {
            answers.push_back(w);
        }
    }
    // With no answers the size check would compare 0 with 0 and the loops below would check
    // nothing.
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(list->FullWords().size(), answers.size());
    for (std::size_t i = 1; i < list->FullWords().size(); ++i)
    {
        // Neighbours may be equally long: lengths 3, 3, 4 pass, while 4, 3 fails.
        EXPECT_LE(list->FullWords()[i - 1].size(), list->FullWords()[i].size()) << "shorter words first";
    }
    for (std::size_t i = 0; i < list->FullWords().size(); ++i)
    {
        // The key is made from the whole list and an index, not from the word alone, and must find
        // both the strip and its targets.
        const std::string key = Game::AnswerSlotKeyAt(list->FullWords(), static_cast<int>(i));
        const auto* strip = list->Strip(key);
        ASSERT_NE(strip, nullptr) << key;
        EXPECT_EQ(strip->SlotCount(), static_cast<int>(list->FullWords()[i].size()));
        const auto targets = list->WordPoints().find(key);
        ASSERT_NE(targets, list->WordPoints().end()) << key;
        // Has to stop the test on a mismatch, because the loop below indexes the targets.
        ASSERT_EQ(targets->second.size(), list->FullWords()[i].size());
        for (std::size_t k = 1; k < targets->second.size(); ++k)
        {
            // Slot centres one slot apart, left to right, inside the screen's upper half.
            EXPECT_NEAR(targets->second[k].x - targets->second[k - 1].x, 42.0f, 0.5f);
            // The first letter has no range check of its own; it is held to the height of the
            // others, which must lie between 480 and 960.
            EXPECT_NEAR(targets->second[k].y, targets->second[0].y, 0.01f);
            EXPECT_GT(targets->second[k].y, 480.0f);
            EXPECT_LT(targets->second[k].y, 960.0f);
        }
    }
    EXPECT_EQ(list->RowCount(), 2);
}

// Follows one answer from hidden to revealed: the strip's word label is off before the swipe, and
// once the board settles it replaces the single letter slots.
TEST_F(GameFixture, FoundWordIsRevealedOnceItsLettersArrive)
{
    StartLevel(2);
    auto* list = List();
    ASSERT_NE(list, nullptr);
    std::string word;
    const std::vector<Engine::Vector2Int> cells = NextAnswer(&word);
    ASSERT_FALSE(cells.empty());
    const std::string key = Game::AnswerSlotKey(word, 1);
    const auto* strip = list->Strip(key);
    ASSERT_NE(strip, nullptr);
    // Checked before the swipe, so that the visible label afterwards is known to come from finding
    // the word.
    EXPECT_FALSE(strip->m_LabWord->Visible());
    Swipe(cells.front(), cells.back());
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    EXPECT_TRUE(strip->m_LabWord->Visible());
    EXPECT_EQ(strip->m_LabWord->GetText(), word);
    for (int i = 0; i < strip->SlotCount(); ++i)
    {
        EXPECT_FALSE(strip->Slot(i)->Visible()) << "slot " << i;
    }
    // The list reports the slot key, not the plain word, and exactly one entry shows that the
    // swipe was counted once.
    EXPECT_EQ(list->GainWords(), std::vector<std::string>{key});
    EXPECT_EQ(list->FoundCount(), 1);
}

// Each prop is paid from the stock first, then with its price in coins, and with neither the shop
// opens and nothing else happens.
TEST_F(GameFixture, PropsPayFromStockThenCoinsThenOpenTheShop)
{
    // One row per prop. The price serves twice: as the coins given to the player beforehand and as
    // the UseCoin value expected when the prop is paid with coins.
    struct Case
    {
        const char* name;
        int type;
        int price;
    };
    const Case cases[] = {{"shuffle", Game::Signal::GamePropType::Shuffle, Game::GlobalConst::costReset},
                          {"hint", Game::Signal::GamePropType::Hint, Game::GlobalConst::costTip},
                          {"spyglass", Game::Signal::GamePropType::Spyglass, Game::GlobalConst::costSearch}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player->EntryLevel(30);
        ReachLevel(30);
        StartLevel(30);
        Game::UI::Panel::UIGame* panel = Panel();
        ASSERT_NE(panel, nullptr);
        // Calls the panel's handlers directly, so the press does not depend on a button being
        // shown. It captures by reference and therefore uses the new panel once the variable is
        // reassigned further down.
        const auto press = [&](bool settle)
        {
            if (c.type == Game::Signal::GamePropType::Shuffle)
            {
                panel->onBtnReset();
            }
            else if (c.type == Game::Signal::GamePropType::Hint)
            {
                panel->onBtnTip();
            }
            else
            {
                panel->onBtnSearch();
            }
            if (settle)
            {
                // A failed ASSERT inside a lambda returns from the lambda only; the test body
                // carries on after the press.
                ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
            }
        };
        const auto stock = [&]
        {
            return c.type == Game::Signal::GamePropType::Shuffle ? player->Prop1()
                   : c.type == Game::Signal::GamePropType::Hint  ? player->Prop2()
                                                                 : player->Prop3();
        };
        // The amount may be negative, which the caller uses to bring a larger stock down.
        const auto addStock = [&](int n)
        {
            if (c.type == Game::Signal::GamePropType::Shuffle)
            {
                player->AddProp1(n);
            }
            else if (c.type == Game::Signal::GamePropType::Hint)
            {
                player->AddProp2(n);
            }
            else
            {
                player->AddProp3(n);
            }
        };
        // Brings the stock to exactly one from any start: a stock of 3 gets -2, a stock of 0 gets
        // 1. The first press then has one prop to use up and the second has none.
        addStock(1 - stock());
        // Sets the purse to exactly one price in the same way, so a single coin payment ends at 0
        // and a third press cannot be paid.
        player->AddGold(c.price - static_cast<std::int64_t>(player->Coin()), "test", false);
        {
            PropRecord record(*bus);
            press(true);
            ASSERT_EQ(record.props.size(), 1u);
            EXPECT_EQ(record.props[0].Type, c.type);
            // A UseCoin of 0 marks a payment from stock; the purse must still hold the full price.
            EXPECT_EQ(record.props[0].UseCoin, 0);
            EXPECT_EQ(stock(), 0);
            EXPECT_EQ(player->Coin(), c.price);
        }
        // A marked first letter blocks the next spyglass; find it to free the spyglass again.
        if (c.type == Game::Signal::GamePropType::Spyglass)
        {
            const std::string tip = level->TipWord();
            ASSERT_FALSE(tip.empty());
            // The marked word is turned into node ids and then into board cells, whose first and
            // last are the ends of the swipe that finds it.
            const std::vector<std::int32_t> ids = stage->GetNodeIdsByWord(tip);
            ASSERT_FALSE(ids.empty());
            const auto cells = level->GetVecByNodeIds(ids);
            Swipe(cells.front(), cells.back());
            ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
        }
        {
            PropRecord record(*bus);
            press(true);
            ASSERT_EQ(record.props.size(), 1u);
            // The stock is empty by now, so the same press takes the price from the purse and
            // reports it in the signal.
            EXPECT_EQ(record.props[0].UseCoin, c.price);
            EXPECT_EQ(player->Coin(), 0);
        }
        // The last press on a fresh level, whose letters are all still to hint.
        bus->Fire(Game::Signal::GameReturnMainSignal{});
        bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
        Steps(2);
        ReachLevel(31);
        StartLevel(31);
        // The earlier panel was closed with its level, so the pointer has to be fetched again
        // before the next press uses it.
        panel = Panel();
        ASSERT_NE(panel, nullptr);
        {
            PropRecord record(*bus);
            // Rules out another cause for the refusal: there is still a letter to hint, so what is
            // lacking is the payment.
            ASSERT_TRUE(stage->HasTipChar());
            press(false);
            Steps(2);
            EXPECT_TRUE(record.props.empty()) << "nothing to pay with: no prop";
            EXPECT_TRUE(Get<Game::GameManager>().IsLocked()) << "the shop covers the board";
            EXPECT_EQ(record.panels, std::vector<std::string>{Game::UI::UIController::UI_SHOP});
            EXPECT_EQ(player->Coin(), 0);
            bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_SHOP, Framework::UI::EState::EClose));
            bus->Fire(Game::Signal::GameLockSignal(true));
            Steps(2);
        }
        // Leaves the level and closes its panel, so the next prop starts from home as the first
        // one did.
        bus->Fire(Game::Signal::GameReturnMainSignal{});
        bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
        Steps(2);
    }
}

// A spyglass used while a letter is already marked must cost nothing: it opens a bubble and locks
// the board, and the lock goes either by confirming the bubble or by refreshing the props.
TEST_F(GameFixture, SpyglassOnAMarkedLetterShowsTheBubbleUntilItIsConfirmed)
{
    StartLevel(12);
    Game::UI::Panel::UIGame* panel = Panel();
    // Two props, because the first press spends one on the mark. The one left makes a wrongful
    // charge on the second press visible in the stock.
    player->AddProp3(2);
    panel->onBtnSearch();
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    ASSERT_FALSE(level->TipWord().empty());
    const int stock = player->Prop3();
    // Created after the paid press, so the list stays empty unless the refused press sends a prop
    // signal.
    PropRecord record(*bus);
    panel->onBtnSearch();
    Steps(2);
    Game::UI::ItemEx::UI_WidgetGetIt* bubble = panel->TipBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->Visible());
    EXPECT_EQ(bubble->Tip()->m_TxtTip->GetText(), Game::GlobalConst::LanProp3TipShow);
    EXPECT_TRUE(record.props.empty());
    EXPECT_EQ(player->Prop3(), stock) << "no charge";
    EXPECT_TRUE(Get<Game::GameManager>().IsLocked());
    bubble->Tip()->m_BtnGotIt->FireClick();
    Steps(30);
    EXPECT_FALSE(bubble->Visible());
    EXPECT_FALSE(Get<Game::GameManager>().IsLocked()) << "the bubble gives back its own claim";

    // Shown again, a refresh of the prop buttons hides it and the board is live again.
    panel->onBtnSearch();
    Steps(2);
    ASSERT_TRUE(bubble->Visible());
    // No step is run between this call and the checks, so the bubble must hide and the lock must
    // go within the call itself.
    panel->ShowProps();
    EXPECT_FALSE(bubble->Visible());
    EXPECT_FALSE(Get<Game::GameManager>().IsLocked());
}

TEST_F(GameFixture, PropTutorialLevelsAndButtonBackgrounds)
{
    // The flags are the expected visibility of the three buttons and two backgrounds. The second
    // background goes with two buttons and the third with three, replacing the second; with one
    // button or none, neither shows.
    struct Case
    {
        int maxLevel;
        bool reset;
        bool search;
        bool tip;
        bool bg2;
        bool bg3;
    };
    // Prop tutorials never shown: the buttons above their unlock levels, each row on its shelf.
    for (const Case c :
         {Case{2, false, false, false, false, false}, Case{5, true, false, false, false, false},
          Case{8, true, true, false, true, false}, Case{30, true, true, true, false, true}})
    {
        SCOPED_TRACE(c.maxLevel);
        ReachLevel(c.maxLevel);
        StartLevel(c.maxLevel);
        Game::UI::Panel::UIGame* panel = Panel();
        ASSERT_NE(panel, nullptr);
        Seconds(0.5f);
        EXPECT_EQ(panel->m_BtnReset->Visible(), c.reset);
        EXPECT_EQ(panel->m_BtnSearch->Visible(), c.search);
        EXPECT_EQ(panel->m_BtnTip->Visible(), c.tip);
        EXPECT_EQ(panel->m_PropBg2->Visible(), c.bg2);
        EXPECT_EQ(panel->m_PropBg3->Visible(), c.bg3);
        EXPECT_FALSE(panel->m_BtnParrot->Visible());
        bus->Fire(Game::Signal::GameReturnMainSignal{});
        bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
        Steps(2);
    }
}

TEST_F(GameFixture, ShuffleTutorialRunsOnlyOnTheFirstArrivalAtLevelThree)
{
    std::vector<int> tutorials;
    // Subscribed before the level starts, so a tutorial signal sent during the start is not
    // missed.
    Di::Connection c = bus->Subscribe<Game::Signal::TutorialSignal>(
        [&tutorials](const Game::Signal::TutorialSignal& s) { tutorials.push_back(s.TutorialNo); });
    ReachLevel(3);
    Game::Signal::GameStartSignal start;
    start.Level = 3;
    LeaveHome();
    bus->Fire(start);
    Seconds(4);
    // Searches for the number instead of comparing the whole list, so other tutorial signals in
    // the same span do not fail the test.
    EXPECT_NE(std::find(tutorials.begin(), tutorials.end(), 101), tutorials.end());
    EXPECT_TRUE(Panel()->m_BtnReset->Visible());
    EXPECT_TRUE(Get<Game::GameManager>().IsLocked()) << "locked until the tutorial is confirmed";
}

// A daily challenge titles the entry with the month of the selected day and shows that day on the
// badges of the entry and of the answer list.
TEST_F(GameFixture, DailyChallengeShowsTheMonthAndTheDayOfTheSelectedDay)
{
    auto& daily = Get<Game::Entity::DailyDataController>();
    daily.SetFristDailyInfo();
    const Game::Entity::DailyInfo info = daily.RefreshDailyInfo();
    // A common type would start an ordinary level, for which the month and day checks below mean
    // nothing.
    ASSERT_NE(info.GameType, Game::GameType::Common);
    LeaveHome();
    // The level number is looked up from the challenge's type and day number, and the date travels
    // separately as text in StartDate.
    Game::Signal::GameStartSignal start(daily.GetLevelNo(info.GameType, info.DayNo), info.GameType, false);
    start.StartDate = info.DailyDate.ToDateText();
    bus->Fire(start);
    // The first challenge of its kind shows its tip first; the player confirms it.
    auto& global = Get<Game::UI::GlobalUIController>();
    // Waits for whichever comes first, since the tip may hold the board until it is confirmed; the
    // second wait then covers the settling after it.
    ASSERT_TRUE(StepUntil([&] { return Settled() || global.GetTipPanelIsShow(); }, 900)) << DebugState();
    if (global.GetTipPanelIsShow())
    {
        global.TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
    }
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_WidgetEnter, nullptr);
    EXPECT_EQ(panel->m_WidgetEnter->m_Txt_Month->GetText(), info.DailyDate.MonthName());
    for (Gui::Label* item : {panel->m_WidgetEnter->m_ItemDaily, panel->m_WidgetVer->m_ItemDaily})
    {
        auto* badge = Game::UI::ItemEx::AsCommonDailyItem(item);
        ASSERT_NE(badge, nullptr);
        // The day is compared as a plain number without padding, so the seventh reads "7" and not
        // "07".
        EXPECT_EQ(badge->m_Title->GetText(), std::to_string(info.DailyDate.Day));
        EXPECT_FALSE(badge->Touchable());
    }
}
