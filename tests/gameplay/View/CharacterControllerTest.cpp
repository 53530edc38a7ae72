// Letter blocks, column shadows and the board view over them.
#include "BoardViewFixture.h"
#include "engine/ParticleEmitter.h"
#include "engine/TextMesh.h"

#include <set>

using Game::View::CharacterNode;
using Game::View::CharacterState;
using Game::View::ShadowNode;

namespace
{
// Exercises the board view through its public calls and signals, then reads the resulting flags,
// colours, sorting orders and pool counts. Animations advance only when a test steps frames, so
// each check is placed at a chosen moment: in the middle of an animation, or after enough time for
// it to end. Blocks are looked up by id through the view, while the pool's active count tells
// whether removed blocks were really given back. Routines such as the exchange and the clearing of
// a word run on the base fixture's host.
class CharacterControllerTest : public ViewTest::BoardViewFixture
{
protected:
    // Meant for ids that have a block on the board. Tests that expect a block to be absent ask the
    // view's node map for its size instead.
    CharacterNode& Block(std::int32_t id)
    {
        CharacterNode* node = view->Node(id);
        EXPECT_NE(node, nullptr) << id;
        return *node;
    }
    bool Has(std::int32_t id, CharacterState flag) { return Block(id).EqualState(flag); }
};

// A step of a selection and the flags it leaves.
struct FlagCase
{
    const char* name;
    // Steps run in order; any word other than the four actions counts as a wait of one second.
    std::vector<std::string> steps; // mark, recoil, shake, unmark, wait
    // The complete expectation for the three flags checked: one that is not listed here must be
    // clear.
    std::set<CharacterState> set;
    bool pressShown;
};
} // namespace

TEST_F(CharacterControllerTest, SelectionFlagTable)
{
    // A recoil or shake takes the place of the mark and its flag stays after the animation, until
    // the next mark clears it. A plain unmark leaves no flag at all. A second recoil without a new
    // mark changes nothing.
    const std::vector<FlagCase> cases = {
        {"mark", {"mark"}, {CharacterState::Mark}, true},
        {"mark settles", {"mark", "wait"}, {CharacterState::Mark}, true},
        {"recoil replaces mark", {"mark", "recoil", "wait"}, {CharacterState::Unmark}, false},
        {"recoil once per mark", {"mark", "recoil", "wait", "recoil"}, {CharacterState::Unmark}, false},
        {"shake replaces mark", {"mark", "shake", "wait"}, {CharacterState::Shake}, false},
        {"next mark clears recoil", {"mark", "recoil", "mark"}, {CharacterState::Mark}, true},
        {"plain unmark", {"mark", "unmark"}, {}, false},
        {"plain unmark needs a mark", {"unmark"}, {}, false},
        {"remark after quick unmark", {"mark", "unmark", "mark", "wait"}, {CharacterState::Mark}, true},
    };
    std::int32_t id = 0;
    for (const FlagCase& c : cases)
    {
        // Every case takes a fresh id, so no flag or tween carries over from the case before, even
        // though all the blocks share the cell {1, 1}.
        view->CreateCharacterNode(id, 1, 1, 'P', {0, 0});
        CharacterNode& node = Block(id);
        node.OnReset();
        for (const std::string& step : c.steps)
        {
            if (step == "mark")
                view->MarkNode(id);
            else if (step == "recoil")
                view->UnmarkNode(id, {1, 0, 0});
            else if (step == "shake")
                view->ShakeNode(id);
            else if (step == "unmark")
                view->UnmarkNode(id);
            else
                Seconds(1.0f);
        }
        Frames(1); // sequences start with the next tween update
        for (CharacterState flag : {CharacterState::Mark, CharacterState::Unmark, CharacterState::Shake})
        {
            // Compares in both directions, so a flag left over from an earlier step fails just as
            // a missing one does.
            EXPECT_EQ(node.EqualState(flag), c.set.count(flag) != 0)
                << c.name << " flag " << static_cast<int>(flag);
        }
        EXPECT_EQ(node.PressFace()->Enabled(), c.pressShown) << c.name;
        Seconds(1.0f);
        // Every animation ended with the block at rest, and none is left running.
        EXPECT_EQ(node.Object().GetTransform().LocalPosition(), CharacterNode::RestPosition({1, 1}))
            << c.name;
        EXPECT_EQ(node.Object().GetTransform().LocalScale(), Engine::Vector3::One()) << c.name;
        // Kill returns how many tweens it stopped under that id, so 0 means that the mark
        // animation had already gone by itself.
        EXPECT_EQ(tweens->Kill("Mark" + std::to_string(id)), 0) << c.name;
        ++id;
    }
}

