// The game manager on real levels: the order of a frame's commands, the lock and follow-up of
// each verdict, overlapping flights, the queue between levels, locks during a gesture and the
// window between the last answer and the level's end.
#include "GameplayFixture.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/UI/IAnswerList.h"

namespace
{
using Game::CommandState;
using GameplayTest::Board;

// The letters are written from the top row down, so the last three are y = 0: CAT lies at the
// bottom, DOG rests on it, and the zeros leave the top row empty. Once CAT is cleared, DOG falls
// into the cells {0, 0} to {2, 0}.
const Board CatDog{"CAT,DOG", 3, 3, "000DOGCAT"};
// Here DOG is the bottom word and EAR the one that falls.
const Board EarDog{"EAR,DOG", 3, 3, "000EARDOG"};

class GameManagerTest : public GameplayTest::GameplayFixture
{
protected:
    // Looks the cell up in the level as it is now. After a fall the same cell gives another
    // block's id, so ids that are needed later must be read before the swipe.
    std::int32_t Id(int x, int y) { return Level().GetNodeIdByVec({x, y}); }

    // Builds the record a handler receives, with each cell's raw point taken at a cell size of
    // 1.27: cell {2, 0} becomes (2.54, 0.635). A press has no end cell yet, so the tests pass {-1,
    // -1} for it.
    Game::Controllers::TouchData Touch(Game::Controllers::TouchPhase phase, Engine::Vector2Int start,
                                       Engine::Vector2Int end)
    {
        Game::Controllers::TouchData data;
        data.Phase = phase;
        data.StartPosition = start;
        data.RawStartPosition = {start.x * 1.27f, (start.y + 0.5f) * 1.27f};
        data.EndPosition = end;
        data.RawEndPosition = {end.x * 1.27f, (end.y + 0.5f) * 1.27f};
        return data;
    }

