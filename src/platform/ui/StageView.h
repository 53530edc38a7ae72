// The engine component that shows the UI toolkit: it feeds the pointer and the back key to the root,
// steps the toolkit each frame and draws it when its camera (the stage camera) draws.
#pragma once

#include "engine/Application.h"
#include "engine/Drawable.h"
#include "ui/EngineGraphics.h"

#include <memory>

namespace Gui
{

class Toolkit;

// Put it on an object of the UI layer that the stage camera sees. Each frame, in its Update: the root
// takes the game area's size, the left mouse button (the finger) and Escape (the back key), then the
// toolkit advances by the unscaled frame time. A press claimed by a layer above (Input::ClaimPrimary)
// starts nothing. At the end of the frame the toolkit destroys what was
// disposed. The toolkit must outlive the component.
class StageView : public Engine::Drawable
{
public:
    explicit StageView(Toolkit& toolkit) : _toolkit(toolkit) {}

    // The graphics the toolkit draws and measures with (fonts are registered here); null before Awake.
    EngineGraphics* Graphics() const { return _graphics.get(); }

    void Draw(Engine::Renderer& renderer, const Engine::Camera& camera) override;
    // Adds every shown UI object with a size and some opacity: its box on screen, its text (labels,
    // buttons, text fields) and whether it takes touches (touchable and enabled up to the root, and
    // a button, a list or an object with pointer listeners of its own).
    void AddToDump(Engine::SceneDump& dump, Engine::Renderer& renderer) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Toolkit& _toolkit;
    std::unique_ptr<EngineGraphics> _graphics;
    Engine::CallbackHandle _endOfFrame;
    bool _pressed = false;
};

} // namespace Gui
