// The wave schedules as the manager sets them up: hand-copied waves of the
// campaign's first maps and of the 40-wave map, the limits every played wave
// keeps, and the kinds each spawn mode picks.
#include <gtest/gtest.h>

#include <set>

#include "enemies/cc_wave_schedules.h"
#include "sim_world.h"

namespace {

// One group as the manager holds it after the setup: seconds, the count after
// the wave's count rule, the kind and the mode.
struct Group {
    float delay;
    int kind;
    int count;
    float interval;
    int mode;
};
struct ScheduledWave {
    int mission;
    int wave;
    int difficulty;
    Group groups[4];
};

class Schedules : public ::testing::Test {
protected:
    void SetUpWave(int mission, int wave, int difficulty) {
        w.m_mission = mission;
        w.m_wave = wave;
        w.m_difficulty = difficulty;
        sim.waves().m_state = WAVE_SETUP;
        sim.waves().Update(0.0f);
    }

    SimWorld sim;
    CCGameWorld& w = sim.world;
};

TEST_F(Schedules, EarlyWavesOfTheFirstMapsAreSetUpAsWritten) {
    const ScheduledWave waves[] = {
        // Fixed counts: the difficulty does not matter.
        {0, 1, 2, {{3, 0, 1, 1, 0}, {5, 0, 1, 1, 0}, {5, 0, 1, 1, 0}, {5, 0, 1, 1, 0}}},
        {0, 2, 0, {{3, 1, 1, 1, 0}, {5, 1, 1, 1, 0}, {5, 2, 1, 1, 0}, {5, 2, 1, 1, 0}}},
        {0, 4, 1, {{3, 0, 1, 1, 0}, {5, 1, 1, 1, 0}, {5, 0, 1, 1, 0}, {5, 1, 2, 1, 0}}},
        // Difficulty plus the base; wave 5 still counts the base alone.
        {0, 5, 2, {{3, 2, 4, 1, 0}, {5, 1, 4, 1, 0}, {5, 2, 3, 1, 0}, {5, 0, 4, 1, 0}}},
        {0, 9, 0, {{3, 0, 4, 1, 18}, {5, 0, 3, 1, 18}, {5, 0, 3, 1, 18}, {5, 0, 4, 1, 18}}},
        // Walkers count by wave / 3 (a + 1), the boss by wave / 5 (a).
        {0, 10, 1, {{5, 0, 6, 1, 0}, {5, 1, 7, 2, 0}, {5, 2, 6, 1, 0}, {6, 100, 2, 10, 21}}},
        {0, 20, 2, {{5, 0, 22, 1, 18}, {1, 0, 22, 1, 18}, {1, 0, 22, 1, 18}, {1, 100, 5, 10, 21}}},
        {1, 1, 0, {{3, 0, 1, 1, 0}, {5, 0, 1, 1, 0}, {5, 1, 1, 1, 0}, {5, 1, 1, 1, 0}}},
        {1, 3, 2, {{3, 1, 2, 1, 0}, {5, 0, 2, 1, 0}, {5, 1, 2, 1, 0}, {5, 0, 2, 1, 0}}},
        {1, 6, 1, {{3, 1, 4, 1, 0}, {5, 2, 4, 1, 0}, {5, 1, 4, 1, 0}, {5, 6, 4, 1, 0}}},
        {1, 10, 0, {{5, 0, 6, 1, 18}, {5, 0, 6, 2, 18}, {5, 0, 7, 1, 6}, {8, 101, 1, 10, 21}}},
        // Intervals of 0.8 s; 2a + 2 from wave 18 on.
        {1,
         18,
         1,
         {{3, 0, 12, 0.8f, 18}, {5, 0, 12, 0.8f, 18}, {5, 0, 12, 0.8f, 18}, {5, 0, 16, 0.8f, 18}}},
        // The one fixed boss count of the campaign's tenth waves.
        {2, 10, 2, {{5, 0, 9, 1, 6}, {5, 1, 8, 2, 0}, {5, 0, 8, 1, 6}, {5, 0, 1, 15, 35}}},
        {2,
         14,
         0,
         {{3, 0, 11, 0.8f, 6},
          {0.8f, 0, 11, 0.8f, 6},
          {0.8f, 0, 11, 0.8f, 6},
          {0.8f, 0, 11, 0.8f, 6}}},
        {4, 17, 1, {{3, 100, 3, 5, 21}, {5, 6, 15, 1, 0}, {5, 7, 15, 1, 0}, {5, 16, 15, 1, 0}}},
        // The 40-wave map: its first waves are mission 4's with six more
        // walkers a group, its last ten its own.
        {19, 1, 0, {{3, 0, 7, 1, 0}, {5, 0, 7, 1, 0}, {5, 0, 7, 1, 0}, {5, 0, 7, 1, 0}}},
        {19, 10, 1, {{5, 0, 16, 1, 6}, {5, 0, 14, 1, 18}, {5, 0, 14, 1, 6}, {2, 100, 5, 10, 21}}},
        {19, 31, 0, {{3, 0, 18, 1, 10}, {5, 0, 18, 0.8f, 6}, {5, 0, 18, 1, 18}, {5, 0, 9, 1, 14}}},
        {19, 40, 1, {{5, 0, 40, 1, 3}, {5, 0, 7, 8, 28}, {5, 0, 7, 10, 32}, {10, 119, 7, 10, 21}}},
    };
    for (const ScheduledWave& c : waves) {
        SCOPED_TRACE(testing::Message() << "mission " << c.mission << " wave " << c.wave);
        SetUpWave(c.mission, c.wave, c.difficulty);
        CCWaveManager& m = sim.waves();
        EXPECT_EQ(m.m_state, WAVE_DELAY_1);
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE(testing::Message() << "group " << g + 1);
            const Group& e = c.groups[g];
            int slot = 2 * g + 2;
            EXPECT_FLOAT_EQ(m.m_delay[slot - 1], e.delay);
            EXPECT_EQ(m.m_groupKind[slot], e.kind);
            EXPECT_EQ(m.m_groupCount[slot], e.count);
            EXPECT_FLOAT_EQ(m.m_groupInterval[slot], e.interval);
            EXPECT_EQ(m.m_groupMode[slot], e.mode);
            EXPECT_EQ(m.m_groupRoute[slot], 1);
        }
    }
}

