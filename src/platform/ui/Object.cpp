// Properties, transforms, relations and disposal of UI objects.
#include "ui/Object.h"

#include "ui/Component.h"
#include "ui/DrawContext.h"
#include "ui/Gear.h"
#include "ui/Group.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui/UITweens.h"

#include <cmath>

namespace Gui
{

// Keeps the box, pivot, look and relations of a UI object and converts points between its own,
// root and global coordinates. Most setters return early when nothing changes, then store the
// value and pass it to the matching gear through UpdateGear. In the other direction,
// HandleControllerChanged lets gears apply their values to the object. Disposal marks and detaches
// the object at once but leaves its destruction to the toolkit.
Object::Object(ObjectKind kind) : _kind(kind) {}

Object::~Object() = default;

void Object::AttachToolkit(Toolkit* toolkit, std::shared_ptr<PackageItem> item)
{
    _toolkit = toolkit;
    _item = std::move(item);
}

void Object::SetPosition(float x, float y)
{
    if (x == _x && y == _y)
    {
        return;
    }
    // The distance is taken before the old position is overwritten, because a group passes it on
    // to its members.
    const float dx = x - _x;
    const float dy = y - _y;
    _x = x;
    _y = y;
    UpdateGear(GearKind::XY);
    if (_kind == ObjectKind::Group)
    {
        static_cast<Group*>(this)->MoveMembers(dx, dy);
    }
}

void Object::SetSize(float width, float height)
{
    // Negative sizes become 0 before the comparison, so shrinking an already empty box further
    // changes nothing.
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == _width && height == _height)
    {
        return;
    }
    _width = width;
    _height = height;
    UpdateGear(GearKind::Size);
    OnSizeChanged();
}

// The position means the pivot point when the pivot is the anchor, and the top-left corner
// otherwise. Switching converts the stored position so the box stays put. The fields are written
// directly, so no gear records this as a move.
void Object::SetPivot(float x, float y, bool asAnchor)
{
    if (!_pivotAsAnchor && !asAnchor)
    {
        // Keep the box in place: the pivot moves, the top-left corner does not.
        _pivotX = x;
        _pivotY = y;
        return;
    }
    if (_pivotAsAnchor && !asAnchor)
    {
        // The position turns from the pivot's place into the corner.
        _x -= _pivotX * _width;
        _y -= _pivotY * _height;
    }
    else if (!_pivotAsAnchor && asAnchor)
    {
        // A box at x = 10, 100 wide, with a pivot of 0.5 gets x = 60; its left edge is still at
        // 10.
        _x += x * _width;
        _y += y * _height;
    }
    else
    {
        _x += (x - _pivotX) * _width;
        _y += (y - _pivotY) * _height;
    }
    _pivotX = x;
    _pivotY = y;
    _pivotAsAnchor = asAnchor;
}

void Object::SetScale(float sx, float sy)
{
    if (sx == _scaleX && sy == _scaleY)
    {
        return;
    }
    _scaleX = sx;
    _scaleY = sy;
    UpdateGear(GearKind::Size);
}

void Object::SetRotation(float degrees)
{
    if (degrees == _rotation)
    {
        return;
    }
    _rotation = degrees;
    UpdateGear(GearKind::Look);
}

void Object::SetAlpha(float alpha)
{
    if (alpha == _alpha)
    {
        return;
    }
    _alpha = alpha;
    UpdateGear(GearKind::Look);
}

void Object::SetVisible(bool visible)
{
    _visible = visible;
}

// Asks the object's own flag, its display gear and its group, and through the group any outer
// groups. Parents are not consulted.
bool Object::IsShown() const
{
    if (!_visible || _disposed)
    {
        return false;
    }
    if (const Gear* display = FindGear(GearKind::Display); display != nullptr && !display->Connected())
    {
        return false;
    }
    return _group == nullptr || _group->IsShown();
}

void Object::SetTouchable(bool touchable)
{
    if (touchable == _touchable)
    {
        return;
    }
    _touchable = touchable;
    UpdateGear(GearKind::Look);
}