TEST_F(CharacterControllerTest, QuickUnmarkAndRemarkRunsOnePulse)
{
    view->CreateCharacterNode(5, 0, 0, 'A', {0, 0});
    int pulses = 0;
    view->MarkNode(5);
    // Two frames let the first pulse get under way, so the unmark has a running animation to stop.
    Frames(2);
    view->UnmarkNode(5);
    view->MarkNode(5);
    Frames(1);
    // Kill serves as a counter here. A result of 2 would mean that the unmark left the first pulse
    // running beside the second.
    pulses = tweens->Kill("Mark5");
    EXPECT_EQ(pulses, 1);
}

TEST_F(CharacterControllerTest, TippedBlockKeepsItsDarkLetter)
{
    view->CreateCharacterNode(3, 0, 0, 'K', {0, 0});
    view->ShowTipNode(3, false);
    CharacterNode& node = Block(3);
    // A lambda, so that the colour is read anew at each step instead of being remembered from the
    // first.
    auto dark = [&node] { return node.Letter()->GetColor() == CharacterNode::SelectedColor; };
    EXPECT_TRUE(dark());
    view->MarkNode(3);
    Frames(2);
    EXPECT_TRUE(dark());
    EXPECT_FALSE(node.TipFace()->Enabled()); // hidden while marked
    // The recoil ends with the tip still set, so the letter must not turn white as it does on an
    // untipped block, and the tip face comes back.
    view->UnmarkNode(3, {0, 1, 0});
    Seconds(1.0f);
    EXPECT_TRUE(dark());
    EXPECT_TRUE(node.TipFace()->Enabled());
    view->MarkNode(3);
    view->ShakeNode(3);
    Seconds(1.0f);
    EXPECT_TRUE(dark());
    // Only taking the tip away restores the white letter and removes the star; half a second
    // leaves time for the change.
    view->UnShowTipNode(3);
    Seconds(0.5f);
    EXPECT_EQ(node.Letter()->GetColor(), Engine::Color::White());
    EXPECT_EQ(node.TipStar(), nullptr);
}

// The hint's star sparkles between the block's faces and its letter, so that no star adds a stroke to
// the letter; it keeps that place when the block falls to another cell.
TEST_F(CharacterControllerTest, TheHintsStarIsDrawnUnderTheLetter)
{
    view->CreateCharacterNode(4, 1, 2, 'F', {0, 0});
    view->ShowTipNode(4, false);
    CharacterNode& node = Block(4);
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only the lambda, and
    // the test goes on after the call.
    auto starUnderLetter = [&node]
    {
        ASSERT_NE(node.TipStar(), nullptr);
        const auto* star = node.TipStar()->GetComponent<Engine::ParticleEmitter>();
        ASSERT_NE(star, nullptr);
        EXPECT_GT(star->SortingOrder(), node.TipFace()->SortingOrder());
        EXPECT_GE(star->SortingOrder(), node.PressFace()->SortingOrder());
        EXPECT_LT(star->SortingOrder(), node.Letter()->SortingOrder());
    };
    starUnderLetter();
    // Sorting orders come from the cell, so a fall from {1, 2} to {1, 0} gives the faces and
    // letter new ones. A star that kept its old order would no longer lie between them.
    view->FallDownNode(4, {1, 0}, 0.1f);
    Seconds(1.0f);
    EXPECT_EQ(node.Pos, (Engine::Vector2Int{1, 0}));
    starUnderLetter();
}

