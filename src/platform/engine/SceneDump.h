// The scene dump: every visible scene and UI object of a frame with its place on screen, as JSON.
#pragma once

#include "engine/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine
{

class Application;

// One visible object of the dump.
struct SceneDumpEntry
{
    // "scene" for scene objects, "ui" for UI objects.
    std::string kind;
    std::string name;
    // The names from the root down to the object, joined by '/'.
    std::string path;
    // Screen pixels of the game area, origin at the bottom left (the points --script uses): x, y
    // is the lower left corner.
    Rect rect;
    // The text the object shows; empty when none.
    std::string text;
    // A press on the object reaches it (an enabled collider; a touchable, enabled UI object with
    // pointer handling).
    bool touchable = false;
    // A popup that takes every press missing its children (UI objects only).
    bool modal = false;
    // A button, a list (UI objects only).
    bool button = false;
    bool list = false;
    // For a touchable UI object: the path of what a press at its middle reaches (itself, a child,
    // or whatever lies over it; empty when nothing does).
    std::string reaches;
    // The size of the laid-out text in the same pixels (after any shrinking to fit); negative
    // when the object lays out no text of its own.
    float textWidth = -1.0f;
    float textHeight = -1.0f;
};

// The entries of one frame, in drawing order of the cameras and, within a camera, in scene order.
class SceneDump
{
public:
    void Add(SceneDumpEntry entry) { _entries.push_back(std::move(entry)); }
    const std::vector<SceneDumpEntry>& Entries() const { return _entries; }
    const std::vector<std::pair<std::string, std::string>>& Reports() const { return _reports; }
    // A report of state the screen cannot show (Application::AddDumpReport): `json`, an object's
    // text, is written as it is; text that is not JSON is written as {"error": "not JSON"}.
    void AddReport(std::string name, std::string json)
    {
        _reports.emplace_back(std::move(name), std::move(json));
    }

    // The JSON list: [{"kind", "name", "path", "x", "y", "width", "height", "centerX", "centerY",
    // "text" (only when shown), "touchable", "reaches" (touchable UI objects), "modal", "button", "list"
    // (each only when true), "textWidth", "textHeight" (only for laid-out texts)}, ...], positions rounded to
    // 0.1 pixel, then one
    // {"kind": "report", "name", "report": {...}} per report.
    std::string ToJson() const;

private:
    std::vector<SceneDumpEntry> _entries;
    std::vector<std::pair<std::string, std::string>> _reports;
};

// Every visible object of the application's scenes as its cameras see them now: an active object
// with an enabled drawable (a sprite, text, particles...) that an enabled camera sees and that
// covers part of the screen, and everything that drawables such as the UI view add (their entries
// and reports). A scene object's rectangle is the union of its own drawables' rectangles; its text
// is its text mesh's. The reports end with the engine's own, "engine": {"frame": the frame's
// number}, so that even a frame that shows nothing yet says which frame it is.
// Needs a started application (the renderer measures texts).
SceneDump CollectSceneDump(Application& app);
// Writes the dump's JSON to `path` (whole: through a file beside it, renamed); logs and returns
// false when the file cannot be written or something other than a regular file stands at `path`
// (a device, pipe, folder or symbolic link is refused and left untouched).
bool WriteSceneDump(const SceneDump& dump, const std::string& path);

} // namespace Engine
