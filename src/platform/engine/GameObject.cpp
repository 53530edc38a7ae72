// Scene objects.
#include "engine/GameObject.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Scene.h"

namespace Engine
{

// Runs the life of a tree of scene objects: creating, waking, switching on and off, copying and
// marking for destruction. Attach, SetActive and Instantiate wake components only when the object
// is active in the hierarchy and the scene is not being built. Two flags on each component,
// _awoken and _onEnabled, stop Awake from running twice here and OnEnable from repeating without
// an OnDisable between. Destroy only marks the subtree and tells the application, so the objects
// stay readable until they are freed.
GameObject::GameObject(Scene& scene, std::string name)
    : _name(std::move(name)), _scene(&scene), _transform(*this)
{
}

GameObject::~GameObject()
{
    // Children first, then the components, newest first.
    _children.clear();
    // Popping one at a time fixes the order, which clear() would leave to the library.
    while (!_components.empty())
    {
        _components.pop_back();
    }
}

Application& GameObject::GetApplication() const
{
    return _scene->GetApplication();
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* object = this; object != nullptr; object = object->_parent)
    {
        if (!object->_activeSelf)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    // Read before the flag changes: under an inactive parent the object was already off, and its
    // components get no second round of OnDisable.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    if (active && ActiveInHierarchy() && !_scene->IsBuilding())
    {
        WakeTree();
    }
    else if (!active && wasActive)
    {
        DisableTree();
    }
}

void GameObject::DisableTree()
{
    if (_destroyed)
    {
        return;
    }
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        Component& component = *_components[i];
        if (component._onEnabled)
        {
            // Cleared before the hook runs, so a hook that leads back here does not get OnDisable
            // twice.
            component._onEnabled = false;
            component.OnDisable();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        if (_children[i]->_activeSelf)
        {
            _children[i]->DisableTree();
        }
    }
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Debug::LogError("GameObject: layer " + std::to_string(layer) + " is outside 0..31", this);
        return;
    }
    _layer = layer;
}

GameObject& GameObject::CreateChild(std::string name)
{
    auto child = std::unique_ptr<GameObject>(new GameObject(*_scene, std::move(name)));
    child->_parent = this;
    GameObject& result = *child;
    _children.push_back(std::move(child));
    return result;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached._object = this;
    _components.push_back(std::move(component));
    if (!_destroyed && ActiveInHierarchy() && !_scene->IsBuilding())
    {
        attached._awoken = true;
        attached.Awake();
        // Awake may have destroyed or deactivated the object, or already led to the enabling, so
        // everything is checked again.
        if (attached._enabled && !attached._onEnabled && !_destroyed && ActiveInHierarchy())
        {
            attached._onEnabled = true;
            attached.OnEnable();
        }
    }
}

void GameObject::WakeTree()
{
    if (!_activeSelf || _destroyed)
    {
        return;
    }
    // Indexes, not iterators: Awake may add components and children.
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        Component& component = *_components[i];
        if (!component._awoken)
        {
            // Set before the call, because Awake may bring WakeTree back to this object, for
            // example by switching it off and on.
            component._awoken = true;
            component.Awake();
        }
        // Awake may have deactivated the object again.
        if (component._enabled && !component._onEnabled && _activeSelf && !_destroyed && ActiveInHierarchy())
        {
            component._onEnabled = true;
            component.OnEnable();
        }
    }
    // An object's components wake before those of its children. A child added meanwhile is reached
    // too, and its components that already woke in Attach are skipped by their flags.
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        _children[i]->WakeTree();
    }
}

void GameObject::Destroy()
{
    if (_destroyed)
    {
        return;
    }
    MarkDestroyed();
    GetApplication().MarkDestroyPending();
}

void GameObject::MarkDestroyed()
{
    _destroyed = true;
    for (const auto& child : _children)
    {
        child->MarkDestroyed();
    }
}

void GameObject::SetScene(Scene& scene)
{
    _scene = &scene;
    for (const auto& child : _children)
    {
        child->SetScene(scene);
    }
}

void GameObject::CopyInto(const GameObject& from, GameObject& to)
{
    to._activeSelf = from._activeSelf;
    to._layer = from._layer;
    to._transform.SetLocalPosition(from._transform.LocalPosition());
    to._transform.SetLocalEulerAngles(from._transform.LocalEulerAngles());
    to._transform.SetLocalScale(from._transform.LocalScale());
    for (const auto& component : from._components)
    {
        // A component whose Clone gives null is left out. The copy is pushed directly and not
        // through Attach, so no hook runs before the whole tree is in place.
        if (auto copy = component->Clone())
        {
            copy->_object = &to;
            to._components.push_back(std::move(copy));
        }
    }
    for (const auto& child : from._children)
    {
        // Uses the target's scene, which differs from the source's when the new parent lives in
        // another scene.
        auto childCopy = std::unique_ptr<GameObject>(new GameObject(*to._scene, child->_name));
        childCopy->_parent = &to;
        CopyInto(*child, *childCopy);
        to._children.push_back(std::move(childCopy));
    }
}

GameObject& Instantiate(const GameObject& original, Transform* parent)
{
    Scene& scene = parent != nullptr ? parent->Object().GetScene() : original.GetScene();
    // The copy is built detached (no wake-ups), then attached and woken as one tree.
    auto copy = std::unique_ptr<GameObject>(new GameObject(scene, original._name));
    // The copy joins the tree only after this call, so an object instantiated under itself is
    // copied once and not without end.
    GameObject::CopyInto(original, *copy);
    GameObject& result = *copy;
    if (parent != nullptr)
    {
        copy->_parent = &parent->Object();
        parent->Object()._children.push_back(std::move(copy));
    }
    else
    {
        scene._roots.push_back(std::move(copy));
    }
    if (result.ActiveInHierarchy() && !scene.IsBuilding())
    {
        result.WakeTree();
    }
    return result;
}

} // namespace Engine