TEST_F(CharacterControllerTest, ShadowHiddenDuringItsFadeInTurnsTransparentAtOnce)
{
    view->CreateShadow({2, 0, 3});
    // Three columns but two shadows: the column of height 0 gets none.
    ASSERT_EQ(view->ShadowNodes().size(), 2u);
    ShadowNode* shadow = view->ShadowNodes().at(0);
    view->InitShadowNode(0.01f, 1.0f, {2, 0, 3});
    // Long enough for the fade-in to have begun, which the alpha above zero confirms; otherwise
    // the Hide below would not meet a running fade.
    Seconds(0.3f);
    EXPECT_GT(shadow->Sprite()->GetColor().a, 0.0f);
    shadow->Hide(0.2f);
    // The fade-in is completed while the shadow is already hidden: transparent at once.
    EXPECT_FLOAT_EQ(shadow->Sprite()->GetColor().a, 0.0f);
    // Three frames are 0.05 s, well inside the fade-out of 0.2 s, so Show interrupts it.
    Frames(3);
    shadow->Show(0.2f); // shown during the fade-out: opaque at once
    EXPECT_FLOAT_EQ(shadow->Sprite()->GetColor().a, 1.0f);
    // Waits past both fades, so a leftover fade-out that still lowered the alpha would show up
    // here.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(shadow->Sprite()->GetColor().a, 1.0f);
    EXPECT_TRUE(shadow->Shown());
}

TEST_F(CharacterControllerTest, WindowOverTheViewBeforeTheDropInLeavesShadowsTransparent)
{
    // The window opens before any shadow exists, so the view has to remember it and apply it to
    // the drop-in that follows.
    signals->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    EXPECT_FALSE(view->NeedClear()); // a query: it changes nothing
    EXPECT_TRUE(view->IsMainToWindow());
    view->CreateShadow({1, 1});
    view->InitShadowNode(0.01f, 1.0f, {1, 1});
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(view->ShadowNodes().at(0)->Sprite()->GetColor().a, 0.0f);
}

TEST_F(CharacterControllerTest, ExchangeGivesEveryCellABlockWithItsLetter)
{
    // Two As and a B; the new board swaps them about and renumbers the cells.
    view->CreateCharacterNode(0, 0, 0, 'A', {0, 0});
    view->CreateCharacterNode(1, 1, 0, 'B', {0, 0});
    view->CreateCharacterNode(2, 2, 0, 'A', {0, 0});
    // Drops only the description of the board. The three blocks stay, and the exchange matches
    // them by letter to the cells described next.
    view->ClearCharacterData();
    view->CreateCharacterData(10, 0, 0, 'B');
    view->CreateCharacterData(11, 1, 0, 'A');
    view->CreateCharacterData(12, 0, 1, 'A');
    // The B moves from {1, 0} to id 10, and the two As share out ids 11 and 12. Which A goes where
    // is left open, so only the letters are checked.
    host->StartRoutine(view->ExchangeNode(0.4f));
    Seconds(0.6f);
    ASSERT_EQ(view->CharacterNodes().size(), 3u);
    for (const auto& [id, node] : view->CharacterNodes())
    {
        // The map key and the block's own Id must be renumbered together, or later lookups by id
        // would reach the wrong block.
        EXPECT_EQ(node->Id, id);
        EXPECT_FALSE(node->EqualState(CharacterState::Exchange));
        EXPECT_EQ(node->Object().GetTransform().LocalPosition(), CharacterNode::RestPosition(node->Pos));
    }
    EXPECT_EQ(Block(10).Character, 'B');
    EXPECT_EQ(Block(11).Character, 'A');
    EXPECT_EQ(Block(12).Character, 'A');
    EXPECT_EQ(view->LastExchange().moved, 3);
    EXPECT_EQ(view->LastExchange().unmatchedCells, 0);
}

TEST_F(CharacterControllerTest, ExchangeReportsUnmatchedCellsAndBlocksAndLosesNoBlock)
{
    view->CreateCharacterNode(0, 0, 0, 'A', {0, 0});
    view->CreateCharacterNode(1, 1, 0, 'B', {0, 0});
    view->ClearCharacterData();
    // Id 1 is still the B's when the A is to take it, so renumbering in place could overwrite the
    // B and lose it. The C finds no block and the B finds no cell, hence one unmatched of each.
    view->CreateCharacterData(1, 0, 0, 'A'); // the A takes the B's old id
    view->CreateCharacterData(7, 1, 0, 'C'); // no C on the board
    host->StartRoutine(view->ExchangeNode(0.4f));
    Seconds(0.6f);
    EXPECT_EQ(view->LastExchange().unmatchedCells, 1);
    EXPECT_EQ(view->LastExchange().unmatchedBlocks, 1);
    ASSERT_EQ(view->CharacterNodes().size(), 1u);
    EXPECT_EQ(Block(1).Character, 'A');
    // The B went back to its pool: nothing is held twice or left outside the pool.
    EXPECT_EQ(characterPool->NumActive(), 1u);
}

