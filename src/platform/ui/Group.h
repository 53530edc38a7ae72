// A group: a named set of siblings that show, fade and move together.
#pragma once

#include "ui/Object.h"

namespace Gui
{

// Siblings join a group by SetGroup. A hidden group hides its members, its alpha multiplies theirs, and
// moving the group moves them. The group itself draws nothing and takes no hits.
class Group : public Object
{
public:
    Group();

    // Moves every member by (dx, dy); called when the group's position changes.
    void MoveMembers(float dx, float dy);
    // The members among the parent's children, in child order.
    std::vector<Object*> Members() const;
    // Sizes and places the group around its members' boxes.
    void FitToMembers();

    bool HitTestSelf(Vec2 local) const override;
};

} // namespace Gui
