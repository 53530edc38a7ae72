// The helpers every panel and widget uses: clicks, pop-ins, scales and safe-area heights.
#include "ui_shell/UIExtensions.h"

#include "ui/Component.h"
#include "ui/List.h"
#include "ui/Loader.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/UITweens.h"

namespace Game::UI
{

namespace
{

// Wires click callbacks and sounds, runs the scale and fade tweens of panels, places and finds
// children, and turns a held touch into a long press. Sounds and tweens go through the toolkit the
// object itself reports, and are skipped when it has none. The long press keeps its data in one
// shared state: touch begin starts a timed wait, touch end kills it, and a wait that finishes
// calls the action.
void PlayOn(Gui::Object& obj, const std::string& sound)
{
    if (Gui::Toolkit* toolkit = obj.GetToolkit())
    {
        toolkit->PlaySound(sound);
    }
}

// The sound listener reaches the object through its toolkit at click time, never a stale pointer.
void AddSound(Gui::Object& obj, std::string sound)
{
    obj.OnClick().Add(
        [sound = std::move(sound)](Gui::EventContext& context)
        {
            if (context.sender != nullptr)
            {
                PlayOn(*context.sender, sound);
            }
        });
}

} // namespace

float UIExtensions::NotchOffset(float width, float height)
{
    // The width test comes first, so a zero width never divides. The ratio must exceed 2: 1080 x
    // 2400 gives 2.22 and so 100, while 1080 x 2160 gives exactly 2 and so 0.
    return width > 0.0f && height / width > 2.0f ? 100.0f : 0.0f;
}

float UIExtensions::HeightLiuHai(const Gui::Toolkit& toolkit)
{
    const Gui::Vec2 screen = const_cast<Gui::Toolkit&>(toolkit).GetRoot().ScreenSize();
    return NotchOffset(screen.x, screen.y);
}

void UIExtensions::OnClickSet(Gui::Object& obj, std::function<void()> callback, bool isCommonAudio)
{
    // Set replaces the listeners, so the sound has to be added after it or it would be wiped.
    obj.OnClick().Set(std::move(callback));
    if (isCommonAudio)
    {
        AddSound(obj, ClickSound);
    }
}

void UIExtensions::OnClickSet(Gui::Object& obj, Gui::EventListener::Callback callback, bool isCommonAudio)
{
    obj.OnClick().Set(std::move(callback));
    if (isCommonAudio)
    {
        AddSound(obj, ClickSound);
    }
}

// Pass a std::string here: a bare string literal converts to bool first and would pick the
// isCommonAudio overload.
void UIExtensions::OnClickSet(Gui::Object& obj, std::function<void()> callback, const std::string& audioName)
{
    obj.OnClick().Set(std::move(callback));
    AddSound(obj, audioName);
}

void UIExtensions::OnClickSet(Gui::Object& obj, Gui::EventListener::Callback callback,
                              const std::string& audioName)
{
    obj.OnClick().Set(std::move(callback));
    AddSound(obj, audioName);
}

void UIExtensions::OnClickAdd(Gui::Object& obj, std::function<void()> callback, bool isCommonAudio)
{
    // Add keeps the earlier listeners, a click sound among them, so pass isCommonAudio only where
    // the object has none yet.
    obj.OnClick().Add(std::move(callback));
    if (isCommonAudio)
    {
        AddSound(obj, ClickSound);
    }
}

void UIExtensions::UIEnterScale(Gui::Component& group, const std::vector<Gui::Object*>& fadeObjs,
                                std::function<void()> onCompl)
{
    Gui::Toolkit* toolkit = group.GetToolkit();
    if (toolkit == nullptr)
    {
        // Without a toolkit nothing is changed and `onCompl` is not called.
        return;
    }
    group.SetPivot(0.5f, 0.5f);
    // The start scale and the zero alphas are set at once, not by the tweens, so the group does
    // not show at full size first.
    group.SetScale(0.3f);
    for (Gui::Object* fade : fadeObjs)
    {
        if (fade != nullptr)
        {
            fade->SetAlpha(0.0f);
            toolkit->Tweens().Fade(*fade, 1.0f, TWEEN_TIME_DEFAULT).SetEase(Gui::Ease::Linear);
        }
    }
    // Back-out runs a little past 1 before it settles there. `onCompl` hangs on this tween alone;
    // the fades last equally long but report nothing.
    auto scale = toolkit->Tweens().Scale(group, {1.0f, 1.0f}, TWEEN_TIME_DEFAULT).SetEase(Gui::Ease::BackOut);
    if (onCompl)
    {
        scale.OnComplete(std::move(onCompl));
    }
}

void UIExtensions::UIExitScale(Gui::Component& group, const std::vector<Gui::Object*>& fadeObjs,
                               std::function<void()> onCompl)
{
    Gui::Toolkit* toolkit = group.GetToolkit();
    if (toolkit == nullptr)
    {
        return;
    }
    // A pop-in still running would fight the pop-out: it ends here, without its completion.
    toolkit->Tweens().Kill(&group, false);
    // Running fades end before the pop-out starts: the group may be one of its own fade objects,
    // and killing its tweens afterwards would take the pop-out (and its completion) with them.
    for (Gui::Object* fade : fadeObjs)
    {
        if (fade != nullptr)
        {
            toolkit->Tweens().Kill(fade, false);
        }
    }
    // No start scale is set, unlike in UIEnterScale. The group is left at 0.3 and the fade objects
    // at alpha 0; the next UIEnterScale sets its own start values.
    auto scale = toolkit->Tweens().Scale(group, {0.3f, 0.3f}, 0.2f).SetEase(Gui::Ease::QuadIn);
    if (onCompl)
    {
        scale.OnComplete(std::move(onCompl));
    }
    for (Gui::Object* fade : fadeObjs)
    {
        if (fade != nullptr)
        {
            toolkit->Tweens().Fade(*fade, 0.0f, 0.2f).SetEase(Gui::Ease::Linear);
        }
    }
}

void UIExtensions::AddChild_ShowDynamicCreateWin(Gui::Component& parent, Gui::Object& win, bool isfullScreen)
{
    parent.AddChild(&win);
    if (isfullScreen)
    {
        // Only a full-screen window is moved to the origin; any other keeps the size and position
        // it came with.
        win.MakeFullScreen();
        win.SetPosition(0.0f, 0.0f);
    }
}

void UIExtensions::ListPivotScreenCenter(Gui::List& list)
{
    // The height is a divisor below, so an empty list leaves before it is used.
    Gui::Toolkit* toolkit = list.GetToolkit();
    if (toolkit == nullptr || list.Height() <= 0.0f)
    {
        return;
    }
    // A pivot is a fraction of the list's own height, so half the screen is divided by that
    // height. With a root of 1920 and a list of 1600 it is 1920 / 3200 = 0.6, which is 960 down
    // the list. A list shorter than half the screen gets a value above 1.
    list.SetPivot(0.5f, toolkit->GetRoot().Height() / (2.0f * list.Height()));
}

void UIExtensions::SetTitle(Gui::Component& gcom, const std::string& value)
{
    if (Gui::TextField* title = GetTitleObj(gcom))
    {
        title->SetVar("value", value).FlushVars();
    }
}

Gui::TextField* UIExtensions::GetTitleObj(Gui::Component& gcom)
{
    // The cast also gives null for a "title" of another type, so SetTitle then does nothing.
    return dynamic_cast<Gui::TextField*>(gcom.GetChild("title"));
}

Gui::Loader* UIExtensions::GetIconG(Gui::Component& label)
{
    return dynamic_cast<Gui::Loader*>(label.GetChild("icon"));
}

std::unique_ptr<LongPressGesture> UIExtensions::CreateLongPress(Gui::Object& obj)
{
    // The caller owns the gesture and must keep it: dropping the pointer ends the long press.
    return std::make_unique<LongPressGesture>(obj, 0.5f);
}

// Owned by the gesture; the callbacks on the host hold it weakly. `host` is not owned, and `wait`
// is the running countdown, kept so that a release can kill it.
struct LongPressGesture::State
{
    Gui::Object* host = nullptr;
    float trigger = 0;
    Gui::EventListener onAction;
    Gui::TweenHandle wait;
};

LongPressGesture::LongPressGesture(Gui::Object& host, float trigger) : _state(std::make_shared<State>())
{
    _state->host = &host;
    _state->trigger = trigger;
    // A strong pointer in the host's listeners would keep the state, and so the long press, alive
    // after the gesture has gone.
    std::weak_ptr<State> weak = _state;
    host.OnTouchBegin().Add(
        [weak]
        {
            const auto state = weak.lock();
            Gui::Toolkit* toolkit = state != nullptr ? state->host->GetToolkit() : nullptr;
            if (toolkit == nullptr || state->host->IsDisposed())
            {
                return;
            }
            // A second touch that begins before the first ends restarts the count, so at most one
            // wait runs.
            state->wait.Kill(false);
            // The wait ends with the host: disposing it kills its tweens.
            state->wait = toolkit->Tweens()
                              .ToValue(0, 1, state->trigger)
                              .SetTarget(state->host)
                              .OnComplete(
                                  [weak]
                                  {
                                      // The lock keeps the state alive through the call, even if
                                      // the action destroys the gesture.
                                      if (const auto held = weak.lock())
                                      {
                                          Gui::EventContext context;
                                          context.sender = held->host;
                                          context.initiator = held->host;
                                          held->onAction.Call(context);
                                      }
                                  });
        });
    host.OnTouchEnd().Add(
        [weak]
        {
            if (const auto state = weak.lock())
            {
                // Killed without completion, so an early release never reaches the action.
                state->wait.Kill(false);
            }
        });
}

// The host and the toolkit may already be gone: the host's listeners and a running wait find the
// state expired and do nothing.
LongPressGesture::~LongPressGesture() = default;

Gui::EventListener& LongPressGesture::OnAction()
{
    // The listener lives in the state, so do not keep this reference beyond the gesture.
    return _state->onAction;
}

float LongPressGesture::Trigger() const
{
    return _state->trigger;
}

Gui::Object& LongPressGesture::Host() const
{
    return *_state->host;
}

} // namespace Game::UI
