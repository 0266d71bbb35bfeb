// The ring towers: when a ring starts, its timed phases, its area damage, the
// field ring's fade and the shapes rebuilt on every drawn frame.
#include <cmath>

#include "towers_fixture.h"

namespace {

class Rings : public TowerField {
protected:
    // Steps until the ring leaves `phase`; the count of steps it took.
    int StepsIn(CCRingTower& ring, int phase) {
        int steps = 0;
        while (ring.m_ringPhase == phase && steps < 10000) {
            Step();
            ++steps;
        }
        return steps;
    }
    static int StepsBeyond(float seconds) {
        return static_cast<int>(std::floor(seconds / kStep)) + 1;
    }
};

TEST_F(Rings, ARingStartsUnaimedOnItsFirstTargetAndRunsItsThreePhases) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE, 0, 0, 1);
    auto& ring = TowerOf<CCTower_2>(pad);
    EnemyAt(0, 0, -50, 5);  // 90 degrees off the turret
    Step();
    EXPECT_EQ(ring.m_aimed, 0);
    EXPECT_EQ(ring.m_ringActive, 1);
    EXPECT_EQ(ring.m_ringPhase, RING_GROW);
    EXPECT_EQ(ring.m_fireTimer, 0.0f);
    EXPECT_EQ(ring.m_frame, 0);  // the firing frame follows on the next step
    EXPECT_EQ(w.m_flags[WF_TOWER_FIRE_SOUND_2], 1);

    const float* times = w.m_pulseRingPhaseTimes;
    // The starting step already counted towards the growth.
    EXPECT_EQ(1 + StepsIn(ring, RING_GROW), StepsBeyond(times[0]));
    EXPECT_EQ(ring.m_frame, 1);
    EXPECT_EQ(ring.m_ringDirection, 1);
    EXPECT_EQ(StepsIn(ring, RING_HOLD), StepsBeyond(times[1]));
    EXPECT_EQ(ring.m_ringDirection, -1);
    EXPECT_EQ(StepsIn(ring, RING_SHRINK), StepsBeyond(times[2]));
    EXPECT_EQ(ring.m_ringPhase, RING_DONE);
    EXPECT_EQ(ring.m_ringActive, 0);
    EXPECT_EQ(ring.m_frame, 0);
}

TEST_F(Rings, TheIntervalPassingDuringARingStartsItAgainFromTheBeginning) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE, 0, 0);
    auto& ring = TowerOf<CCTower_2>(pad);
    EnemyAt(0, 40, 0, 5);
    Step();
    StepsIn(ring, RING_GROW);
    ring.m_ringRadius = 60;
    ring.m_fireTimer = ring.m_fireInterval;  // passes on the next step
    Step();
    EXPECT_EQ(ring.m_ringPhase, RING_GROW);
    EXPECT_EQ(ring.m_ringRadius, 0.0f);
    EXPECT_EQ(ring.m_ringActive, 1);
    EXPECT_EQ(ring.m_fireTimer, 0.0f);
}

TEST_F(Rings, ARunningRingHurtsEveryEnemyInRangeEachStepDoubledInFastMode) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE_2, 0, 0, 2);
    auto& ring = TowerOf<CCTower_8>(pad);
    CCEnemy_0* target = EnemyAt(0, 30, 0, 50, 100);
    CCEnemy_0* other = EnemyAt(0, -30, 0, 10, 100);
    CCEnemy_0* stone = EnemyAt(254, 0, 40, 0, 100);
    CCEnemy_0* outside = EnemyAt(0, 400, 0, 90, 100);
    float power = w.m_towerDamage[TOWER_FIRE_2][2];
    ASSERT_EQ(ring.m_power, power);
    Step();  // the ring starts in the towers' update: no damage yet
    EXPECT_EQ(target->m_hp, 100.0f);
    ASSERT_EQ(ring.m_ringActive, 1);
    Step();
    Step();
    for (CCEnemy_0* e : {target, other, stone}) {
        EXPECT_FLOAT_EQ(e->m_hp, 100 - 2 * power);
        EXPECT_EQ(e->m_hitBarVisible, 1);
    }
    EXPECT_EQ(outside->m_hp, 100.0f);
    EXPECT_EQ(ring.m_target, target);

    w.m_flags[WF_FAST_MODE] = 1;
    Step();
    EXPECT_FLOAT_EQ(other->m_hp, 100 - 4 * power);

    // Without a ring nothing is hurt.
    ring.m_ringActive = 0;
    ring.m_fireTimer = 0;
    Step();
    EXPECT_FLOAT_EQ(other->m_hp, 100 - 4 * power);
}

TEST_F(Rings, FastModeHalvesTheFamilysPhaseTimes) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE_2, 0, 0);
    auto& ring = TowerOf<CCTower_8>(pad);
    float hold = w.m_fieldRingPhaseTimes[1];
    sim.pads2().FastModeOn();
    EXPECT_EQ(w.m_fieldRingPhaseTimes[1], hold * 0.5f);
    EXPECT_EQ(ring.m_fireInterval, w.m_towerFireInterval[TOWER_FIRE_2][0] * 0.5f);
    EnemyAt(0, 30, 0, 5);
    Step();
    StepsIn(ring, RING_GROW);
    EXPECT_EQ(StepsIn(ring, RING_HOLD), StepsBeyond(hold * 0.5f));
}