void Object::SetGrayed(bool grayed)
{
    if (grayed == _grayed)
    {
        return;
    }
    _grayed = grayed;
    UpdateGear(GearKind::Look);
}

void Object::SetEnabled(bool enabled)
{
    _enabled = enabled;
}

void Object::SetSortingOrder(int order)
{
    if (order == _sortingOrder)
    {
        return;
    }
    _sortingOrder = order;
    if (_parent != nullptr)
    {
        _parent->ResortChild(this);
    }
}

void Object::AddRelation(Relation relation)
{
    _relations = _relations | relation;
}

void Object::RemoveRelation(Relation relation)
{
    _relations =
        static_cast<Relation>(static_cast<std::uint32_t>(_relations) & ~static_cast<std::uint32_t>(relation));
}

void Object::MakeFullScreen()
{
    Vec2 size;
    if (_parent != nullptr)
    {
        size = _parent->Size();
    }
    else if (_toolkit != nullptr)
    {
        size = _toolkit->GetRoot().Size();
    }
    // The anchor is switched off first, so that position 0, 0 means the top-left corner.
    SetPivot(_pivotX, _pivotY, false);
    SetPosition(0.0f, 0.0f);
    SetSize(size.x, size.y);
    // The size above is copied just once; the relation is there for later changes of the parent's
    // size.
    AddRelation(Relation::Size);
}

// With a parent 300 wide and an object 101 wide, x is 99.5 and rounds to 100. If a pivot of 0.5 is
// the anchor, 50.5 is added first, which gives 150. Without a parent nothing happens.
void Object::Center()
{
    if (_parent == nullptr)
    {
        return;
    }
    float x = (_parent->Width() - _width) / 2;
    float y = (_parent->Height() - _height) / 2;
    if (_pivotAsAnchor)
    {
        x += _pivotX * _width;
        y += _pivotY * _height;
    }
    SetPosition(std::round(x), std::round(y));
}

// dw and dh are the changes in the parent's size. When it grows 40 wider, a Width relation adds 40
// to the width, RightRight moves the object by 40 and CenterCenter by 20. The results are gathered
// first, so position and size are each set once.
void Object::ApplyRelations(float dw, float dh)
{
    if (_relations == Relation::None)
    {
        return;
    }
    float x = _x;
    float y = _y;
    float w = _width;
    float h = _height;
    if (HasRelation(_relations, Relation::Width))
    {
        w += dw;
    }
    if (HasRelation(_relations, Relation::Height))
    {
        h += dh;
    }
    if (HasRelation(_relations, Relation::RightRight))
    {
        x += dw;
    }
    if (HasRelation(_relations, Relation::BottomBottom))
    {
        y += dh;
    }
    if (HasRelation(_relations, Relation::CenterCenter))
    {
        x += dw / 2;
    }
    if (HasRelation(_relations, Relation::MiddleMiddle))
    {
        y += dh / 2;
    }
    SetPosition(x, y);
    SetSize(w, h);
}

// Multiplies the alpha of the enclosing groups only; a parent's alpha is not included.
float Object::EffectiveAlpha() const
{
    return _group != nullptr ? _alpha * _group->EffectiveAlpha() : _alpha;
}

// Read from right to left: the pivot is moved to the origin, the object is scaled and rotated
// there, then put in place. The pivot thus stays fixed: for a box at x = 10, 100 wide with a pivot
// of 0.5, it lands at 60 at any angle.
Affine Object::LocalTransform() const
{
    const float px = _pivotX * _width;
    const float py = _pivotY * _height;
    const float left = _pivotAsAnchor ? _x - px : _x;
    const float top = _pivotAsAnchor ? _y - py : _y;
    Affine m = Affine::Translate(left + px, top + py);
    if (_rotation != 0.0f)
    {
        m = m * Affine::Rotate(_rotation);
    }
    if (_scaleX != 1.0f || _scaleY != 1.0f)
    {
        m = m * Affine::Scale(_scaleX, _scaleY);
    }
    return m * Affine::Translate(-px, -py);
}

