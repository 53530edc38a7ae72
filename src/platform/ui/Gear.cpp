// Applying and recording the per-page values of gears.
#include "ui/Gear.h"

#include "ui/Controller.h"
#include "ui/Toolkit.h"
#include "ui/UITweens.h"

#include <algorithm>

namespace Gui
{

// Keeps values of an object's properties for each controller page and moves them both ways.
// Binding a controller records the owner's present value as the default, once, and writes nothing
// to the owner. Apply copies the selected page's value into the owner, at once or through a tween,
// while UpdateState stores what the owner now has under that page. Display gears take no part in
// either and only answer Connected.
void Gear::SetController(Controller* controller)
{
    _controller = controller;
    if (_kind != GearKind::Display && !_hasDefault)
    {
        // Overwrites a value given earlier by SetDefault, which does not set the flag; later
        // bindings leave the default alone.
        _default = Read();
        _hasDefault = true;
    }
}

bool Gear::Connected() const
{
    if (_kind != GearKind::Display || _controller == nullptr)
    {
        return true;
    }
    // With pages 0 and 2 listed, page 1 gives false; an empty list gives false whatever the page.
    const int page = _controller->SelectedIndex();
    return std::find(_displayPages.begin(), _displayPages.end(), page) != _displayPages.end();
}

const GearValue& Gear::ValueOf(int page) const
{
    auto it = _values.find(page);
    return it != _values.end() ? it->second : _default;
}

GearValue Gear::Read() const
{
    GearValue v;
    switch (_kind)
    {
    case GearKind::XY:
        v.a = _owner.X();
        v.b = _owner.Y();
        break;
    case GearKind::Size:
        v.a = _owner.Width();
        v.b = _owner.Height();
        v.c = _owner.ScaleX();
        v.d = _owner.ScaleY();
        break;
    case GearKind::Look:
        v.a = _owner.Alpha();
        v.b = _owner.Rotation();
        v.grayed = _owner.Grayed();
        v.touchable = _owner.Touchable();
        break;
    case GearKind::Text:
        v.text = _owner.GetText();
        break;
    case GearKind::Icon:
        v.text = _owner.GetIcon();
        break;
    case GearKind::Color:
        v.color = _owner.GetColor();
        break;
    default:
        break;
    }
    return v;
}

void Gear::Write(const GearValue& v)
{
    Object::GearWriteScope scope(_owner);
    switch (_kind)
    {
    case GearKind::XY:
        _owner.SetPosition(v.a, v.b);
        break;
    case GearKind::Size:
        _owner.SetSize(v.a, v.b);
        _owner.SetScale(v.c, v.d);
        break;
    case GearKind::Look:
        _owner.SetAlpha(v.a);
        _owner.SetRotation(v.b);
        _owner.SetGrayed(v.grayed);
        _owner.SetTouchable(v.touchable);
        break;
    case GearKind::Text:
        _owner.SetText(v.text);
        break;
    case GearKind::Icon:
        _owner.SetIcon(v.text);
        break;
    case GearKind::Color:
        _owner.SetColor(v.color);
        break;
    default:
        break;
    }
}

void Gear::Apply()
{
    if (_controller == nullptr || _kind == GearKind::Display)
    {
        return;
    }
    // A copy, because the tween's callback needs it after this call and UpdateState may change the
    // stored entry meanwhile.
    const GearValue target = ValueOf(_controller->SelectedIndex());
    Toolkit* toolkit = _owner.GetToolkit();
    const bool canTween = tween && toolkit != nullptr &&
                          (_kind == GearKind::XY || _kind == GearKind::Size || _kind == GearKind::Look);
    if (!canTween)
    {
        Write(target);
        return;
    }
    const GearValue start = Read();
    Object* owner = &_owner;
    const GearKind kind = _kind;
    // Two tweens of one kind would both write the same properties, so the earlier one has to end
    // first.
    toolkit->Tweens().KillGearTween(owner, kind);
    toolkit->Tweens()
        .ToValue(0.0f, 1.0f, duration)
        .SetTarget(owner)
        .SetGearTag(kind)
        .SetDelay(delay)
        .SetEase(ease)
        .OnUpdate(
            [this, start, target](float t)
            {
                GearValue v = target;
                // Going from alpha 1 to 0, t = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
                v.a = start.a + (target.a - start.a) * t;
                v.b = start.b + (target.b - start.b) * t;
                v.c = start.c + (target.c - start.c) * t;
                v.d = start.d + (target.d - start.d) * t;
                // Flags cannot be blended, so the starting ones hold until t reaches 1 and the
                // target's take over.
                if (t < 1.0f && _kind == GearKind::Look)
                {
                    v.grayed = start.grayed;
                    v.touchable = start.touchable;
                }
                Write(v);
            });
}

void Gear::UpdateState()
{
    // Values written by the gear itself are not recorded, or a halfway tween value would replace
    // the page's stored one.
    if (_controller == nullptr || _kind == GearKind::Display || _owner.ApplyingGear())
    {
        return;
    }
    _values[_controller->SelectedIndex()] = Read();
}

} // namespace Gui
