// Scenes: numbered by build index, built by registered builders, loaded on top of each other.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Application;
class GameObject;
class Transform;

// One loaded scene: an ordered list of root objects. Owned by the SceneManager; lives until the
// application shuts down (scenes are only ever added on top of each other).
class Scene
{
public:
    Scene(Application& app, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    Application& GetApplication() const { return *_app; }

    // A new active root object, last among the roots.
    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return _roots; }
    // An object by path: the first root of the path's first name, then Transform::Find.
    GameObject* Find(std::string_view path) const;
    // True while the scene's builder runs (components added then wake after it returns).
    bool IsBuilding() const { return _building; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Application;
    friend GameObject& Instantiate(const GameObject& original, Transform* parent);

    Application* _app;
    int _buildIndex;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _building = false;
};

// Fills a freshly created scene with its objects and components.
using SceneBuilder = std::function<void(Scene&)>;

// The program's list of scenes by build index; main fills it before the application starts
// (scene 0 is the start-up scene).
class SceneRegistry
{
public:
    struct Entry
    {
        std::string name;
        SceneBuilder builder;
    };

    // Registers (or replaces) the scene of `buildIndex`.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    // The entry of `buildIndex`, or null when none is registered.
    const Entry* Find(int buildIndex) const;

private:
    std::map<int, Entry> _entries;
};

// Loads scenes by build index on top of the scenes already loaded and keeps them in load order.
class SceneManager
{
public:
    using LoadedCallback = std::function<void(Scene&)>;

    SceneManager(Application& app, const SceneRegistry& registry);
    ~SceneManager();

    // Asks for scene `buildIndex` to be added; the load completes at the scene-load step of the
    // next frame (see Application.h): the builder runs, the new components wake, then `onLoaded`
    // is called with the scene. Returns false (and logs an error) when no such scene is registered.
    // Safe from any hook; loads complete in the order they were asked for.
    bool LoadSceneAdditive(int buildIndex, LoadedCallback onLoaded = {});
    // Number of loaded scenes and the i-th in load order.
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_scenes[index]; }
    // The first loaded scene of that build index, or null.
    Scene* FindScene(int buildIndex) const;
    bool HasPendingLoads() const { return !_pending.empty(); }

private:
    friend class Application;

    struct PendingLoad
    {
        int buildIndex;
        LoadedCallback onLoaded;
    };

    // Builds a scene at once (the start-up scene, and the loads asked for before this frame).
    Scene& LoadNow(int buildIndex, const LoadedCallback& onLoaded);
    void CompletePendingLoads();
    void DestroyAll();

    Application* _app;
    const SceneRegistry* _registry;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<PendingLoad> _pending;
};

} // namespace Engine
