// The base of every UI object: box, pivot, transform, look flags, relations, gears and pointer events.
#pragma once

#include "ui/Events.h"
#include "ui/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gui
{

class Component;
class Controller;
class Gear;
class Group;
class PackageItem;
class Toolkit;
struct DrawContext;

// The kind of a UI object, as package files and the binding generator name it.
enum class ObjectKind
{
    Image,
    Loader,
    Text,
    RichText,
    Graph,
    Group,
    List,
    Button,
    Label,
    ProgressBar,
    Component,
};

// How a child follows its parent's size (set on the child; the parent is the only target).
enum class Relation : std::uint32_t
{
    None = 0,
    Width = 1, // width changes by the parent's width change
    Height = 2, // height changes by the parent's height change
    Size = 3, // both
    RightRight = 4, // x moves by the parent's width change (stays at the right edge)
    BottomBottom = 8, // y moves by the parent's height change
    CenterCenter = 16, // x moves by half the width change
    MiddleMiddle = 32, // y moves by half the height change
};

constexpr Relation operator|(Relation a, Relation b)
{
    return static_cast<Relation>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasRelation(Relation set, Relation r)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(r)) != 0;
}

// The gears an object can carry, one of each kind at most.
enum class GearKind
{
    Display,
    XY,
    Size,
    Look,
    Text,
    Icon,
    Color,
    Count,
};

// A UI object. Objects belong to their toolkit, which creates them and destroys them at the end of the
// frame in which they were disposed; a parent component holds its children by plain pointers. Every
// setter takes effect at once; the object is drawn and hit-tested while it is on the root.
class Object
{
public:
    explicit Object(ObjectKind kind);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectKind Kind() const { return _kind; }
    Toolkit* GetToolkit() const { return _toolkit; }
    // The package item this object was made from; null for objects made in code.
    const PackageItem* Item() const { return _item.get(); }
    const std::shared_ptr<PackageItem>& ItemPtr() const { return _item; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Component* Parent() const { return _parent; }

    // Position: the box's top-left corner in the parent's space, or the pivot's place when the pivot is
    // the anchor.
    float X() const { return _x; }
    float Y() const { return _y; }
    Vec2 Position() const { return {_x, _y}; }
    void SetX(float x) { SetPosition(x, _y); }
    void SetY(float y) { SetPosition(_x, y); }
    void SetPosition(float x, float y);
    void SetPosition(Vec2 p) { SetPosition(p.x, p.y); }

    float Width() const { return _width; }
    float Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }
    void SetWidth(float w) { SetSize(w, _height); }
    void SetHeight(float h) { SetSize(_width, h); }
    virtual void SetSize(float width, float height);
    // The size the package gave the object.
    Vec2 SourceSize() const { return _sourceSize; }

    float PivotX() const { return _pivotX; }
    float PivotY() const { return _pivotY; }
    bool PivotAsAnchor() const { return _pivotAsAnchor; }
    // Sets the pivot (fractions of the size); with `asAnchor` the position names the pivot's place.
    // Changing the pivot of a non-anchor object keeps its box where it is.
    void SetPivot(float x, float y, bool asAnchor = false);

    float ScaleX() const { return _scaleX; }
    float ScaleY() const { return _scaleY; }
    void SetScale(float sx, float sy);
    void SetScale(float s) { SetScale(s, s); }
    // Rotation in degrees, clockwise, about the pivot.
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    // Visible, shown by its display gear and its group, and not disposed.
    bool IsShown() const;
    // A touchable object and its children take pointer events; an untouchable one lets them through.
    bool Touchable() const { return _touchable; }
    void SetTouchable(bool touchable);
    // A modal object (a popup) takes, while shown, every press that misses its children: nothing
    // drawn beneath it within its parent, nor below its parent, gets a press then.
    bool Modal() const { return _modal; }
    void SetModal(bool modal) { _modal = modal; }
    // A grayed object is drawn without colour.
    bool Grayed() const { return _grayed; }
    void SetGrayed(bool grayed);
    // A disabled object is grayed and takes no pointer events.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Siblings are drawn in ascending sorting order (then in child order); the higher sits on top.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // The group this object belongs to (a sibling), or null.
    Group* GetGroup() const { return _group; }
    void SetGroup(Group* group) { _group = group; }

    // Relations to the parent's size; see Relation.
    void AddRelation(Relation relation);
    void RemoveRelation(Relation relation);
    Relation Relations() const { return _relations; }
    // Sizes the object to its parent (or to the root when it has none) at (0, 0) and keeps it so.
    void MakeFullScreen();
    // Places the box in the middle of the parent.
    void Center();

    // The text, icon and colour of kinds that have them (gears and titles use these); empty otherwise.
    virtual std::string GetText() const { return {}; }
    // The text as the screen shows it (a template's variables filled in).
    virtual std::string ShownText() const { return GetText(); }
    virtual void SetText(const std::string& /*text*/) {}
    virtual std::string GetIcon() const { return {}; }
    virtual void SetIcon(const std::string& /*url*/) {}
    virtual Color GetColor() const { return Color::White(); }
    virtual void SetColor(Color /*color*/) {}

