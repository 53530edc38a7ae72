// Pointer and key input of one frame.
#include "engine/Input.h"

namespace Engine
{

// Keeps a down, held and up flag for each button and key and answers queries from them. BeginFrame
// must run before a frame's events are fed in, as it clears the edges of the last frame. Presses
// and releases count only when they change the held state, so a repeated press gives no second
// down edge.
bool Input::GetMouseButtonDown(int button) const
{
    return Valid(button) && _buttons[button].down;
}

bool Input::GetMouseButton(int button) const
{
    return Valid(button) && _buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) const
{
    return Valid(button) && _buttons[button].up;
}

void Input::BeginFrame()
{
    // Events come after this call, so a claimed press released in frame 9 still counts as held
    // here in frame 9, and the claim ends in frame 10.
    if (!_buttons[0].held)
    {
        _primaryClaimed = false;
    }
    for (ButtonState& state : _buttons)
    {
        state.down = false;
        state.up = false;
    }
    for (ButtonState& state : _keys)
    {
        state.down = false;
        state.up = false;
    }
}

void Input::PointerMove(Vector2 position)
{
    _position = position;
}

void Input::PointerDown(int button, Vector2 position)
{
    _position = position;
    if (Valid(button) && !_buttons[button].held)
    {
        _buttons[button].down = true;
        _buttons[button].held = true;
    }
}

void Input::PointerUp(int button, Vector2 position)
{
    _position = position;
    if (Valid(button) && _buttons[button].held)
    {
        _buttons[button].up = true;
        _buttons[button].held = false;
    }
}

void Input::KeyDown(KeyCode key)
{
    ButtonState& state = _keys[Index(key)];
    if (!state.held)
    {
        state.down = true;
        state.held = true;
    }
}

void Input::KeyUp(KeyCode key)
{
    ButtonState& state = _keys[Index(key)];
    if (state.held)
    {
        state.up = true;
        state.held = false;
    }
}

} // namespace Engine