    int Count(const std::vector<std::string>& calls, const std::string& call)
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(GameManagerTest, AnUnmarkAndAMarkOfOneMoveAreHandledInOrderInTheirFrame)
{
    Build({CatDog});
    StartLevel();
    using Phase = Game::Controllers::TouchPhase;
    // The press and the first move select A and T. The frame empties the queue and the logs are
    // cleared after it, so all that is recorded below comes from the second move alone.
    ASSERT_TRUE(Manager().OnTouchBeginHandler(Touch(Phase::Began, {1, 0}, {-1, -1})));
    Manager().OnTouchMoveHandler(Touch(Phase::Moved, {1, 0}, {2, 0}));
    Frame();
    Audio->Sounds.clear();
    Letters.clear();
    View->Calls.clear();
    // The finger goes from T across the start to C, so one move has to drop T and add C, which
    // queues two commands.
    Manager().OnTouchMoveHandler(Touch(Phase::Moved, {1, 0}, {0, 0}));
    ASSERT_EQ(Manager().Commands().size(), 2u);
    // Ticks the manager alone, so both commands must be handled in this one call.
    Manager().Tick();
    EXPECT_EQ(View->Calls, (std::vector<std::string>{"unmark " + std::to_string(Id(2, 0)),
                                                     "mark " + std::to_string(Id(0, 0))}));
    EXPECT_EQ(Audio->Sounds, (std::vector<std::string>{"unnode2", "node2"}));
    // Both signals show the finished selection AC. The unmark does not report a lone A, because
    // the selection has already changed when the queue is worked off.
    ASSERT_EQ(Letters.size(), 2u);
    for (const auto& letters : Letters)
    {
        EXPECT_TRUE(letters.TouchState);
        EXPECT_EQ(letters.Letters, "AC");
        EXPECT_EQ(letters.Correct, Game::Signal::LetterChooseCode::Selecting);
    }
}

TEST_F(GameManagerTest, EachVerdictLocksAndFollowsAsItsStateFlushAndSuccessSay)
{
    // The eight states with both values of each flag make 32 runs, each on a level of its own from
    // 2 to 33, so at least that many boards are needed.
    Build({CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog,
           CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog,
           CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog, CatDog});
    const std::vector<CommandState> states{CommandState::NonElimination, CommandState::Elimination1,
                                           CommandState::Elimination2,   CommandState::Elimination3,
                                           CommandState::BonusWord1,     CommandState::BonusWord2,
                                           CommandState::MarkNodes,      CommandState::UnmarkNodes};
    int level = 2;
    for (CommandState state : states)
    {
        for (bool flush : {false, true})
        {
            for (bool success : {false, true})
            {
                SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(state) << " flush " << flush
                                                  << " success " << success);
                StartLevel(level++);
                const std::vector<std::int32_t> ids{Id(0, 0), Id(1, 0), Id(2, 0)};
                // The command goes straight into the queue, past the touch handlers, so every
                // combination of state, flush and success can be tried whether or not a swipe
                // would produce it.
                Manager().Enqueue(Game::Command(ids, {'C', 'A', 'T'}, {{0, 0}, {1, 0}, {2, 0}}, 1, {},
                                                success, flush, state));
                // Cleared after the level's start, so that only the effects of this command are
                // counted.
                Ends.clear();
                Audio->Sounds.clear();
                Manager().Tick();
                // Two groups of states matter. Elimination1 and Elimination3 lock the board when
                // flush is set; Elimination2 flies its letters like them but never locks. The
                // other five do neither.
                const bool answer =
                    state == CommandState::Elimination1 || state == CommandState::Elimination3;
                const bool flies = answer || state == CommandState::Elimination2;
                EXPECT_EQ(Manager().IsLocked(), answer && flush);
                // Long enough for the flight and what follows it to finish.
                Frames(40);
                // A flight with success ends the level as won, and one with flush but no success
                // plays the flush sound once. For example, Elimination2 with flush only gives no
                // lock, one sound and no end; Elimination1 with both gives a lock, no sound and an
                // end.
                EXPECT_EQ(Ends, flies && success ? std::vector<bool>{true} : std::vector<bool>{});
                EXPECT_EQ(Count(Audio->Sounds, "Assets/AssetBundle/Audio/stageflush.ogg"),
                          flies && flush && !success ? 1 : 0);
                EXPECT_EQ(Manager().IsLocked(), answer && flush && success)
                    << "a won level keeps the answer's lock until the next start; every other follow-up ends "
                       "live";
                // A run that has not ended its level leaves it going, so it is ended here before
                // the next one starts.
                if (Manager().IsGameStart())
                {
                    Bus().Fire(Game::Signal::GameEndSignal(false));
                }
            }
        }
    }
}

TEST_F(GameManagerTest, OverlappingFlightsEachRemoveTheirOwnBlocks)
{
    // AT is in the lexicon but is no answer of the board, so swiping A and T makes a bonus word
    // from two of CAT's blocks.
    Build({CatDog}, {"AT"});
    StartLevel();
    // Read before the swipes, because after the fall the same three cells hold D, O and G.
    const std::int32_t c = Id(0, 0), a = Id(1, 0), t = Id(2, 0);
    Swipe({1, 0}, {2, 0});
    // One frame only: it starts the bonus flight without letting it land.
    Frame();
    // The bonus word's letters are still flying when the answer takes the same blocks.
    Swipe({0, 0}, {2, 0});
    Frames(40);
    ASSERT_EQ(Flutter->Flights.size(), 2u);
    EXPECT_TRUE(Flutter->Flights[0].bonus);
    // Blocks a and t belong to both flights. Each flight must keep its own list of ids, and the
    // second removal of the same blocks must not take others in their place.
    EXPECT_EQ(Flutter->Flights[0].ids, (std::vector<std::int32_t>{a, t}));
    EXPECT_EQ(Flutter->Flights[1].ids, (std::vector<std::int32_t>{c, a, t}));
    EXPECT_EQ(View->Blocks, (std::set<std::int32_t>{Id(0, 0), Id(1, 0), Id(2, 0)})) << "D O G, nothing else";
    EXPECT_EQ(View->Blocks.count(c) + View->Blocks.count(a) + View->Blocks.count(t), 0u);
}

TEST_F(GameManagerTest, TheQueueIsEmptiedWhenALevelStartsOrEnds)
{
    Build({CatDog, CatDog});
    StartLevel();
    // No frame runs after this, so only the signal can have emptied the queue.
    Manager().Enqueue(Game::Command({Id(0, 0)}, {'C'}, Game::CommandState::MarkNodes));
    Bus().Fire(Game::Signal::GameEndSignal(false));
    EXPECT_TRUE(Manager().Commands().empty());
    // The queue also takes commands between levels; those must not reach the board of the level
    // that starts next.
    Manager().Enqueue(Game::Command({Id(0, 0)}, {'C'}, Game::CommandState::MarkNodes));
    Game::Signal::GameStartSignal start;
    start.Level = 3;
    Bus().Fire(start);
    EXPECT_TRUE(Manager().Commands().empty());
}

TEST_F(GameManagerTest, ALockDuringAGestureEndsItAndEachOwnerReleasesOnlyItsOwnClaim)
{
    Build({CatDog});
    StartLevel();
    using Phase = Game::Controllers::TouchPhase;
    ASSERT_TRUE(Manager().OnTouchBeginHandler(Touch(Phase::Began, {0, 0}, {-1, -1})));
    Manager().OnTouchMoveHandler(Touch(Phase::Moved, {0, 0}, {1, 0}));
    Frame();
    // The claims are told apart by address, so two variables of equal value are two owners.
    // Passing false claims the lock and true gives the claim back; the board stays locked until
    // both claims are gone.
    const int panelA = 0, panelB = 0;
    Bus().Fire(Game::Signal::GameLockSignal(false, &panelA));
    Bus().Fire(Game::Signal::GameLockSignal(false, &panelB));
    View->Calls.clear();
    // The lock itself ends the gesture: the next frame unmarks the selected blocks in the order
    // they were chosen, with no release from the finger.
    Frame();
    EXPECT_EQ(View->Calls, (std::vector<std::string>{"unmark " + std::to_string(Id(0, 0)),
                                                     "unmark " + std::to_string(Id(1, 0))}));
    EXPECT_TRUE(Stage().SelectNodeIds().empty());
    Manager().OnTouchEndHandler(Touch(Phase::Ended, {0, 0}, {1, 0}));
    EXPECT_TRUE(Manager().Commands().empty()) << "a release while locked is ignored";
    Bus().Fire(Game::Signal::GameLockSignal(true, &panelA));
    EXPECT_TRUE(Manager().IsLocked()) << "the other panel still covers the board";
    EXPECT_FALSE(Manager().OnTouchBeginHandler(Touch(Phase::Began, {0, 0}, {-1, -1})));
    Bus().Fire(Game::Signal::GameLockSignal(true, &panelB));
    EXPECT_FALSE(Manager().IsLocked());
    // A new press works as soon as the last claim is given back.
    EXPECT_TRUE(Manager().OnTouchBeginHandler(Touch(Phase::Began, {0, 0}, {-1, -1})));
}

TEST_F(GameManagerTest, PressesThatFindNoFreeBlockStartNothing)
{
    Build({CatDog});
    StartLevel();
    View->Locked.insert(Id(0, 0));
    using Phase = Game::Controllers::TouchPhase;
    // The first cell holds a block the view reports as locked, the second lies in the empty top
    // row, and the other three are outside the 3 by 3 board.
    for (Engine::Vector2Int cell :
         {Engine::Vector2Int{0, 0}, Engine::Vector2Int{0, 2}, Engine::Vector2Int{-1, -1},
          Engine::Vector2Int{5, 0}, Engine::Vector2Int{0, 9}})
    {
        EXPECT_FALSE(Manager().OnTouchBeginHandler(Touch(Phase::Began, cell, {-1, -1})))
            << cell.x << "," << cell.y;
    }
    // The cell has a free block, so the phase alone must turn this call down.
    EXPECT_FALSE(Manager().OnTouchBeginHandler(Touch(Phase::Moved, {1, 0}, {-1, -1}))) << "not a press";
    EXPECT_TRUE(Manager().Commands().empty());
}

TEST_F(GameManagerTest, TheFirstNewBonusWordShowsItsTutorialOnce)
{
    Build({CatDog}, {"AT", "TA"});
    StartLevel();
    // The two swipes cover the same blocks in opposite directions and give two different new
    // words, AT and TA. No frame runs between them, so the second is queued before the first is
    // handled.
    Swipe({1, 0}, {2, 0});
    Swipe({2, 0}, {1, 0});
    Frames(20);
    EXPECT_EQ(Services->BonusTutorials, 1);
    // The first word has used up the player's flag, which is why the second shows nothing.
    EXPECT_FALSE(Player().ShowGainBonusTutorial());
}

TEST_F(GameManagerTest, LeavingDuringTheLastFlightStillCountsTheLevelWon)
{
    // The second board is level 3, the one a won level 2 must lead to.
    Build({EarDog, CatDog});
    StartLevel();
    Swipe({0, 0}, {2, 0});
    Frames(30);
    // EAR has fallen into the cells DOG has left, so the same swipe now takes the last answer.
    Swipe({0, 0}, {2, 0});
    Frame();
    ASSERT_TRUE(Ends.empty()) << "the last letters are still flying";
    Bus().Fire(Game::Signal::GameReturnMainSignal{});
    Frames(30);
    EXPECT_TRUE(Ends.empty()) << "the flight was stopped before the level's end";
    // The player record still names level 2 here, because the end signal never came. Starting that
    // level finds all its answers taken and moves on to level 3.
    StartLevel(Player().CurrentLevel());
    EXPECT_EQ(Player().CurrentLevel(), 3) << "the stored level had every answer found: it counts as won";
    EXPECT_EQ(Level().Words(), (std::vector<std::string>{"CAT", "DOG"}));
}

TEST_F(GameManagerTest, TheFlightGoesToItsOwnSlotOfARepeatedWord)
{
    // Two rows of AT: when the lower one is cleared the upper one falls into its cells, so the
    // same swipe finds the word again.
    Build({{"AT,AT", 2, 2, "ATAT"}});
    StartLevel();
    Swipe({0, 0}, {1, 0});
    Frames(20);
    Swipe({0, 0}, {1, 0});
    Frames(20);
    ASSERT_EQ(Flutter->Flights.size(), 2u);
    EXPECT_EQ(Flutter->Flights[0].key, "AT");
    EXPECT_EQ(Flutter->Flights[1].key, "AT#2");
    // A single entry: the level ends once, after the second copy and not after the first.
    EXPECT_EQ(Ends, std::vector<bool>{true});
}

// The answer list's slots become the flights' targets point for point, and the answer area's lower
// edge the top of the board's area; a later report replaces both.
TEST_F(GameManagerTest, UITargetsBecomeFlyTargetsAndTheAnswerAreaTop)
{
    Build({CatDog});
    Game::Signal::UITargetSignal targets;
    // The x values differ, so a change in the order of the points would show.
    const std::vector<Engine::Vector3> cat = {{10, 20, 0}, {30, 20, 0}, {50, 20, 0}};
    targets.FlyTargets["CAT"] = cat;
    targets.AnswerBgBottom = {0, 1500, 0};
    Bus().Fire(targets);
    EXPECT_EQ(Cameras().TopHeight(), 1500);
    ASSERT_EQ(Flutter->Targets.count("CAT"), 1u);
    ASSERT_EQ(Flutter->Targets["CAT"].size(), cat.size());
    for (std::size_t i = 0; i < cat.size(); ++i)
    {
        EXPECT_EQ(Flutter->Targets["CAT"][i].x, cat[i].x) << i;
        EXPECT_EQ(Flutter->Targets["CAT"][i].y, cat[i].y) << i;
    }
    Game::Signal::UITargetSignal moved;
    moved.FlyTargets["DOG"] = {{5, 7, 0}, {6, 7, 0}, {7, 7, 0}};
    moved.AnswerBgBottom = {0, 1320, 0};
    Bus().Fire(moved);
    EXPECT_EQ(Cameras().TopHeight(), 1320);
    EXPECT_EQ(Flutter->Targets.count("CAT"), 0u) << "the new report replaces the old one";
    ASSERT_EQ(Flutter->Targets.count("DOG"), 1u);
    EXPECT_EQ(Flutter->Targets["DOG"][2].x, 7);
}

} // namespace

