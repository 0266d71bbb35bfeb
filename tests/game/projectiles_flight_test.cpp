// Homing shots and missiles: the steering step, the flight of one step a frame
// after a walking target, the end of a shot whose target leaves play, the
// animation and the missiles' smoke.
#include <gtest/gtest.h>

#include <cmath>

#include "sim_world.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: timers add up without rounding

// An enemy at (x, y) that nothing else moves.
CCEnemy_0* StandingEnemy(SimWorld& sim, float x, float y) {
    sim.enemies().Spawn(0, 1);
    CCEnemy_0* enemy = sim.enemies().m_active.back();
    enemy->m_x = x;
    enemy->m_y = y;
    enemy->UpdateCircle();
    return enemy;
}

size_t Particles(SimWorld& sim) {
    return sim.explosions().m_list->m_active.size();
}

TEST(Steering, SnapsOnlyThroughAPositiveStepComponentLongerThanTheDistance) {
    SimWorld sim;
    CCBullet_0* shot = sim.bullet<CCBullet_0_List>(0).m_pool.front();
    const struct {
        float dx, dy, factor;
        int snaps;
        float heading;
    } cases[] = {
        {0, 0, 1, 1, 0},      // on its own position: heading 0, step 10 > 0
        {5, 0, 1, 1, 0},      // right
        {0, 5, 1, 1, 90},     // up
        {-5, 0, 1, 0, 180},   // left: the step is negative
        {0, -5, 1, 0, 270},   // down
        {-1, -1, 1, 0, 225},  // left and down never snaps
        {15, 0, 2, 1, 0},     // fast mode: a 20 pixel step
        {15, 0, 1, 0, 0},     // normal speed: 10 < 15
        {30, 30, 2, 0, 45},   // 14.1 < 42.4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " x" << c.factor);
        shot->m_x = 100.0f;
        shot->m_y = 50.0f;
        shot->m_speed = 10.0f;
        shot->m_speedFactor = c.factor;
        EXPECT_EQ(shot->SteerTo(100.0f + c.dx, 50.0f + c.dy), c.snaps);
        EXPECT_NEAR(shot->m_heading, c.heading, 1e-3);
        if (c.snaps) {
            EXPECT_EQ(shot->m_x, 100.0f + c.dx);
            EXPECT_EQ(shot->m_y, 50.0f + c.dy);
            EXPECT_EQ(shot->m_stepX, 0.0f);
            EXPECT_EQ(shot->m_stepY, 0.0f);
        } else {
            EXPECT_EQ(shot->m_x, 100.0f);
            EXPECT_NEAR(std::hypot(shot->m_stepX, shot->m_stepY), 10.0f * c.factor, 1e-4);
        }
    }
}

// Kind 0 reaches a walker and is recycled once the hit has ended it; the
// hit itself belongs to the combat manager, so the test ends the shot the way
// a hit does (inactive, no target).
TEST(HomingShot, ChasesAWalkingTargetUntilTheCirclesMeetAndIsRecycledAfterTheHit) {
    SimWorld sim;
    sim.enemies().Spawn(0, 1);
    CCEnemy_0* target = sim.enemies().m_active[0];
    auto& list = sim.bullet<CCBullet_0_List>(0);
    const float startX = target->m_x + 120.0f;
    const float startY = target->m_y - 90.0f;
    list.Fire(2, startX, startY, target);
    CCBullet_0* shot = list.m_active.at(0);
    EXPECT_EQ(shot->m_power, sim.world.m_towerDamage[0][2]);
    EXPECT_EQ(shot->m_level, 2);

    int frames = 0;
    bool met = false;
    float lastDistance = 1e9f;
    while (frames < 100 && !met) {
        sim.enemies().Update(kFrame);
        list.Update(kFrame);
        ASSERT_EQ(list.m_active.size(), 1u) << "frame " << frames;
        // The shot moves a whole step a frame whatever dt is.
        if (!(shot->m_stepX == 0.0f && shot->m_stepY == 0.0f)) {
            EXPECT_NEAR(std::hypot(shot->m_stepX, shot->m_stepY), 10.0f, 1e-4);
        }
        // The draws re-centre both circles.
        shot->DrawCircle();
        target->DrawCircle();
        const float distance = std::hypot(shot->m_x - target->m_x, shot->m_y - target->m_y);
        EXPECT_LT(distance, lastDistance + 1.0f);  // it closes in, allowing the walker's step
        lastDistance = distance;
        met = shot->m_circle->Overlaps(*target->m_circle);
        ++frames;
    }
    ASSERT_TRUE(met);
    EXPECT_LE(frames, 17);  // 150 pixels at 10 a frame, give or take the walk

    const size_t idleBefore = list.m_pool.size();
    shot->m_active = 0;  // the hit of the combat manager
    shot->m_target = nullptr;
    const float x = shot->m_x + shot->m_stepX;
    list.Update(kFrame);  // one last move along its last step, then back to the pool
    EXPECT_EQ(shot->m_x, x);
    EXPECT_TRUE(list.m_active.empty());
    EXPECT_EQ(list.m_pool.size(), idleBefore + 1);
    EXPECT_EQ(list.m_pool.back(), shot);
}

