// The level choice panel on the booted game scene.
#include "ui_meta/Panel/UILevel.h"

#include "ui_meta/MetaFixture.h"

using Framework::UI::EState;
using Game::UI::Panel::UILevel;
using Game::UI::PkgLevelChoose::UI_ItemLevel;

namespace
{
// Opens the level choice for a fresh player and checks folding, level picking and leaving. A
// chapter row holds its level rows only while unfolded, so LevelRow may be asked only for slots of
// the unfolded chapter; slots count from 0, and slot 0 is the chapter's first level. Leaving takes
// UI time for the requests and then a few steps until the window is off the root, which is why the
// tests advance both before their last checks.
UI_ItemLevel* LevelRow(Game::UI::PkgLevelChoose::UI_ItemChapter& chapter, int slot)
{
    return dynamic_cast<UI_ItemLevel*>(chapter.m_ListItem->GetChildAt(slot));
}
} // namespace

TEST_F(MetaFixture, FreshPlayerSeesTheFirstChapterUnfoldedWithLevelOneNew)
{
    auto* panel = Open<UILevel>("Level");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurLevel(), 1);
    EXPECT_EQ(panel->CurChapter(), 1);
    Gui::List& chapters = *panel->m_WidgetContent->m_ListItem;
    // The shipped library has 2000 levels in chapters of 20.
    ASSERT_EQ(chapters.NumChildren(), 100);
    auto* first = panel->ChapterRow(1);
    ASSERT_EQ(panel->UnfoldedChapter(), first);
    EXPECT_EQ(first->m_CState->SelectedIndex(), 1);
    EXPECT_EQ(first->m_CComplete->SelectedIndex(), 0);
    EXPECT_EQ(first->m_Txt_chapterName->GetText(), "CHAPTER 1");
    EXPECT_EQ(first->m_Txt_LevelInfo->GetText(), "1-20");
    // The second chapter starts at level 21, beyond the one unlocked level, so it shows the locked
    // look, where the first shows the current one.
    EXPECT_EQ(panel->ChapterRow(2)->m_CComplete->SelectedIndex(), 2);
    // The hundredth chapter starts at 99 * 20 + 1 = 1981.
    EXPECT_EQ(panel->ChapterRow(100)->m_Txt_LevelInfo->GetText(), "1981-2000");
    ASSERT_EQ(first->m_ListItem->NumChildren(), 20);
    UI_ItemLevel* one = LevelRow(*first, 0);
    // An open level has a colon and blanks after its number, before the title; a locked one shows
    // the bare number, as level 41 does in the folding test.
    EXPECT_EQ(one->m_Txt_Id->GetText(), "1:  ");
    EXPECT_EQ(one->m_Txt_LevelInfo->GetText(), "NEW LEVEL");
    EXPECT_EQ(one->m_CLock->SelectedIndex(), 0);
    EXPECT_TRUE(one->Selected());
    EXPECT_TRUE(one->Touchable());
    // Slots 1 to 19 are levels 2 to 20, all locked and closed to taps.
    for (int slot = 1; slot < 20; ++slot)
    {
        EXPECT_EQ(LevelRow(*first, slot)->m_CLock->SelectedIndex(), 1) << slot;
        EXPECT_FALSE(LevelRow(*first, slot)->Touchable()) << slot;
    }
    // The window holds the board lock under its own claim while it shows.
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(panel));
}

TEST_F(MetaFixture, ChapterTapsFoldAndUnfoldOneAtATime)
{
    auto* panel = Open<UILevel>("Level");
    ASSERT_NE(panel, nullptr);
    auto* first = panel->ChapterRow(1);
    auto* third = panel->ChapterRow(3);
    // Taken while the chapter is folded, so that the last check can demand exactly this height
    // again.
    const float foldedHeight = third->Height();
    third->m_BtnChapterClickRange->FireClick();
    EXPECT_EQ(panel->UnfoldedChapter(), third);
    // Unfolding the third chapter folds the first and empties its list, so just one chapter holds
    // level rows.
    EXPECT_EQ(first->m_CState->SelectedIndex(), 0);
    EXPECT_EQ(first->m_ListItem->NumChildren(), 0);
    ASSERT_EQ(third->m_ListItem->NumChildren(), 20);
    EXPECT_GT(third->Height(), foldedHeight);
    // Two chapters of 20 come before it, so its first slot is level 41, which a fresh player has
    // not unlocked.
    EXPECT_EQ(LevelRow(*third, 0)->m_Txt_Id->GetText(), "41");
    EXPECT_EQ(LevelRow(*third, 0)->m_CLock->SelectedIndex(), 1);
    // A tap on the unfolded chapter folds it.
    third->m_BtnChapterClickRange->FireClick();
    EXPECT_EQ(panel->UnfoldedChapter(), nullptr);
    EXPECT_EQ(third->m_ListItem->NumChildren(), 0);
    EXPECT_EQ(third->Height(), foldedHeight);
}

TEST_F(MetaFixture, PickingALevelClosesHomeAndLevelThenStartsItForced)
{
    auto* panel = Open<UILevel>("Level");
    ASSERT_NE(panel, nullptr);
    LevelRow(*panel->ChapterRow(1), 0)->FireClick();
    // A second tap while leaving does nothing.
    LevelRow(*panel->ChapterRow(1), 0)->FireClick();
    UiTime(0.5f);
    // Two taps but one start: the first tap already began the leave. Level 1 must also start as a
    // forced common game.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Level, 1);
    EXPECT_EQ(starts[0].Type, Game::GameType::Common);
    EXPECT_TRUE(starts[0].Force);
    EXPECT_TRUE(Requested("Main:2"));
    EXPECT_TRUE(Requested("Level:2"));
    // The close request alone does not take the window off the root; these steps let that happen,
    // and the board lock must be free afterwards.
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Level"), nullptr);
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(panel));
}

TEST_F(MetaFixture, ReturnAndBackKeyLeaveTheLevelChoiceOnce)
{
    auto* panel = Open<UILevel>("Level");
    ASSERT_NE(panel, nullptr);
    panel->OnBackClick();
    panel->OnBackClick();
    UiTime(0.5f);
    // The second back press falls into the running leave and must not send another close request.
    // Going back also starts no level.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Level:2"), 1);
    EXPECT_TRUE(starts.empty());
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Level"), nullptr);
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(panel));
}
