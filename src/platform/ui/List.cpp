// Layout, pooling, virtual items, selection and scrolling of lists.
#include "ui/List.h"

#include "ui/Button.h"
#include "ui/Package.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace Gui
{

namespace
{

// Arranges a list's children in a column, row or flow and records their extent as the content
// size, which bounds the scroll position. A virtual list holds objects only for the indices around
// the view: DoLayout derives the content size from one measured sample, and RefreshVirtual borrows
// objects from the pool and gives back those that left. Layout setters go through DoLayout, which
// ends in SetScrollPosition; that in turn calls RefreshVirtual only when the clamped position
// changes. Drags and the scroll tween also move the list through SetScrollPosition, so the same
// limits hold for them.
constexpr float DragThreshold = 10.0f;

} // namespace

List::List() : Component(ObjectKind::List) {}

void List::SetLayout(ListLayout layout)
{
    _layout = layout;
    DoLayout();
}

void List::SetLineGap(float gap)
{
    _lineGap = gap;
    DoLayout();
}

void List::SetColumnGap(float gap)
{
    _columnGap = gap;
    DoLayout();
}

void List::SetFlowCount(int count)
{
    // A negative count becomes 0, the automatic setting that FlowCount and DoLayout test for.
    _flowCount = std::max(0, count);
    DoLayout();
}

std::string List::UrlOf(const Object* object) const
{
    return object->Item() != nullptr ? object->Item()->URL() : std::string();
}

// Hands out the object returned last for this URL and creates one only when the bucket is missing
// or empty. The caller must add the object somewhere or return it, because the pool forgets it
// here.
Object* List::GetFromPool(const std::string& url)
{
    const std::string key = url.empty() ? _defaultItem : url;
    auto it = _pool.find(key);
    if (it != _pool.end() && !it->second.empty())
    {
        Object* object = it->second.back();
        it->second.pop_back();
        return object;
    }
    if (GetToolkit() == nullptr || key.empty())
    {
        return nullptr;
    }
    return GetToolkit()->CreateObjectFromURL(key);
}

void List::ReturnToPool(Object* object)
{
    if (object == nullptr || object->IsDisposed())
    {
        return;
    }
    // Detached first, so that a pooled object has no parent when it is handed out again.
    if (object->Parent() != nullptr)
    {
        object->Parent()->RemoveChild(object, false);
    }
    // The key comes from the object's own package item, not from the URL it was requested with, so
    // only a request with exactly that URL finds it again.
    auto& bucket = _pool[UrlOf(object)];
    // An object returned twice must not be stored twice, or two later requests would get the same
    // object.
    if (std::find(bucket.begin(), bucket.end(), object) == bucket.end())
    {
        bucket.push_back(object);
    }
}

std::size_t List::PoolSize() const
{
    std::size_t n = 0;
    for (const auto& [url, objects] : _pool)
    {
        n += objects.size();
    }
    return n;
}

Object* List::AddItemFromPool(const std::string& url)
{
    Object* object = GetFromPool(url);
    if (object != nullptr)
    {
        AddChild(object);
    }
    return object;
}

void List::RemoveChildToPool(Object* child)
{
    // The index test makes this a no-op for an object that is not a child of this list.
    if (GetChildIndex(child) >= 0)
    {
        ReturnToPool(child);
    }
}

void List::RemoveChildToPoolAt(int index)
{
    RemoveChildToPool(GetChildAt(index));
}

// Takes the last child each time; the loop ends because ReturnToPool detaches it. The index map is
// emptied afterwards, since its objects now belong to the pool.
void List::RemoveChildrenToPool()
{
    while (NumChildren() > 0)
    {
        ReturnToPool(GetChildAt(NumChildren() - 1));
    }
    _virtualItems.clear();
}

int List::NumItems() const
{
    return _virtual ? _numVirtual : NumChildren();
}

void List::SetNumItems(int count)
{
    count = std::max(0, count);
    if (_virtual)
    {
        _numVirtual = count;
        // A selection past the new end is dropped before the refresh applies selection to the
        // items.
        if (_selected >= count)
        {
            _selected = -1;
        }
        // Layout comes first because it clamps the scroll position to the new content size, and
        // the refresh picks its range of items from that position.
        DoLayout();
        RefreshVirtual(true);
        return;
    }
    while (NumChildren() > count)
    {
        RemoveChildToPoolAt(NumChildren() - 1);
    }
    while (NumChildren() < count)
    {
        // Without a usable default item the child count would stop growing, so the loop has to end
        // here.
        if (AddItemFromPool() == nullptr)
        {
            break;
        }
    }
    RefreshItems();
}

// Existing children go to the pool because virtual mode tracks only the objects it placed itself
// in _virtualItems. The logical count starts at 0, so nothing shows until SetNumItems is called.
void List::SetVirtual()
{
    if (_virtual)
    {
        return;
    }
    RemoveChildrenToPool();
    _virtual = true;
    // A scroll direction chosen earlier is kept. Otherwise it follows the way the lines stack:
    // sideways for a row or a vertical flow, downwards for the other two.
    if (_scroll == ScrollDirection::None)
    {
        _scroll = _layout == ListLayout::SingleRow || _layout == ListLayout::FlowVertical
                      ? ScrollDirection::Horizontal
                      : ScrollDirection::Vertical;
    }
    SetClips(true);
}

void List::RefreshItems()
{
    if (_virtual)
    {
        RefreshVirtual(true);
        return;
    }
    if (_renderer)
    {
        // Works on a copy, so a renderer that adds or removes children does not disturb the
        // iteration.
        const std::vector<Object*> items = Children();
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            _renderer(static_cast<int>(i), items[i]);
        }
    }
    for (int i = 0; i < NumChildren(); ++i)
    {
        ApplySelection(GetChildAt(i), i);
    }
}

