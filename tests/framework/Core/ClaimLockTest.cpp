// The lock held by owners: live only when no claim is held; each owner releases only its own.
#include "framework/Core/ClaimLock.h"

#include <gtest/gtest.h>

namespace
{
// The tests pass only the addresses of these two ints, as two distinct owner identities; their
// values are never read.
int panelA = 0;
int panelB = 0;
} // namespace

TEST(ClaimLock, LiveOnlyWhenNoClaimIsHeld)
{
    Framework::ClaimLock lock;
    EXPECT_FALSE(lock.IsLocked());
    lock.Claim(&panelA);
    lock.Claim(&panelB);
    lock.Release(&panelA);
    EXPECT_TRUE(lock.IsLocked()) << "the other panel still covers it";
    lock.Release(&panelB);
    EXPECT_FALSE(lock.IsLocked());
}

TEST(ClaimLock, AnOwnerReleasesOnlyItsOwnClaim)
{
    Framework::ClaimLock lock;
    lock.Claim(&panelA);
    // Neither call may touch the claim of panelA: panelB never claimed, and null is here an owner
    // without a claim, so the count stays 1.
    lock.Release(&panelB);
    lock.Release(nullptr);
    EXPECT_TRUE(lock.IsHeldBy(&panelA));
    EXPECT_FALSE(lock.IsHeldByOtherThan(&panelA));
    EXPECT_EQ(lock.ClaimCount(), 1u);
}

TEST(ClaimLock, ClaimingTwiceIsOneClaim)
{
    Framework::ClaimLock lock;
    lock.Set(&panelA, true);
    // Claims behave as a set, not a counter: after two claims the count is 1, so one Set to false
    // unlocks.
    lock.Set(&panelA, true);
    EXPECT_EQ(lock.ClaimCount(), 1u);
    lock.Set(&panelA, false);
    EXPECT_FALSE(lock.IsLocked());
}

TEST(ClaimLock, NullIsOneSharedOwner)
{
    Framework::ClaimLock lock;
    // Null counts as an owner like any other, so panelA sees another holder until null itself
    // releases.
    lock.Claim(nullptr);
    lock.Claim(&panelA);
    EXPECT_TRUE(lock.IsHeldByOtherThan(&panelA));
    lock.Release(nullptr);
    EXPECT_FALSE(lock.IsHeldByOtherThan(&panelA));
    lock.ReleaseAll();
    EXPECT_FALSE(lock.IsLocked());
}
