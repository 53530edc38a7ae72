// Collecting and writing the scene dump.
#include "engine/SceneDump.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
// Builds a snapshot of what the cameras show and writes it as JSON. The walk over active objects
// gathers enabled cameras and drawables; each camera in depth order is then paired with each
// drawable it sees, which yields one merged entry per scene object plus whatever entries and
// reports the drawable adds itself. Reports from the application follow, and the engine's own
// comes last. Entries are held in a local list until the passes end, because later drawables can
// still change earlier ones. Serializing and writing are separate steps that work on the finished
// dump alone.
template <typename F> void VisitActive(GameObject& object, F& visit)
{
    if (!object.ActiveSelf() || object.IsDestroyed())
    {
        return;
    }
    visit(object);
    for (const auto& child : object.Children())
    {
        VisitActive(*child, visit);
    }
}

std::string PathOf(const GameObject& object)
{
    std::string path = object.Name();
    for (const GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
    {
        path = parent->Name() + "/" + path;
    }
    return path;
}

// Works on edges, since widths cannot be merged directly: {0, 0, 10, 10} and {5, -5, 10, 10} have
// edges left 0, bottom -5, right 15 and top 10, giving {0, -5, 15, 15}.
Rect Union(const Rect& a, const Rect& b)
{
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// The comparisons are strict, so a rectangle that only touches the screen's edge, such as one
// starting at x = 540 on a screen 540 wide, does not count as visible.
bool OnScreen(const Rect& rect, Vector2Int screen)
{
    return rect.x < static_cast<float>(screen.x) && rect.y < static_cast<float>(screen.y) &&
           rect.x + rect.width > 0 && rect.y + rect.height > 0;
}

// Rounds in double because JSON numbers are stored as double: 12.34 becomes 123.4, then 123, then
// 12.3, while a rounded float would be written with a long tail of digits.
double Round(float value)
{
    return std::round(static_cast<double>(value) * 10.0) / 10.0;
}
} // namespace

std::string SceneDump::ToJson() const
{
    // The ordered variant writes the members in the order they are added here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SceneDumpEntry& entry : _entries)
    {
        nlohmann::ordered_json item{{"kind", entry.kind},
                                    {"name", entry.name},
                                    {"path", entry.path},
                                    {"x", Round(entry.rect.x)},
                                    {"y", Round(entry.rect.y)},
                                    {"width", Round(entry.rect.width)},
                                    {"height", Round(entry.rect.height)},
                                    {"centerX", Round(entry.rect.x + entry.rect.width / 2)},
                                    {"centerY", Round(entry.rect.y + entry.rect.height / 2)},
                                    {"touchable", entry.touchable}};
        if (!entry.text.empty())
        {
            item["text"] = entry.text;
        }
        // Written even when empty, so a reader can tell a touchable UI object that no press
        // reaches from an entry to which the question does not apply.
        if (entry.kind == "ui" && entry.touchable)
        {
            item["reaches"] = entry.reaches;
        }
        if (entry.modal)
        {
            item["modal"] = true;
        }
        if (entry.button)
        {
            item["button"] = true;
        }
        if (entry.list)
        {
            item["list"] = true;
        }
        if (entry.textWidth >= 0.0f && entry.textHeight >= 0.0f)
        {
            item["textWidth"] = Round(entry.textWidth);
            item["textHeight"] = Round(entry.textHeight);
        }
        list.push_back(std::move(item));
    }
    for (const auto& [name, json] : _reports)
    {
        // With exceptions turned off, bad text gives a discarded value, so one broken report is
        // replaced by an error object and the rest of the dump is still written.
        auto report = nlohmann::ordered_json::parse(json, nullptr, false);
        if (report.is_discarded())
        {
            report = {{"error", "not JSON"}};
        }
        list.push_back({{"kind", "report"}, {"name", name}, {"report", std::move(report)}});
    }
    return list.dump(1);
}

SceneDump CollectSceneDump(Application& app)
{
    SceneDump dump;
    Renderer& renderer = app.GetRenderer();
    const Vector2Int screen = renderer.ScreenSize();
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    auto collect = [&](GameObject& object)
    {
        for (const auto& component : object.Components())
        {
            if (!component->IsActiveAndEnabled())
            {
                continue;
            }
            if (auto* camera = dynamic_cast<Camera*>(component.get()))
            {
                cameras.push_back(camera);
            }
            else if (auto* drawable = dynamic_cast<Drawable*>(component.get()))
            {
                drawables.push_back(drawable);
            }
        }
    };
    SceneManager& scenes = app.GetSceneManager();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
    {
        for (const auto& root : scenes.GetSceneAt(i).RootObjects())
        {
            VisitActive(*root, collect);
        }
    }
    // Stable, so cameras of equal depth keep the order in which the scene walk found them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });

    // Each object is dumped once, for the first camera that shows it.
    std::map<const GameObject*, std::size_t> dumped;
    // The map holds positions in this vector and not pointers, because the vector moves its
    // elements as it grows.
    std::vector<SceneDumpEntry> entries;
    for (Camera* camera : cameras)
    {
        for (Drawable* drawable : drawables)
        {
            const GameObject& object = drawable->Object();
            if (!camera->Sees(object))
            {
                continue;
            }
            const auto rect = drawable->ScreenRect(*camera, renderer);
            if (rect && OnScreen(*rect, screen))
            {
                auto found = dumped.find(&object);
                if (found == dumped.end())
                {
                    SceneDumpEntry entry;
                    entry.kind = "scene";
                    entry.name = object.Name();
                    entry.path = PathOf(object);
                    entry.rect = *rect;
                    const auto* collider = object.GetComponent<BoxCollider2D>();
                    entry.touchable = collider != nullptr && collider->IsActiveAndEnabled();
                    // The size before the push is the index the new entry is about to get.
                    dumped.emplace(&object, entries.size());
                    entries.push_back(std::move(entry));
                    // The lookup above ended at end(), so it is repeated to give the text step
                    // below a valid position.
                    found = dumped.find(&object);
                }
                else
                {
                    // Reached by a further drawable of the same object, and also by the same
                    // drawable when a later camera shows it; both widen the one rectangle.
                    entries[found->second].rect = Union(entries[found->second].rect, *rect);
                }
                // The first drawable with a non-empty text supplies it; later texts of the same
                // object are ignored.
                if (entries[found->second].text.empty())
                {
                    entries[found->second].text = drawable->ShownText();
                }
            }
            // Asked of every drawable the camera sees, even one without a rectangle on the screen,
            // so a drawable can contribute entries without having one of its own. Its entries land
            // after those gathered so far, which keeps the drawing order.
            SceneDump own;
            drawable->AddToDump(own, renderer);
            for (const SceneDumpEntry& entry : own.Entries())
            {
                entries.push_back(entry);
            }
            for (const auto& [name, json] : own.Reports())
            {
                dump.AddReport(name, json);
            }
        }
    }
    for (SceneDumpEntry& entry : entries)
    {
        dump.Add(std::move(entry));
    }
    for (auto& [name, json] : app.CollectDumpReports())
    {
        dump.AddReport(std::move(name), std::move(json));
    }
    dump.AddReport("engine", nlohmann::json{{"frame", app.GetTime().FrameCount()}}.dump());
    return dump;
}

bool WriteSceneDump(const SceneDump& dump, const std::string& path)
{
    // Written beside the file and renamed over it, so that a program watching for the file never
    // reads half of it. Only a regular file is ever replaced: a device, pipe, folder or link at the
    // path is refused and left as it is.
    std::string error;
    // The whole JSON text is built in memory before the file is touched.
    if (!WriteRegularFileAtomically(path, dump.ToJson() + '\n', &error))
    {
        Debug::LogError("Scene dump: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace Engine
