// Position sums and transforms of the UI-side conversions.
#include "framework/UI/UIPosUtil.h"

#include "ui/Component.h"

namespace Framework::Utils
{

namespace
{

bool IsRoot(const Gui::Object* object)
{
    return dynamic_cast<const Gui::Root*>(object) != nullptr;
}

// The top-left corner in the parent's space. For an anchored object the position marks the pivot:
// with x 100, width 40 and pivot x 0.5 the corner lies at 80.
Gui::Vec2 CornerOffset(const Gui::Object& o)
{
    Gui::Vec2 p = o.Position();
    if (o.PivotAsAnchor())
    {
        p.x -= o.Width() * o.PivotX();
        p.y -= o.Height() * o.PivotY();
    }
    return p;
}

} // namespace

Engine::Vector2 UIPosUtil::LocalToLogicPos(const Gui::Object& uiLocalPos, bool isobjCenter)
{
    Gui::Vec2 p = uiLocalPos.LocalToRoot({0, 0});
    if (isobjCenter)
    {
        p.x += uiLocalPos.Width() / 2;
        p.y += uiLocalPos.Height() / 2;
    }
    return {p.x, p.y};
}

Engine::Vector2 UIPosUtil::UIToWorldPos(const Gui::Root& root, const Gui::Object& obj, Engine::Vector2 offset)
{
    Gui::Vec2 sum{offset.x, offset.y};
    const Gui::Object* current = &obj;
    while (true)
    {
        sum = sum + CornerOffset(*current);
        const Gui::Object* parent = current->Parent();
        // The null test must come first, as the later ones read the parent. In a chain root,
        // panel, group, button the sum takes the button and the group and stops before the panel.
        // The object itself is counted in any case, even directly under the root.
        if (parent == nullptr || parent->Parent() == nullptr || IsRoot(parent->Parent()) || IsRoot(parent))
        {
            break;
        }
        current = parent;
    }
    const Gui::Vec2 g = root.RootToGlobal(sum);
    return {g.x, g.y};
}

Engine::Vector3 UIPosUtil::UIGetGlobalPosByChildObj(const Gui::Object& obj, bool isCenter)
{
    Gui::Vec2 sum = isCenter ? Gui::Vec2{obj.Width() / 2, obj.Height() / 2} : Gui::Vec2{};
    if (obj.Parent() == nullptr)
    {
        const Gui::Vec2 g = obj.LocalToGlobal({0, 0});
        return {sum.x + g.x, sum.y + g.y, 0};
    }
    // Here the test precedes the sum, so a direct child of the root adds nothing and the result is
    // just the start value.
    for (const Gui::Object* current = &obj; current->Parent() != nullptr && !IsRoot(current->Parent());
         current = current->Parent())
    {
        sum = sum + CornerOffset(*current);
    }
    return {sum.x, sum.y, 0};
}

} // namespace Framework::Utils
