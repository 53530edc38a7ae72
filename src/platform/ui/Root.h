// The UI root: the top component, sized to the screen through the content scale, that takes the pointer.
#pragma once

#include "ui/Component.h"

#include <vector>

namespace Gui
{

class IGraphics;

// How the content scale follows the screen.
enum class ScreenMatchMode
{
    MatchWidthOrHeight, // the whole design fits: scale = min(width ratio, height ratio)
    MatchWidth,
    MatchHeight,
};

enum class TouchPhase
{
    Begin,
    Move,
    End,
};

// The root of the UI tree. Root points are UI units; global points are screen pixels (top-left origin),
// root point = global point / content scale. The root's size is the screen in UI units.
// Pointer handling: a press goes to the topmost shown, touchable, enabled object under the pointer
// (its touch-begin listeners and those of its parents, bottom up); moves and the release go to the same
// objects; a release then clicks the nearest common parent of the pressed object and the object under
// the release (bubbling up), unless the press scrolled a list. Handlers may dispose anything.
class Root : public Component
{
public:
    Root();

    void SetContentScale(float designWidth, float designHeight,
                         ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
    // The screen (window) size in pixels; resizes the root and its relations.
    void SetScreenSize(float widthPixels, float heightPixels);
    float ContentScaleFactor() const { return _scale; }
    Vec2 ScreenSize() const { return _screen; }
    Vec2 DesignSize() const { return _design; }

    Vec2 GlobalToRoot(Vec2 global) const { return {global.x / _scale, global.y / _scale}; }
    Vec2 RootToGlobal(Vec2 rootPoint) const { return {rootPoint.x * _scale, rootPoint.y * _scale}; }

    // The object a press at `rootPoint` would reach; null when none (or the root is untouchable).
    Object* HitTestAt(Vec2 rootPoint);
    // Whether a press at the global point `global` would reach a UI object.
    bool IsPointerOnUI(Vec2 global) { return HitTestAt(GlobalToRoot(global)) != nullptr; }
    // Delivers one pointer event at the global point `global`.
    void HandleTouch(TouchPhase phase, Vec2 global);
    // The object the current press went to; null when no press is held.
    Object* PressedObject() const { return _pressed; }
    // Drops `dead` (objects about to be destroyed) from the press being held: its move and release
    // then go to the objects that remain, and a pressed object that goes clicks nothing.
    void ForgetObjects(const std::vector<Object*>& dead);

    // The back key's listeners (the back key of the device, Escape on the desktop).
    EventListener& OnBackKey() { return _onBackKey; }
    void DispatchBackKey();

    // Draws the whole UI tree into `graphics` at the content scale.
    void Render(IGraphics& graphics);

private:
    void Recompute();
    std::vector<Object*> ChainOf(Object* object) const;

    Vec2 _design{1080, 1920};
    ScreenMatchMode _mode = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 _screen{1080, 1920};
    float _scale = 1.0f;
    Object* _pressed = nullptr;
    std::vector<Object*> _chain;
    EventListener _onBackKey;
};

} // namespace Gui