void List::ApplySelection(Object* item, int index)
{
    if (auto* button = dynamic_cast<Button*>(item))
    {
        // Buttons in Common mode are left alone; the others mirror whether their index is the
        // selected one.
        if (button->Mode() != ButtonMode::Common)
        {
            button->SetSelected(index == _selected);
        }
    }
}

// An index outside the items becomes -1. Only held children are updated here; in a virtual list
// the rest get their state from RefreshVirtual when they come into view.
void List::SetSelectedIndex(int index)
{
    _selected = index < 0 || index >= NumItems() ? -1 : index;
    for (int i = 0; i < NumChildren(); ++i)
    {
        ApplySelection(GetChildAt(i), ChildIndexToItemIndex(i));
    }
}

// Measures one pooled or new default item and puts it straight back. A positive size is kept from
// then on, so the default item has to be set before the first measurement; a zero size is measured
// again at the next call.
Vec2 List::VirtualItemSize()
{
    if (_virtualSize.x > 0 || _virtualSize.y > 0)
    {
        return _virtualSize;
    }
    if (Object* sample = GetFromPool())
    {
        _virtualSize = sample->Size();
        ReturnToPool(sample);
    }
    return _virtualSize;
}

// Gives the number of items per line, at least 1 because callers divide by it. A fixed count wins
// over the box size.
int List::FlowCount(Vec2 itemSize) const
{
    if (_flowCount > 0)
    {
        return _flowCount;
    }
    if (_layout == ListLayout::FlowHorizontal)
    {
        // One gap is added to the width because n items have only n - 1 gaps between them. With
        // width 320, items 100 wide and a gap of 10, 330 / 110 gives 3.
        return std::max(1, static_cast<int>(std::floor((Width() + _columnGap) / (itemSize.x + _columnGap))));
    }
    if (_layout == ListLayout::FlowVertical)
    {
        return std::max(1, static_cast<int>(std::floor((Height() + _lineGap) / (itemSize.y + _lineGap))));
    }
    return 1;
}

