// The enemy list: what a removal pays or costs, stones, the save records, and
// the walk to the end of the path.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "sim_world.h"

namespace {

class EnemyList : public ::testing::Test {
protected:
    CCEnemy_0* SpawnOne(int kind) {
        sim.enemies().Spawn(kind, 1);
        return sim.enemies().m_active.back();
    }
    CCEnemy_0* StoneAt(int kind, float x, float y, float hp = 0) {
        sim.enemies().SpawnStone(kind, x, y, hp);
        return sim.enemies().m_active.back();
    }

    SimWorld sim;
    CCGameWorld& w = sim.world;
};

TEST_F(EnemyList, SpawnPutsAWalkerOnTheStartOfItsPathWithItsWaveStatistics) {
    w.m_wave = 7;
    CCEnemy_0* e = SpawnOne(0);
    const CCPosition* start = sim.paths.m_paths[0][0];
    EXPECT_EQ(e->m_x, start->m_x);
    EXPECT_EQ(e->m_y, start->m_y);
    EXPECT_EQ(e->m_active, 1);
    EXPECT_EQ(e->m_nextPoint, 1);
    EXPECT_FLOAT_EQ(e->m_hp, 309.0f);  // 300 x 1.03
    EXPECT_EQ(e->m_maxHp, e->m_hp);
    EXPECT_EQ(e->m_speed, 45.0f);
    EXPECT_EQ(e->m_animSet, w.m_enemyAnimSets[0]);
    // Stones and kinds without statistics are never spawned on the path.
    sim.enemies().Spawn(250, 1);
    sim.enemies().Spawn(25, 1);
    EXPECT_EQ(sim.enemies().m_active.size(), 1u);
}

struct Removal {
    const char* what;
    int kind;
    float hp;
    int active;
    float x;
    int lifeCost;
    int pay;
};

TEST_F(EnemyList, RemovalPaysForKillsAndChargesWalkersAndBossesForEscapes) {
    const Removal cases[] = {
        {"walker killed", 0, 0, 1, 0, 0, 5},
        {"boss of reward 80 killed", 105, -3, 1, 0, 0, 80},
        {"boss of reward 50 killed", 104, 0, 1, 0, 0, 50},
        {"walker reached the end", 3, 50, 0, 0, 1, 0},
        {"boss left the field", 110, 50, 1, 533, 1, 0},
        {"walker exactly on the outer bound stays", 1, 50, 1, 532, 0, 0},
        {"stone destroyed", 254, 0, 1, 0, 0, 50},
        {"stone cleared", 251, 50, 0, 0, 0, 0},
    };
    for (const Removal& c : cases) {
        SCOPED_TRACE(c.what);
        SimWorld local;
        CCGameWorld& lw = local.world;
        CCEnemy_0_List& list = local.enemies();
        if (c.kind >= 250) {
            list.SpawnStone(c.kind, 0, 0, 0);
        } else {
            list.Spawn(c.kind, 1);
        }
        CCEnemy_0* e = list.m_active.back();
        e->m_hp = c.hp;
        e->m_active = c.active;
        e->m_x = c.x;
        e->m_y = 0;
        int lives = lw.m_lives;
        int money = lw.m_money;
        list.Update(0.01f);
        bool stays = c.lifeCost == 0 && c.pay == 0 && c.active == 1;
        EXPECT_EQ(list.m_active.size(), stays ? 1u : 0u);
        EXPECT_EQ(lw.m_lives, lives - c.lifeCost);
        EXPECT_EQ(lw.m_money, money + c.pay);
        // A kill shows one burst of 41 sparks and a marker of its reward.
        bool killed = c.pay > 0;
        EXPECT_EQ(local.explosions().m_list->m_active.size(), killed ? 41u : 0u);
        ASSERT_EQ(local.markers().m_active.size(), killed ? 1u : 0u);
        if (killed) {
            int index = c.pay == 5 ? 1 : c.pay == 20 ? 3 : c.pay == 50 ? 4 : 5;
            EXPECT_EQ(local.markers().m_active[0]->m_animSet, lw.m_addMoneyAnimSets[index]);
        }
    }
}

TEST_F(EnemyList, AKillWithTheDropRightMayDropACoinAndOneWithoutDropsNone) {
    // Without the kill burst's draws the coin takes the first draws of the run:
    // 41 % 8 is 1, a coin of kind 1.
    w.m_explosionManager = nullptr;
    CCEnemy_0* e = SpawnOne(0);
    e->m_dropsReward = 1;
    e->m_hp = 0;
    sim.enemies().Update(0.01f);
    ASSERT_EQ(sim.coins().m_active.size(), 1u);
    EXPECT_EQ(sim.coins().m_active[0]->m_kind, 1);

    e = SpawnOne(0);
    e->m_hp = 0;
    sim.enemies().Update(0.01f);
    EXPECT_EQ(sim.coins().m_active.size(), 1u);
    EXPECT_EQ(GameRand(), 18467);  // the kill without the right drew nothing
}

TEST_F(EnemyList, AWalkerThatReachesItsLastWayPointEscapesInTheSameUpdate) {
    CCEnemy_0* e = SpawnOne(0);
    const auto& path = sim.paths.m_paths[0];
    ASSERT_GE(path.size(), 2u);
    e->m_nextPoint = static_cast<int>(path.size()) - 1;
    e->m_x = path.back()->m_x - 1.0f;
    e->m_y = path.back()->m_y;
    int lives = w.m_lives;
    sim.enemies().Update(0.05f);  // a first life waits 0.03 s, this step is longer
    EXPECT_EQ(w.m_flags[WF_ENEMY_FINISH_SOUND], 1);
    EXPECT_EQ(e->m_x, path.back()->m_x);
    EXPECT_TRUE(sim.enemies().m_active.empty());
    EXPECT_EQ(w.m_lives, lives - 1);
}

TEST_F(EnemyList, StonesTakeTheirKindsDefaultsAndKeepSpawnOrder) {
    const struct {
        int kind;
        float hp;
        float reward;
    } stones[] = {{250, 800, 20},  {251, 1200, 20}, {252, 2000, 50}, {253, 2500, 50},
                  {254, 4000, 50}, {255, 5000, 80}, {256, 5000, 80}, {257, 5000, 80}};
    for (const auto& s : stones) {
        CCEnemy_0* e = StoneAt(s.kind, 1, 2);
        SCOPED_TRACE(s.kind);
        EXPECT_EQ(e->m_hp, s.hp);
        EXPECT_EQ(e->m_maxHp, s.hp);
        EXPECT_EQ(e->m_reward, s.reward);
        EXPECT_EQ(e->m_speed, 20.0f);
        EXPECT_EQ(e->m_circle->m_radius, 18.0f);
        EXPECT_EQ(e->m_animSet, w.m_enemyAnimSets[s.kind]);
        EXPECT_EQ(e->m_active, 1);
        EXPECT_EQ(e->m_dropsReward, 0);
    }
    ASSERT_EQ(sim.enemies().m_active.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sim.enemies().m_active[i]->m_kind, 250 + i);
    }
    // A saved stone keeps its hit points and the kind's maximum.
    CCEnemy_0* partial = StoneAt(252, 0, 0, 350);
    EXPECT_EQ(partial->m_hp, 350.0f);
    EXPECT_EQ(partial->m_maxHp, 2000.0f);
    // Kinds outside 250 to 257 have no stone.
    sim.enemies().SpawnStone(258, 0, 0, 0);
    sim.enemies().SpawnStone(120, 0, 0, 0);
    EXPECT_EQ(sim.enemies().m_active.size(), 9u);
    // Stones never hold a wave open.
    EXPECT_TRUE(sim.enemies().IsCleared());
    SpawnOne(1)->m_hp = 0;
    EXPECT_FALSE(sim.enemies().IsCleared());
}

