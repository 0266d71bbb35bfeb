// The double-speed switch of the lists and the wave manager: what is halved on
// the way in and doubled on the way out, and that the round trip is exact.
#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

// Reads one frame's time from the enemy animation sets, which are indexed directly by enemy kind,
// so a boss such as 105 or a stone such as 250 is looked up by its kind number.
float EnemyFrameTime(CCGameWorld& w, int set, int direction, int frame) {
    return w.m_enemyAnimSets[set]->m_frames[direction][frame]->m_frameTime;
}

TEST(FastMode, EnemyListDoublesEverySpeedAndHalvesTheFramesOfSetsZeroToNine) {
    SimWorld sim;
    CCGameWorld& w = sim.world;
    sim.enemies().Spawn(0, 1);
    // One walker is spawned first so that the switch can be checked on both the active records and
    // the records still waiting in the pool.
    sim.enemies().FastModeOn();
    for (const CCEnemy_0* e : sim.enemies().m_active) {
        EXPECT_EQ(e->m_speedFactor, 2.0f);
    }
    // Pool records are switched too, so an enemy spawned later in fast mode already moves at
    // double speed.
    for (const CCEnemy_0* e : sim.enemies().m_pool) {
        EXPECT_EQ(e->m_speedFactor, 2.0f);
    }
    // Set 9 is the last set in the halved range and ends at 0.05 s. Sets 10 and 250 just below
    // keep their times, which shows where the range stops.
    EXPECT_FLOAT_EQ(EnemyFrameTime(w, 9, 3, 2), 0.05f);
    EXPECT_FLOAT_EQ(EnemyFrameTime(w, 105, 0, 0), 0.05f);  // boss 105 shares set 5
    EXPECT_FLOAT_EQ(EnemyFrameTime(w, 10, 2, 0), 0.1f);
    EXPECT_FLOAT_EQ(EnemyFrameTime(w, 250, 2, 0), 0.5f);
    // Each call halves again from the current value, so 0.1 becomes 0.05 and then 0.025. Two off
    // calls are needed to get back to 0.1.
    sim.enemies().FastModeOn();  // twice in a row quarters them
    EXPECT_FLOAT_EQ(EnemyFrameTime(w, 0, 2, 1), 0.025f);
    sim.enemies().FastModeOff();
    sim.enemies().FastModeOff();
    // Halving and doubling by two are exact in floating point, so after equal numbers of on and
    // off switches the frame time compares equal to 0.1 with no tolerance.
    EXPECT_EQ(EnemyFrameTime(w, 0, 2, 1), 0.1f);
    EXPECT_EQ(sim.enemies().m_pool.front()->m_speedFactor, 1.0f);
}

