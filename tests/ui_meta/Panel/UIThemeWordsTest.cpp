// The theme picker and the word collection on the booted game scene.
#include "ui_meta/ItemEx/UI_WidgetWords.h"
#include "ui_meta/MetaFixture.h"
#include "ui_meta/Panel/UITheme.h"
#include "ui_meta/Panel/UIWords.h"

using Framework::UI::EState;
using Game::UI::Panel::UITheme;
using Game::UI::Panel::UIWords;

// Opens the theme picker and the word collection, acts on them by clicks and back calls, and
// follows the result through list rows, bus signals and close requests. The picker lists what the
// player's data allows and reports a choice as a theme signal followed by its own close. The word
// collection builds its groups from the stored level records when it opens, so records have to be
// written first. In both, the board lock shows whether a closing panel has given back its claim.
TEST_F(MetaFixture, ThemePickerListsOwnedThenLockedAndPickingTheShownOneStillSignals)
{
    auto* picker = Open<UITheme>("Theme");
    ASSERT_NE(picker, nullptr);
    Gui::List& list = *picker->m_WidgetContent->m_List;
    // A new player owns theme 1; themes 2 to 10 are locked; the three month rewards are not listed.
    ASSERT_EQ(list.NumChildren(), 10);
    auto* first = dynamic_cast<Game::UI::PkgTheme::UI_ItemTheme*>(list.GetChildAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_CShow->SelectedIndex(), 0);
    EXPECT_EQ(first->m_TxtThemeName->GetText(), "Sunny Meadow");
    EXPECT_FALSE(first->m_Icon->URL().empty());
    // The theme in use is selected on opening, so the clicks below pick what is already shown.
    EXPECT_EQ(picker->SelectedItem(), first);
    auto* locked = dynamic_cast<Game::UI::PkgTheme::UI_ItemTheme*>(list.GetChildAt(1));
    EXPECT_EQ(locked->m_CShow->SelectedIndex(), 1);
    EXPECT_FALSE(locked->Touchable());
    EXPECT_TRUE(locked->m_Icon->URL().empty());
    EXPECT_EQ(locked->m_TxtCondition->DisplayText(), "Pass 20 levels");
    int themeSignals = 0;
    // The handler refers to a local counter. The counter is declared before the subscription
    // handle and is therefore destroyed after it.
    auto watch =
        bus->Subscribe<Game::Signal::UIThemeSignal>([&themeSignals](const auto&) { ++themeSignals; });
    first->FireClick();
    // The first click already starts the close, so the second must bring neither another signal
    // nor another close request.
    first->FireClick();
    EXPECT_EQ(themeSignals, 1);
    UiTime(0.5f);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Theme:2"), 1);
}

TEST_F(MetaFixture, ThePickerSendsToTheShopWhichKeepsTheBoardLocked)
{
    auto* picker = Open<UITheme>("Theme");
    ASSERT_NE(picker, nullptr);
    picker->OnShopClick();
    UiTime(0.5f);
    Steps(2);
    ASSERT_NE(toolkit.GetRoot().GetChild("Shop"), nullptr);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Theme"), nullptr);
    // The board remains locked although the picker's own claim is gone: the claim has to belong to
    // someone else by now, so the change of panel leaves no open board behind it.
    EXPECT_TRUE(Manager().IsLocked());
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(picker));
}

TEST_F(MetaFixture, WordCollectionCountsTheWordsOfThePlayedLevels)
{
    // Two made-up lengths no level of the game uses.
    auto& levels = Container()->Resolve<DocDb::Collection<Game::Entity::LevelEntity>>();
    // Two answers have 15 letters and one has 17. Of these, one of each length was found, which
    // gives 1 of 2 and 1 of 1; BONUS is not an answer of the level and adds to no group.
    Game::Entity::LevelEntity played;
    played.Id = 1999;
    played.Words = {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNP", "ABCDEFGHIJKLMNOPQ"};
    played.GainWords = {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOPQ", "BONUS"};
    ASSERT_TRUE(levels.Upsert(played));
    auto* words = Open<UIWords>("Words");
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->Groups().count(15), 1u);
    EXPECT_EQ(words->Groups().at(15).Count(), 1);
    EXPECT_EQ(words->Groups().at(15).TotalCount(), 2);
    EXPECT_EQ(words->Groups().at(17).Count(), 1);
    EXPECT_EQ(words->Groups().at(17).TotalCount(), 1);
    Gui::List& list = *words->m_WidgetContent->m_ListWordsCount;
    ASSERT_EQ(list.NumChildren(), static_cast<int>(words->Groups().size()));
    // Groups are listed by length: the made-up ones last.
    auto* fifteen =
        dynamic_cast<Game::UI::PkgWords::UI_ItemCountInfo*>(list.GetChildAt(list.NumChildren() - 2));
    ASSERT_NE(fifteen, nullptr);
    EXPECT_EQ(fifteen->m_TxtCount->GetText(), "1/2");
    EXPECT_EQ(fifteen->m_TxtDec->DisplayText(), "15 LETTERS");
    EXPECT_TRUE(Manager().BoardLock().IsHeldBy(words));
    fifteen->m_btnBg->FireClick();
    EXPECT_EQ(words->m_CState->SelectedIndex(), 1);
    auto* detail = Game::UI::ItemEx::AsWidgetWords(words->m_WidgetDetail);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_TxtCount->GetText(), "1/2");
    // The detail lists found words: one item, although the group counts two.
    EXPECT_EQ(detail->m_ListWord->NumItems(), 1);
    // This closes the detail alone and returns the panel to its first state; leaving the panel
    // takes the back call below.
    detail->m_BtnClose->FireClick();
    EXPECT_EQ(words->m_CState->SelectedIndex(), 0);
    EXPECT_FALSE(detail->Visible());
    words->OnBackClick();
    UiTime(0.5f);
    Steps(2);
    EXPECT_EQ(toolkit.GetRoot().GetChild("Words"), nullptr);
    EXPECT_FALSE(Manager().BoardLock().IsHeldBy(words));
}
