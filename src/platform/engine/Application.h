// The running game: back end, clock, input, scenes, settings, data folders and the frame loop.
#pragma once

#include "engine/AppEvent.h"
#include "engine/AudioMixer.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/InstanceLock.h"
#include "engine/LaunchOptions.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

class Backend;
class Component;
class Renderer;

// Points of the frame at which other layers can run code (see Application::AddFrameCallback).
enum class FramePhase
{
    EarlyUpdate,
    Update,
    LateUpdate,
    Render,
    EndOfFrame,
};

// Names one frame callback or application-event listener; 0 is none.
struct CallbackHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// One run of the game. Not a singleton: objects reach it through their scene, services receive
// it by injection. Everything happens on the main thread.
//
// Each frame (Step) runs these steps in this order:
//  1. time: the clock advances (Time::BeginFrame);
//  2. input: the back end's events, then the input script's events of this frame (its dump and
//     screenshot lines join the requests of step 11);
//  3. application events: pause / resume / focus / quit, to the listeners (in the order they were
//     added) and then to every awake component of an active object;
//  4. scene loads asked for earlier complete (builder, wake-up, load callback), in request order;
//  5. FramePhase::EarlyUpdate callbacks;
//  6. Start of components not started yet, then Update of all components;
//  7. FramePhase::Update callbacks;
//  8. routines: every RoutineHost resumes its routines whose NextFrame, WaitSeconds,
//     WaitSecondsRealtime or WaitUntil is due;
//  9. LateUpdate of all components;
// 10. FramePhase::LateUpdate callbacks;
// 11. drawing: the frame is cleared, every enabled camera draws by rising depth (skipped while a
//     screen cover reports that it hides the whole screen), then FramePhase::Render callbacks
//     draw over all cameras; a headless run draws only the frames it takes pictures of (unless
//     SkipDrawingKey is false), so these steps are left out of every other frame. Then
//     the screenshot and the scene dump (--dump-scene) of the last frame, then a drawn frame is
//     presented;
// 12. routines waiting for EndOfFrame resume, then FramePhase::EndOfFrame callbacks;
// 13. deferred destruction: destroyed objects get OnDestroy and are freed, stopped and finished
//     routines are freed, removed callbacks are dropped;
// 14. an `await` line of the script for this frame waits for its file and reads more script;
//     then the window back end waits for the next frame at the target frame rate.
// Components are visited scene by scene in load order, each scene's tree depth first, and each
// object's components in the order they were added.
class Application
{
public:
    // Setting (default true): a headless run draws only the frames it takes pictures of (a
    // screenshot of the last frame, RequestScreenshot, a script's `screenshot` line); scene dumps
    // need no pixels. False draws every headless frame, as a window does. The frame's other steps
    // stay the same either way; between pictures the screen's content is stale.
    static constexpr const char* SkipDrawingKey = "Headless.SkipDrawing";

    Application(LaunchOptions options, const SceneRegistry& scenes);
    // Shuts down when Shutdown was not called.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Resolves the data folders, takes the single-instance lock when asked (a start while another
    // process runs on the same writable folder fails: "another instance is already running"),
    // opens the log file when asked, reads the settings and the input script, opens the back end
    // and builds scene 0. Installs StopSignals (SIGTERM and SIGINT quit at the next frame) until
    // Shutdown. Returns false after logging the reason.
    bool Start();
    // Runs one frame. Returns false once the run should end (quit, or the frame limit reached).
    bool Step();
    // Start, frames until quit or the frame limit, the screenshot, then Shutdown. Returns the
    // process exit code: 0, or 1 when start-up failed or an awaited script failed.
    int Run();
    // Sends the quit event when it was not sent yet, destroys every scene (OnDestroy hooks),
    // closes the back end. A second call does nothing.
    void Shutdown();