// Computes a virtual item's box from its index alone, so items without an object have one too. It
// reads the cached size without measuring, so VirtualItemSize must have run before. In a normal
// list the box is the child's current position and size, or empty when there is no such child.
Rect List::ItemRect(int index) const
{
    if (_virtual)
    {
        const Vec2 size = _virtualSize;
        const int n = FlowCount(size);
        switch (_layout)
        {
        case ListLayout::SingleColumn:
            return {0, index * (size.y + _lineGap), size.x, size.y};
        case ListLayout::SingleRow:
            return {index * (size.x + _columnGap), 0, size.x, size.y};
        case ListLayout::FlowHorizontal:
            // With 3 per row, items of 100 by 50 and gaps of 10, index 7 is column 1 of row 2,
            // which places it at 110, 120.
            return {(index % n) * (size.x + _columnGap), (index / n) * (size.y + _lineGap), size.x, size.y};
        case ListLayout::FlowVertical:
            return {(index / n) * (size.x + _columnGap), (index % n) * (size.y + _lineGap), size.x, size.y};
        }
    }
    const Object* child = GetChildAt(index);
    return child != nullptr ? Rect{child->X(), child->Y(), child->Width(), child->Height()} : Rect{};
}

void List::DoLayout()
{
    // A layout requested while one is running is dropped.
    if (_layingOut)
    {
        return;
    }
    _layingOut = true;
    if (_virtual)
    {
        const Vec2 size = VirtualItemSize();
        const int n = FlowCount(size);
        const int count = _numVirtual;
        // Division rounded up, so a partly filled line counts: 7 items at 3 per line give (7 + 2)
        // / 3 = 3 lines, and no items give 0.
        const int lines = (count + n - 1) / n;
        switch (_layout)
        {
        case ListLayout::SingleColumn:
            // Gaps lie only between items: three items 40 high with a gap of 5 make 130. The test
            // for an empty list avoids a negative gap.
            _contentSize = {size.x, count > 0 ? count * size.y + (count - 1) * _lineGap : 0.0f};
            break;
        case ListLayout::SingleRow:
            _contentSize = {count > 0 ? count * size.x + (count - 1) * _columnGap : 0.0f, size.y};
            break;
        case ListLayout::FlowHorizontal:
            _contentSize = {n * size.x + (n - 1) * _columnGap,
                            lines > 0 ? lines * size.y + (lines - 1) * _lineGap : 0};
            break;
        case ListLayout::FlowVertical:
            _contentSize = {lines > 0 ? lines * size.x + (lines - 1) * _columnGap : 0,
                            n * size.y + (n - 1) * _lineGap};
            break;
        }
        for (const auto& [index, item] : _virtualItems)
        {
            const Rect r = ItemRect(index);
            item->SetPosition(r.x, r.y);
        }
        // The flag is cleared before scrolling, since a changed position refreshes the virtual
        // items and may need a layout of its own.
        _layingOut = false;
        SetScrollPosition(_scrollPos);
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    float lineExtent = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    int inLine = 0;
    // Each child takes up room, shown or not, because visibility is not checked here.
    for (Object* child : Children())
    {
        switch (_layout)
        {
        case ListLayout::SingleColumn:
            // When the pivot is the anchor, the position names the pivot point, so the pivot's
            // offset is added to bring the top edge to y. With a vertical pivot of 0.5, a height
            // of 40 and y at 100, the position becomes 120.
            child->SetPosition(child->PivotAsAnchor() ? child->PivotX() * child->Width() : 0.0f,
                               y + (child->PivotAsAnchor() ? child->PivotY() * child->Height() : 0.0f));
            maxX = std::max(maxX, child->Width());
            y += child->Height() + _lineGap;
            // Takes off the gap just added, so the content ends at the last item's edge.
            maxY = y - _lineGap;
            break;
        case ListLayout::SingleRow:
            child->SetPosition(x + (child->PivotAsAnchor() ? child->PivotX() * child->Width() : 0.0f),
                               child->PivotAsAnchor() ? child->PivotY() * child->Height() : 0.0f);
            maxY = std::max(maxY, child->Height());
            x += child->Width() + _columnGap;
            maxX = x - _columnGap;
            break;
        case ListLayout::FlowHorizontal:
            // A fixed flow count wraps by number and ignores the width; otherwise an item wraps
            // when it would cross the right edge. The inLine test keeps an item wider than the
            // list on its line instead of leaving an empty line before it.
            if (inLine > 0 && ((_flowCount > 0 && inLine >= _flowCount) ||
                               (_flowCount == 0 && x + child->Width() > Width())))
            {
                x = 0.0f;
                // The next row starts below the tallest item of the finished one.
                y += lineExtent + _lineGap;
                lineExtent = 0.0f;
                inLine = 0;
            }
            child->SetPosition(x, y);
            x += child->Width() + _columnGap;
            lineExtent = std::max(lineExtent, child->Height());
            maxX = std::max(maxX, x - _columnGap);
            maxY = y + lineExtent;
            ++inLine;
            break;
        case ListLayout::FlowVertical:
            // The same wrapping turned by a quarter: a column ends at the list's height, and the
            // next one starts beyond the widest item.
            if (inLine > 0 && ((_flowCount > 0 && inLine >= _flowCount) ||
                               (_flowCount == 0 && y + child->Height() > Height())))
            {
                y = 0.0f;
                x += lineExtent + _columnGap;
                lineExtent = 0.0f;
                inLine = 0;
            }
            child->SetPosition(x, y);
            y += child->Height() + _lineGap;
            lineExtent = std::max(lineExtent, child->Width());
            maxY = std::max(maxY, y - _lineGap);
            maxX = x + lineExtent;
            ++inLine;
            break;
        }
    }
    _contentSize = {maxX, maxY};
    _layingOut = false;
    // The new content size may be smaller than before, so the position is clamped again.
    SetScrollPosition(_scrollPos);
}

// Keeps objects only for the lines in view plus a spare one. Items already held are moved and get
// their selection again, but the renderer fills them only when rerenderAll is set.
void List::RefreshVirtual(bool rerenderAll)
{
    if (!_virtual)
    {
        return;
    }
    const Vec2 size = VirtualItemSize();
    const int n = FlowCount(size);
    int first = 0;
    int last = _numVirtual - 1;
    const bool horizontal = _layout == ListLayout::SingleRow || _layout == ListLayout::FlowVertical;
    const float step = horizontal ? size.x + _columnGap : size.y + _lineGap;
    // With no positive step the visible lines cannot be computed, and the range stays at all
    // items.
    if (step > 0.0f)
    {
        const float from = horizontal ? _scrollPos.x : _scrollPos.y;
        const float extent = horizontal ? Width() : Height();
        // For a column with a step of 50, height 200 and scroll position 120, first is floor(2.4)
        // = 2 and last is ceil(6.4) + 1 - 1 = 7. Items 2 to 6 are in view and 7 is the spare. In a
        // flow both ends are multiplied by the items per line, so whole lines are held.
        first = std::max(0, static_cast<int>(std::floor(from / step)) * n);
        last = std::min(_numVirtual - 1, (static_cast<int>(std::ceil((from + extent) / step)) + 1) * n - 1);
    }
    // Items that left are returned before new ones are fetched, so their objects can be used again
    // in the loop below.
    for (auto it = _virtualItems.begin(); it != _virtualItems.end();)
    {
        if (it->first < first || it->first > last)
        {
            ReturnToPool(it->second);
            it = _virtualItems.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i)
    {
        auto it = _virtualItems.find(i);
        const bool fresh = it == _virtualItems.end();
        Object* item = fresh ? GetFromPool() : it->second;
        if (item == nullptr)
        {
            // Every index uses the same default item, so after one failure the rest are not tried.
            break;
        }
        if (fresh)
        {
            // Recorded before it is added, so a layout set off by the new child already knows its
            // index.
            _virtualItems[i] = item;
            AddChild(item);
        }
        const Rect r = ItemRect(i);
        item->SetPosition(r.x, r.y);
        if ((fresh || rerenderAll) && _renderer)
        {
            _renderer(i, item);
        }
        // Runs after the renderer, so the list's selection has the last word on a button's state.
        ApplySelection(item, i);
    }
}

// A virtual list's children are in the order they were added, not in item order: after scrolling
// back, item 1 can come behind item 6. The index is therefore found by searching for the object.
int List::ChildIndexToItemIndex(int childIndex) const
{
    if (!_virtual)
    {
        return childIndex < NumChildren() ? childIndex : -1;
    }
    const Object* child = GetChildAt(childIndex);
    for (const auto& [index, item] : _virtualItems)
    {
        if (item == child)
        {
            return index;
        }
    }
    return -1;
}

int List::ItemIndexToChildIndex(int itemIndex) const
{
    if (!_virtual)
    {
        return itemIndex < NumChildren() ? itemIndex : -1;
    }
    auto it = _virtualItems.find(itemIndex);
    return it == _virtualItems.end() ? -1 : GetChildIndex(it->second);
}

// Takes the farthest edge among the first items and leaves the other dimension as it is. Three
// items 40 high with a gap of 5 give 130, and a minSize of 200 raises that to 200. The default
// item count is cut down to the items present.
void List::ResizeToFit(int itemCount, float minSize)
{
    const int count = std::min(itemCount, NumItems());
    const bool horizontal = _layout == ListLayout::SingleRow || _layout == ListLayout::FlowVertical;
    float extent = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const Rect r = _virtual ? ItemRect(i) : ItemRect(i);
        extent = std::max(extent, horizontal ? r.x + r.width : r.y + r.height);
    }
    extent = std::max(extent, minSize);
    if (horizontal)
    {
        SetSize(extent, Height());
    }
    else
    {
        SetSize(Width(), extent);
    }
}

void List::SetScroll(ScrollDirection direction)
{
    _scroll = direction;
    // Scrolling needs clipping, but switching it off keeps whatever clipping is already set.
    SetClips(direction != ScrollDirection::None || Clips());
    SetScrollPosition(_scrollPos);
}

// The position runs from 0 to the content size minus the list size, so content 500 high in a list
// 200 high scrolls up to 300. The axis that does not scroll is held at 0.
void List::SetScrollPosition(Vec2 position)
{
    // Content smaller than the list gives a limit of 0, which also keeps the bounds of std::clamp
    // in order.
    const float maxX = std::max(0.0f, _contentSize.x - Width());
    const float maxY = std::max(0.0f, _contentSize.y - Height());
    Vec2 clamped{_scroll == ScrollDirection::Horizontal ? std::clamp(position.x, 0.0f, maxX) : 0.0f,
                 _scroll == ScrollDirection::Vertical ? std::clamp(position.y, 0.0f, maxY) : 0.0f};
    if (clamped == _scrollPos)
    {
        return;
    }
    // Stored before the refresh, so that a layout set off by it finds the same position and stops
    // at the test above.
    _scrollPos = clamped;
    RefreshVirtual(false);
}

void List::ScrollToView(int index, bool animated, bool setFirst)
{
    if (index < 0 || index >= NumItems())
    {
        return;
    }
    if (_virtual)
    {
        // ItemRect only reads the cached item size, so it is measured here first.
        VirtualItemSize();
    }
    const Rect r = ItemRect(index);
    Vec2 target = _scrollPos;
    if (_scroll == ScrollDirection::Vertical)
    {
        if (setFirst || r.y < _scrollPos.y)
        {
            target.y = r.y;
        }
        else if (r.y + r.height > _scrollPos.y + Height())
        {
            // Scrolls just far enough to show the item's lower edge: an item at 300, 50 high, in a
            // list 200 high gives 150. An item already fully in view leaves the target unchanged.
            target.y = r.y + r.height - Height();
        }
    }
    else if (_scroll == ScrollDirection::Horizontal)
    {
        if (setFirst || r.x < _scrollPos.x)
        {
            target.x = r.x;
        }
        else if (r.x + r.width > _scrollPos.x + Width())
        {
            target.x = r.x + r.width - Width();
        }
    }
    // An earlier tween would go on overwriting the new position.
    _scrollTween.Kill(false);
    if (!animated || GetToolkit() == nullptr)
    {
        SetScrollPosition(target);
        return;
    }
    // The callback holds a pointer to this list. Naming the list as the target lets
    // Object::Dispose end the tween along with the object.
    _scrollTween = GetToolkit()
                       ->Tweens()
                       .ToVec2(_scrollPos, target, 0.3f)
                       .SetTarget(this)
                       .OnUpdate([this, start = _scrollPos, target](float t)
                                 { SetScrollPosition(start + (target - start) * t); });
}

void List::OnChildrenChanged()
{
    DoLayout();
}

void List::SetSize(float width, float height)
{
    // The base class stores the size first, because layout reads Width and Height.
    Component::SetSize(width, height);
    DoLayout();
    // Layout refreshes the items only if the scroll position moved, but a larger box shows more
    // items at the same position.
    RefreshVirtual(false);
}

void List::SetupAfterChildren()
{
    DoLayout();
}

void List::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    Component::Dispose();
    // Pooled objects have no parent, so disposing the children does not reach them.
    for (auto& [url, objects] : _pool)
    {
        for (Object* object : objects)
        {
            object->Dispose();
        }
    }
    _pool.clear();
}

