// The tower models: turning, the fire interval, the shots into the projectile
// list of the kind, the turret frames and the fire sounds.
#include <cmath>

#include "towers_fixture.h"

namespace {

class TowerModels : public TowerField {};

TEST_F(TowerModels, AimAtTurnsFifteenDegreesTheShorterWayAndSnapsWhenCloser) {
    // The point lies at `degrees` from the tower, 100 pixels away; the points
    // on the axes are exact.
    struct Case {
        float heading;
        float degrees;
        float expected;
        int aimed;
    };
    const Case cases[] = {
        {0, 14.9f, 14.9f, 1},  // less than a step: onto the point
        {0, 15, 15, 0},        // exactly a step: turns, not yet aimed
        {0, 90, 15, 0},        // counter-clockwise
        {90, 0, 75, 0},        // clockwise
        {0, 180, 15, 0},       // exactly opposite: counter-clockwise
        {195, 180, 180, 0},    // exactly a step clockwise
        {5, 350, 350, 0},      // clockwise across 0
        {350, 10, 5, 0},       // counter-clockwise across 360
    };
    CCTower_0 tower(&w);
    tower.m_x = 0;
    tower.m_y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " -> " << c.degrees);
        tower.m_heading = c.heading;
        float a = c.degrees * 3.1415927f / 180.0f;
        if (c.degrees == 180) {
            tower.AimAt(-100, 0);
        } else {
            tower.AimAt(100 * std::cos(a), 100 * std::sin(a));
        }
        EXPECT_NEAR(tower.m_heading, c.expected, 1e-3f);
        EXPECT_EQ(tower.m_aimed, c.aimed);
    }
}

TEST_F(TowerModels, AShooterTurnsStepByStepAndFiresOnceAimedAtItsInterval) {
    CCPadRecord& pad = BuiltPad(TOWER_GUN, 0, 0, 2);
    auto& tower = TowerOf<CCTower_0>(pad);
    auto& shots = Bullets<CCBullet_0_List>(0);
    // Behind the turret: twelve 15-degree steps to turn, the interval long past.
    CCEnemy_0* enemy = EnemyAt(3, -50, 0, 10);
    tower.m_fireTimer = 5.0f;
    float previous = tower.m_heading;
    int steps = 0;
    while (shots.m_active.empty() && steps < 40) {
        Step();
        ++steps;
        float turned = std::fabs(tower.m_heading - previous);
        EXPECT_LE(std::fmin(turned, 360 - turned), 15.0f + 1e-3f);
        previous = tower.m_heading;
    }
    EXPECT_EQ(tower.m_target, enemy);
    // Twelve steps of 15 degrees turn it round (the last one exactly a step
    // off, so not yet aimed); the thirteenth aims and fires.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(tower.m_aimed, 1);
    ASSERT_EQ(shots.m_active.size(), 1u);
    EXPECT_EQ(shots.m_active[0]->m_target, enemy);
    EXPECT_EQ(shots.m_active[0]->m_level, 2);
    EXPECT_EQ(shots.m_active[0]->m_power, w.m_towerDamage[TOWER_GUN][2]);
    EXPECT_EQ(tower.m_frame, 1);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_0], 1);
    EXPECT_EQ(tower.m_fireTimer, 0.0f);

    // The next shot comes once the interval has strictly passed, not before;
    // the firing frame ends after its own time.
    float interval = w.m_towerFireInterval[TOWER_GUN][2];
    int next = 0;
    while (shots.m_active.size() == 1 && next < 1000) {
        Step();
        ++next;
    }
    EXPECT_EQ(next, static_cast<int>(std::floor(interval / kStep)) + 1);
    EXPECT_EQ(shots.m_active.size(), 2u);
    Step();
    Step();
    Step();
    Step();
    EXPECT_EQ(tower.m_frame, 0);
}

