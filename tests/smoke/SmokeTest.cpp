// Proves the test harness itself builds and runs.
#include <gtest/gtest.h>

TEST(Smoke, HarnessRuns)
{
    EXPECT_EQ(1 + 1, 2);
}
