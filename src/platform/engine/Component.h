// The base of every behaviour attached to a scene object, with its life-cycle hooks.
#pragma once

#include <memory>

namespace Engine
{

class Application;
class GameObject;
class Transform;

// A behaviour on one scene object, created by GameObject::AddComponent and owned by that object.
//
// Hooks, all called on the main thread by the engine:
// - Awake: once, when the component is added to an object that is active in the hierarchy, or
//   else when the object first becomes active in the hierarchy. Components added while a scene is
//   being built wake together after the scene's builder returns, in the order they were added.
// - OnEnable / OnDisable: OnEnable right after Awake when the component is enabled, and again each
//   time it becomes enabled and active in the hierarchy (SetEnabled(true), or its object or a
//   parent activated); OnDisable each time it stops being so (SetEnabled(false), its object or a
//   parent deactivated). They alternate, OnEnable first. Destruction calls neither.
// - Start: once, in the update step of the first frame in which the component is awake, enabled
//   and active, before its first Update.
// - Update / LateUpdate: every frame while enabled and active in the hierarchy (Application.h
//   documents the order inside a frame).
// - OnDestroy: once, at the end of the frame in which its object was destroyed (only when it had
//   woken), just before the component is freed.
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: the application events, delivered
//   to every awake component of an active object.
// A component may create and destroy objects and components from any hook; destruction is always
// deferred to the end of the frame.
class Component
{
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Application& GetApplication() const;

    bool Enabled() const { return _enabled; }
    // Calls OnEnable or OnDisable when the change turns the component on or off (see the hooks).
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy and not destroyed.
    bool IsActiveAndEnabled() const;

    // A copy for GameObject's Instantiate, not yet attached to any object. The default returns
    // null: such a component is left out of the clone. Derive from Cloneable<T> to copy a component
    // with its copy constructor.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;
    // For Cloneable<T>: copies the enabled flag, not the owner or the life-cycle state.
    Component(const Component& other, int /*cloneTag*/) : _enabled(other._enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Application;
    friend class SceneManager;

    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // OnEnable ran and OnDisable has not run since.
    bool _onEnabled = false;
};

// Gives a component a Clone that copies it with its copy constructor:
// `class Spin : public Engine::Cloneable<Spin> { ... };` The copy constructor of the derived class
// must copy only settings, not runtime references to other objects.
template <typename Derived> class Cloneable : public Component
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable& other) : Component(other, 0) {}
};

} // namespace Engine
