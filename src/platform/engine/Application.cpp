// The running game and its frame loop.
#include "engine/Application.h"

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/RoutineHost.h"
#include "engine/SceneDump.h"
#include "engine/ScreenSize.h"
#include "engine/StopSignals.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Engine
{
namespace
{
// Starts the engine, drives it one frame at a time and takes it down again. Start resolves
// folders, settings and the back end in an order where later steps need earlier ones, then loads
// scene 0; Step runs the phases of a frame in a fixed order, and Shutdown undoes what was set up.
// Code called in a phase may add or remove callbacks or destroy objects, so components are walked
// through snapshots, removed callbacks are only marked, and both are cleared out at the end of the
// frame. Ending works the same way: a quit sets a flag and the current frame still finishes.
constexpr int MaxDestroyRounds = 16;
// How long an `await` line of the input script waits for its file before the run ends.
constexpr int MaxScriptWaitSeconds = 600;

// A path of one character is left alone, so the root "/" survives, while "saves//" becomes
// "saves".
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
    {
        path.pop_back();
    }
    return path;
}

// Visits a parent before its children. The child list is being iterated meanwhile, so `visit` must
// not add or remove children.
template <typename F> void VisitObjects(GameObject& object, F& visit)
{
    visit(object);
    for (const auto& child : object.Children())
    {
        VisitObjects(*child, visit);
    }
}

// Every object of every scene, depth first, including inactive and destroyed ones.
template <typename F> void VisitAllObjects(const SceneManager& scenes, F&& visit)
{
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
    {
        for (const auto& root : scenes.GetSceneAt(i).RootObjects())
        {
            VisitObjects(*root, visit);
        }
    }
}

// Active, living objects only (an inactive or destroyed object's subtree is skipped).
template <typename F> void VisitActive(GameObject& object, F& visit)
{
    // Looking at the object's own flag is enough: the walk comes down from the root and never gets
    // below an inactive parent.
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

template <typename F> void VisitActiveObjects(const SceneManager& scenes, F&& visit)
{
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
    {
        for (const auto& root : scenes.GetSceneAt(i).RootObjects())
        {
            VisitActive(*root, visit);
        }
    }
}
} // namespace

Application::Application(LaunchOptions options, const SceneRegistry& scenes)
    : _options(std::move(options)), _registry(&scenes),
      _sceneManager(std::make_unique<SceneManager>(*this, scenes))
{
}

// Shutdown does its work once, so this has no effect after Run has already called it.
Application::~Application()
{
    Shutdown();
}

bool Application::ResolvePaths()
{
    const std::string& prefix = _options.identity.environmentPrefix;
    // The variable's name is the prefix followed by "DATA_DIR", so a prefix "GAME_" reads
    // GAME_DATA_DIR. With no prefix or an empty value, the "data" folder beside the program is
    // used.
    const char* dataDir = prefix.empty() ? nullptr : std::getenv((prefix + "DATA_DIR").c_str());
    if (dataDir != nullptr && *dataDir != '\0')
    {
        _dataPath = WithoutTrailingSlash(dataDir);
    }
    else
    {
        char* base = SDL_GetBasePath();
        _dataPath = std::string(base != nullptr ? base : "./") + "data";
        SDL_free(base);
    }

    if (!_options.dataDir.empty())
    {
        std::error_code error;
        std::filesystem::create_directories(_options.dataDir, error);
        // Checks the folder itself instead of the error code: what matters is that it is there,
        // whether it was just made or existed before.
        if (!std::filesystem::is_directory(_options.dataDir))
        {
            Debug::LogError("Engine: cannot create the data folder " + _options.dataDir);
            return false;
        }
        _persistentPath = WithoutTrailingSlash(_options.dataDir);
        return true;
    }
    char* pref =
        SDL_GetPrefPath(_options.identity.organisation.c_str(), _options.identity.application.c_str());
    if (pref == nullptr)
    {
        Debug::LogError(std::string("Engine: no writable data folder: ") + SDL_GetError());
        return false;
    }
    _persistentPath = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return true;
}

// May fail half way and leave earlier steps done; Shutdown then undoes them by looking at what was
// really set up, which is why Run calls it after a failed start as well. A second call after
// success changes nothing.
bool Application::Start()
{
    if (_started)
    {
        return true;
    }
    // The engine handles the termination signals itself (StopSignals), in both back ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    {
        Debug::LogError(std::string("Engine: cannot start SDL: ") + SDL_GetError());
        return false;
    }
    // Set right after SDL_Init succeeds, so that Shutdown closes SDL even when a later step of
    // Start fails.
    _sdlStarted = true;
    StopSignals::Install();
    IMG_Init(IMG_INIT_PNG);
    if (!ResolvePaths())
    {
        return false;
    }
    // Needs the writable folder from ResolvePaths, and comes before the log file is opened so that
    // a second instance stops without touching the first one's log.
    if (_options.singleInstance)
    {
        bool busy = false;
        std::string error;
        if (!_instanceLock.Acquire(_persistentPath, busy, error))
        {
            Debug::LogError("Engine: " + error);
            return false;
        }
    }
    if (_options.writeLogFile)
    {
        _logFileOpen = Debug::OpenFile(_persistentPath + "/" + _options.identity.logFileName);
        // A missing log file is only a warning; the run goes on without it.
        if (!_logFileOpen)
        {
            Debug::LogWarning("Engine: cannot open the log file in " + _persistentPath);
        }
    }
    _settings.SetEnvironmentPrefix(_options.identity.environmentPrefix);
    _settings.LoadFiles(_dataPath, _persistentPath);
    _time.SetTargetFrameRate(static_cast<int>(_settings.GetInt("TargetFrameRate", 60)));
    // Clamps in 64 bits before narrowing to int, so a huge setting ends at 1048576 instead of
    // wrapping round, and a negative one ends at 0.
    const auto side = [this](const char* key, int fallback)
    { return static_cast<int>(std::clamp<std::int64_t>(_settings.GetInt(key, fallback), 0, 1 << 20)); };
    _screenSize = FitScreenSize({side("WindowWidth", 540), side("WindowHeight", 960)}, {1 << 20, 1 << 20});
    // Only a headless run can skip drawing; with a window this is false whatever the setting says.
    _skipDrawing = _options.headless && _settings.GetBool(SkipDrawingKey, true);
    if (_options.headless)
    {
        const Vector2Int fitted = FitScreenSize(_screenSize, {MaxHeadlessSide, MaxHeadlessSide});
        if (!(fitted == _screenSize))
        {
            Debug::LogWarning("Engine: a headless screen of " + std::to_string(_screenSize.x) + " x " +
                              std::to_string(_screenSize.y) + " is too large; using " +
                              std::to_string(fitted.x) + " x " + std::to_string(fitted.y));
            _screenSize = fitted;
        }
    }

    if (!_options.scriptPath.empty())
    {
        std::string error;
        _script = InputScript::Load(_options.scriptPath, error);
        if (!_script)
        {
            Debug::LogError("Engine: " + error);
            return false;
        }
    }

    _backend = _options.headless ? CreateHeadlessBackend(_screenSize)
                                 : CreateWindowBackend(_screenSize, _options.identity.name);
    if (!_backend)
    {
        return false;
    }
    // The back end may have made a screen of another size than asked for, so its own answer
    // replaces the request.
    _screenSize = _backend->GetRenderer().ScreenSize();
    // The sound output opens when the first sound plays (AudioSource::Play), not at start.
    _audio.Prepare(_options.headless);

    if (_registry->Find(0) == nullptr)
    {
        Debug::LogError("Engine: no start-up scene (build index 0) is registered");
        return false;
    }
    Debug::Log(std::string("Engine: ") + (_options.headless ? "headless" : "window") + ", data " + _dataPath +
               ", writable " + _persistentPath);
    // Set before the first scene loads, so a Start called from scene code returns at once, and
    // Shutdown knows there are components to tell about the quit.
    _started = true;
    _sceneManager->LoadNow(0, {});
    return true;
}