TEST_F(CharacterControllerTest, SortingOrdersNeverCollideOnWideBoards)
{
    std::set<int> orders;
    int layers = 0;
    for (int y = 0; y < 12; ++y)
    {
        for (int x = 0; x < 14; ++x)
        {
            // Each cell has four consecutive orders from its base. Twelve rows of fourteen cells
            // make 672 values, and a set smaller than that would mean two cells overlap.
            const int base = CharacterNode::BaseOrder({x, y});
            for (int layer = 0; layer < 4; ++layer)
            {
                orders.insert(base + layer);
                ++layers;
            }
        }
    }
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(layers));
    view->CreateCharacterNode(1, 10, 0, 'A', {0, 0});
    view->CreateCharacterNode(2, 0, 1, 'B', {0, 0});
    // The letter at {10, 0} lies under even the plain face at {0, 1}: a whole row stays below the
    // next one up, however far right the block is.
    EXPECT_LT(Block(1).Letter()->SortingOrder(), Block(2).NormalFace()->SortingOrder());
}

TEST_F(CharacterControllerTest, ThemeChangeGivesBackTheReplacedFacesAndKeepsBlocksOnBoard)
{
    const std::string old1 = "Assets/AssetBundle/Texture/t1_block.png";
    const std::string new1 = "Assets/AssetBundle/Texture/t7_block.png";
    // Taken as a starting value, since the test relies only on the change and not on how many
    // holders the texture has.
    const int before = References(old1);
    view->OnGameThemeHandler(); // unchanged theme: counts unchanged
    EXPECT_EQ(References(old1), before);
    view->CreateCharacterNode(0, 0, 0, 'A', {0, 0});
    const auto shownBefore = Block(0).NormalFace()->GetSprite().texture;
    // The id changes before the signal is fired, so the view reads the new theme while handling
    // it. Theme 4 is expected to use t7_block: the number in the texture's name is not the theme
    // id.
    shown->Id = 4;
    signals->Fire(Game::Signal::UIThemeSignal{1, 4});
    EXPECT_EQ(References(old1), before - 1);
    EXPECT_GE(References(new1), 1);
    // A block already on the board keeps its old face; only blocks created after the change, such
    // as id 1 below, get the new one.
    EXPECT_EQ(Block(0).NormalFace()->GetSprite().texture, shownBefore);
    view->CreateCharacterNode(1, 1, 0, 'B', {0, 0});
    EXPECT_NE(Block(1).NormalFace()->GetSprite().texture, shownBefore);
}

TEST_F(CharacterControllerTest, ClearSelectShrinksTheWordAwayAndReturnsItsBlocks)
{
    Board({"AB", "CD"});
    ASSERT_EQ(view->CharacterNodes().size(), 4u);
    // Ids 0 and 1 are the bottom row, C and D. That leaves A with id 2 and B with id 3 above two
    // empty cells.
    host->StartRoutine(view->ClearSelect({0, 1}));
    Seconds(0.4f);
    EXPECT_EQ(view->CharacterNodes().size(), 2u);
    EXPECT_EQ(characterPool->NumActive(), 2u);
    // A drops into the cell that C left but keeps id 2: falling changes the position, not the id.
    // An id without a block gives an invalid handle instead of failing.
    auto fall = view->FallDownNode(2, {0, 0}, 0.2f);
    ASSERT_TRUE(fall.IsValid());
    EXPECT_FALSE(view->FallDownNode(99, {0, 0}, 0.2f).IsValid());
    Seconds(0.4f);
    EXPECT_EQ(Block(2).Object().GetTransform().LocalPosition(), CharacterNode::RestPosition({0, 0}));
    EXPECT_FALSE(Block(2).EqualState(CharacterState::FallDown));
    view->ClearNode();
    view->ClearShadow();
    EXPECT_FALSE(view->NeedClear());
    EXPECT_EQ(characterPool->NumActive(), 0u);
}

TEST_F(CharacterControllerTest, PanelSwitchFadesBlocksButNotClearedOnes)
{
    Board({"AB"});
    // A scale of zero is how a cleared block looks, so B stands for one here. The fade must pass
    // it over, and its alpha stays 1 while A's goes to 0.
    Block(1).Object().GetTransform().SetLocalScale({0, 0, 0});
    signals->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Block(0).NormalFace()->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(Block(0).Letter()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Block(1).NormalFace()->GetColor().a, 1.0f);
    signals->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Block(0).NormalFace()->GetColor().a, 1.0f);
}