TEST_F(TowerModels, SlowingAndFreezingShotsCarryTheLevelPlusOneAndEachKindItsSound) {
    CCPadRecord& slow = BuiltPad(TOWER_SLOWER, 0, 0, 3);
    CCPadRecord& ice = BuiltPad(TOWER_ICE, 0, 0, 4);
    EnemyAt(0, 40, 0, 5);
    TowerOf<CCTower_1>(slow).m_fireTimer = 5.0f;
    TowerOf<CCTower_7>(ice).m_fireTimer = 5.0f;
    Step();
    ASSERT_EQ(Bullets<CCBullet_1_List>(1).m_active.size(), 1u);
    ASSERT_EQ(Bullets<CCBullet_7_List>(7).m_active.size(), 1u);
    EXPECT_EQ(Bullets<CCBullet_1_List>(1).m_active[0]->m_level, 4);
    EXPECT_EQ(Bullets<CCBullet_7_List>(7).m_active[0]->m_level, 5);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_1], 1);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_7], 1);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_0], 0);
}

TEST_F(TowerModels, AWaitingShooterFiresAtOnceButKindNineFirstWaitsAFullIntervalWithItsTarget) {
    BuiltPad(TOWER_GUN_2, 0, 0);
    CCPadRecord& missiles = BuiltPad(TOWER_MISSILE_2, 0, 0, 1);
    for (int i = 0; i < 600; ++i) {
        Step();  // ten seconds without a target
    }
    // Straight ahead of both turrets (heading 0), so aimed at once.
    CCEnemy_0* enemy = EnemyAt(2, 60, 0, 1);
    Step();
    EXPECT_EQ(Bullets<CCBullet_6_List>(6).m_active.size(), 1u);
    EXPECT_TRUE(Bullets<CCBullet_9_List>(9).m_active.empty());
    EXPECT_EQ(TowerOf<CCTower_9>(missiles).m_target, enemy);

    float interval = w.m_towerFireInterval[TOWER_MISSILE_2][1];
    int steps = 1;
    while (Bullets<CCBullet_9_List>(9).m_active.empty() && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(std::floor(interval / kStep)) + 1);
    // Four missiles, one from each corner of the turret, in that order.
    auto& fired = Bullets<CCBullet_9_List>(9).m_active;
    ASSERT_EQ(fired.size(), 4u);
    const float corners[4][2] = {{-12, 12}, {12, 12}, {-12, -12}, {12, -12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fired[i]->m_target, enemy);
        EXPECT_EQ(fired[i]->m_x, corners[i][0]) << i;
        EXPECT_EQ(fired[i]->m_y, corners[i][1]) << i;
    }
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_9], 1);
}

TEST_F(TowerModels, AShooterStillFiresAtATargetThatIsDeadButNotYetRemoved) {
    CCPadRecord& pad = BuiltPad(TOWER_MISSILE, 0, 0);
    auto& tower = TowerOf<CCTower_3>(pad);
    CCEnemy_0* enemy = EnemyAt(0, 50, 0, 3);
    enemy->m_hp = 0;  // killed this step; the enemy list removes it later
    tower.m_fireTimer = 10.0f;
    Step();
    EXPECT_EQ(Bullets<CCBullet_3_List>(3).m_active.size(), 1u);

    // Neither hit points nor active: no longer a target worth aiming at.
    tower.m_target = enemy;
    enemy->m_active = 0;
    tower.m_fireTimer = 10.0f;
    tower.Update(kStep);
    EXPECT_EQ(Bullets<CCBullet_3_List>(3).m_active.size(), 1u);
}