void List::HandleTouchBegin(EventContext& context)
{
    _dragStart = context.inputPosition;
    _dragScrollStart = _scrollPos;
    _dragging = _scroll != ScrollDirection::None;
    _dragged = false;
    // The touch takes over from a running scroll tween, which would otherwise pull against the
    // drag.
    _scrollTween.Kill(false);
}

void List::HandleTouchMove(EventContext& context)
{
    if (!_dragging)
    {
        return;
    }
    // Both points are converted to the list's own units, so a list drawn at double scale moves 15
    // units for 30 in the root.
    const Vec2 a = RootToLocal(_dragStart);
    const Vec2 b = RootToLocal(context.inputPosition);
    const Vec2 delta = b - a;
    const float along = _scroll == ScrollDirection::Vertical ? delta.y : delta.x;
    // Small movements along the scroll axis are ignored until the threshold is crossed once; from
    // then on each move is followed, even back to the starting point.
    if (!_dragged && std::fabs(along) < DragThreshold)
    {
        return;
    }
    _dragged = true;
    // Measured from the position at touch begin rather than the current one, so steps cut off at
    // the ends do not add up. Dragging down by 40 from position 100 gives 60.
    Vec2 target = _dragScrollStart;
    if (_scroll == ScrollDirection::Vertical)
    {
        target.y -= delta.y;
    }
    else
    {
        target.x -= delta.x;
    }
    SetScrollPosition(target);
}

void List::HandleTouchEnd(EventContext& /*context*/)
{
    // _dragged stays set until the next touch begins, so CancelsClick still reports the drag after
    // the touch has ended.
    _dragging = false;
}

void List::HandleClick(EventContext& context)
{
    Object* item = context.initiator;
    // Climbs from the clicked object to the direct child that contains it. A click on the list's
    // own background runs out of parents and is ignored.
    while (item != nullptr && item->Parent() != this)
    {
        item = item->Parent();
    }
    if (item == nullptr)
    {
        return;
    }
    const int index = ChildIndexToItemIndex(GetChildIndex(item));
    if (auto* button = dynamic_cast<Button*>(item); button != nullptr && button->Mode() != ButtonMode::Common)
    {
        // A selected button makes its index the selection. A deselected one clears the selection
        // only if it held it. SetSelectedIndex then brings the other buttons into line.
        _selected = button->Selected() ? index : (_selected == index ? -1 : _selected);
        SetSelectedIndex(_selected);
    }
    // Listeners get a copy with the list as sender and the item as data, which leaves the caller's
    // context unchanged.
    EventContext itemContext = context;
    itemContext.sender = this;
    itemContext.data = item;
    _onClickItem.Call(itemContext);
}

} // namespace Gui
