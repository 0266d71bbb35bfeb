// Projectiles in the whole simulation step: towers pick targets and fire, the
// shots fly, the combat manager resolves their hits, bolts tick, and the lists
// recycle the spent shots and free their towers.
#include "towers_fixture.h"

namespace {

class ShotsInPlay : public TowerField {
protected:
    // One step in the playing screen's order, then its draw, which re-centres
    // the hit circles.
    void PlayStep() {
        Step();
        sim.enemies().Update(kStep);
        sim.explosions().Update(kStep);
        for (CCBulletList* list : sim.bullets) {
            list->Update(kStep);
        }
        for (CCEnemy_0* enemy : sim.enemies().m_active) {
            enemy->DrawCircle();
        }
        for (CCBulletList* list : sim.bullets) {
            list->Draw();
        }
    }
    int Effects(int kind) {
        int count = 0;
        for (const CCProExplosion_1* p : sim.explosions().m_list->m_active) {
            count += p->m_kind == kind;
        }
        return count;
    }
};

TEST_F(ShotsInPlay, AGunTowersShotsHitAWalkerAndGoBackToThePool) {
    BuiltPad(TOWER_GUN, 0, 0, 1);
    CCEnemy_0* walker = EnemyAt(0, 90, 30, 10, 1000);
    auto& shots = Bullets<CCBullet_0_List>(0);
    const float perHit = w.m_towerDamage[TOWER_GUN][1];
    int steps = 0;
    while (walker->m_hp == 1000.0f && steps < 200) {
        PlayStep();
        ++steps;
    }
    ASSERT_LT(walker->m_hp, 1000.0f) << "no hit in " << steps << " steps";
    EXPECT_FLOAT_EQ(walker->m_hp, 1000.0f - perHit);
    EXPECT_EQ(Effects(500), 1);
    // The shot that hit has gone back to the pool in the same step; only shots
    // still chasing the walker remain.
    for (const CCBullet_0* shot : shots.m_active) {
        EXPECT_EQ(shot->m_active, 1);
        EXPECT_EQ(shot->m_target, walker);
    }
    EXPECT_EQ(shots.m_active.size() + shots.m_pool.size(), 100u);
}

TEST_F(ShotsInPlay, AMissileTowerLeavesSmokeOnTheWayToItsTarget) {
    BuiltPad(TOWER_MISSILE_2, 0, 0, 0);
    CCEnemy_0* walker = EnemyAt(0, -100, 60, 10, 1000);
    walker->m_speed = 0.0f;  // it stays in range for the whole fire interval
    int steps = 0;
    while (walker->m_hp == 1000.0f && steps < 600) {
        PlayStep();
        ++steps;
    }
    ASSERT_LT(walker->m_hp, 1000.0f);
    EXPECT_GT(Effects(EXPLOSION_SMOKE), 0);
    EXPECT_GE(Effects(509), 1);
}

TEST_F(ShotsInPlay, ALightningTowerIsBusyWhileItsBoltTicksAndFreeAfterwards) {
    CCPadRecord& pad = BuiltPad(TOWER_ELECTRIC, 0, 0, 2);
    auto& tower = TowerOf<CCTower_4>(pad);
    CCEnemy_0* walker = EnemyAt(0, 60, 0, 10, 100000);
    auto& bolts = Bullets<CCBullet_4_List>(4);
    int steps = 0;
    while (bolts.m_active.empty() && steps < 300) {
        PlayStep();
        ++steps;
    }
    ASSERT_EQ(bolts.m_active.size(), 1u) << "no bolt in " << steps << " steps";
    EXPECT_EQ(tower.m_boltActive, 1);
    EXPECT_EQ(tower.m_frame, 1);
    const float hp = walker->m_hp;
    int busy = 0;
    while (!bolts.m_active.empty() && busy < 100) {
        EXPECT_EQ(tower.m_boltActive, 1);
        PlayStep();
        ++busy;
    }
    // 0.8 s of steps of 1/64 s, the last past it; the step that fired the bolt
    // also updated it.
    EXPECT_EQ(busy, 51);
    EXPECT_EQ(tower.m_boltActive, 0);
    EXPECT_EQ(tower.m_frame, 0);
    // The bolt's first tick may fall in the step that fired it.
    const float dealt = hp - walker->m_hp;
    const float perTick = w.m_towerDamage[TOWER_ELECTRIC][2];
    EXPECT_GE(dealt, 25 * perTick);
    EXPECT_LE(dealt, 27 * perTick);
}

TEST_F(ShotsInPlay, ABeamTowerIsBusyForTheBeamsLifetimeAndTheBeamHurtsMeanwhile) {
    CCPadRecord& pad = BuiltPad(TOWER_LASER, 0, 0, 0);
    auto& tower = TowerOf<CCTower_5>(pad);
    CCEnemy_0* walker = EnemyAt(0, 0, 80, 10, 100000);
    auto& beams = Bullets<CCBullet_5_List>(5);
    int steps = 0;
    while (beams.m_active.empty() && steps < 400) {
        PlayStep();
        ++steps;
    }
    ASSERT_EQ(beams.m_active.size(), 1u) << "no beam in " << steps << " steps";
    int busy = 0;
    while (!beams.m_active.empty() && busy < 100) {
        EXPECT_EQ(tower.m_beamActive, 1);
        PlayStep();
        ++busy;
    }
    EXPECT_EQ(busy, 25);  // 0.4 s, counting the step that fired the beam
    EXPECT_EQ(tower.m_beamActive, 0);
    EXPECT_EQ(tower.m_frame, 0);
    EXPECT_LT(walker->m_hp, 100000.0f);
    EXPECT_GT(Effects(505), 0);
}

}  // namespace
