// Content scale, pointer delivery and drawing of the UI root.
#include "ui/Root.h"

#include "ui/DrawContext.h"
#include "ui/Toolkit.h"

#include <algorithm>

namespace Gui
{

// Fits the UI to the screen and turns raw touches into events. Any change of design size, mode or
// screen size goes through Recompute, which sets the scale used by Render. A touch that begins
// fixes a chain from the pressed object up to its topmost parent; moves and the end go to that
// chain wherever the pointer is, and the end may add a click. ForgetObjects takes dead objects out
// of this stored press.
Root::Root()
{
    SetName("Root");
    Recompute();
}

void Root::SetContentScale(float designWidth, float designHeight, ScreenMatchMode mode)
{
    // The floor of 1 here and in SetScreenSize keeps Recompute from dividing by zero.
    _design = {std::max(1.0f, designWidth), std::max(1.0f, designHeight)};
    _mode = mode;
    Recompute();
}

void Root::SetScreenSize(float widthPixels, float heightPixels)
{
    _screen = {std::max(1.0f, widthPixels), std::max(1.0f, heightPixels)};
    Recompute();
}

void Root::Recompute()
{
    const float sx = _screen.x / _design.x;
    const float sy = _screen.y / _design.y;
    switch (_mode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
        // Screen 1200x600 over design 400x300 gives 3 and 2; taking 2 makes the root 600x300, so
        // the whole design fits. MatchWidth would give 400x200.
        _scale = std::min(sx, sy);
        break;
    case ScreenMatchMode::MatchWidth:
        _scale = sx;
        break;
    case ScreenMatchMode::MatchHeight:
        _scale = sy;
        break;
    }
    SetSize(_screen.x / _scale, _screen.y / _scale);
}

Object* Root::HitTestAt(Vec2 rootPoint)
{
    if (!Touchable())
    {
        return nullptr;
    }
    Object* hit = HitTest(rootPoint);
    // A hit on the root itself means empty space and counts as no object.
    return hit == this ? nullptr : hit;
}

std::vector<Object*> Root::ChainOf(Object* object) const
{
    std::vector<Object*> chain;
    for (Object* o = object; o != nullptr; o = o->Parent())
    {
        chain.push_back(o);
    }
    return chain;
}

void Root::HandleTouch(TouchPhase phase, Vec2 global)
{
    const Vec2 point = GlobalToRoot(global);
    auto deliver = [&](const std::vector<Object*>& chain, Object* initiator, auto member, auto handler)
    {
        EventContext context;
        context.initiator = initiator;
        context.inputPosition = point;
        for (Object* o : chain)
        {
            // A handler earlier in the chain may have disposed of this object.
            if (o->IsDisposed())
            {
                continue;
            }
            context.sender = o;
            (o->*handler)(context);
            (o->*member)().Call(context);
            if (context.stopped)
            {
                break;
            }
        }
    };
    if (phase == TouchPhase::Begin)
    {
        _pressed = HitTestAt(point);
        // A press on empty space still reaches the root, with a null initiator, but never becomes
        // a click.
        _chain = _pressed != nullptr ? ChainOf(_pressed) : std::vector<Object*>{this};
        deliver(_chain, _pressed, &Object::OnTouchBegin, &Object::HandleTouchBegin);
        return;
    }
    if (_chain.empty())
    {
        return;
    }
    if (phase == TouchPhase::Move)
    {
        deliver(_chain, _pressed, &Object::OnTouchMove, &Object::HandleTouchMove);
        return;
    }
    // The stored press is cleared before handlers run, so a touch begun by one of them is not
    // wiped afterwards.
    const std::vector<Object*> chain = std::move(_chain);
    Object* pressed = _pressed;
    _chain.clear();
    _pressed = nullptr;
    deliver(chain, pressed, &Object::OnTouchEnd, &Object::HandleTouchEnd);
    if (pressed == nullptr || pressed->IsDisposed())
    {
        return;
    }
    // One object anywhere in the chain, parents included, can veto the click; it is asked after
    // the end handlers have run.
    for (Object* o : chain)
    {
        if (o->CancelsClick())
        {
            return;
        }
    }
    Object* released = HitTestAt(point);
    if (released == nullptr)
    {
        return;
    }
    // The nearest object that holds both the pressed and the released object.
    const std::vector<Object*> releasedChain = ChainOf(released);
    // Pressing an icon and releasing on a label of the same button finds the button, and the click
    // travels from there upwards. If only the root is shared, there is no click.
    auto common = std::find_first_of(chain.begin(), chain.end(), releasedChain.begin(), releasedChain.end());
    if (common == chain.end() || *common == this)
    {
        return;
    }
    const std::vector<Object*> clickChain(common, chain.end());
    deliver(clickChain, pressed, &Object::OnClick, &Object::HandleClick);
}

void Root::ForgetObjects(const std::vector<Object*>& dead)
{
    if (_chain.empty() && _pressed == nullptr)
    {
        return;
    }
    const auto isDead = [&dead](const Object* o)
    { return std::find(dead.begin(), dead.end(), o) != dead.end(); };
    std::erase_if(_chain, isDead);
    // With the pressed object gone, the surviving parents still get moves and the end, but no
    // click follows.
    if (isDead(_pressed))
    {
        _pressed = nullptr;
    }
}

void Root::DispatchBackKey()
{
    EventContext context;
    context.sender = this;
    context.initiator = this;
    _onBackKey.Call(context);
}

void Root::Render(IGraphics& graphics)
{
    if (GetToolkit() == nullptr || !Visible())
    {
        return;
    }
    DrawContext context{graphics, *GetToolkit(), Affine::Scale(_scale, _scale), Alpha(), false};
    // Drops any clip left on the graphics, so that drawing starts unclipped.
    graphics.SetClip(std::nullopt);
    DrawChildren(context);
}

} // namespace Gui