namespace
{
// The answer list as the game panel will show it: it reports its letter slots per answer slot
// and shows the word preview of each selection.
class FakeAnswerList final : public Game::UI::IAnswerList
{
public:
    // The bus is only referenced and must outlive the list, while the slots are the list's own
    // copy.
    FakeAnswerList(Di::SignalBus& bus, std::vector<std::string> slots) : _bus(bus), _slots(std::move(slots))
    {
        _preview = bus.Subscribe<Game::Signal::UILetterChooseSignal>(
            [this](const Game::Signal::UILetterChooseSignal& signal) { ShowWordPreview(signal); });
    }
    void FireCharsPos(float scale) override
    {
        Game::Signal::UITargetSignal targets;
        for (std::size_t i = 0; i < _slots.size(); ++i)
        {
            // A slot has one point per letter, all at x = 100 times its index: the first AT is at
            // 0 and the second at 100, which is enough to tell whose slots a flight was given.
            std::vector<Engine::Vector3> points(_slots[i].size(), Engine::Vector3{100.0f * i, 1700, 0});
            // The key is worked out from the whole list and the index, since the word alone would
            // give both copies the same entry and the later one would overwrite the earlier.
            targets.FlyTargets[Game::AnswerSlotKeyAt(_slots, static_cast<int>(i))] = points;
        }
        targets.Scale = scale;
        targets.AnswerBgBottom = {0, 1500, 0};
        _bus.Fire(targets);
    }
    void ShowWordPreview(const Game::Signal::UILetterChooseSignal& signal) override
    {
        // While the finger is down the entry is the letters so far; after the release it is "#"
        // and the verdict's number.
        Previews.push_back(signal.TouchState ? signal.Letters : "#" + std::to_string(signal.Correct));
    }
    void ShowRandomTip(const std::vector<std::int32_t>& keys) override { Revealed = keys; }

