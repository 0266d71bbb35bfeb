#pragma once
// The mission state and flags that loading leaves, typed out here.
#include <gtest/gtest.h>

#include "world/cc_game_world.h"
#include "world/cc_world_flag.h"

namespace qvtest {

inline void ExpectStartingMissionState(const CCGameWorld& w) {
    EXPECT_EQ(w.m_mission, 0);
    EXPECT_EQ(w.m_wave, 1);
    EXPECT_EQ(w.m_lastWave, 0);
    EXPECT_EQ(w.m_difficulty, 0);
    EXPECT_EQ(w.m_money, 300);
    EXPECT_EQ(w.m_lives, 30);
    EXPECT_EQ(w.m_unlockedMissions, 0);
    EXPECT_EQ(w.m_firstMission, 0);
    EXPECT_EQ(w.m_lastMission, 4);
    EXPECT_EQ(w.m_firstMission2, 50);
    EXPECT_EQ(w.m_lastMission2, 59);
    EXPECT_EQ(w.m_backgroundPicture, nullptr);
    EXPECT_EQ(w.m_backgroundImage, nullptr);
    // Only the failure sound is armed (flag 44).
    for (int f = 0; f < kWorldFlagCount; ++f) {
        EXPECT_EQ(w.m_flags[f], f == 44 ? 1 : 0) << "flag " << f;
    }
}

}  // namespace qvtest