TEST_F(EnemyList, SpawnStoneOnAFullFieldDoesNothing) {
    for (int i = 0; i < 600; ++i) {
        sim.enemies().SpawnStone(250, 0, 0, 0);
    }
    sim.enemies().SpawnStone(251, 0, 0, 0);
    sim.enemies().Spawn(0, 1);
    EXPECT_EQ(sim.enemies().m_active.size(), 600u);
    EXPECT_EQ(sim.enemies().m_active.back()->m_kind, 250);
}

TEST_F(EnemyList, ExportSaveDataRecordsEveryStandingStone) {
    sim.enemies().ExportSaveData();
    EXPECT_EQ(sim.enemies().m_saveCount, 0);
    EXPECT_TRUE(sim.enemies().m_saveRecords.empty());

    StoneAt(251, 1.5f, -2.25f, 350);
    SpawnOne(0);
    StoneAt(257, -100, 300);
    StoneAt(250, 0, 0)->m_active = 0;  // ended, not yet removed
    sim.enemies().RestoreStone(253, 12, 7, 8);
    sim.enemies().ExportSaveData();
    using Stone = std::tuple<int, float, float, float>;  // kind, hit points, x, y
    std::vector<Stone> records;
    for (const CCSavedStone& s : sim.enemies().m_saveRecords) {
        records.emplace_back(s.kind, s.hp, s.x, s.y);
    }
    const std::vector<Stone> expected = {
        {251, 350.0f, 1.5f, -2.25f}, {257, 5000.0f, -100.0f, 300.0f}, {253, 12.0f, 7.0f, 8.0f}};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(sim.enemies().m_saveCount, 3);
}