TEST(FastMode, PadListsHalveFireIntervalsTickAndTheirFamilysRingTimes) {
    SimWorld sim;
    CCGameWorld& w = sim.world;
    sim.pads().AddPad(1, 0, 0, 0, 0, 40, 40);
    sim.pads2().AddPad(2, 0, 0, 90, 0, 40, 40);
    // The ring phase times are world tables and not pad fields, so they are copied here before the
    // switch to compare against afterwards.
    const float pulse[3] = {w.m_pulseRingPhaseTimes[0], w.m_pulseRingPhaseTimes[1],
                            w.m_pulseRingPhaseTimes[2]};
    const float field1 = w.m_fieldRingPhaseTimes[1];
    CCPadRecord& pad = *sim.pads().m_activePads[0];

    sim.pads().FastModeOn();
    for (int i = 0; i < 6; ++i) {
        // All six towers on the pad are switched, not only the built one. At level 0 each interval
        // is half its table value.
        EXPECT_EQ(pad.m_towers[i]->m_fireInterval, w.m_towerFireInterval[i][0] * 0.5f);
    }
    // The tick interval is replaced by the world's fast value rather than computed from the
    // current one.
    EXPECT_EQ(pad.m_tickInterval, w.m_padTickIntervalFast);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(w.m_pulseRingPhaseTimes[p], pulse[p] * 0.5f);
    }
    EXPECT_EQ(w.m_fieldRingPhaseTimes[1], field1);  // the twin's times are its own
    // A tower built in fast mode takes the halved interval, so switching back
    // brings it to the table value like the others.
    w.m_flags[WF_FAST_MODE] = 1;
    sim.pads2().RestoreTower(2, TOWER_ICE, 2);
    sim.pads2().FastModeOn();
    // The second pad list switches the twin family's field ring times, which the first list left
    // alone.
    EXPECT_EQ(w.m_fieldRingPhaseTimes[1], field1 * 0.5f);
    w.m_flags[WF_FAST_MODE] = 0;
    sim.pads().FastModeOff();
    sim.pads2().FastModeOff();
    // The second list is switched off twice but on only once. Because the switch keeps no state,
    // the field ring time is doubled twice.
    sim.pads2().FastModeOff();
    EXPECT_EQ(pad.m_towers[TOWER_MISSILE]->m_fireInterval, w.m_towerFireInterval[TOWER_MISSILE][0]);
    EXPECT_EQ(pad.m_tickInterval, w.m_padTickInterval);
    EXPECT_EQ(w.m_pulseRingPhaseTimes[0], pulse[0]);
    EXPECT_EQ(sim.pads2().m_activePads[0]->CurrentTower()->m_fireInterval,
              w.m_towerFireInterval[TOWER_ICE][2]);
    EXPECT_EQ(w.m_fieldRingPhaseTimes[1], field1 * 2.0f);  // one switch more off than on
}

TEST(FastMode, ProjectileListsSwitchSpeedFramesAndTheCurrentBoltAndBeamTimes) {
    SimWorld sim;
    CCGameWorld& w = sim.world;
    for (CCBulletList* list : sim.bullets) {
        list->FastModeOn();
    }
    // Bullet animation sets have no direction index, only a frame index.
    auto frameTime = [&w](int set, int frame) {
        return w.m_bulletAnimSets[set]->m_frames[frame]->m_frameTime;
    };
    EXPECT_FLOAT_EQ(frameTime(0, 0), 0.05f);   // list 0 alone
    EXPECT_FLOAT_EQ(frameTime(2, 1), 0.025f);  // lists 2 and 8 share the set
    EXPECT_FLOAT_EQ(frameTime(2, 2), 0.1f);    // frames after the second stay
    EXPECT_FLOAT_EQ(frameTime(4, 0), 0.1f);    // the bolt lists leave their set
    EXPECT_FLOAT_EQ(frameTime(5, 0), 0.025f);  // beams 5 and 11
    // The speed factor is checked on records still in the pool, so the switch reaches bullets that
    // have not been fired yet.
    EXPECT_EQ(sim.bullet<CCBullet_6_List>(6).m_pool.back()->m_speedFactor, 2.0f);
    EXPECT_EQ(sim.bullet<CCBullet_11_List>(11).m_pool.front()->m_speedFactor, 2.0f);
    for (int kind : {4, 10}) {
        // While fast mode is on, the current values at 0 and 3 equal the copies at 2 and 5. After
        // the switch off they equal the copies at 1 and 4, as checked further down.
        EXPECT_EQ(w.m_boltParams[kind][0], w.m_boltParams[kind][2]);
        EXPECT_EQ(w.m_boltParams[kind][3], w.m_boltParams[kind][5]);
    }
    for (int kind : {5, 11}) {
        EXPECT_EQ(w.m_beamParams[kind][0], w.m_beamParams[kind][2]);
    }
    for (CCBulletList* list : sim.bullets) {
        list->FastModeOff();
    }
    EXPECT_EQ(frameTime(2, 1), 0.1f);
    EXPECT_EQ(frameTime(5, 0), 0.1f);
    EXPECT_EQ(w.m_boltParams[10][0], w.m_boltParams[10][1]);
    EXPECT_EQ(w.m_boltParams[4][3], w.m_boltParams[4][4]);
    EXPECT_EQ(w.m_beamParams[11][0], w.m_beamParams[11][1]);
    EXPECT_EQ(sim.bullet<CCBullet_6_List>(6).m_pool.back()->m_speedFactor, 1.0f);
}

