// Child lists in sorting order, controllers, transitions, hit testing and drawing of components.
#include "ui/Component.h"

#include "ui/Controller.h"
#include "ui/DrawContext.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"

#include <algorithm>

namespace Gui
{

// Keeps the children in one list that serves both drawing and hit testing: drawing walks it
// forwards, hit testing backwards, so what is painted last is asked first. The methods that insert
// a child clamp its index into the band of its sorting order, which keeps the list sorted, and
// report the change through OnChildrenChanged. Controllers call back into ApplyController to reach
// the children, and a resize is passed on to them as a difference in width and height.
Component::Component() : Object(ObjectKind::Component) {}

Component::Component(ObjectKind kind) : Object(kind) {}

Component::~Component() = default;

Object* Component::GetChildAt(int index) const
{
    if (index < 0 || index >= NumChildren())
    {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

Object* Component::GetChild(const std::string& name) const
{
    for (Object* child : _children)
    {
        if (child->Name() == name)
        {
            return child;
        }
    }
    return nullptr;
}

int Component::GetChildIndex(const Object* child) const
{
    auto it = std::find(_children.begin(), _children.end(), child);
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

// The first index whose child has a sorting order of at least `order`. With orders 0, 0, 5 the
// band of 0 runs from 0 to 2 and that of 5 from 2 to 3; an order of 3 has the empty band 2 to 2,
// which is where such a child would go. The scan relies on the list being sorted.
int Component::BandStart(int order) const
{
    int i = 0;
    while (i < NumChildren() && _children[static_cast<std::size_t>(i)]->SortingOrder() < order)
    {
        ++i;
    }
    return i;
}

int Component::BandEnd(int order) const
{
    int i = 0;
    while (i < NumChildren() && _children[static_cast<std::size_t>(i)]->SortingOrder() <= order)
    {
        ++i;
    }
    return i;
}

Object* Component::AddChild(Object* child)
{
    if (child == nullptr)
    {
        return nullptr;
    }
    // A child already here is taken out first, so that the band end is counted without it and it
    // lands on top of its equals.
    if (child->Parent() == this)
    {
        RemoveChild(child, false);
    }
    return AddChildAt(child, BandEnd(child->SortingOrder()));
}

Object* Component::AddChildAt(Object* child, int index)
{
    // A refused child is still returned, so the result does not tell whether it was added; its
    // Parent() does.
    if (child == nullptr || child == this || child->IsDisposed() || IsDisposed())
    {
        return child;
    }
    if (child->Parent() != nullptr)
    {
        child->Parent()->RemoveChild(child, false);
    }
    const int order = child->SortingOrder();
    // Clamped only after the child has left its old parent: if that was this component, the
    // removal has shifted the indices and shortened the band.
    index = std::clamp(index, BandStart(order), BandEnd(order));
    _children.insert(_children.begin() + index, child);
    child->SetParentInternal(this);
    OnChildrenChanged();
    return child;
}

Object* Component::RemoveChild(Object* child, bool dispose)
{
    const int index = GetChildIndex(child);
    if (index < 0)
    {
        return nullptr;
    }
    return RemoveChildAt(index, dispose);
}

Object* Component::RemoveChildAt(int index, bool dispose)
{
    Object* child = GetChildAt(index);
    if (child == nullptr)
    {
        return nullptr;
    }
    // The child leaves the list and loses its parent before it is disposed, so disposal finds it
    // already detached.
    _children.erase(_children.begin() + index);
    child->SetParentInternal(nullptr);
    if (dispose)
    {
        child->Dispose();
    }
    OnChildrenChanged();
    return child;
}

void Component::RemoveChildren(bool dispose)
{
    while (!_children.empty())
    {
        // Taking the last child each time leaves the indices of the others unchanged.
        RemoveChildAt(NumChildren() - 1, dispose);
    }
}

void Component::SetChildIndex(Object* child, int index)
{
    const int current = GetChildIndex(child);
    if (current < 0)
    {
        return;
    }
    // The index counts positions in the list without the child. Moving A to 2 in A, B, C of equal
    // order leaves B, C and then inserts at 2, giving B, C, A.
    _children.erase(_children.begin() + current);
    const int order = child->SortingOrder();
    index = std::clamp(index, BandStart(order), BandEnd(order));
    _children.insert(_children.begin() + index, child);
    OnChildrenChanged();
}

void Component::ResortChild(Object* child)
{
    const int current = GetChildIndex(child);
    if (current < 0)
    {
        return;
    }
    // The child must come out before the band is measured: it already has its new order at its old
    // place, and the scan stops at the first larger order. With orders 0, 9, 0 it would end the
    // band of 0 at 1.
    _children.erase(_children.begin() + current);
    _children.insert(_children.begin() + BandEnd(child->SortingOrder()), child);
    OnChildrenChanged();
}

Controller* Component::GetController(const std::string& name) const
{
    for (const auto& c : _controllers)
    {
        if (c->Name() == name)
        {
            return c.get();
        }
    }
    return nullptr;
}

Controller* Component::GetControllerAt(int index) const
{
    if (index < 0 || index >= NumControllers())
    {
        return nullptr;
    }
    return _controllers[static_cast<std::size_t>(index)].get();
}

// The returned reference stays valid when more controllers are added, since the vector holds
// pointers and each controller has its own allocation.
Controller& Component::AddController(const std::string& name, std::vector<std::string> pages)
{
    _controllers.push_back(std::make_unique<Controller>(*this, name, std::move(pages)));
    return *_controllers.back();
}

Transition* Component::GetTransition(const std::string& name) const
{
    for (const auto& t : _transitions)
    {
        if (t->Name() == name)
        {
            return t.get();
        }
    }
    return nullptr;
}

Transition* Component::GetTransitionAt(int index) const
{
    if (index < 0 || index >= NumTransitions())
    {
        return nullptr;
    }
    return _transitions[static_cast<std::size_t>(index)].get();
}

Transition& Component::AddTransition(std::unique_ptr<Transition> transition)
{
    _transitions.push_back(std::move(transition));
    return *_transitions.back();
}

void Component::ApplyController(Controller& controller)
{
    // Walks a copy, because a child's reaction to the page change may add or remove children and
    // would invalidate iterators of the live list. A child disposed on the way is skipped.
    const std::vector<Object*> children = _children;
    for (Object* child : children)
    {
        if (!child->IsDisposed())
        {
            child->HandleControllerChanged(controller);
        }
    }
}

void Component::SetSize(float width, float height)
{
    // The differences are taken before the base class stores the new size. A negative size counts
    // as zero: going from width 100 to -20 gives -100.
    const float dw = std::max(0.0f, width) - Width();
    const float dh = std::max(0.0f, height) - Height();
    Object::SetSize(width, height);
    if (dw == 0.0f && dh == 0.0f)
    {
        return;
    }
    for (Object* child : _children)
    {
        child->ApplyRelations(dw, dh);
    }
}

void Component::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    // Transitions are stopped first, while the component and its children are not yet disposed by
    // this call.
    for (auto& t : _transitions)
    {
        t->Stop(false, false);
    }
    Object::Dispose();
    // The children stay attached to the disposed component until the end of the frame.
    const std::vector<Object*> children = _children;
    for (Object* child : children)
    {
        child->Dispose();
    }
}

// A component that is not opaque lets a press on its empty area fall through to what lies beneath.
bool Component::HitTestSelf(Vec2 local) const
{
    return _opaque && Object::HitTestSelf(local);
}

Object* Component::HitTest(Vec2 local)
{
    // Scaled to nothing (a button before it pops in), it shows nothing and takes no press, nor do its
    // children: its transform cannot be undone to find the press's place in it.
    return ScaledToNothing() ? nullptr : HitTestWithin(local);
}

Object* Component::HitTestWithin(Vec2 local)
{
    const bool inside = Rect{0, 0, Width(), Height()}.Contains(local);
    // With clipping on, a press outside the box reaches no child, even one that sticks out of it.
    if (_clips && !inside)
    {
        return nullptr;
    }
    // Undoes the shift that DrawChildren applies. With an offset of 50 down, a child at y 60 is
    // drawn at y 10, and a press at y 10 is looked up at y 60.
    const Vec2 content = local + ContentOffset();
    for (int i = NumChildren() - 1; i >= 0; --i)
    {
        Object* child = _children[static_cast<std::size_t>(i)];
        // (The flags first: most children take no presses, and whether one is shown asks its gears
        // and groups.)
        if (!child->Touchable() || !child->Enabled())
        {
            // A modal popup that takes no presses still keeps them from what lies beneath it.
            if (child->Modal() && child->IsShown())
            {
                return child;
            }
            continue;
        }
        if (!child->IsShown())
        {
            continue;
        }
        // (Each child's transform is worked out once a press: a scene dump hit-tests the whole screen.)
        const Affine transform = child->LocalTransform();
        // A child scaled to nothing has no inverse transform, so it cannot be hit.
        if (!transform.Singular())
        {
            const Vec2 childLocal = transform.Inverse().Apply(content);
            // A child component searches its own children and then itself; a plain object has only
            // its own box to test. A miss goes on to the sibling below.
            if (Component* component = child->AsComponent())
            {
                if (Object* hit = component->HitTestWithin(childLocal))
                {
                    return hit;
                }
            }
            else if (child->HitTestSelf(childLocal))
            {
                return child;
            }
        }
        // A shown modal child takes the press even when nothing inside it was hit, so the siblings
        // beneath it get none.
        if (child->Modal())
        {
            return child;
        }
    }
    // The component's own box is tested with the unshifted point, as scrolling moves the children
    // but not the box.
    return HitTestSelf(local) ? this : nullptr;
}

void Component::Draw(DrawContext& context)
{
    DrawChildren(context);
}

void Component::DrawChildren(DrawContext& context)
{
    // The push needs its matching pop after the loop. The loop skips children with continue only,
    // so the pop is reached.
    if (_clips)
    {
        context.toolkit.PushClip(context.graphics, context.ScreenBounds({0, 0, Width(), Height()}));
    }
    const Vec2 offset = ContentOffset();
    const Affine base = context.transform * Affine::Translate(-offset.x, -offset.y);
    for (Object* child : _children)
    {
        if (!child->IsShown())
        {
            continue;
        }
        // Alpha multiplies down the tree: a child at 0.5 in a parent at 0.5 is drawn at 0.25. At
        // zero the child and all it contains are skipped.
        const float alpha = context.alpha * child->EffectiveAlpha();
        if (alpha <= 0.0f)
        {
            continue;
        }
        DrawContext childContext{context.graphics,
                                 context.toolkit,
                                 base * child->LocalTransform(),
                                 alpha,
                                 context.grayed || child->Grayed() || !child->Enabled(),
                                 context.brightness};
        child->Draw(childContext);
    }
    if (_clips)
    {
        context.toolkit.PopClip(context.graphics);
    }
}

} // namespace Gui
