// Input, stepping and drawing of the UI on the engine.
#include "ui/StageView.h"

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "ui/Toolkit.h"

namespace Gui
{

void StageView::Awake()
{
    Engine::Application& app = GetApplication();
    _graphics = std::make_unique<EngineGraphics>(app.GetRenderer());
    _toolkit.SetGraphics(_graphics.get());
    _endOfFrame = app.AddFrameCallback(Engine::FramePhase::EndOfFrame, [this] { _toolkit.EndFrame(); });
}

void StageView::OnDestroy()
{
    GetApplication().RemoveFrameCallback(_endOfFrame);
    if (_toolkit.Graphics() == _graphics.get())
    {
        _toolkit.SetGraphics(nullptr);
    }
}

void StageView::Update()
{
    Engine::Application& app = GetApplication();
    const Engine::Vector2Int screen = app.ScreenSize();
    Root& root = _toolkit.GetRoot();
    root.SetScreenSize(static_cast<float>(screen.x), static_cast<float>(screen.y));
    const Engine::Input& input = app.GetInput();
    const Engine::Vector3 mouse = input.MousePosition();
    const Vec2 global{mouse.x, static_cast<float>(screen.y) - mouse.y};
    if (input.GetMouseButtonDown(0))
    {
        _pressed = true;
        root.HandleTouch(TouchPhase::Begin, global);
    }
    else if (_pressed && input.GetMouseButton(0))
    {
        root.HandleTouch(TouchPhase::Move, global);
    }
    if (_pressed && input.GetMouseButtonUp(0))
    {
        _pressed = false;
        root.HandleTouch(TouchPhase::End, global);
    }
    if (input.GetKeyUp(Engine::KeyCode::Escape))
    {
        root.DispatchBackKey();
    }
    _toolkit.Update(app.GetTime().UnscaledDeltaTime());
}

void StageView::Draw(Engine::Renderer& /*renderer*/, const Engine::Camera& /*camera*/)
{
    if (_graphics)
    {
        _toolkit.Render(*_graphics);
    }
}

} // namespace Gui
