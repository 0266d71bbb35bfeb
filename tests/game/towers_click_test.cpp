// The click on an enemy: every built tower of both families that reaches the
// picked enemy locks on it, those that do not reach it drop their targets,
// the slowing and the freezing kinds keep choosing their own; the lock holds
// through the targeting while the enemy is in reach and is released, with the
// targets, when the enemy leaves play. And the order in which the pads update.
#include <gtest/gtest.h>

#include <string>

#include "towers_fixture.h"

namespace {

class Click : public TowerField {
protected:
    // A press at (x, y) as the playing step hands it to the pick.
    int PickAt(float x, float y) {
        sim.pads().m_mouseX = x;
        sim.pads().m_mouseY = y;
        sim.pads2().m_mouseX = x;
        sim.pads2().m_mouseY = y;
        return sim.world.m_combatManager->PickFocusTarget(0);
    }
};

TEST_F(Click, EveryTowerThatReachesThePickLocksOnItButTheSlowingAndFreezingKinds) {
    CCEnemy_0* own = EnemyAt(0, 0, 60, 5);
    CCEnemy_0* picked = EnemyAt(3, 50, 0, 1);
    // Every kind twice: one tower reaching the picked enemy, one far off.
    CCPadRecord* near[12];
    CCPadRecord* far[12];
    for (int kind = 0; kind < 12; ++kind) {
        near[kind] = &BuiltPad(kind, 0, 0);
        far[kind] = &BuiltPad(kind, -400, 0);
        for (CCPadRecord* pad : {near[kind], far[kind]}) {
            pad->CurrentTower()->m_target = own;
            pad->m_focusTarget = 1;  // an earlier pick's lock
        }
    }
    ASSERT_EQ(PickAt(55, 10), 1);
    EXPECT_EQ(sim.enemies().m_selected, picked);
    for (int kind = 0; kind < 12; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const bool ownRule = kind == 1 || kind == 7;
        EXPECT_EQ(near[kind]->CurrentTower()->m_target, ownRule ? own : picked);
        EXPECT_EQ(near[kind]->m_focusTarget, ownRule ? 0 : 1);
        EXPECT_EQ(far[kind]->CurrentTower()->m_target, ownRule ? own : nullptr);
        EXPECT_EQ(far[kind]->m_focusTarget, 0);
    }

    // A press over no enemy changes nothing.
    ASSERT_EQ(PickAt(200, 200), 0);
    EXPECT_EQ(sim.enemies().m_selected, picked);
    EXPECT_EQ(near[0]->CurrentTower()->m_target, picked);
    EXPECT_EQ(near[0]->m_focusTarget, 1);
}

TEST_F(Click, ThePickIsTheFirstEnemyWhoseBoxHoldsThePressStrictly) {
    CCEnemy_0* first = EnemyAt(0, 100, 100);
    CCEnemy_0* second = EnemyAt(0, 110, 100);
    CCEnemy_0* stone = EnemyAt(252, -100, -100);
    EXPECT_EQ(PickAt(120, 100), 1);
    EXPECT_EQ(sim.enemies().m_selected, second) << "only the second's box holds x = 120";
    EXPECT_EQ(PickAt(119, 100), 1);
    EXPECT_EQ(sim.enemies().m_selected, first) << "both hold it: the first in the list";
    EXPECT_EQ(PickAt(130, 100), 0) << "the edge of the box misses";
    EXPECT_EQ(sim.enemies().m_selected, first);
    EXPECT_EQ(PickAt(-100, -119.5f), 1) << "stones can be picked";
    EXPECT_EQ(sim.enemies().m_selected, stone);
    second->m_active = 0;
    EXPECT_EQ(PickAt(125, 100), 0) << "an enemy that has ended is not picked";
}

TEST_F(Click, TheLockHoldsWhileInReachAndIsReleasedWhenThePickedEnemyDies) {
    CCPadRecord& gun = BuiltPad(TOWER_GUN, 0, 0);
    CCPadRecord& slower = BuiltPad(TOWER_SLOWER, 0, 0);
    CCPadRecord& ring = BuiltPad(TOWER_FIRE_2, 0, 0);
    CCEnemy_0* picked = EnemyAt(0, 40, 0, 10);
    CCEnemy_0* ahead = EnemyAt(0, -40, 0, 90);  // further along the path
    picked->m_slowTime = 2;                     // the slower prefers the other
    ASSERT_EQ(PickAt(40, 0), 1);
    w.m_combatManager->Update(kStep);
    EXPECT_EQ(gun.CurrentTower()->m_target, picked) << "locked: the further enemy is ignored";
    EXPECT_EQ(gun.m_focusTarget, 1);
    EXPECT_EQ(ring.CurrentTower()->m_target, ahead) << "rings ignore the lock";
    EXPECT_EQ(slower.CurrentTower()->m_target, ahead) << "the less slowed, by its own rule";

    // The picked enemy dies: the towers aimed at it and every lock are freed.
    picked->m_hp = 0;
    sim.enemies().Update(kStep);
    EXPECT_EQ(gun.CurrentTower()->m_target, nullptr);
    EXPECT_EQ(gun.m_focusTarget, 0);
    EXPECT_EQ(ring.m_focusTarget, 0);
    EXPECT_EQ(slower.CurrentTower()->m_target, ahead);
    EXPECT_EQ(sim.enemies().m_selected, picked) << "cleared one update later";
    sim.enemies().Update(kStep);
    EXPECT_EQ(sim.enemies().m_selected, nullptr);
    w.m_combatManager->Update(kStep);
    EXPECT_EQ(gun.CurrentTower()->m_target, ahead) << "free to choose again";
}

TEST_F(Click, ALockedTowerLosesItsLockAndTargetWhenThePickWalksOutOfReach) {
    CCPadRecord& gun = BuiltPad(TOWER_GUN_2, 0, 0);
    CCEnemy_0* picked = EnemyAt(0, 40, 0, 10);
    CCEnemy_0* other = EnemyAt(0, -40, 0, 5);
    ASSERT_EQ(PickAt(40, 0), 1);
    MoveTo(picked, 300, 0);
    w.m_combatManager->Update(kStep);
    EXPECT_EQ(gun.m_focusTarget, 0);
    EXPECT_EQ(gun.CurrentTower()->m_target, other) << "the lock and target go, a new one comes";
}

TEST_F(Click, PadsUpdateFromTheLastToTheFirst) {
    // One free shot left in the gun list: the pad updated first takes it.
    CCEnemy_0* target = EnemyAt(0, 15, 60);
    auto& shots = Bullets<CCBullet_0_List>(0);
    while (shots.m_pool.size() > 1) shots.Fire(0, -300, -300, target);
    CCPadRecord& first = BuiltPad(TOWER_GUN, 0, 0);
    CCPadRecord& last = BuiltPad(TOWER_GUN, 30, 0);
    for (CCPadRecord* pad : {&first, &last}) {
        auto& tower = TowerOf<CCTower_0>(*pad);
        tower.m_target = target;
        tower.m_heading = 90;
        tower.m_fireTimer = 10;
    }
    sim.pads().Update(kStep);
    ASSERT_TRUE(shots.m_pool.empty());
    EXPECT_FLOAT_EQ(shots.m_active.back()->m_x, 30.0f) << "the last pad fired first";
    EXPECT_FLOAT_EQ(shots.m_active.back()->m_y, 0.0f);
    EXPECT_EQ(TowerOf<CCTower_0>(first).m_frame, 1) << "the first pad fired too, into nothing";
}

}  // namespace