// Valid only between a successful Start and Shutdown, since the back end does not exist outside
// that time. ScreenSize below can be called earlier and then gives the stored size.
Renderer& Application::GetRenderer()
{
    return _backend->GetRenderer();
}

Vector2Int Application::ScreenSize() const
{
    return _backend ? _backend->GetRenderer().ScreenSize() : _screenSize;
}

// Runs one whole frame and returns whether another should follow. A quit that arrives in the
// middle does not cut the frame short: drawing, the requested files and destruction still happen.
// Before Start and after Shutdown it does nothing and returns false.
bool Application::Step()
{
    if (!_started || _shutDown)
    {
        return false;
    }
    // 1. time
    _time.BeginFrame(_backend->Clock(_time.FrameCount() + 1));
    const std::int64_t frame = _time.FrameCount();

    // 2. input
    std::vector<AppEvent> events;
    _input.BeginFrame();
    _backend->PollEvents(_input, events);
    // Goes through the ordinary Quit event so listeners and components hear of it; the flag keeps
    // a signal that stays raised from adding the event again.
    if (StopSignals::Requested() && !_quitDelivered)
    {
        Debug::Log("Engine: a termination signal arrived; ending the run after this frame");
        events.push_back(AppEvent::Quit);
    }
    // The failure was noted at the end of the previous frame, so this extra frame exists to
    // deliver Quit before the run ends.
    if (_scriptFailed && !_quitDelivered)
    {
        events.push_back(AppEvent::Quit);
    }
    std::string awaitPath;
    if (_script)
    {
        ScriptRequests requests;
        _script->Apply(frame, _input, events, requests);
        // Dump and screenshot requests wait in members until the drawing phase, so they show the
        // state after this frame's updates. The await path stays local because it is used up at
        // the end of this same frame.
        if (!requests.dumpPath.empty())
        {
            _dumpRequest = requests.dumpPath;
        }
        if (!requests.screenshotPath.empty())
        {
            _screenshotRequest = requests.screenshotPath;
        }
        awaitPath = std::move(requests.awaitPath);
    }

    // 3. application events
    for (AppEvent event : events)
    {
        DeliverAppEvent(event);
    }

    // 4. scene loads
    _sceneManager->CompletePendingLoads();

    // 5.
    RunCallbacks(FramePhase::EarlyUpdate);

    // 6. Start, then Update
    {
        // One snapshot serves both loops, so every Start in it comes before the first Update. A
        // component created meanwhile is not in the list and gets its Start in the next frame.
        // Destroyed objects stay in memory until DestroyPending, which keeps these pointers valid.
        const auto components = ActiveComponents();
        for (Component* component : components)
        {
            // Asked again for each component, because a Start or Update that ran just before may
            // have disabled it or its object.
            if (!component->_started && component->IsActiveAndEnabled())
            {
                component->_started = true;
                component->Start();
            }
        }
        for (Component* component : components)
        {
            if (component->_started && component->IsActiveAndEnabled())
            {
                component->Update();
            }
        }
    }

    // 7.
    RunCallbacks(FramePhase::Update);
    // 8.
    ResumeRoutines(false);

    // 9.
    for (Component* component : ActiveComponents())
    {
        if (component->_started && component->IsActiveAndEnabled())
        {
            component->LateUpdate();
        }
    }
    // 10.
    RunCallbacks(FramePhase::LateUpdate);

    // 11. drawing
    const bool lastFrame = _quitRequested || (_options.frames > 0 && frame >= _options.frames);
    // A wanted picture forces drawing even in a run that otherwise skips it, for this frame only.
    const bool picture = (lastFrame && !_options.screenshotPath.empty()) || _screenshotRequest.has_value();
    const bool draw = !_skipDrawing || picture;
    if (draw)
    {
        _backend->BeginDraw();
        _screenSize = _backend->GetRenderer().ScreenSize();
        // A cover saves only the camera drawing; the Render callbacks still run, so whatever hides
        // the scene can draw itself there.
        if (!ScreenCovered())
        {
            DrawCameras();
        }
        RunCallbacks(FramePhase::Render);
    }
    // Saved after the Render callbacks and before Present, so the picture holds everything drawn
    // in this frame.
    if (lastFrame && !_options.screenshotPath.empty())
    {
        _backend->SaveScreenshot(_options.screenshotPath);
    }
    if (_screenshotRequest)
    {
        _backend->SaveScreenshot(*_screenshotRequest);
        _screenshotRequest.reset();
    }
    // Collected before DestroyPending, so objects destroyed in this frame are still in the scene
    // trees.
    if (lastFrame && !_options.dumpScenePath.empty())
    {
        WriteSceneDump(CollectSceneDump(*this), _options.dumpScenePath);
    }
    if (_dumpRequest)
    {
        WriteSceneDump(CollectSceneDump(*this), *_dumpRequest);
        _dumpRequest.reset();
    }
    if (draw)
    {
        _backend->Present();
    }
    _backend->GetRenderer().EndFrame();

    // 12.
    ResumeRoutines(true);
    RunCallbacks(FramePhase::EndOfFrame);

    // 13. deferred destruction
    DestroyPending();
    // Comes after the destruction, so only surviving objects are walked. The callback lists are
    // compacted here because no loop over them is running, and erasing earlier would shift the
    // indexes such a loop uses.
    CollectRoutines();
    for (CallbackList& list : _frameCallbacks)
    {
        Compact(list);
    }
    Compact(_appListeners);
    Compact(_screenCovers);

    // Worked out again instead of reusing lastFrame, since a Render or end-of-frame callback may
    // have called Quit in between.
    bool goOn = !_quitRequested && !(_options.frames > 0 && frame >= _options.frames);
    // The wait comes last in the condition, so a run that is ending anyway does not block on a
    // script file.
    if (goOn && !awaitPath.empty() && !AwaitScript(awaitPath))
    {
        _scriptFailed = true;
    }
    // 14.
    if (goOn)
    {
        _backend->Pace(_time.TargetFrameRate());
    }
    return goOn;
}

