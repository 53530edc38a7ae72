// Press, release and selection of buttons.
#include "ui/Button.h"

#include "ui/Controller.h"
#include "ui/DrawContext.h"

namespace Gui
{

// Tracks whether a button is held and whether it is selected, and turns the two flags into one
// look. Touch and click handlers change the flags, then ApplyState picks the matching page of the
// "button" controller. Without that controller, Draw shows the press itself by darkening or
// shrinking what it draws.
Button::Button() : Component(ObjectKind::Button)
{
    SetOpaque(true);
}

void Button::SetText(const std::string& text)
{
    _parts.SetTitle(text);
    UpdateGear(GearKind::Text);
}

void Button::SetIcon(const std::string& url)
{
    _parts.SetIcon(url);
    UpdateGear(GearKind::Icon);
}

void Button::SetSelected(bool selected)
{
    if (_mode == ButtonMode::Common)
    {
        return;
    }
    _selected = selected;
    ApplyState();
}

void Button::SetDownEffect(DownEffect effect, float value)
{
    _downEffect = effect;
    _downEffectValue = value;
}

// Until this runs `_states` is null, so a selection set earlier is only remembered; the ApplyState
// call here makes it visible.
void Button::SetupAfterChildren()
{
    _parts.Find(*this);
    _states = GetController("button");
    ApplyState();
}

void Button::ApplyState()
{
    if (_states == nullptr)
    {
        return;
    }
    const char* page = _selected ? (_down ? "selectedPressed" : "selected") : (_down ? "pressed" : "normal");
    // A controller without the selected pages still shows the press: selected and held falls back
    // from "selectedPressed" to "pressed".
    if (_states->PageIndex(page) < 0 && _selected)
    {
        page = _down ? "pressed" : "normal";
    }
    _states->SetSelectedPage(page);
}

void Button::HandleTouchBegin(EventContext& /*context*/)
{
    _down = true;
    ApplyState();
}

void Button::HandleTouchEnd(EventContext& /*context*/)
{
    _down = false;
    ApplyState();
}

void Button::HandleClick(EventContext& /*context*/)
{
    if (!_changeStateOnClick || _mode == ButtonMode::Common)
    {
        return;
    }
    if (_mode == ButtonMode::Check)
    {
        SetSelected(!_selected);
    }
    else if (!_selected)
    {
        SetSelected(true);
    }
    else
    {
        // A radio button that is already selected stays so, and its changed listeners are not
        // called.
        return;
    }
    EventContext changed;
    changed.sender = this;
    changed.initiator = this;
    _onChanged.Call(changed);
}

void Button::Draw(DrawContext& context)
{
    if (!_down || _states != nullptr || _downEffect == DownEffect::None)
    {
        Component::Draw(context);
        return;
    }
    // Works on a copy, so the effect does not leak into the caller's context.
    DrawContext pressed = context;
    if (_downEffect == DownEffect::Dark)
    {
        pressed.brightness = context.brightness * _downEffectValue;
    }
    else
    {
        const float cx = Width() / 2;
        const float cy = Height() / 2;
        // Moves the centre to the origin, scales, and moves it back. At width 100 and scale 0.8
        // the left edge goes 0, -50, -40, 10.
        pressed.transform = context.transform * Affine::Translate(cx, cy) *
                            Affine::Scale(_downEffectValue, _downEffectValue) * Affine::Translate(-cx, -cy);
    }
    Component::Draw(pressed);
}

} // namespace Gui
