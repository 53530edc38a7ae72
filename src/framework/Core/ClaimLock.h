// A lock that several owners hold at once: locked while any owner holds its claim.
#pragma once

#include <cstddef>
#include <vector>

namespace Framework
{

// The board lock and the UI lock. Each window, panel or routine that covers what the lock
// guards claims it under its own owner key and later releases only that claim; the guarded thing
// is live only while no claim is held. Claims are not counted per owner: claiming twice under one
// owner is one claim, and one release ends it. Releasing an owner that holds no claim does
// nothing. The owner key is any address that names the owner for as long as it holds the claim
// (the owner object itself, usually); null is a key like any other (senders that name no owner
// share that one claim). Main thread only; nothing here is re-entrant and nothing fails.
class ClaimLock
{
public:
    using Owner = const void*;

    // `owner` holds a claim (again: no change).
    void Claim(Owner owner);
    // `owner` gives its claim up; nothing when it holds none.
    void Release(Owner owner);
    // Claim when `locked`, else Release.
    void Set(Owner owner, bool locked);
    // Every claim is dropped (the guarded thing is live again).
    void ReleaseAll() { _owners.clear(); }

    // True while at least one claim is held.
    bool IsLocked() const { return !_owners.empty(); }
    bool IsHeldBy(Owner owner) const;
    // True while an owner other than `owner` holds a claim.
    bool IsHeldByOtherThan(Owner owner) const;
    std::size_t ClaimCount() const { return _owners.size(); }

private:
    std::vector<Owner> _owners;
};

} // namespace Framework
