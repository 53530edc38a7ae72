// The search states' set holds what a set of strings would, through its growth.
#include "contentlib/StateSet.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(StateSet, HoldsWhatASetOfStringsHoldsThroughItsGrowth)
{
    ContentLib::StateSet states;
    std::set<std::string> expected;
    EXPECT_FALSE(states.Contains("ABCD"));
    // Many states of one length, each met twice, with a few of another length among them.
    for (int round = 0; round < 2; ++round)
    {
        for (int i = 0; i < 5000; ++i)
        {
            std::string state = "0000" + std::to_string(100000 + (i * 7919) % 5000);
            if (i % 1000 == 999)
            {
                state += "LONG";
            }
            EXPECT_EQ(states.Insert(state), expected.insert(state).second) << state;
        }
    }
    EXPECT_EQ(states.Size(), expected.size());
    for (const auto& state : expected)
    {
        ASSERT_TRUE(states.Contains(state)) << state;
    }
    EXPECT_FALSE(states.Contains("0000999999"));
    EXPECT_FALSE(states.Contains("0000100000LONGER"));
}