TEST_F(Schedules, EveryMapHasOneEntryPerPlayedWaveWithinTheLimitsOfTheGame) {
    int maps = 0;
    int waves = 0;
    for (int map = 0; map < 60; ++map) {
        const CCWaveSchedule* schedule = FindWaveSchedule(map);
        bool played = map <= 19 || map >= 50;
        ASSERT_EQ(schedule != nullptr, played) << map;
        if (!schedule) {
            continue;
        }
        ++maps;
        EXPECT_EQ(schedule->WaveCount(), w.m_waveCount[map]) << map;
        CCWaveEntry entry;
        EXPECT_FALSE(schedule->Entry(0, entry));
        EXPECT_FALSE(schedule->Entry(w.m_waveCount[map] + 1, entry));
        for (int wave = 1; wave <= w.m_waveCount[map]; ++wave) {
            SCOPED_TRACE(testing::Message() << "map " << map << " wave " << wave);
            ASSERT_TRUE(schedule->Entry(wave, entry));
            ++waves;
            for (const CCWaveGroup& g : entry.groups) {
                EXPECT_GE(g.delay, 0);
                EXPECT_LE(g.delay, 19);
                EXPECT_GE(g.interval, 0);
                EXPECT_LE(g.interval, 19);
                EXPECT_GE(g.count, 1);
                EXPECT_LE(g.count, g.plusDifficulty ? 30 : 25);
                EXPECT_GE(g.mode, 0);
                EXPECT_LE(g.mode, 36);
                // Only the fixed modes name a kind, and only one that spawns.
                if (g.mode == SPAWN_FIXED) {
                    EXPECT_TRUE(g.kind >= 0 && g.kind <= 19) << g.kind;
                } else if (g.mode == SPAWN_FIXED_BOSS) {
                    EXPECT_TRUE(g.kind >= 100 && g.kind <= 119) << g.kind;
                } else {
                    EXPECT_EQ(g.kind, 0);
                }
            }
        }
    }
    EXPECT_EQ(maps, 30);
    EXPECT_EQ(waves, 850);
}