// Gives 1 for a failed start or a failed input script and 0 otherwise, including a run ended by a
// termination signal.
int Application::Run()
{
    if (!Start())
    {
        Shutdown();
        return 1;
    }
    while (Step())
    {
    }
    Shutdown();
    return _scriptFailed ? 1 : 0;
}

// Blocks the game between two frames and tries the file every 2 ms. `complete` separates the two
// kinds of failure: not there or not whole yet, which is tried again, and whole but unreadable,
// which ends the loop with an error. On success the new lines are added to the running script.
bool Application::AwaitScript(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(MaxScriptWaitSeconds);
    std::string error;
    bool complete = false;
    std::optional<InputScript> more;
    // Until the file exists and is whole (a file still being written is not read yet).
    while (!(more = InputScript::LoadAwaited(path, error, complete)) && !complete)
    {
        if (StopSignals::Requested())
        {
            // True, because a signal is not a script failure: the next Step sees it, delivers
            // Quit, and the exit code stays 0.
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            Debug::LogError("Engine: the input script " + path + " did not come whole within " +
                            std::to_string(MaxScriptWaitSeconds) + " s; ending the run");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!more)
    {
        Debug::LogError("Engine: " + error + "; ending the run");
        return false;
    }
    _script->Append(*more);
    return true;
}

void Application::Shutdown()
{
    if (_shutDown)
    {
        return;
    }
    // Set before any other code is called, so a Shutdown made from OnApplicationQuit or a
    // destructor returns at once.
    _shutDown = true;
    // Covers runs that end without a Quit event, such as by Quit() or the frame limit; components
    // that already heard of it are not told twice.
    if (_started && !_quitDelivered)
    {
        _quitDelivered = true;
        for (Component* component : ActiveComponents())
        {
            component->OnApplicationQuit();
        }
    }
    // Scenes go first, while the callback lists, the sound and the back end still exist, so
    // objects can take back their callbacks and release what they hold. The back end in turn goes
    // before SDL_Quit, as it is built on SDL.
    _sceneManager->DestroyAll();
    _frameCallbacks = {};
    _appListeners.clear();
    _screenCovers.clear();
    _audio.Close();
    _backend.reset();
    _instanceLock.Release();
    if (_logFileOpen)
    {
        Debug::CloseFile();
        _logFileOpen = false;
    }
    if (_sdlStarted)
    {
        StopSignals::Uninstall();
        IMG_Quit();
        SDL_Quit();
        _sdlStarted = false;
    }
}

void Application::UnloadUnusedResources()
{
    if (_backend)
    {
        const std::size_t freed = _backend->GetRenderer().ReleaseUnused();
        if (freed > 0)
        {
            Debug::Log("Engine: freed " + std::to_string(freed) + " unused text images");
        }
    }
}

// Only sets the flag, so it can be called from any phase; the frame finishes, Step returns false,
// and Shutdown then calls OnApplicationQuit.
void Application::Quit()
{
    _quitRequested = true;
}

// Ids come from one counter shared by all kinds of callbacks, so a handle belongs to a single
// entry and can be removed without naming its phase. A callback added to the phase that is running
// first runs in the next frame.
CallbackHandle Application::AddFrameCallback(FramePhase phase, std::function<void()> callback)
{
    auto entry = std::make_shared<Callback>();
    entry->id = _nextCallbackId++;
    entry->frame = std::move(callback);
    _frameCallbacks[static_cast<std::size_t>(phase)].push_back(entry);
    return {entry->id};
}

void Application::RemoveFrameCallback(CallbackHandle handle)
{
    for (CallbackList& list : _frameCallbacks)
    {
        if (Remove(list, handle))
        {
            return;
        }
    }
}

CallbackHandle Application::AddDumpReport(std::string name, std::function<std::string()> report)
{
    const std::uint64_t id = _nextCallbackId++;
    _dumpReports.push_back({id, std::move(name), std::move(report)});
    return {id};
}

void Application::RemoveDumpReport(CallbackHandle handle)
{
    std::erase_if(_dumpReports, [&](const DumpReport& report) { return report.id == handle.id; });
}

std::vector<std::pair<std::string, std::string>> Application::CollectDumpReports() const
{
    std::vector<std::pair<std::string, std::string>> reports;
    // Works on a copy, so a report may add or remove reports while it runs; the change counts from
    // the next collection.
    const auto current = _dumpReports;
    for (const DumpReport& report : current)
    {
        reports.emplace_back(report.name, report.report());
    }
    return reports;
}

CallbackHandle Application::AddAppEventListener(std::function<void(AppEvent)> listener)
{
    auto entry = std::make_shared<Callback>();
    entry->id = _nextCallbackId++;
    entry->appEvent = std::move(listener);
    _appListeners.push_back(entry);
    return {entry->id};
}

void Application::RemoveAppEventListener(CallbackHandle handle)
{
    Remove(_appListeners, handle);
}

CallbackHandle Application::AddScreenCover(std::function<bool()> hides)
{
    auto entry = std::make_shared<Callback>();
    entry->id = _nextCallbackId++;
    entry->cover = std::move(hides);
    _screenCovers.push_back(entry);
    return {entry->id};
}

void Application::RemoveScreenCover(CallbackHandle handle)
{
    Remove(_screenCovers, handle);
}

bool Application::ScreenCovered() const
{
    for (const auto& entry : _screenCovers)
    {
        if (!entry->removed && entry->cover && entry->cover())
        {
            return true;
        }
    }
    return false;
}

// Marks the entry instead of erasing it. A callback may remove itself while it runs, and erasing
// would shift the list under the loop that called it; Compact drops marked entries at the end of
// the frame.
bool Application::Remove(CallbackList& list, CallbackHandle handle)
{
    for (auto& entry : list)
    {
        if (entry->id == handle.id)
        {
            entry->removed = true;
            return true;
        }
    }
    return false;
}

void Application::Compact(CallbackList& list)
{
    std::erase_if(list, [](const auto& entry) { return entry->removed; });
}

void Application::RunCallbacks(FramePhase phase)
{
    CallbackList& list = _frameCallbacks[static_cast<std::size_t>(phase)];
    // The count is fixed at the start: if the second of three callbacks adds a fourth, the loop
    // still stops after three.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Holds the entry by its own pointer, since a callback that adds another may make the list
        // reallocate while this one is still running.
        std::shared_ptr<Callback> entry = list[i];
        if (!entry->removed && entry->frame)
        {
            entry->frame();
        }
    }
}

