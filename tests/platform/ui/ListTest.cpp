// Lists: layout, the item pool, virtual items, selection and scrolling into view.
#include "ui/List.h"

#include "GuiFixture.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace
{

// Rows of 40 with a gap of 10 repeat every 50 units, so the 250 high view shows five of them. The
// positions in the tests below follow from this.
const char* Screen = R"(<component size="500,500">
  <children>
    <list name="L" xy="0,0" size="300,250" lineGap="10" defaultItem="Row">
      <item title="one"/><item title="two"/>
    </list>
  </children>
</component>)";
const char* Row = R"(<component size="300,40" kind="button" mode="radio"><children>
  <text name="title" size="300,40" autoSize="none"/></children></component>)";

struct ListFixture : ::testing::Test
{
    void SetUp() override
    {
        GuiTest::AddTestPackage(toolkit, {{"Screen", Screen}, {"Row", Row}});
        screen = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Screen"));
        toolkit.GetRoot().AddChild(screen);
        // The list belongs to the screen built from the file; the fixture holds plain pointers
        // that stay good while the toolkit keeps those objects.
        list = dynamic_cast<Gui::List*>(screen->GetChild("L"));
    }
    Gui::Toolkit toolkit;
    Gui::Component* screen = nullptr;
    Gui::List* list = nullptr;
};

// The gap lies between rows and not after the last one: the second row starts at 40 + 10 = 50 and
// the content ends at 2 * 40 + 10 = 90.
TEST_F(ListFixture, ItemsFromTheFileAreLaidOutInAColumn)
{
    ASSERT_EQ(list->NumItems(), 2);
    EXPECT_EQ(list->GetChildAt(0)->GetText(), "one");
    EXPECT_EQ(list->GetChildAt(1)->Position(), (Gui::Vec2{0, 50}));
    EXPECT_EQ(list->ContentSize(), (Gui::Vec2{300, 90}));
}

TEST_F(ListFixture, PoolGivesBackTheSameObjects)
{
    Gui::Object* first = list->GetChildAt(0);
    list->RemoveChildrenToPool();
    EXPECT_EQ(list->NumChildren(), 0);
    EXPECT_EQ(list->PoolSize(), 2u);
    Gui::Object* again = list->AddItemFromPool();
    EXPECT_TRUE(again == first || again == list->GetChildAt(0));
    EXPECT_EQ(list->PoolSize(), 1u);
    // Counted with one row in the list and one in the pool. Growing to five uses up the pooled row
    // and makes three more.
    const std::size_t objects = toolkit.ObjectCount();
    list->SetNumItems(5);
    EXPECT_EQ(list->NumItems(), 5);
    // Shrinking puts four rows in the pool and growing takes them out again, so the object count
    // must not rise a second time.
    list->SetNumItems(1);
    list->SetNumItems(5);
    EXPECT_EQ(toolkit.ObjectCount(), objects + 3 * 2); // three new rows (a row is a button and its title)
}

TEST_F(ListFixture, ItemRendererFillsEveryItem)
{
    list->SetItemRenderer([](int i, Gui::Object* item) { item->SetText("row " + std::to_string(i)); });
    list->SetNumItems(3);
    EXPECT_EQ(list->GetChildAt(2)->GetText(), "row 2");
}

// The content height is that of all 1000 rows, 49990, though fewer than ten row objects exist.
// Item 500 has its top at 500 * 50 = 25000, far outside the first view.
TEST_F(ListFixture, VirtualListHoldsOnlyItemsInView)
{
    list->SetVirtual();
    std::vector<int> rendered;
    list->SetItemRenderer(
        [&](int i, Gui::Object* item)
        {
            rendered.push_back(i);
            item->SetText(std::to_string(i));
        });
    list->SetNumItems(1000);
    EXPECT_EQ(list->NumItems(), 1000);
    EXPECT_LT(list->NumChildren(), 10); // 250 high, rows of 50
    EXPECT_EQ(list->ContentSize().y, 1000 * 40 + 999 * 10);
    list->ScrollToView(500);
    // In a virtual list the child index differs from the item index, so it has to be translated. A
    // negative result would mean the row has no object, hence the assert before it is used.
    const int child = list->ItemIndexToChildIndex(500);
    ASSERT_GE(child, 0);
    EXPECT_EQ(list->GetChildAt(child)->GetText(), "500");
    EXPECT_LT(list->NumChildren(), 10);
    // The row is in the visible window.
    const Gui::Rect r = list->ItemRect(500);
    EXPECT_GE(r.y, list->ScrollPosition().y);
    EXPECT_LE(r.y + r.height, list->ScrollPosition().y + list->Height());
}

// The touch at y 60 falls in the second row, which spans 50 to 90. The event's data carries the
// row itself, and the radio mode of the rows leaves the other one unselected.
TEST_F(ListFixture, ClickSelectsTheItemAndReportsIt)
{
    Gui::Object* clicked = nullptr;
    list->OnClickItem().Add([&](Gui::EventContext& c) { clicked = c.data; });
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Begin, {20, 60});
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::End, {20, 60});
    EXPECT_EQ(clicked, list->GetChildAt(1));
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_TRUE(dynamic_cast<Gui::Button*>(list->GetChildAt(1))->Selected());
    EXPECT_FALSE(dynamic_cast<Gui::Button*>(list->GetChildAt(0))->Selected());
}

// The finger goes up by 100 and the content follows one to one, well inside the scroll range of
// 990 - 250 = 740. The release lies over the same row as the press, since both are at content y
// 200, so it is the drag that must cancel the click.
TEST_F(ListFixture, DragScrollsAndCancelsTheClick)
{
    list->SetScroll(Gui::ScrollDirection::Vertical);
    list->SetNumItems(20);
    int clicks = 0;
    list->OnClickItem().Add([&] { ++clicks; });
    Gui::Root& root = toolkit.GetRoot();
    root.HandleTouch(Gui::TouchPhase::Begin, {20, 200});
    root.HandleTouch(Gui::TouchPhase::Move, {20, 100});
    root.HandleTouch(Gui::TouchPhase::End, {20, 100});
    EXPECT_FLOAT_EQ(list->ScrollPosition().y, 100.0f);
    EXPECT_EQ(clicks, 0);
}

// Three rows and two gaps give 3 * 40 + 2 * 10 = 140, which replaces the height of 250 from the
// file.
TEST_F(ListFixture, ResizeToFitTakesTheItemsHeight)
{
    list->SetNumItems(3);
    list->ResizeToFit();
    EXPECT_FLOAT_EQ(list->Height(), 140.0f);
}

} // namespace