TEST_F(Rings, TheFieldRingFadesInHoldsAndFadesOutAndTheNextRingGoesOnFromThere) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE_2, 0, 0);
    auto& ring = TowerOf<CCTower_8>(pad);
    EXPECT_EQ(ring.m_ringAlpha, 0.0f);
    EnemyAt(0, 30, 0, 5);
    Step();
    EXPECT_NEAR(ring.m_ringAlpha, 0.01f, 1e-6f);
    Step();
    EXPECT_NEAR(ring.m_ringAlpha, 0.02f, 1e-6f);
    StepsIn(ring, RING_GROW);
    // The growth outlasts the climb: it stops on the first value above 0.3,
    // and the hold keeps a value above 0.3.
    float climbed = 0.0f;
    while (climbed <= 0.3f) {
        climbed += 0.01f;
    }
    EXPECT_EQ(ring.m_ringAlpha, climbed);
    float held = ring.m_ringAlpha;
    StepsIn(ring, RING_HOLD);
    EXPECT_FLOAT_EQ(ring.m_ringAlpha, held - 0.01f);  // first shrinking step
    int shrinking = StepsIn(ring, RING_SHRINK);
    EXPECT_NEAR(ring.m_ringAlpha, held - 0.01f * (shrinking + 1), 1e-4f);
    float left = ring.m_ringAlpha;

    // A new ring starts from what was left; a low alpha is lifted to 0.4 in
    // the hold.
    ring.m_fireTimer = 100;
    Step();
    EXPECT_NEAR(ring.m_ringAlpha, left + 0.01f, 1e-6f);
    StepsIn(ring, RING_GROW);
    ring.m_ringAlpha = 0.1f;
    Step();
    EXPECT_EQ(ring.m_ringAlpha, 0.4f);
}

TEST_F(Rings, ThePulseRingGrowsHoldsAndShrinksByThreePixelsPerDrawnFrame) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE, 100, -50, 4);
    auto& ring = TowerOf<CCTower_2>(pad);
    ring.DrawRing();  // no ring: nothing changes
    EXPECT_EQ(ring.m_ringRadius, 0.0f);

    ring.m_ringActive = 1;
    ring.m_ringPhase = RING_GROW;
    ring.DrawRing();
    EXPECT_EQ(ring.m_ringRadius, 3.0f);
    // The disc's edge lies 20 px beyond the radius it had before this frame.
    EXPECT_FLOAT_EQ(ring.m_ringVertices[0], 100.0f);
    EXPECT_FLOAT_EQ(ring.m_ringVertices[1], -50.0f);
    EXPECT_FLOAT_EQ(ring.m_ringVertices[4], 120.0f);
    EXPECT_NEAR(ring.m_ringVertices[5], -50.0f, 1e-4f);
    EXPECT_NEAR(ring.m_ringVertices[35 * 8 + 6], 120.0f, 1e-3f);  // the fan closes at 360

    // It grows while it lies more than 3 px inside the range.
    float range = w.m_towerRange[TOWER_FIRE][4];
    for (int i = 0; i < 100; ++i) {
        ring.DrawRing();
    }
    EXPECT_LE(range, ring.m_ringRadius + 3.0f);
    EXPECT_LT(ring.m_ringRadius, range);

    float grown = ring.m_ringRadius;
    ring.m_ringPhase = RING_HOLD;
    ring.DrawRing();
    EXPECT_EQ(ring.m_ringRadius, grown);

    ring.m_ringPhase = RING_SHRINK;
    ring.m_ringDirection = -1;
    ring.DrawRing();
    EXPECT_EQ(ring.m_ringRadius, grown - 3.0f);
    for (int i = 0; i < 100; ++i) {
        ring.DrawRing();
    }
    EXPECT_GT(ring.m_ringRadius, 0.0f);
    EXPECT_LE(ring.m_ringRadius, 3.0f);
}

TEST_F(Rings, TheFieldRingTurnsHalfADegreePerDrawnFrameBetweenRadiusTwentyAndTheRange) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE_2, 10, 20, 3);
    auto& ring = TowerOf<CCTower_8>(pad);
    ring.m_ringActive = 1;
    ring.m_ringStartAngle = 359.75f;
    ring.DrawRing();
    EXPECT_FLOAT_EQ(ring.m_ringStartAngle, 360.25f);  // wrapped on the next frame
    ring.DrawRing();
    EXPECT_FLOAT_EQ(ring.m_ringStartAngle, 0.75f);
    // The second frame started at 360.25 degrees, which is 0.25.
    float r = w.m_towerRange[TOWER_FIRE_2][3];
    float a = 0.25f * 3.1415927f / 180.0f;
    EXPECT_NEAR(ring.m_ringVertices[0], 10 + r * std::cos(a), 1e-3f);
    EXPECT_NEAR(ring.m_ringVertices[1], 20 + r * std::sin(a), 1e-3f);
    EXPECT_NEAR(ring.m_ringVertices[4], 10 + 20 * std::cos(a), 1e-3f);
    // Segment 18 starts 90 degrees further on.
    EXPECT_NEAR(ring.m_ringVertices[18 * 8 + 0], 10 - r * std::sin(a), 1e-3f);
    EXPECT_NEAR(ring.m_ringVertices[18 * 8 + 1], 20 + r * std::cos(a), 1e-3f);

    // The level's colours.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(ring.m_ringColour[c], w.m_ringColour[TOWER_FIRE_2][c][3]);
    }
}

}  // namespace
