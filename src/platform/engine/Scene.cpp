// Scenes, the scene registry and additive scene loading.
#include "engine/Scene.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Engine
{

// Keeps the loaded scenes and turns load requests into built, awake ones. A request is checked
// against the registry and queued; when the queue is completed, each load creates its scene, runs
// the builder, wakes the roots and then calls back. Scenes own their roots through unique_ptr, so
// references to scenes and root objects stay valid while the lists grow. Shutdown runs the
// OnDestroy hooks across all scenes before it frees the first one.
Scene::Scene(Application& app, int buildIndex, std::string name)
    : _app(&app), _buildIndex(buildIndex), _name(std::move(name))
{
}

Scene::~Scene()
{
    // Newest roots first, each with its subtree.
    while (!_roots.empty())
    {
        _roots.pop_back();
    }
}

GameObject& Scene::CreateObject(std::string name)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& result = *object;
    _roots.push_back(std::move(object));
    return result;
}

// For "Canvas/Panel/Title" the root is "Canvas" and its transform looks up "Panel/Title". The
// first root with the name decides: when the rest is not found under it, later roots of the same
// name are not tried.
GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots)
    {
        if (root->Name() == rootName)
        {
            if (slash == std::string_view::npos)
            {
                return root.get();
            }
            Transform* found = root->GetTransform().Find(path.substr(slash + 1));
            return found == nullptr ? nullptr : &found->Object();
        }
    }
    return nullptr;
}

void SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder builder)
{
    _entries[buildIndex] = Entry{std::move(name), std::move(builder)};
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const
{
    auto it = _entries.find(buildIndex);
    return it == _entries.end() ? nullptr : &it->second;
}

SceneManager::SceneManager(Application& app, const SceneRegistry& registry) : _app(&app), _registry(&registry)
{
}

SceneManager::~SceneManager()
{
    DestroyAll();
}

bool SceneManager::LoadSceneAdditive(int buildIndex, LoadedCallback onLoaded)
{
    if (_registry->Find(buildIndex) == nullptr)
    {
        Debug::LogError("SceneManager: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    _pending.push_back({buildIndex, std::move(onLoaded)});
    return true;
}

Scene* SceneManager::FindScene(int buildIndex) const
{
    for (const auto& scene : _scenes)
    {
        if (scene->BuildIndex() == buildIndex)
        {
            return scene.get();
        }
    }
    return nullptr;
}

// The index must be registered, since the entry is used without a null check; LoadSceneAdditive
// tests this before it queues a load.
Scene& SceneManager::LoadNow(int buildIndex, const LoadedCallback& onLoaded)
{
    const SceneRegistry::Entry* entry = _registry->Find(buildIndex);
    _scenes.push_back(std::make_unique<Scene>(*_app, buildIndex, entry->name));
    Scene& scene = *_scenes.back();
    scene._building = true;
    if (entry->builder)
    {
        entry->builder(scene);
    }
    scene._building = false;
    // Counts by index and reads the size on each pass, so a root added while another wakes is
    // woken too and growth of the list cannot invalidate the loop.
    for (std::size_t i = 0; i < scene._roots.size(); ++i)
    {
        scene._roots[i]->WakeTree();
    }
    Debug::Log("SceneManager: loaded scene " + std::to_string(buildIndex) + " \"" + scene.Name() + "\"");
    if (onLoaded)
    {
        onLoaded(scene);
    }
    return scene;
}

void SceneManager::CompletePendingLoads()
{
    // Loads asked for while these complete wait for the next frame.
    std::vector<PendingLoad> pending;
    // Emptying the member first means a request made by a builder or callback goes into _pending
    // and not into the vector being walked.
    pending.swap(_pending);
    for (const PendingLoad& load : pending)
    {
        LoadNow(load.buildIndex, load.onLoaded);
    }
}

void SceneManager::DestroyAll()
{
    for (const auto& scene : _scenes)
    {
        for (const auto& root : scene->_roots)
        {
            root->MarkDestroyed();
        }
    }
    // OnDestroy for every awake component, newest scene first, before anything is freed.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
    {
        std::vector<GameObject*> stack;
        for (const auto& root : (*it)->_roots)
        {
            stack.push_back(root.get());
        }
        // The last root comes off the stack first, and a parent gets OnDestroy before its
        // children, whose last is visited first. Components that never woke get no call.
        while (!stack.empty())
        {
            GameObject* object = stack.back();
            stack.pop_back();
            for (const auto& component : object->Components())
            {
                if (component->_awoken)
                {
                    component->OnDestroy();
                }
            }
            for (const auto& child : object->Children())
            {
                stack.push_back(child.get());
            }
        }
    }
    // Popping from the back fixes the order of freeing, newest scene first.
    while (!_scenes.empty())
    {
        _scenes.pop_back();
    }
    // Cleared last, so loads asked for by an OnDestroy hook are dropped as well.
    _pending.clear();
}

} // namespace Engine
