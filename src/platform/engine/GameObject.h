// Scene objects: a name, an active flag, a layer, a transform, child objects and components.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Scene;

// One object of a scene. Objects are created by Scene::CreateObject, GameObject::CreateChild or
// Instantiate and are owned by their parent (root objects by their scene); keep raw pointers
// only while the object is alive. Destroy marks the object and its subtree at once and frees them
// at the end of the frame: from then on they get no hooks and are not drawn.
class GameObject
{
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The object's own flag; an object is active in the hierarchy when it and all its parents are.
    // Activating an object in the hierarchy wakes its components that had not woken yet and calls
    // OnEnable of its enabled ones; deactivating it calls their OnDisable (see Component).
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // The layer (0 to 31) that cameras test against their culling mask; 0 by default.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Application& GetApplication() const;

    // A new active child object (last in the child list) in the same scene.
    GameObject& CreateChild(std::string name);
    // The children, in order (see Transform for lookups by name).
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    GameObject* Parent() const { return _parent; }

    // Adds a component built from `args`; it wakes at once when the object is active in the
    // hierarchy (see Component for the hooks). The object owns it.
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T (or derived from it), or null.
    template <typename T> T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (auto* match = dynamic_cast<T*>(component.get()))
            {
                return match;
            }
        }
        return nullptr;
    }

    // The first component of type T on this object or a descendant, depth first. Inactive
    // descendants are searched only with includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : _children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Every component of type T on this object and its descendants, depth first.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectComponents(
            [&result](Component& component)
            {
                if (auto* match = dynamic_cast<T*>(&component))
                {
                    result.push_back(match);
                }
            },
            includeInactive);
        return result;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Marks this object and its subtree for destruction at the end of the frame. Safe from any
    // hook, also from the object's own components and routines; a second call does nothing.
    void Destroy();
    // True from the Destroy call (on it or an ancestor) until the object is freed.
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class Transform;
    friend class SceneManager;
    friend class Application;
    friend GameObject& Instantiate(const GameObject& original, Transform* parent);

    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    void SetScene(Scene& scene);
    // Wakes the not-yet-awake components of this subtree (skipping inactive parts).
    void WakeTree();
    // Calls OnDisable on the enabled components of this subtree that are no longer active.
    void DisableTree();
    static void CopyInto(const GameObject& from, GameObject& to);
    template <typename F> void CollectComponents(F&& visit, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy())
        {
            return;
        }
        for (const auto& component : _components)
        {
            visit(*component);
        }
        for (const auto& child : _children)
        {
            child->CollectComponents(visit, includeInactive);
        }
    }

    std::string _name;
    Scene* _scene;
    GameObject* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
};

// A copy of `original` with its subtree: names, active flags, layers, local transforms and every
// component that supports Clone (see Component). The copy is placed under `parent`, or at the root
// of the original's scene when parent is null, keeping the original's local transform values.
// Its components wake as AddComponent describes. Routines and runtime state are not copied.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace Engine
