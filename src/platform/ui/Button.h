// A button: a component that takes clicks, with a pressed look, an optional selected state, title and icon.
#pragma once

#include "ui/Label.h"

#include <string>

namespace Gui
{

class Controller;

enum class ButtonMode
{
    Common, // a plain push button
    Check, // a click toggles the selected state
    Radio, // a click selects; only code deselects
};

// How a button looks while pressed when it has no "button" controller.
enum class DownEffect
{
    None,
    Dark, // darkened to `DownEffectValue` brightness
    Scale, // scaled by `DownEffectValue` about its centre
};

// A button is opaque: a press anywhere in its box presses it. An optional controller named "button"
// with pages "normal", "pressed", "selected" and "selectedPressed" shows its states; without it the
// down effect shows the press. Click listeners run after the selected state has changed.
class Button : public Component
{
public:
    Button();

    std::string Title() const { return _parts.Title(); }
    void SetTitle(const std::string& text) { SetText(text); }
    std::string GetText() const override { return _parts.Title(); }
    std::string ShownText() const override { return _parts.ShownTitle(); }
    void SetText(const std::string& text) override;
    std::string GetIcon() const override { return _parts.Icon(); }
    void SetIcon(const std::string& url) override;
    Color TitleColor() const { return _parts.TitleColor(); }
    void SetTitleColor(Color color) { _parts.SetTitleColor(color); }
    int TitleFontSize() const { return _parts.TitleFontSize(); }
    void SetTitleFontSize(int size) { _parts.SetTitleFontSize(size); }
    Object* TitleObject() const { return _parts.TitleObject(); }
    Loader* IconObject() const { return _parts.IconObject(); }

    ButtonMode Mode() const { return _mode; }
    void SetMode(ButtonMode mode) { _mode = mode; }
    bool Selected() const { return _selected; }
    // Sets the selected state of a check or radio button (a common button stays unselected); the changed
    // listeners run only for a change made by a click.
    void SetSelected(bool selected);
    // Whether a click changes the selected state (check and radio modes).
    bool ChangeStateOnClick() const { return _changeStateOnClick; }
    void SetChangeStateOnClick(bool change) { _changeStateOnClick = change; }
    // Called when a click changed the selected state.
    EventListener& OnChanged() { return _onChanged; }
    bool Pressed() const { return _down; }

    DownEffect GetDownEffect() const { return _downEffect; }
    void SetDownEffect(DownEffect effect, float value);

    void SetupAfterChildren() override;
    void HandleTouchBegin(EventContext& context) override;
    void HandleTouchEnd(EventContext& context) override;
    void HandleClick(EventContext& context) override;
    void Draw(DrawContext& context) override;

private:
    void ApplyState();

    TitleParts _parts;
    Controller* _states = nullptr;
    ButtonMode _mode = ButtonMode::Common;
    bool _selected = false;
    bool _down = false;
    bool _changeStateOnClick = true;
    DownEffect _downEffect = DownEffect::None;
    float _downEffectValue = 0.8f;
    EventListener _onChanged;
};

} // namespace Gui