TEST_F(TowerModels, LightningFiresWhileTurningAndBeamsWaitUntilAimed) {
    CCPadRecord& boltPad = BuiltPad(TOWER_ELECTRIC, 0, 0);
    CCPadRecord& beamPad = BuiltPad(TOWER_LASER, 0, 0);
    auto& bolt = TowerOf<CCTower_4>(boltPad);
    auto& beam = TowerOf<CCTower_5>(beamPad);
    CCEnemy_0* enemy = EnemyAt(1, 0, 60, 2);  // 90 degrees off both turrets
    // Their first build left the timers at 10 s: the bolt goes on the first
    // step with a live target, while the turret is still turning.
    Step();
    ASSERT_EQ(Bullets<CCBullet_4_List>(4).m_active.size(), 1u);
    EXPECT_EQ(bolt.m_aimed, 0);
    EXPECT_EQ(bolt.m_boltActive, 1);
    EXPECT_EQ(bolt.m_frame, 1);
    EXPECT_EQ(bolt.m_side, -1);
    EXPECT_EQ(Bullets<CCBullet_4_List>(4).m_active[0]->m_side, -1);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_4], 1);
    EXPECT_TRUE(Bullets<CCBullet_5_List>(5).m_active.empty());
    // Five steps of 15 degrees, a sixth exactly a step off, the seventh aims.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_TRUE(Bullets<CCBullet_5_List>(5).m_active.empty());
    Step();
    ASSERT_EQ(Bullets<CCBullet_5_List>(5).m_active.size(), 1u);
    EXPECT_EQ(beam.m_aimed, 1);
    EXPECT_EQ(beam.m_beamActive, 1);
    EXPECT_EQ(beam.m_frame, 1);
    EXPECT_EQ(beam.m_target, enemy);
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_5], 1);
}

TEST_F(TowerModels, ABoltOrBeamThatFindsItsListEmptyLeavesItsTowerFree) {
    CCPadRecord& boltPad = BuiltPad(TOWER_LIGHTNING, 0, 0);
    CCPadRecord& beamPad = BuiltPad(TOWER_LASER_2, 0, 0);
    auto& bolts = Bullets<CCBullet_10_List>(10);
    auto& beams = Bullets<CCBullet_11_List>(11);
    CCEnemy_0* enemy = EnemyAt(0, 60, 0, 2);
    while (!bolts.m_pool.empty()) {
        bolts.Fire(0, 0, 0, enemy, nullptr, 1);
    }
    while (!beams.m_pool.empty()) {
        beams.Fire(0, 0, 0, enemy, nullptr);
    }
    Step();
    auto& bolt = TowerOf<CCTower_10>(boltPad);
    auto& beam = TowerOf<CCTower_11>(beamPad);
    EXPECT_EQ(bolt.m_boltActive, 0);
    EXPECT_EQ(beam.m_beamActive, 0);
    EXPECT_EQ(bolt.m_frame, 0);
    EXPECT_EQ(bolt.m_fireTimer, 0.0f);  // it tries again after its interval
    EXPECT_EQ(bolt.m_target, enemy);    // and keeps being given targets
}

TEST_F(TowerModels, LevelUpStopsAtFourAndFastModeBuildsGetHalfTheInterval) {
    CCPadRecord& pad = BuiltPad(TOWER_LIGHTNING, 0, 0, 3);
    CCModel2DTower& tower = *pad.CurrentTower();
    tower.LevelUp();
    EXPECT_EQ(tower.m_level, 4);
    EXPECT_EQ(tower.m_circle->m_radius, w.m_towerRange[TOWER_LIGHTNING][4]);
    tower.LevelUp();
    EXPECT_EQ(tower.m_level, 4);
    EXPECT_EQ(tower.m_fireInterval, w.m_towerFireInterval[TOWER_LIGHTNING][4]);

    w.m_flags[WF_FAST_MODE] = 1;
    CCPadRecord& fastPad = BuiltPad(TOWER_GUN, 0, 0, 1);
    EXPECT_EQ(fastPad.CurrentTower()->m_fireInterval, w.m_towerFireInterval[TOWER_GUN][1] * 0.5f);
    sim.pads().FastModeOff();
    EXPECT_EQ(fastPad.CurrentTower()->m_fireInterval, w.m_towerFireInterval[TOWER_GUN][1]);
}

TEST_F(TowerModels, AnEmptyPadRunsNoTowerEvenWithTheKindItHadBefore) {
    CCPadRecord& pad = BuiltPad(TOWER_GUN, 0, 0);
    EnemyAt(0, 60, 0, 2);
    pad.m_state = PAD_EMPTY;  // sold
    pad.CurrentTower()->m_fireTimer = 10.0f;
    Step();
    EXPECT_TRUE(Bullets<CCBullet_0_List>(0).m_active.empty());
    EXPECT_EQ(pad.CurrentTower()->m_target, nullptr);
}

}  // namespace
