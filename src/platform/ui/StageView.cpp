// Input, stepping and drawing of the UI on the engine.
#include "ui/StageView.h"

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SceneDump.h"
#include "ui/Component.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Gui
{
namespace
{
// The script pixels of the screen (origin at the bottom left) covered by an object.
Engine::Rect ScreenRectOf(const Object& object, float screenHeight)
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
    return {left, screenHeight - bottom, right - left, bottom - top};
}

// The overlap of two rectangles; width or height 0 when they do not meet.
Engine::Rect Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

std::string PathOf(const Object& object, const Object& root)
{
    std::string path = object.Name();
    for (const Object* o = object.Parent(); o != nullptr && o != &root; o = o->Parent())
    {
        path = o->Name() + "/" + path;
    }
    return path;
}

struct DumpWalk
{
    Engine::SceneDump& dump;
    Root& root;
    float screenWidth;
    float screenHeight;

    // `clip`: what the clipping components above the object let show, in script pixels.
    void Visit(const Object& object, const std::string& parentPath, float parentAlpha, bool parentTouchable,
               const Engine::Rect& clip)
    {
        if (!object.IsShown())
        {
            return;
        }
        const float alpha = parentAlpha * object.EffectiveAlpha();
        const bool touchable = parentTouchable && object.Touchable() && object.Enabled();
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        const Engine::Rect rect = ScreenRectOf(object, screenHeight);
        // Only the part that a clipping parent lets show is on screen: a list's rows scrolled out
        // of its view are not.
        const Engine::Rect shown = Overlap(rect, clip);
        const bool onScreen = shown.x < screenWidth && shown.y < screenHeight &&
                              shown.x + shown.width > 0.0f && shown.y + shown.height > 0.0f;
        if (alpha > 0.0f && object.Width() > 0.0f && object.Height() > 0.0f && shown.width > 0.0f &&
            shown.height > 0.0f && onScreen)
        {
            Engine::SceneDumpEntry entry;
            entry.kind = "ui";
            entry.name = object.Name();
            entry.path = path;
            entry.rect = shown;
            entry.text = object.ShownText();
            auto& self = const_cast<Object&>(object);
            const bool handles = object.Kind() == ObjectKind::Button || object.Kind() == ObjectKind::List ||
                                 !self.OnClick().IsEmpty() || !self.OnTouchBegin().IsEmpty();
            entry.touchable = touchable && handles;
            if (entry.touchable)
            {
                const Vec2 middle{shown.x + shown.width / 2.0f,
                                  screenHeight - (shown.y + shown.height / 2.0f)};
                const Object* hit = root.HitTestAt(root.GlobalToRoot(middle));
                entry.reaches = hit != nullptr ? PathOf(*hit, root) : std::string();
            }
            entry.modal = object.Modal();
            entry.button = object.Kind() == ObjectKind::Button;
            entry.list = object.Kind() == ObjectKind::List;
            // (Only for a whole field: a field cut by a clipping parent shows part of its text.)
            const bool whole = shown == rect;
            if (const auto* field = dynamic_cast<const TextField*>(&object);
                field != nullptr && !entry.text.empty() && whole)
            {
                // The laid-out text in the same pixels as the rectangle (the field's scale applied).
                const float scaleX = object.Width() > 0.0f ? rect.width / object.Width() : 1.0f;
                const float scaleY = object.Height() > 0.0f ? rect.height / object.Height() : 1.0f;
                const Vec2 size = field->ShownTextSize();
                entry.textWidth = size.x * scaleX;
                entry.textHeight = size.y * scaleY;
            }
            dump.Add(std::move(entry));
        }
        if (const auto* component = dynamic_cast<const Component*>(&object))
        {
            const Engine::Rect inner = component->Clips() ? Overlap(clip, rect) : clip;
            for (const Object* child : component->Children())
            {
                Visit(*child, path, alpha, touchable, inner);
            }
        }
    }
};

// Where presses land: the screen in cells of `Cell` script pixels, each cell's middle hit-tested as
// a press there would be. The report names each object reached once ("targets", by path; "" for a
// press that reaches no UI object) and gives per cell, row by row from the bottom, its index.
// "unseen" lists the targets that act on a press (a button or a click handler, or inside one) while
// nothing of them is drawn (faded out), short of a mask over the whole screen.
constexpr int PressCell = 20;

bool Acts(const Object& object)
{
    auto& self = const_cast<Object&>(object);
    return object.Kind() == ObjectKind::Button || !self.OnClick().IsEmpty() || !self.OnTouchBegin().IsEmpty();
}

bool Unseen(const Object& target, const Root& root)
{
    float alpha = 1.0f;
    const Object* acting = nullptr;
    for (const Object* o = &target; o != nullptr && o != &root; o = o->Parent())
    {
        alpha *= o->EffectiveAlpha();
        if (acting == nullptr && Acts(*o))
        {
            acting = o;
        }
    }
    if (alpha > 0.0f || acting == nullptr)
    {
        return false;
    }
    const Vec2 low = acting->LocalToGlobal({0, 0});
    const Vec2 high = acting->LocalToGlobal({acting->Width(), acting->Height()});
    const Vec2 screen = root.RootToGlobal({root.Width(), root.Height()});
    const bool whole = low.x <= 0.0f && low.y <= 0.0f && high.x >= screen.x && high.y >= screen.y;
    return !whole;
}

std::string PressReport(Root& root, int width, int height)
{
    const int columns = (width + PressCell - 1) / PressCell;
    const int rows = (height + PressCell - 1) / PressCell;
    std::vector<std::string> targets{""};
    std::map<const Object*, std::size_t> known{{nullptr, 0}};
    std::vector<std::size_t> cells;
    std::vector<std::size_t> unseen;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            const float x = static_cast<float>(column * PressCell) + PressCell / 2.0f;
            const float y =
                static_cast<float>(height) - (static_cast<float>(row * PressCell) + PressCell / 2.0f);
            const Object* hit = root.HitTestAt(root.GlobalToRoot({x, y}));
            auto found = known.find(hit);
            if (found == known.end())
            {
                found = known.emplace(hit, targets.size()).first;
                if (Unseen(*hit, root))
                {
                    unseen.push_back(targets.size());
                }
                targets.push_back(PathOf(*hit, root));
            }
            cells.push_back(found->second);
        }
    }
    nlohmann::json report{{"cell", PressCell}, {"columns", columns}, {"rows", rows}, {"targets", targets}};
    report["unseen"] = std::move(unseen);
    report["cells"] = std::move(cells);
    return report.dump();
}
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
    const Engine::Vector2Int screen = renderer.ScreenSize();
    DumpWalk walk{dump, root, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // Clipping starts unbounded: what spills over the screen's edge keeps its whole rectangle.
    const Engine::Rect whole{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};
    for (const Gui::Object* child : root.Children())
    {
        walk.Visit(*child, "", 1.0f, root.Touchable() && root.Enabled(), whole);
    }
    dump.AddReport("presses", PressReport(root, screen.x, screen.y));
}

void StageView::Draw(Engine::Renderer& /*renderer*/, const Engine::Camera& /*camera*/)
{
    if (_graphics)
    {
        _toolkit.Render(*_graphics);
    }
}

} // namespace Gui
