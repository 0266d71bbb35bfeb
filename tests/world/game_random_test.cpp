/*
 * Checks that GameRand restarts the same fixed sequence after each ResetGameRandForTests and stays
 * within 0 to kGameRandMax. Each test resets first because the generator's state outlives a single
 * test.
 */
#include "world/game_random.h"

#include <gtest/gtest.h>

TEST(GameRandom, StartsWithTheKnownSequence) {
    ResetGameRandForTests();
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(GameRand(), value);
}

TEST(GameRandom, StaysInRangeAndRestartsOnlyOnReset) {
    ResetGameRandForTests();
    // Discards the first value, so the range loop starts one step into the sequence; the check
    // after the loop shows that a reset still goes back to its start.
    GameRand();
    int seen = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = GameRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kGameRandMax);
        seen |= v;
    }
    // All fifteen bits are in use.
    EXPECT_EQ(seen, kGameRandMax);
    ResetGameRandForTests();
    EXPECT_EQ(GameRand(), 41);
}