    std::vector<std::string> Previews;
    std::vector<std::int32_t> Revealed;

private:
    Di::SignalBus& _bus;
    std::vector<std::string> _slots;
    Di::Connection _preview;
};
} // namespace

// A repeated answer: the first find flies to the first copy's slots, the second to the second copy's
// ("AT#2"); the swipe's previews go to the list letter by letter, then its verdict; the hint letters
// then skip the found copy.
TEST_F(GameManagerTest, TheAnswerListGetsItsPreviewsAndGivesTheFlightsTheirSlots)
{
    Build({{"AT,AT", 2, 2, "ATAT"}});
    StartLevel();
    // The slots follow the level's own word list, repeats included, so their keys match those the
    // flights use.
    FakeAnswerList list(Bus(), Level().Words());
    list.FireCharsPos(0.8f);
    ASSERT_EQ(Flutter->Targets.count("AT"), 1u);
    ASSERT_EQ(Flutter->Targets.count("AT#2"), 1u);
    EXPECT_EQ(Flutter->Targets["AT#2"][0].x, 100.0f) << "the second copy's own slots";
    Swipe({0, 0}, {1, 0});
    Frames(20);
    EXPECT_EQ(list.Previews, (std::vector<std::string>{"A", "AT", "#2"}));
    ASSERT_EQ(Flutter->Flights.size(), 1u);
    EXPECT_EQ(Flutter->Flights[0].key, "AT");
    // The remaining copy is looked up by its word instead of assuming where the fall has put it,
    // and the swipe then runs from its first to its last cell.
    const std::vector<Engine::Vector2Int> second = Level().GetVecByNodeIds(Stage().GetNodeIdsByWord("AT"));
    ASSERT_EQ(second.size(), 2u) << "the second AT after the fall";
    Swipe(second.front(), second.back());
    Frames(20);
    ASSERT_EQ(Flutter->Flights.size(), 2u);
    EXPECT_EQ(Flutter->Flights[1].word, "AT");
    EXPECT_EQ(Flutter->Flights[1].key, "AT#2") << "the second find flies to the second copy";
}