TEST_F(Schedules, MissingSchedulesAndMissingWaves) {
    // A wave past the schedule sets up no group but still starts the delays.
    SetUpWave(0, 21, 1);
    EXPECT_EQ(sim.waves().m_state, WAVE_DELAY_1);
    for (int slot = 2; slot <= 8; slot += 2) {
        EXPECT_EQ(sim.waves().m_groupCount[slot], 0);
    }
    // A mission without a schedule never leaves the set-up.
    SetUpWave(25, 1, 1);
    EXPECT_EQ(sim.waves().m_state, WAVE_SETUP);
    // The named set-up of a map is its schedule.
    w.m_wave = 40;
    w.m_difficulty = 1;
    sim.waves().SetupWaveMission19();
    EXPECT_EQ(sim.waves().m_state, WAVE_DELAY_1);
    EXPECT_EQ(sim.waves().m_groupKind[8], 119);
}

TEST_F(Schedules, AWaveSetUpAtDoubleSpeedTakesHalfTheTableTimes) {
    sim.waves().FastModeOn();
    SetUpWave(1, 18, 0);
    EXPECT_FLOAT_EQ(sim.waves().m_delay[1], 1.5f);
    EXPECT_FLOAT_EQ(sim.waves().m_groupInterval[2], 0.4f);
    sim.waves().FastModeOff();
    EXPECT_FLOAT_EQ(sim.waves().m_delay[1], 3.0f);
    EXPECT_FLOAT_EQ(sim.waves().m_groupInterval[2], 0.8f);
    SetUpWave(1, 18, 0);
    EXPECT_FLOAT_EQ(sim.waves().m_delay[1], 3.0f);
}

TEST_F(Schedules, EachSpawnModePicksItsKindsAndDrawsAsItsTableSays) {
    const struct {
        int mode;
        int draws;  // values taken per enemy
        std::set<int> kinds;
    } modes[] = {
        {0, 0, {7}},
        {1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {2, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, 1, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {4, 1, {}},
        {5, 1, {6, 7, 8, 16, 17, 18}},
        {6, 1, {6, 7, 8}},
        {7, 1, {16, 17, 18}},
        {8, 1, {}},
        {9, 1, {3, 4, 5, 13, 14, 15}},
        {10, 1, {3, 4, 5}},
        {11, 1, {13, 14, 15}},
        {12, 1, {}},
        {13, 1, {9, 19}},
        {14, 0, {9}},
        {15, 0, {19}},
        {16, 0, {}},
        {17, 1, {0, 1, 2, 10, 11, 12}},
        {18, 1, {0, 1, 2}},
        {19, 1, {10, 11, 12}},
        {20, 1, {}},
        {21, 0, {7}},
        {22, 1, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                 110, 111, 112, 113, 114, 115, 116, 117, 118, 119}},
        {23, 1, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
        {24, 1, {110, 111, 112, 113, 114, 115, 116, 117, 118, 119}},
        {25, 1, {}},
        {26, 1, {107, 108, 109, 117, 118, 119}},
        {27, 1, {107, 108, 109}},
        {28, 1, {117, 118, 119}},
        {29, 1, {}},
        {30, 1, {104, 105, 106, 114, 115, 116}},
        {31, 1, {104, 105, 106}},
        {32, 1, {114, 115, 116}},
        {33, 1, {}},
        {34, 1, {100, 101, 102, 103, 110, 111, 112, 113}},
        {35, 1, {100, 101, 102, 103}},
        {36, 1, {110, 111, 112, 113}},
        {37, 1, {}},
        {38, 0, {}},
    };
    constexpr int kSpawns = 200;
    for (const auto& c : modes) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        SimWorld local;
        CCWaveManager& m = local.waves();
        m.m_groupMode[2] = c.mode;
        // Mode 0 with a fixed kind of 7 spawns kind 7 (mode 21 too: the
        // manager passes the group's kind on, whatever it is).
        for (int i = 0; i < kSpawns; ++i) {
            m.SpawnOne(2, 7, 1);
        }
        std::set<int> kinds;
        for (const CCEnemy_0* e : local.enemies().m_active) {
            kinds.insert(e->m_kind);
        }
        EXPECT_EQ(kinds, c.kinds);
        // The modes that place nothing still draw as the others do.
        ResetGameRandForTests();
        for (int i = 0; i < kSpawns * c.draws; ++i) {
            GameRand();
        }
        int next = GameRand();
        ResetGameRandForTests();
        SimWorld again;
        again.waves().m_groupMode[2] = c.mode;
        for (int i = 0; i < kSpawns; ++i) {
            again.waves().SpawnOne(2, 7, 1);
        }
        EXPECT_EQ(GameRand(), next);
    }
}

}  // namespace
