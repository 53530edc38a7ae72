// A list: a component that lays its items out in a column, a row or a flow, with an item pool,
// virtual items drawn by an item renderer, selection, scrolling and scroll-into-view.
#pragma once

#include "ui/Component.h"
#include "ui/UITweens.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Gui
{

enum class ListLayout
{
    SingleColumn,
    SingleRow,
    FlowHorizontal, // rows filled left to right, then top to bottom
    FlowVertical, // columns filled top to bottom, then left to right
};

enum class ScrollDirection
{
    None,
    Vertical,
    Horizontal,
};

// Items are the list's children, laid out again whenever they change. Items taken from the pool come
// back to it instead of being disposed, keyed by their item URL. In virtual mode the list holds only the
// items in view (all the size of the default item) and asks its item renderer to fill each one as it
// comes into view; NumItems is then the number of logical items.
class List : public Component
{
public:
    using ItemRenderer = std::function<void(int index, Object* item)>;

    List();

    ListLayout Layout() const { return _layout; }
    void SetLayout(ListLayout layout);
    float LineGap() const { return _lineGap; }
    void SetLineGap(float gap);
    float ColumnGap() const { return _columnGap; }
    void SetColumnGap(float gap);
    // Items per row of a horizontal flow (per column of a vertical one); 0 fits as many as the box allows.
    void SetFlowCount(int count);
    const std::string& DefaultItem() const { return _defaultItem; }
    void SetDefaultItem(const std::string& url) { _defaultItem = url; }

    // An object of `url` (the default item when empty) from the pool, or a new one; detached. Null when the
    // URL names no loaded item.
    Object* GetFromPool(const std::string& url = {});
    // Puts a detached object back into the pool.
    void ReturnToPool(Object* object);
    // An item from the pool added as the last item.
    Object* AddItemFromPool(const std::string& url = {});
    // Detaches an item into the pool.
    void RemoveChildToPool(Object* child);
    void RemoveChildToPoolAt(int index);
    void RemoveChildrenToPool();
    std::size_t PoolSize() const;

    // Fills items by index; used by SetNumItems and by virtual lists.
    void SetItemRenderer(ItemRenderer renderer) { _renderer = std::move(renderer); }
    // The number of items. Setting it adds or pools items (of the default item) and renders each kept one.
    int NumItems() const;
    void SetNumItems(int count);
    // Turns on virtual mode (once; there is no way back).
    void SetVirtual();
    bool IsVirtual() const { return _virtual; }
    // Renders every item in view again (virtual) or every item (otherwise).
    void RefreshItems();

    // The selected item index, -1 for none. Button items show the selection as their selected state.
    int SelectedIndex() const { return _selected; }
    void SetSelectedIndex(int index);
    void ClearSelection() { SetSelectedIndex(-1); }
    // A click on an item: `context.data` is the item object.
    EventListener& OnClickItem() { return _onClickItem; }

    // The size of all items laid out.
    Vec2 ContentSize() const { return _contentSize; }
    // Sets the list's height (width for a row) to fit its first `itemCount` items, at least `minSize`.
    void ResizeToFit(int itemCount = INT_MAX, float minSize = 0.0f);
    ScrollDirection Scroll() const { return _scroll; }
    void SetScroll(ScrollDirection direction);
    // The scroll position (how far the content is moved up or left), kept inside the content.
    Vec2 ScrollPosition() const { return _scrollPos; }
    void SetScrollPosition(Vec2 position);
    // Scrolls so that item `index` is in view; with `setFirst` it becomes the first item in view.
    void ScrollToView(int index, bool animated = false, bool setFirst = false);
    // The box of item `index` in content coordinates.
    Rect ItemRect(int index) const;
    // Item index of a child (virtual lists hold only some items), and back; -1 when not held.
    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;

    Vec2 ContentOffset() const override { return _scrollPos; }
    void OnChildrenChanged() override;
    void SetSize(float width, float height) override;
    void SetupAfterChildren() override;
    void Dispose() override;
    void HandleTouchBegin(EventContext& context) override;
    void HandleTouchMove(EventContext& context) override;
    void HandleTouchEnd(EventContext& context) override;
    void HandleClick(EventContext& context) override;
    bool CancelsClick() const override { return _dragged; }

private:
    void DoLayout();
    Vec2 VirtualItemSize();
    int FlowCount(Vec2 itemSize) const;
    void RefreshVirtual(bool rerenderAll);
    void ApplySelection(Object* item, int index);
    std::string UrlOf(const Object* object) const;

    ListLayout _layout = ListLayout::SingleColumn;
    float _lineGap = 0.0f;
    float _columnGap = 0.0f;
    int _flowCount = 0;
    std::string _defaultItem;
    std::map<std::string, std::vector<Object*>> _pool;
    ItemRenderer _renderer;
    bool _virtual = false;
    int _numVirtual = 0;
    Vec2 _virtualSize;
    std::map<int, Object*> _virtualItems;
    int _selected = -1;
    EventListener _onClickItem;
    Vec2 _contentSize;
    ScrollDirection _scroll = ScrollDirection::None;
    Vec2 _scrollPos;
    bool _layingOut = false;
    Vec2 _dragStart;
    Vec2 _dragScrollStart;
    bool _dragging = false;
    bool _dragged = false;
    TweenHandle _scrollTween;
};

} // namespace Gui
