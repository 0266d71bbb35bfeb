// One enemy walking a straight test path: its speed by kind and wave, slows and
// stops, reaching way-points, the health bar's time and the first life's wait.
#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

// A map of its own: from (0, 0) to (1000, 0), then (1000, 100), the exit.
constexpr int kTestMap = 99;

class Walk : public ::testing::Test {
protected:
    Walk() : points{{1, 0, 0, 1}, {1, 1000, 0, 2}, {0, 1000, 100, 4}} {
        for (CCPosition& p : points) {
            sim.paths.m_paths[kTestMap].push_back(&p);
        }
        w.m_mission = kTestMap;
        w.m_wave = 1;
        // The first life of a record waits 0.03 s; take that wait here.
        sim.enemies().Spawn(0, 1);
        enemy = sim.enemies().m_active.back();
        enemy->Update(0.05f);
        enemy->m_x = 0;
        enemy->m_distance = 0;
    }

    CCPosition points[3];
    SimWorld sim;
    CCGameWorld& w = sim.world;
    CCEnemy_0* enemy = nullptr;
};

TEST(EnemyKinds, HitPointsGrowWithTheWaveAndSpeedsAndRewardsFollowTheKind) {
    const struct {
        int kind;
        int wave;
        float hp;
        float speed;
        float reward;
        float radius;
    } cases[] = {
        {0, 1, 300, 45, 5, 18},     {0, 4, 300, 45, 5, 18},      {0, 5, 309, 45, 5, 18},
        {0, 10, 309, 45, 5, 18},    {0, 11, 315, 45, 5, 18},     {0, 20, 330, 45, 5, 18},
        {0, 21, 360, 45, 5, 18},    {0, 40, 450, 45, 5, 18},     {0, 46, 510, 45, 5, 18},
        {18, 1, 250, 100, 5, 18},   {9, 1, 700, 55, 5, 18},      {19, 1, 850, 60, 5, 18},
        {104, 1, 9000, 10, 50, 30}, {105, 1, 10000, 10, 80, 30}, {107, 1, 4000, 18, 80, 30},
        {119, 1, 6000, 20, 80, 30}, {110, 16, 6600, 15, 50, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " wave " << c.wave);
        SimWorld sim;
        sim.world.m_wave = c.wave;
        sim.enemies().Spawn(c.kind, 1);
        ASSERT_EQ(sim.enemies().m_active.size(), 1u);
        const CCEnemy_0* e = sim.enemies().m_active.back();
        EXPECT_FLOAT_EQ(e->m_hp, c.hp);
        EXPECT_EQ(e->m_maxHp, e->m_hp);
        EXPECT_EQ(e->m_speed, c.speed);
        EXPECT_EQ(e->m_reward, c.reward);
        EXPECT_EQ(e->m_circle->m_radius, c.radius);
        EXPECT_EQ(e->m_animSet, sim.world.m_enemyAnimSets[c.kind]);
    }
}

TEST(EnemyKinds, WalkersAndBossesAnimateAtATenthOfASecondAndStonesAtHalfASecond) {
    SimWorld sim;
    struct Case {
        int kind;
        float frameTime;
    };
    for (Case c : {Case{0, 0.1f}, Case{19, 0.1f}, Case{100, 0.1f}, Case{119, 0.1f}, Case{250, 0.5f},
                   Case{257, 0.5f}}) {
        SCOPED_TRACE(c.kind);
        const CCEnemyAnimSet* set = sim.world.m_enemyAnimSets[c.kind];
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->m_frames[2].size(), 3u);
        for (const CCSpriteImagePro* frame : set->m_frames[2]) {
            EXPECT_FLOAT_EQ(frame->m_frameTime, c.frameTime);
        }
    }
}

TEST_F(Walk, SlowsScaleTheStepForSixSecondsThenTheLastStepIsWalkedOnceMore) {
    enemy->Update(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_x, 45.0f);
    enemy->m_slowLevel = 1;
    enemy->Update(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_x, 45.0f + 31.5f);
    enemy->m_slowLevel = 5;  // a later hit changes the level, not the time
    for (int i = 0; i < 5; ++i) {
        enemy->Update(1.0f);
    }
    EXPECT_FLOAT_EQ(enemy->m_x, 76.5f + 5 * 18.0f);
    EXPECT_FLOAT_EQ(enemy->m_slowTime, 6.0f);
    enemy->Update(1.0f);  // the slow ends and the slowed step is walked again
    EXPECT_EQ(enemy->m_slowLevel, 0);
    EXPECT_FLOAT_EQ(enemy->m_x, 166.5f + 18.0f);
    enemy->Update(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_x, 184.5f + 45.0f);
    EXPECT_FLOAT_EQ(enemy->m_distance, enemy->m_x);
}

TEST_F(Walk, AStopHoldsTheEnemyUntilItsDurationIsPassedAndKeepsTheSlowTime) {
    enemy->m_slowLevel = 1;
    enemy->Update(1.0f);
    enemy->m_stopped = 1;
    enemy->m_stopLevel = 1;
    enemy->Update(0.5f);
    enemy->Update(0.5f);  // exactly 1.0 s: still stopped
    EXPECT_EQ(enemy->m_stopped, 1);
    enemy->Update(0.25f);  // the update that ends the stop does not move
    EXPECT_EQ(enemy->m_stopped, 0);
    EXPECT_FLOAT_EQ(enemy->m_x, 31.5f);
    EXPECT_FLOAT_EQ(enemy->m_slowTime, 1.0f);
    enemy->Update(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_x, 63.0f);

    // Level 5 stops for 4.5 s.
    enemy->m_stopped = 1;
    enemy->m_stopLevel = 5;
    enemy->Update(4.5f);
    EXPECT_EQ(enemy->m_stopped, 1);
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->m_stopped, 0);
}