TEST(FastMode, WaveManagerHalvesItsTimesAndRunningTimersAndRestoresThemExactly) {
    SimWorld sim;
    CCWaveManager& waves = sim.waves();
    // The values 5, 2.5, 1 and 0.75 survive halving and doubling exactly, so the round trip can be
    // compared with EXPECT_EQ.
    waves.SetDelay(1, 5.0f);
    waves.m_delayTimer[1] = 2.5f;
    waves.SetGroup(2, 1.0f, 1, 0, SPAWN_FIXED, 1);
    waves.m_spawnTimer[2] = 0.75f;
    waves.FastModeOn();
    // The time table is switched as well as the running delays and timers. Entry 0 goes from 0.8
    // to 0.4 and back.
    EXPECT_EQ(waves.m_times[0], 0.4f);
    EXPECT_EQ(waves.m_times[19], 9.5f);
    EXPECT_EQ(waves.m_delay[1], 2.5f);
    // A delay that is already running is halved in place, so it keeps the same fraction of its
    // wait: 2.5 of 5 s becomes 1.25 of 2.5 s.
    EXPECT_EQ(waves.m_delayTimer[1], 1.25f);
    EXPECT_EQ(waves.m_groupInterval[2], 0.5f);
    EXPECT_EQ(waves.m_spawnTimer[2], 0.375f);
    waves.FastModeOff();
    EXPECT_EQ(waves.m_times[0], 0.8f);
    EXPECT_EQ(waves.m_times[7], 7.0f);
    EXPECT_EQ(waves.m_delay[1], 5.0f);
    EXPECT_EQ(waves.m_delayTimer[1], 2.5f);
    EXPECT_EQ(waves.m_spawnTimer[2], 0.75f);
}

TEST(WaveManager, GroupCountsFollowTheWaveAndTheModesDivisor) {
    SimWorld sim;
    const struct {
        int wave;
        int mode;
        int base;
        int count;
    } cases[] = {
        {1, SPAWN_FIXED, 3, 3},
        {8, SPAWN_BASIC_0_2, 3, 3},
        {9, SPAWN_BASIC_0_2, 3, 4},
        {15, SPAWN_FIXED, 3, 5},
        {18, SPAWN_FIXED, 3, 8},
        {20, SPAWN_BASIC_0_2, 10, 22},
        {33, SPAWN_FIXED, 2, 10},
        {48, SPAWN_BASIC_20_22, 2, 14},
        {14, SPAWN_FIXED_BOSS, 2, 2},
        {15, SPAWN_FIXED_BOSS, 2, 3},
        {20, SPAWN_FIXED_BOSS, 4, 5},
        {30, SPAWN_BOSS_RANDOM, 2, 5},
        {45, SPAWN_BASIC_BOSS_120_123, 2, 7},
        {50, SPAWN_FIXED_BOSS, 2, 8},
    };
    for (const auto& c : cases) {
        // The trace prints one number naming the case: the wave times 100 plus the mode.
        SCOPED_TRACE(c.wave * 100 + c.mode);
        sim.world.m_wave = c.wave;
        sim.waves().SetGroup(4, 2.0f, c.base, 7, c.mode, 1);
        EXPECT_EQ(sim.waves().m_groupCount[4], c.count);
        EXPECT_EQ(sim.waves().m_groupMode[4], c.mode);
        EXPECT_EQ(sim.waves().m_groupKind[4], 7);
    }
    // A mode the table does not know leaves the count as it was.
    sim.waves().SetGroup(4, 2.0f, 9, 0, 38, 1);
    // 8 is the count left over from the last table case, wave 50 with a boss mode.
    EXPECT_EQ(sim.waves().m_groupCount[4], 8);
    sim.waves().Reset();
    EXPECT_EQ(sim.waves().m_state, WAVE_SETUP);
    // Reset puts the manager back to setup and zeroes the counts, but the group's mode is kept.
    EXPECT_EQ(sim.waves().m_groupCount[4], 0);
    EXPECT_EQ(sim.waves().m_groupMode[4], 38);
}

}  // namespace