// Drops events that change nothing, so two FocusLost in a row are heard once. The state is updated
// before anyone is told, so listeners already see the new one. Listeners come first, then
// components.
void Application::DeliverAppEvent(AppEvent event)
{
    switch (event)
    {
    case AppEvent::Pause:
        if (_paused)
        {
            return;
        }
        _paused = true;
        break;
    case AppEvent::Resume:
        if (!_paused)
        {
            return;
        }
        _paused = false;
        break;
    case AppEvent::FocusGained:
        if (_focused)
        {
            return;
        }
        _focused = true;
        break;
    case AppEvent::FocusLost:
        if (!_focused)
        {
            return;
        }
        _focused = false;
        break;
    case AppEvent::Quit:
        if (_quitDelivered)
        {
            return;
        }
        _quitRequested = true;
        _quitDelivered = true;
        break;
    }
    const std::size_t count = _appListeners.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<Callback> entry = _appListeners[i];
        if (!entry->removed && entry->appEvent)
        {
            entry->appEvent(event);
        }
    }
    for (Component* component : ActiveComponents())
    {
        // The snapshot can be out of date, as an earlier receiver may have destroyed or
        // deactivated this object. Only the object is checked, so a disabled component on an
        // active object still gets the event.
        if (component->Object().IsDestroyed() || !component->Object().ActiveInHierarchy())
        {
            continue;
        }
        switch (event)
        {
        case AppEvent::Pause:
        case AppEvent::Resume:
            component->OnApplicationPause(event == AppEvent::Pause);
            break;
        case AppEvent::FocusGained:
        case AppEvent::FocusLost:
            component->OnApplicationFocus(event == AppEvent::FocusGained);
            break;
        case AppEvent::Quit:
            component->OnApplicationQuit();
            break;
        }
    }
}