TEST_F(EnemyList, PickingAnEnemyLocksTheTowersThatReachIt) {
    CCActiveTowerList& pads = sim.pads();
    pads.AddPad(1, 0, 0, 0, 0, 40, 40);
    pads.AddPad(2, 0, 0, 400, 0, 40, 40);
    pads.RestoreTower(1, TOWER_GUN, 0);
    pads.RestoreTower(2, TOWER_GUN, 0);
    CCEnemy_0* e = StoneAt(250, 50, 10);
    pads.m_mouseX = 60;
    pads.m_mouseY = 25;
    ASSERT_EQ(sim.world.m_combatManager->PickFocusTarget(0), 1);
    EXPECT_EQ(sim.enemies().m_selected, e);
    EXPECT_EQ(pads.m_activePads[0]->CurrentTower()->m_target, e);
    EXPECT_EQ(pads.m_activePads[0]->m_focusTarget, 1);
    EXPECT_EQ(pads.m_activePads[1]->CurrentTower()->m_target, nullptr);
    EXPECT_EQ(pads.m_activePads[1]->m_focusTarget, 0);

    // The edge of the 40 by 40 box misses, and a miss keeps the selection.
    pads.m_mouseX = 70;
    EXPECT_EQ(sim.world.m_combatManager->PickFocusTarget(0), 0);
    EXPECT_EQ(sim.enemies().m_selected, e);

    // Removing the picked enemy frees the towers aimed at it.
    e->m_hp = 0;
    sim.enemies().Update(0.01f);
    EXPECT_EQ(pads.m_activePads[0]->CurrentTower()->m_target, nullptr);
    EXPECT_EQ(pads.m_activePads[0]->m_focusTarget, 0);
}

}  // namespace

// Money at its bound, or forged to INT_MAX by a hostile save: a kill and a
// coin leave it at 9999999 instead of overflowing into a negative sum.
TEST(MoneyBound, KillsAndCoinsStopThere) {
    for (int start : {9999999, 9999990, INT_MAX}) {
        SCOPED_TRACE(start);
        SimWorld local;
        CCGameWorld& lw = local.world;
        CCEnemy_0_List& list = local.enemies();
        list.Spawn(105, 1);  // a boss of reward 80
        CCEnemy_0* boss = list.m_active.back();
        boss->m_hp = -3;
        boss->m_x = 0;
        boss->m_y = 0;
        lw.m_money = start;
        list.Update(0.01f);
        EXPECT_EQ(lw.m_money, 9999999);
        local.coins().Add(1, 0, 0);
        for (int i = 0; i < 5; ++i) local.coins().Update(0.25f);
        EXPECT_TRUE(local.coins().m_active.empty());
        EXPECT_EQ(lw.m_money, 9999999);
    }
}
