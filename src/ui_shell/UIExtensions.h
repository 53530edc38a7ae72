// Helpers every panel and widget uses: click handlers with the common click sound, the pop-in and
// pop-out of a panel's content, the notch offset, titles, and placing a window made at run time.
#pragma once

#include "ui/Events.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gui
{
class Component;
class List;
class Loader;
class Object;
class Label;
class TextField;
class Toolkit;
} // namespace Gui

namespace Game::UI
{

// A long press on one object: `OnAction` runs once when a press that began on the object (or one of
// its children) is still held `Trigger` seconds later, on the UI toolkit's clock; a release before
// then runs nothing. The gesture listens while it lives; once it has gone, or its object has been
// disposed, presses run nothing. Main thread only.
class LongPressGesture
{
public:
    LongPressGesture(Gui::Object& host, float trigger);
    ~LongPressGesture();
    LongPressGesture(const LongPressGesture&) = delete;
    LongPressGesture& operator=(const LongPressGesture&) = delete;

    Gui::EventListener& OnAction();
    float Trigger() const;
    Gui::Object& Host() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

// Stateless helpers over the UI toolkit. The sounds go through the object's toolkit
// (Gui::Toolkit::PlaySound), so a UI without a sound player is silent. Main thread only.
class UIExtensions
{
public:
    // The default duration of panel enter tweens and of many fades, in seconds.
    static constexpr float TWEEN_TIME_DEFAULT = 0.3f;
    // The common click sound.
    static constexpr const char* ClickSound = "Assets/AssetBundle/Audio/BtnClick.ogg";

    // The notch offset in UI units for a screen of `width` x `height` pixels: 100 when the height is
    // more than twice the width, else 0.
    static float NotchOffset(float width, float height);
    // The notch offset of the screen `toolkit` draws on (its root's screen size).
    static float HeightLiuHai(const Gui::Toolkit& toolkit);

    // Replaces the click listeners of `obj` with `callback`, then, when `isCommonAudio`, adds the common
    // click sound as a second listener.
    static void OnClickSet(Gui::Object& obj, std::function<void()> callback, bool isCommonAudio);
    static void OnClickSet(Gui::Object& obj, Gui::EventListener::Callback callback, bool isCommonAudio);
    // As above with the sound `audioName` (an asset key) as the second listener.
    static void OnClickSet(Gui::Object& obj, std::function<void()> callback, const std::string& audioName);
    static void OnClickSet(Gui::Object& obj, Gui::EventListener::Callback callback,
                           const std::string& audioName);
    // Adds `callback` to the click listeners, then the common click sound when asked.
    static void OnClickAdd(Gui::Object& obj, std::function<void()> callback, bool isCommonAudio);

    // Pop-in: the group's pivot to its centre, scale 0.3 and up to 1 in TWEEN_TIME_DEFAULT (back-out),
    // each fade object from alpha 0 to 1 (linear); `onCompl` once the scale arrives.
    static void UIEnterScale(Gui::Component& group, const std::vector<Gui::Object*>& fadeObjs,
                             std::function<void()> onCompl);
    // Pop-out: stops a running pop-in of the group, scales it to 0.3 in 0.2 s (quad-in) and fades the
    // fade objects to 0 (linear); `onCompl` once the scale arrives.
    static void UIExitScale(Gui::Component& group, const std::vector<Gui::Object*>& fadeObjs,
                            std::function<void()> onCompl);

    // The y offset of a bottom group: -120 above a banner ad, 10 otherwise.
    static float GetBottomY(bool showBanner) { return showBanner ? -120.0f : 10.0f; }
    // Adds `win` to `parent`; with `isfullScreen` it takes the parent's size at (0, 0) and keeps it.
    static void AddChild_ShowDynamicCreateWin(Gui::Component& parent, Gui::Object& win, bool isfullScreen);
    // Pivots the list about the screen's vertical centre; a list of height 0 is left as it is.
    static void ListPivotScreenCenter(Gui::List& list);
    // Sets the text variable "value" of the child "title" and refreshes it; nothing without a "title".
    static void SetTitle(Gui::Component& gcom, const std::string& value);
    // The child "title" as a text field; null when there is none.
    static Gui::TextField* GetTitleObj(Gui::Component& gcom);
    // The child "icon" as a loader; null when there is none.
    static Gui::Loader* GetIconG(Gui::Component& label);
    // A new long-press gesture on `obj` that triggers after 0.5 s.
    static std::unique_ptr<LongPressGesture> CreateLongPress(Gui::Object& obj);
};

} // namespace Game::UI
