// Group membership, moves and bounds.
#include "ui/Group.h"

#include "ui/Component.h"

#include <algorithm>

namespace Gui
{

// Treats siblings that name this group as one unit for moving and measuring. No member list is
// kept: Members scans the parent's children at each call, so a group without a parent has none.
Group::Group() : Object(ObjectKind::Group) {}

std::vector<Object*> Group::Members() const
{
    std::vector<Object*> members;
    if (Parent() == nullptr)
    {
        return members;
    }
    for (Object* child : Parent()->Children())
    {
        if (child->GetGroup() == this)
        {
            members.push_back(child);
        }
    }
    return members;
}

void Group::MoveMembers(float dx, float dy)
{
    for (Object* member : Members())
    {
        member->SetPosition(member->X() + dx, member->Y() + dy);
    }
}

void Group::FitToMembers()
{
    const std::vector<Object*> members = Members();
    if (members.empty())
    {
        return;
    }
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Object* m : members)
    {
        // With the pivot as anchor, X is the pivot's place, not the left edge: X 100, pivot 0.5
        // and width 40 give left 80.
        const float left = m->PivotAsAnchor() ? m->X() - m->PivotX() * m->Width() : m->X();
        const float top = m->PivotAsAnchor() ? m->Y() - m->PivotY() * m->Height() : m->Y();
        minX = std::min(minX, left);
        minY = std::min(minY, top);
        maxX = std::max(maxX, left + m->Width());
        maxY = std::max(maxY, top + m->Height());
    }
    // Placing the group must not move the members: set the fields through a zero-delta path.
    SetPivot(0, 0, false);
    // Taken before SetPosition changes X and Y. Moving the group from 10 to 30 carries the members
    // along by 20, and MoveMembers then takes them back by 20, so the bounds measured above still
    // hold.
    const float dx = minX - X();
    const float dy = minY - Y();
    SetPosition(minX, minY);
    MoveMembers(-dx, -dy);
    SetSize(maxX - minX, maxY - minY);
}

bool Group::HitTestSelf(Vec2 /*local*/) const
{
    return false;
}

} // namespace Gui
