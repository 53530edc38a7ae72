// A component: a UI object with named children, controllers and transitions.
#pragma once

#include "ui/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Gui
{

class Controller;
class Transition;

// Children are kept in drawing order: ascending sorting order, then the order they were added. The
// component does not own its children's memory (the toolkit does); it holds them while they are attached.
class Component : public Object
{
public:
    Component();
    explicit Component(ObjectKind kind);
    ~Component() override;

    Component* AsComponent() override { return this; }
    const Component* AsComponent() const override { return this; }

    int NumChildren() const { return static_cast<int>(_children.size()); }
    // The child at `index`; null when out of range.
    Object* GetChildAt(int index) const;
    // The first child named `name`; null when there is none.
    Object* GetChild(const std::string& name) const;
    // The index of `child`; -1 when it is not a child.
    int GetChildIndex(const Object* child) const;
    // The children in drawing order (the last is on top).
    const std::vector<Object*>& Children() const { return _children; }

    // Adds `child` on top of the children of its sorting order (a child of another parent moves here;
    // a child of this component moves to the top). Returns `child`.
    Object* AddChild(Object* child);
    // Adds `child` at `index`, clamped into the band of its sorting order.
    Object* AddChildAt(Object* child, int index);
    // Detaches `child`; with `dispose` it is disposed too. Returns `child`, or null when it was no child.
    Object* RemoveChild(Object* child, bool dispose = false);
    Object* RemoveChildAt(int index, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    // Moves `child` to `index`, clamped into the band of its sorting order.
    void SetChildIndex(Object* child, int index);
    // Toolkit-internal: re-sorts `child` after its sorting order changed.
    void ResortChild(Object* child);

    Controller* GetController(const std::string& name) const;
    Controller* GetControllerAt(int index) const;
    int NumControllers() const { return static_cast<int>(_controllers.size()); }
    Controller& AddController(const std::string& name, std::vector<std::string> pages);
    Transition* GetTransition(const std::string& name) const;
    Transition* GetTransitionAt(int index) const;
    int NumTransitions() const { return static_cast<int>(_transitions.size()); }
    Transition& AddTransition(std::unique_ptr<Transition> transition);

    // An opaque component catches the pointer on its own box, not only on its children.
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    // A clipping component draws and hit-tests its children only inside its box.
    bool Clips() const { return _clips; }
    void SetClips(bool clips) { _clips = clips; }

    // Toolkit-internal: reapplies the gears of the children that `controller` drives.
    void ApplyController(Controller& controller);
    // The construction hook: called once the component's children, controllers and transitions exist.
    // Bindings override it (calling the base first) to fill their fields.
    virtual void OnConstruct() {}
    // Called after construction from a package; kinds read their own settings from the file here.
    virtual void SetupAfterChildren() {}

    void SetSize(float width, float height) override;
    void Dispose() override;
    bool HitTestSelf(Vec2 local) const override;
    void Draw(DrawContext& context) override;
    // Called after a child was added, removed or moved.
    virtual void OnChildrenChanged() {}
    // The offset of the children (a scrolled list moves them up or left).
    virtual Vec2 ContentOffset() const { return {}; }

    // The deepest touchable, shown object under `local` (box space) in this component, itself included
    // when it is opaque; null when none.
    Object* HitTest(Vec2 local);

protected:
    void DrawChildren(DrawContext& context);

private:
    // HitTest once the component itself is known to be scaled to something.
    Object* HitTestWithin(Vec2 local);
    int BandStart(int order) const;
    int BandEnd(int order) const;

    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<Transition>> _transitions;
    bool _opaque = false;
    bool _clips = false;
};

} // namespace Gui