    // Ends the run after the current frame, as a quit event from the platform does.
    void Quit();
    bool IsQuitting() const { return _quitRequested; }
    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }
    bool IsHeadless() const { return _options.headless; }
    const LaunchOptions& Options() const { return _options; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }
    SceneManager& GetSceneManager() { return *_sceneManager; }
    Settings& GetSettings() { return _settings; }
    // The sound output, opened by Start (silent when no device opens).
    AudioMixer& GetAudio() { return _audio; }
    const AudioMixer& GetAudio() const { return _audio; }
    // The renderer of the back end; only after a successful Start.
    Renderer& GetRenderer();
    // The game area in pixels (headless: the surface; window: the letterboxed view).
    Vector2Int ScreenSize() const;

    // The read-only data folder: the identity's <prefix>DATA_DIR variable, else "data" beside the
    // executable.
    const std::string& DataPath() const { return _dataPath; }
    // The writable data folder: --data-dir, else the platform's preference folder of the identity.
    const std::string& PersistentDataPath() const { return _persistentPath; }

    // Calls `callback` once per frame at `phase` (see the frame steps above), callbacks of one
    // phase in the order they were added. Safe to add and remove from inside callbacks and hooks:
    // a callback added during its own phase first runs in the next frame; a removed one is not
    // called again, even later in the same pass.
    CallbackHandle AddFrameCallback(FramePhase phase, std::function<void()> callback);
    void RemoveFrameCallback(CallbackHandle handle);
    // A named report that every scene dump ends with (SceneDump::AddReport): `report` returns a
    // JSON object of state that the screen cannot show (for tools checking the program from
    // outside). It runs at the dump, inside step 11. Reports are dumped in the order they were added.
    CallbackHandle AddDumpReport(std::string name, std::function<std::string()> report);
    void RemoveDumpReport(CallbackHandle handle);
    // The reports now, in order: name and JSON text.
    std::vector<std::pair<std::string, std::string>> CollectDumpReports() const;
    // Registers an overlay drawn by a Render callback over the whole screen: while `hides` answers
    // true at step 11, nothing beneath it shows, so the cameras are not drawn that frame (nor the
    // pictures and text they would load). Removal as for frame callbacks.
    CallbackHandle AddScreenCover(std::function<bool()> hides);
    void RemoveScreenCover(CallbackHandle handle);
    // Calls `listener` with every application event (step 3), before the components' hooks.
    CallbackHandle AddAppEventListener(std::function<void(AppEvent)> listener);
    void RemoveAppEventListener(CallbackHandle handle);

    // The engine's sweep of resources nothing references any more: frees the renderer's cached
    // text images that no object holds and that were not drawn this frame. The asset system runs it
    // a tick after its last unload. Does nothing before Start or after Shutdown.
    void UnloadUnusedResources();

    // Replaces the input script (tests use it instead of --script).
    void SetInputScript(InputScript script) { _script = std::move(script); }
    // Writes a PNG of the current frame at step 11 of this frame or, outside a frame, of the next.
    void RequestScreenshot(std::string path) { _screenshotRequest = std::move(path); }
    // Writes the scene dump (see SceneDump.h) at step 11 of this frame or, outside a frame, of the
    // next.
    void RequestSceneDump(std::string path) { _dumpRequest = std::move(path); }

private:
    friend class GameObject;

    struct Callback
    {
        std::uint64_t id;
        std::function<void()> frame;
        std::function<void(AppEvent)> appEvent;
        std::function<bool()> cover;
        bool removed = false;
    };
    using CallbackList = std::vector<std::shared_ptr<Callback>>;

    bool ResolvePaths();
    // Waits for the file of a script's `await` line and adds its lines; false (logged) when it does
    // not come in time or cannot be read. A termination signal ends the wait (true).
    bool AwaitScript(const std::string& path);
    void RunCallbacks(FramePhase phase);
    void DeliverAppEvent(AppEvent event);
    // Awake components of active, living objects, in visiting order.
    std::vector<Component*> ActiveComponents() const;
    void ResumeRoutines(bool endOfFrame);
    void DrawCameras();
    bool ScreenCovered() const;
    void DestroyPending();
    void CollectRoutines();
    void MarkDestroyPending() { _destroyPending = true; }
    static void Compact(CallbackList& list);
    static bool Remove(CallbackList& list, CallbackHandle handle);

    LaunchOptions _options;
    const SceneRegistry* _registry;
    std::unique_ptr<SceneManager> _sceneManager;
    std::unique_ptr<Backend> _backend;
    Time _time;
    Input _input;
    Settings _settings;
    InstanceLock _instanceLock;
    std::optional<InputScript> _script;
    std::string _dataPath;
    std::string _persistentPath;
    std::array<CallbackList, 5> _frameCallbacks;
    CallbackList _appListeners;
    CallbackList _screenCovers;
    std::uint64_t _nextCallbackId = 1;
    std::optional<std::string> _screenshotRequest;
    std::optional<std::string> _dumpRequest;
    struct DumpReport
    {
        std::uint64_t id;
        std::string name;
        std::function<std::string()> report;
    };
    std::vector<DumpReport> _dumpReports;
    AudioMixer _audio;
    Vector2Int _screenSize{540, 960};
    bool _started = false;
    bool _shutDown = false;
    bool _sdlStarted = false;
    bool _logFileOpen = false;
    bool _quitRequested = false;
    bool _quitDelivered = false;
    // An awaited script did not come or could not be read: the run quits at the next frame, status 1.
    bool _scriptFailed = false;
    bool _destroyPending = false;
    bool _skipDrawing = false;
    bool _paused = false;
    bool _focused = true;
};

} // namespace Engine
