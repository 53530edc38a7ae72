// The owners' claims on a lock.
#include "framework/Core/ClaimLock.h"

#include <algorithm>

namespace Framework
{

// Keeps the claims as a list in which an owner appears at most once, so the lock is held exactly
// while the list is not empty.
void ClaimLock::Claim(Owner owner)
{
    if (!IsHeldBy(owner))
    {
        _owners.push_back(owner);
    }
}

void ClaimLock::Release(Owner owner)
{
    std::erase(_owners, owner);
}

void ClaimLock::Set(Owner owner, bool locked)
{
    if (locked)
    {
        Claim(owner);
    }
    else
    {
        Release(owner);
    }
}

bool ClaimLock::IsHeldBy(Owner owner) const
{
    return std::find(_owners.begin(), _owners.end(), owner) != _owners.end();
}

bool ClaimLock::IsHeldByOtherThan(Owner owner) const
{
    // False for an empty list and when `owner` alone holds a claim.
    return std::any_of(_owners.begin(), _owners.end(), [owner](Owner held) { return held != owner; });
}

} // namespace Framework