TEST(HomingShot, VanishesWithoutEffectWhenItsTargetLeavesPlay) {
    for (int kind : {0, 1, 6, 7}) {
        SCOPED_TRACE(kind);
        SimWorld sim;
        CCEnemy_0* target = StandingEnemy(sim, 0, 0);
        CCBulletList* list = sim.bullets[kind];
        switch (kind) {
            case 0:
                sim.bullet<CCBullet_0_List>(0).Fire(0, 200, 0, target);
                break;
            case 1:
                sim.bullet<CCBullet_1_List>(1).Fire(1, 200, 0, target);
                break;
            case 6:
                sim.bullet<CCBullet_6_List>(6).Fire(0, 200, 0, target);
                break;
            case 7:
                sim.bullet<CCBullet_7_List>(7).Fire(1, 200, 0, target);
                break;
        }
        list->Update(kFrame);
        target->m_active = 0;
        const float hp = target->m_hp;
        list->Update(kFrame);
        EXPECT_EQ(target->m_hp, hp);
        EXPECT_EQ(Particles(sim), 0u);
        switch (kind) {
            case 0:
                EXPECT_TRUE(sim.bullet<CCBullet_0_List>(0).m_active.empty());
                break;
            case 1:
                EXPECT_TRUE(sim.bullet<CCBullet_1_List>(1).m_active.empty());
                break;
            case 6:
                EXPECT_TRUE(sim.bullet<CCBullet_6_List>(6).m_active.empty());
                break;
            case 7:
                EXPECT_TRUE(sim.bullet<CCBullet_7_List>(7).m_active.empty());
                break;
        }
    }
}

TEST(HomingShot, FlightSpeedsFollowTheKindAndDoubleInFastMode) {
    SimWorld sim;
    CCEnemy_0* target = StandingEnemy(sim, 0, 0);
    auto& guns = sim.bullet<CCBullet_6_List>(6);
    guns.Fire(0, -300, 0, target);
    guns.Update(0.5f);  // a long frame moves no further
    EXPECT_FLOAT_EQ(guns.m_active[0]->m_x, -288.0f);
    guns.FastModeOn();
    guns.Update(kFrame);
    EXPECT_FLOAT_EQ(guns.m_active[0]->m_x, -264.0f);
    guns.FastModeOff();
    auto& slowers = sim.bullet<CCBullet_1_List>(1);
    slowers.Fire(3, 300, 0, target);
    slowers.Update(kFrame);
    EXPECT_FLOAT_EQ(slowers.m_active[0]->m_x, 290.0f);
}

TEST(HomingShot, AnimatesTwoFramesChangingOnlyOnceTheFrameTimeIsExceeded) {
    SimWorld sim;
    CCEnemy_0* target = StandingEnemy(sim, 0, 0);
    auto& list = sim.bullet<CCBullet_7_List>(7);
    list.Fire(1, 400, 0, target);
    CCBullet_7* shot = list.m_active[0];
    // Frames of 0.1 s: the time in the frame must pass it before the frame
    // changes, and the change restarts the time.
    const float steps[] = {0.05f, 0.1f, 0.05f, 0.1f, 0.0f, 0.125f};
    const int expected[] = {0, 1, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        list.Update(steps[i]);
        EXPECT_EQ(shot->m_frame, expected[i]) << "update " << i;
    }
    // A frame time of exactly 0.1 does not step: the comparison is strict.
    shot->m_frameTime = 0.0f;
    list.Update(0.1f);
    EXPECT_EQ(shot->m_frame, 1);
}

TEST(Missile, LeavesFourSmokeParticlesAtItsNewPositionEverySecondFrame) {
    for (int kind : {3, 9}) {
        SCOPED_TRACE(kind);
        SimWorld sim;
        CCEnemy_0* target = StandingEnemy(sim, 0, 0);
        CCBulletList* list = sim.bullets[kind];
        if (kind == 3) {
            sim.bullet<CCBullet_3_List>(3).Fire(4, 0, 300, target);
        } else {
            sim.bullet<CCBullet_9_List>(9).Fire(4, 0, 300, target);
        }
        const float speed = kind == 3 ? 10.0f : 12.0f;
        list->Update(kFrame);  // 0.0156 s: too soon
        EXPECT_EQ(Particles(sim), 0u);
        list->Update(kFrame);  // 0.031 s > 0.03: a puff where the missile now is
        ASSERT_EQ(Particles(sim), 4u);
        const float y = 300.0f - 2.0f * speed;
        for (const CCProExplosion_1* puff : sim.explosions().m_list->m_active) {
            EXPECT_EQ(puff->m_kind, EXPLOSION_SMOKE);
            EXPECT_LE(std::fabs(puff->m_posX), 4.0f);
            EXPECT_LE(std::fabs(puff->m_posY - y), 4.0f);
        }
        for (int i = 0; i < 4; ++i) {
            list->Update(kFrame);
        }
        EXPECT_EQ(Particles(sim), 12u);
        // A frame longer than 0.03 s puffs every time.
        list->Update(0.04f);
        EXPECT_EQ(Particles(sim), 16u);
    }
}

}  // namespace