Affine Object::RootTransform() const
{
    Affine m = LocalTransform();
    // Each parent's content offset is subtracted before its own transform applies, so a scrolled
    // list shifts its items but not itself. The loop stops before the topmost component, whose own
    // transform is left out.
    for (const Component* p = _parent; p != nullptr && p->Parent() != nullptr; p = p->Parent())
    {
        const Vec2 offset = p->ContentOffset();
        m = p->LocalTransform() * Affine::Translate(-offset.x, -offset.y) * m;
    }
    // A direct child of the topmost component never enters the loop, so that component's offset is
    // applied here.
    if (_parent != nullptr && _parent->Parent() == nullptr)
    {
        const Vec2 offset = _parent->ContentOffset();
        m = Affine::Translate(-offset.x, -offset.y) * m;
    }
    return m;
}

Vec2 Object::LocalToRoot(Vec2 local) const
{
    return RootTransform().Apply(local);
}

// Needs a transform that can be inverted, which a zero scale prevents; ScaledToNothing reports
// this for the object's own transform.
Vec2 Object::RootToLocal(Vec2 rootPoint) const
{
    return RootTransform().Inverse().Apply(rootPoint);
}

Vec2 Object::LocalToGlobal(Vec2 local) const
{
    const Vec2 r = LocalToRoot(local);
    // Without a toolkit there is no root to convert with, and root coordinates are returned as
    // they are.
    return _toolkit != nullptr ? _toolkit->GetRoot().RootToGlobal(r) : r;
}

Vec2 Object::GlobalToLocal(Vec2 global) const
{
    const Vec2 r = _toolkit != nullptr ? _toolkit->GetRoot().GlobalToRoot(global) : global;
    return RootToLocal(r);
}

void Object::FireClick()
{
    if (_disposed)
    {
        return;
    }
    EventContext context;
    context.sender = this;
    context.initiator = this;
    // The object's own handling runs before the listeners, so they see the state it leaves behind.
    HandleClick(context);
    _onClick.Call(context);
}

// Gears are created on first request. UpdateGear and IsShown only look at existing ones, so an
// object without gears pays little for them.
Gear& Object::GetGear(GearKind kind)
{
    auto& slot = _gears[static_cast<int>(kind)];
    if (!slot)
    {
        slot = std::make_unique<Gear>(*this, kind);
    }
    return *slot;
}

void Object::HandleControllerChanged(Controller& controller)
{
    for (auto& gear : _gears)
    {
        if (gear && gear->GetController() == &controller)
        {
            gear->Apply();
        }
    }
}

void Object::UpdateGear(GearKind kind)
{
    // While a gear is being applied, the setters it calls must not write back into the gear's
    // stored state.
    if (_applyingGear > 0)
    {
        return;
    }
    if (Gear* gear = _gears[static_cast<int>(kind)].get())
    {
        gear->UpdateState();
    }
}

void Object::Dispose()
{
    if (_disposed)
    {
        return;
    }
    // Marked first, so a second call made during the steps below returns at once.
    _disposed = true;
    // The hook runs while the parent link is still in place.
    OnDisposing();
    if (_toolkit != nullptr)
    {
        _toolkit->Tweens().Kill(this, false);
    }
    // Children of a disposed parent stay with it; they all go together at the end of the frame.
    if (_parent != nullptr && !_parent->IsDisposed())
    {
        _parent->RemoveChild(this, false);
    }
    if (_toolkit != nullptr)
    {
        // Destruction is deferred because code further up the call stack may still be using the
        // object.
        _toolkit->ScheduleDestroy(this);
    }
}

bool Object::HitTestSelf(Vec2 local) const
{
    return Rect{0, 0, _width, _height}.Contains(local);
}

bool Object::ScaledToNothing() const
{
    return LocalTransform().Singular();
}

void Object::Draw(DrawContext& /*context*/) {}

void Object::DrawSelfBox(DrawContext& context, Color color) const
{
    context.Fill({0, 0, _width, _height}, color);
}

} // namespace Gui