// Returns a flat copy, so callers can run code that changes the trees while they loop. It leaves
// out components that are not awake yet but includes disabled ones, so callers that need enabled
// ones must check IsActiveAndEnabled.
std::vector<Component*> Application::ActiveComponents() const
{
    std::vector<Component*> result;
    VisitActiveObjects(*_sceneManager,
                       [&result](GameObject& object)
                       {
                           for (const auto& component : object.Components())
                           {
                               if (component->_awoken)
                               {
                                   result.push_back(component.get());
                               }
                           }
                       });
    return result;
}

// Called twice a frame: with false after the updates, and with true after drawing for routines
// that wait for the end of the frame. Each host is checked again just before its turn, because a
// routine resumed earlier may have switched it off.
void Application::ResumeRoutines(bool endOfFrame)
{
    std::vector<RoutineHost*> hosts;
    for (Component* component : ActiveComponents())
    {
        if (auto* host = dynamic_cast<RoutineHost*>(component))
        {
            hosts.push_back(host);
        }
    }
    for (RoutineHost* host : hosts)
    {
        if (host->IsActiveAndEnabled())
        {
            host->ResumeDue(endOfFrame);
        }
    }
}

// Walks inactive objects too, which ResumeRoutines passes over.
void Application::CollectRoutines()
{
    VisitAllObjects(*_sceneManager,
                    [](GameObject& object)
                    {
                        for (const auto& component : object.Components())
                        {
                            if (auto* host = dynamic_cast<RoutineHost*>(component.get()))
                            {
                                host->Collect();
                            }
                        }
                    });
}

