// Input, stepping and drawing of the UI on the engine.
#include "ui/StageView.h"

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SceneDump.h"
#include "ui/Component.h"
#include "ui/Toolkit.h"

#include <algorithm>

namespace Gui
{
namespace
{
struct DumpWalk
{
    Engine::SceneDump& dump;
    float screenHeight;

    void Visit(const Object& object, const std::string& parentPath, float parentAlpha, bool parentTouchable)
    {
        if (!object.IsShown())
        {
            return;
        }
        const float alpha = parentAlpha * object.EffectiveAlpha();
        const bool touchable = parentTouchable && object.Touchable() && object.Enabled();
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        if (alpha > 0.0f && object.Width() > 0.0f && object.Height() > 0.0f)
        {
            const Vec2 corners[4] = {object.LocalToGlobal({0, 0}), object.LocalToGlobal({object.Width(), 0}),
                                     object.LocalToGlobal({0, object.Height()}),
                                     object.LocalToGlobal({object.Width(), object.Height()})};
            float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
            for (const Vec2& corner : corners)
            {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
                top = std::min(top, corner.y);
                bottom = std::max(bottom, corner.y);
            }
            Engine::SceneDumpEntry entry;
            entry.kind = "ui";
            entry.name = object.Name();
            entry.path = path;
            entry.rect = {left, screenHeight - bottom, right - left, bottom - top};
            entry.text = object.GetText();
            auto& self = const_cast<Object&>(object);
            const bool handles = object.Kind() == ObjectKind::Button || object.Kind() == ObjectKind::List ||
                                 !self.OnClick().IsEmpty() || !self.OnTouchBegin().IsEmpty();
            entry.touchable = touchable && handles;
            dump.Add(std::move(entry));
        }
        if (const auto* component = dynamic_cast<const Component*>(&object))
        {
            for (const Object* child : component->Children())
            {
                Visit(*child, path, alpha, touchable);
            }
        }
    }
};
} // namespace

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
    if (input.GetMouseButtonDown(0) && !input.IsPrimaryClaimed())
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

void StageView::AddToDump(Engine::SceneDump& dump, Engine::Renderer& renderer) const
{
    Root& root = _toolkit.GetRoot();
    DumpWalk walk{dump, static_cast<float>(renderer.ScreenSize().y)};
    for (const Gui::Object* child : root.Children())
    {
        walk.Visit(*child, "", 1.0f, root.Touchable() && root.Enabled());
    }
}

void StageView::Draw(Engine::Renderer& /*renderer*/, const Engine::Camera& /*camera*/)
{
    if (_graphics)
    {
        _toolkit.Render(*_graphics);
    }
}

} // namespace Gui
