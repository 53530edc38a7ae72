// The interface between the application's frame loop and a platform back end.
#pragma once

#include "engine/AppEvent.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Input;
class Renderer;

// A place to run: the SDL window, or headless (a software renderer on a surface). Owned by the
// Application; every call is made from the main thread.
class Backend
{
public:
    virtual ~Backend() = default;

    // Reads the platform's events of this frame into `input` and `appEvents`.
    virtual void PollEvents(Input& input, std::vector<AppEvent>& appEvents) = 0;
    // Seconds since the back end was opened; headless: the simulated clock of `frame` fixed steps.
    virtual double Clock(std::int64_t frame) const = 0;
    virtual Renderer& GetRenderer() = 0;
    // Starts drawing a frame: fits the game area into the output and clears it.
    virtual void BeginDraw() = 0;
    // Writes the frame drawn so far as a PNG (call before Present); false (logged) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual void Present() = 0;
    // Waits until the next frame is due at `targetFrameRate` (the window back end only).
    virtual void Pace(int targetFrameRate) = 0;
    virtual bool IsHeadless() const = 0;
};

// A back end without a display: fixed 1/60 s steps, drawing into a `size` surface.
// Null (logged) when SDL cannot make the surface or the renderer.
std::unique_ptr<Backend> CreateHeadlessBackend(Vector2Int size);
// The SDL window: portrait, resizable, `size` at first, keeping the 9:16 design aspect by
// letterboxing. Null (logged) when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(Vector2Int size, const std::string& title);

} // namespace Engine