void Application::DrawCameras()
{
    Renderer& renderer = _backend->GetRenderer();
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    for (Component* component : ActiveComponents())
    {
        if (!component->IsActiveAndEnabled())
        {
            continue;
        }
        if (auto* camera = dynamic_cast<Camera*>(component))
        {
            cameras.push_back(camera);
        }
        else if (auto* drawable = dynamic_cast<Drawable*>(component))
        {
            drawables.push_back(drawable);
        }
    }
    // Lower depth draws first, so a higher camera lands on top. The sort is stable, so cameras of
    // equal depth keep their order in the scene trees.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable* a, const Drawable* b)
                     {
                         // The layer decides before the order: layer 0 with order 9 is drawn
                         // before layer 1 with order 5. Full ties keep tree order, which stops
                         // overlapping sprites from swapping between frames.
                         if (a->SortingLayer() != b->SortingLayer())
                         {
                             return a->SortingLayer() < b->SortingLayer();
                         }
                         return a->SortingOrder() < b->SortingOrder();
                     });
    for (Camera* camera : cameras)
    {
        // A camera with other clear flags draws over what the cameras before it left.
        if (camera->ClearFlags() == CameraClearFlags::SolidColor)
        {
            renderer.Clear(camera->BackgroundColor());
        }
        for (Drawable* drawable : drawables)
        {
            if (camera->Sees(drawable->Object()))
            {
                drawable->Draw(renderer, *camera);
            }
        }
    }
}