    // The object's own transform into its parent's space.
    Affine LocalTransform() const;
    // Scaled to nothing on an axis: the object shows nothing and takes no press.
    bool ScaledToNothing() const;
    // The transform from the object's space into the root's space (up to the topmost parent).
    Affine RootTransform() const;
    // A local point (box space, top-left origin) in root coordinates, and back.
    Vec2 LocalToRoot(Vec2 local) const;
    Vec2 RootToLocal(Vec2 rootPoint) const;
    // A local point in global UI coordinates (screen pixels, top-left origin) through the root's scale.
    Vec2 LocalToGlobal(Vec2 local) const;
    Vec2 GlobalToLocal(Vec2 global) const;

    // Pointer events; clicks and touches bubble from the hit object up through its parents.
    EventListener& OnClick() { return _onClick; }
    EventListener& OnTouchBegin() { return _onTouchBegin; }
    EventListener& OnTouchMove() { return _onTouchMove; }
    EventListener& OnTouchEnd() { return _onTouchEnd; }
    // Calls the click listeners of this object alone, as a tap would.
    void FireClick();

    // The gear of a kind, made on first use.
    Gear& GetGear(GearKind kind);
    Gear* FindGear(GearKind kind) const { return _gears[static_cast<int>(kind)].get(); }
    // Reapplies every gear driven by `controller` (called when its page changes).
    void HandleControllerChanged(Controller& controller);

    // Disposes the object and its children: it leaves its parent at once, stops its tweens and
    // transitions, takes no more events, and is destroyed at the end of the frame. Safe to call from
    // the object's own handlers; a second call does nothing.
    virtual void Dispose();
    bool IsDisposed() const { return _disposed; }

    // The object as a component with children, or null (cheaper than a cast where presses are
    // hit-tested over the whole tree).
    virtual Component* AsComponent() { return nullptr; }
    virtual const Component* AsComponent() const { return nullptr; }
    // Whether a point of the object's box space hits the object itself (not its children); an object
    // scaled to nothing is left out by its parent's hit test before.
    virtual bool HitTestSelf(Vec2 local) const;
    // Draws the object (and its children); called only for shown objects.
    virtual void Draw(DrawContext& context);
    // Called when the object reached its final size after construction from a package.
    virtual void OnSizeChanged() {}

    // Toolkit-internal: set by the toolkit when it creates the object.
    void AttachToolkit(Toolkit* toolkit, std::shared_ptr<PackageItem> item);
    void SetParentInternal(Component* parent) { _parent = parent; }
    void SetSourceSize(Vec2 size) { _sourceSize = size; }
    // True while a gear is writing a property, so the write is not stored back into the gear.
    bool ApplyingGear() const { return _applyingGear > 0; }
    struct GearWriteScope
    {
        explicit GearWriteScope(Object& o) : obj(o) { ++obj._applyingGear; }
        ~GearWriteScope() { --obj._applyingGear; }
        Object& obj;
    };
    // Keeps a gear's stored page value in step with a change made by code.
    void UpdateGear(GearKind kind);
    // Pointer handling of kinds that react to presses (buttons, lists), before the listeners run.
    virtual void HandleTouchBegin(EventContext& /*context*/) {}
    virtual void HandleTouchMove(EventContext& /*context*/) {}
    virtual void HandleTouchEnd(EventContext& /*context*/) {}
    virtual void HandleClick(EventContext& /*context*/) {}
    // True when a drag through this object (a scrolled list) turned the touch into a scroll, not a click.
    virtual bool CancelsClick() const { return false; }
    // The parent's size changed by (dw, dh): applies the relations.
    void ApplyRelations(float dw, float dh);
    // The alpha multiplied by the group's alpha.
    float EffectiveAlpha() const;

protected:
    virtual void OnDisposing() {}
    void DrawSelfBox(DrawContext& context, Color color) const;

private:
    ObjectKind _kind;
    Toolkit* _toolkit = nullptr;
    std::shared_ptr<PackageItem> _item;
    Component* _parent = nullptr;
    Group* _group = nullptr;
    std::string _name;
    float _x = 0.0f;
    float _y = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    Vec2 _sourceSize;
    float _pivotX = 0.0f;
    float _pivotY = 0.0f;
    bool _pivotAsAnchor = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _alpha = 1.0f;
    bool _visible = true;
    bool _touchable = true;
    bool _modal = false;
    bool _grayed = false;
    bool _enabled = true;
    bool _disposed = false;
    int _sortingOrder = 0;
    int _applyingGear = 0;
    Relation _relations = Relation::None;
    std::array<std::unique_ptr<Gear>, static_cast<int>(GearKind::Count)> _gears;
    EventListener _onClick;
    EventListener _onTouchBegin;
    EventListener _onTouchMove;
    EventListener _onTouchEnd;
};

} // namespace Gui
