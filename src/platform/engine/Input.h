// Pointer and key input of one frame: went down, is held, went up, and the pointer position.
#pragma once

#include "engine/Math.h"

#include <array>

namespace Engine
{

// The keys the game reads; Escape stands for the phone's back key.
enum class KeyCode
{
    Escape,
};

// Input state of the current frame, filled by the back end (and the input script) at the input
// step of each frame. Positions are in screen pixels with the origin at the bottom left of the game
// area (the letterboxed view in a window), x to the right, y up, z 0.
class Input
{
public:
    static constexpr int ButtonCount = 3;

    // True in the frame in which the button (0 left / touch, 1 right, 2 middle) went down.
    bool GetMouseButtonDown(int button) const;
    // True while the button is held (also in the frame it went down, not in the frame it went up).
    bool GetMouseButton(int button) const;
    // True in the frame in which the button went up. A press and release inside one frame gives
    // both Down and Up in that frame and Held never.
    bool GetMouseButtonUp(int button) const;
    Vector3 MousePosition() const { return {_position.x, _position.y, 0}; }

    bool GetKeyDown(KeyCode key) const { return _keys[Index(key)].down; }
    bool GetKey(KeyCode key) const { return _keys[Index(key)].held; }
    bool GetKeyUp(KeyCode key) const { return _keys[Index(key)].up; }

    // A layer drawn over everything (the platform overlays) claims the primary button's press it
    // used or covered: from that press until the frame after its release, IsPrimaryClaimed is
    // true, and the readers below that layer (the UI, the board) start nothing with it. Claiming
    // while the button is up holds only for the current frame.
    void ClaimPrimary() { _primaryClaimed = true; }
    bool IsPrimaryClaimed() const { return _primaryClaimed; }

    // For back ends: clears the per-frame edges; held states carry over, and so does the claim of
    // a primary button still held.
    void BeginFrame();
    void PointerMove(Vector2 position);
    void PointerDown(int button, Vector2 position);
    void PointerUp(int button, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

private:
    struct ButtonState
    {
        bool down = false;
        bool held = false;
        bool up = false;
    };

    static int Index(KeyCode key) { return static_cast<int>(key); }
    static bool Valid(int button) { return button >= 0 && button < ButtonCount; }

    std::array<ButtonState, ButtonCount> _buttons{};
    std::array<ButtonState, 1> _keys{};
    Vector2 _position;
    bool _primaryClaimed = false;
};

} // namespace Engine