void Application::DestroyPending()
{
    // Each round handles what was marked so far, and code run on the way may mark more, which
    // takes another round. The limit stops objects that keep destroying each other from hanging
    // the frame; the flag then stays set and the work goes on in the next frame.
    for (int round = 0; round < MaxDestroyRounds && _destroyPending; ++round)
    {
        // Cleared before any OnDestroy runs; clearing it later would lose objects destroyed from
        // inside those calls.
        _destroyPending = false;
        // The topmost destroyed objects; their subtrees go with them.
        std::vector<GameObject*> doomed;
        for (std::size_t i = 0; i < _sceneManager->SceneCount(); ++i)
        {
            std::vector<GameObject*> stack;
            for (const auto& root : _sceneManager->GetSceneAt(i).RootObjects())
            {
                stack.push_back(root.get());
            }
            while (!stack.empty())
            {
                GameObject* object = stack.back();
                stack.pop_back();
                if (object->IsDestroyed())
                {
                    doomed.push_back(object);
                    // Does not go below a destroyed object. A destroyed child of it would
                    // otherwise be listed on its own and get OnDestroy twice.
                    continue;
                }
                for (const auto& child : object->Children())
                {
                    stack.push_back(child.get());
                }
            }
        }
        // Everything doomed is told before anything is detached, so OnDestroy still sees complete
        // trees. Components that never woke are left out.
        for (GameObject* object : doomed)
        {
            auto notify = [](GameObject& o)
            {
                for (const auto& component : o.Components())
                {
                    if (component->_awoken)
                    {
                        component->OnDestroy();
                    }
                }
            };
            VisitObjects(*object, notify);
        }
        std::vector<std::unique_ptr<GameObject>> graveyard;
        for (GameObject* object : doomed)
        {
            // An object is owned either by its parent's child list or, at the top, by its scene's
            // root list; moving the pointer out first lets the erase below remove an empty slot
            // without freeing the object yet.
            auto& owner = object->_parent != nullptr ? object->_parent->_children : object->_scene->_roots;
            auto it = std::find_if(owner.begin(), owner.end(),
                                   [object](const auto& p) { return p.get() == object; });
            if (it != owner.end())
            {
                graveyard.push_back(std::move(*it));
                owner.erase(it);
            }
        }
        // Freed once the trees are consistent again: destructors may destroy other objects.
        graveyard.clear();
    }
    if (_destroyPending)
    {
        Debug::LogWarning("Engine: objects keep destroying other objects; the rest waits for the next frame");
    }
}

} // namespace Engine