TEST_F(Walk, ReachingAWayPointPlacesTheEnemyOnItAndTheLastOneEndsTheWalk) {
    enemy->m_x = 990;
    enemy->m_distance = 990;
    enemy->Update(1.0f);  // 45 px would pass the corner at 1000
    EXPECT_EQ(enemy->m_x, 1000.0f);
    EXPECT_EQ(enemy->m_y, 0.0f);
    EXPECT_EQ(enemy->m_distance, 990.0f);
    EXPECT_EQ(enemy->m_nextPoint, 2);
    EXPECT_EQ(enemy->m_dropsReward, 1);  // taken from the corner

    // A step exactly as long as the way left is not an arrival.
    enemy->m_y = 55;
    enemy->Update(1.0f);
    EXPECT_FLOAT_EQ(enemy->m_y, 100.0f);
    EXPECT_EQ(enemy->m_active, 1);
    EXPECT_EQ(w.m_flags[WF_ENEMY_FINISH_SOUND], 0);
    enemy->Update(1.0f);
    EXPECT_EQ(enemy->m_active, 0);
    EXPECT_EQ(w.m_flags[WF_ENEMY_FINISH_SOUND], 1);
    // It stays on the exit until the list removes it, at the cost of a life.
    int lives = w.m_lives;
    sim.enemies().Update(0.01f);
    EXPECT_TRUE(sim.enemies().m_active.empty());
    EXPECT_EQ(w.m_lives, lives - 1);
}

TEST_F(Walk, TheHealthBarHidesOnlyAfterMoreThanThreeSeconds) {
    enemy->m_hitBarVisible = 1;
    enemy->m_hitBarTime = 0;
    enemy->Update(1.5f);
    enemy->Update(1.5f);
    EXPECT_EQ(enemy->m_hitBarVisible, 1);
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->m_hitBarVisible, 0);
    EXPECT_EQ(enemy->m_hitBarTime, 0.0f);
}

TEST_F(Walk, OnlyARecordsFirstLifeWaitsBeforeItsFirstStep) {
    // A new record stands for its first 0.03 s.
    sim.enemies().Spawn(1, 1);
    CCEnemy_0* fresh = sim.enemies().m_active.back();
    fresh->Update(0.02f);
    EXPECT_EQ(fresh->m_x, 0.0f);
    fresh->Update(0.02f);
    EXPECT_GT(fresh->m_x, 0.0f);
    // The walked record, retired and spawned again, moves at once.
    enemy->m_hp = 0;
    sim.enemies().Update(0.0f);
    for (int i = 0; i < CCEnemy_0_List::kPoolSize - 2; ++i) {
        sim.enemies().SpawnStone(250, 500, 500, 0);
    }
    sim.enemies().Spawn(0, 1);
    ASSERT_EQ(sim.enemies().m_active.back(), enemy);
    enemy->Update(0.01f);
    EXPECT_GT(enemy->m_x, 0.0f);
}

TEST_F(Walk, TheSortPutsTheFurthestLastAndKeepsEqualDistancesInOrder) {
    CCEnemy_0_List& list = sim.enemies();
    for (int i = 0; i < 4; ++i) {
        list.SpawnStone(250 + i, 500, 300, 0);
    }
    enemy->m_distance = 700;
    list.m_active[2]->m_distance = 100;
    std::vector<CCEnemy_0*> before = list.m_active;
    list.Update(1.5f);  // longer than the sort interval
    ASSERT_EQ(list.m_active.size(), 5u);
    EXPECT_EQ(list.m_active[0], before[1]);
    EXPECT_EQ(list.m_active[1], before[3]);
    EXPECT_EQ(list.m_active[2], before[4]);
    EXPECT_EQ(list.m_active[3], before[2]);
    EXPECT_EQ(list.m_active[4], enemy);
}

// The sort timer is the list's own from one level to the next: clearing keeps
// it, and the level reset's clearing update of a second counts on from where
// the last level left it. Only a timer that ends that update at 1 s or below
// (not over it) sorts on the first update of play.
TEST_F(Walk, TheSortTimerSurvivesAClear) {
    CCEnemy_0_List& list = sim.enemies();
    const struct {
        float leftOver;
        bool firstUpdateSorts;
    } cases[] = {{0.0f, true}, {0.5f, false}, {0.99f, false}};
    for (const auto& c : cases) {
        list.m_sortTimer = c.leftOver;  // where the last level's beat stood
        list.Clear();
        EXPECT_EQ(list.m_sortTimer, c.leftOver);
        list.Update(1.0f);
        ASSERT_TRUE(list.m_active.empty());
        list.SpawnStone(250, 500, 300, 0);
        list.SpawnStone(251, 500, 300, 0);
        list.m_active[0]->m_distance = 50;
        list.m_active[1]->m_distance = 10;
        CCEnemy_0* nearer = list.m_active[1];
        list.Update(0.016f);
        EXPECT_EQ(list.m_active[0] == nearer, c.firstUpdateSorts) << "left over " << c.leftOver;
        list.Clear();
        list.Update(1.0f);
    }
}

}  // namespace
