// The combat manager: which enemy every built tower aims at, the focus lock,
// stones, busy lightning and beam towers, and the hits of the homing shots and
// the beams.
#include "towers_fixture.h"

namespace {

class Combat : public TowerField {
protected:
    void Select() { w.m_combatManager->Update(kStep); }
};

TEST_F(Combat, ATowerTakesTheMostAdvancedEnemyInRangeKeepsItOnATieAndDropsItOutOfRange) {
    CCPadRecord& pad = BuiltPad(TOWER_GUN, 0, 0);  // range 100
    CCModel2DTower& tower = *pad.CurrentTower();
    CCEnemy_0* behind = EnemyAt(0, 30, 0, 100);
    CCEnemy_0* ahead = EnemyAt(0, -30, 0, 250);
    CCEnemy_0* outOfRange = EnemyAt(0, 300, 0, 900);
    CCEnemy_0* tied = EnemyAt(0, 0, 30, 250);
    Select();
    // Ahead and tied walked as far: the first in list order wins.
    EXPECT_EQ(tower.m_target, ahead);
    EXPECT_EQ(ahead->m_targeted, 1);
    EXPECT_EQ(behind->m_targeted, 1);  // taken on the way, then displaced
    EXPECT_EQ(outOfRange->m_targeted, 0);

    // The current target keeps its place against an equal candidate.
    tower.m_target = tied;
    Select();
    EXPECT_EQ(tower.m_target, tied);

    // Out of range: dropped, and the best remaining one taken in the same pass.
    MoveTo(tied, 0, 500);
    Select();
    EXPECT_EQ(tower.m_target, ahead);

    // Nothing in range: no target.
    MoveTo(ahead, 0, -500);
    MoveTo(behind, 0, 500);
    Select();
    EXPECT_EQ(tower.m_target, nullptr);
}

TEST_F(Combat, TheFocusLockHoldsWhileInRangeAndIsClearedWithTheTargetWhenItLeaves) {
    CCPadRecord& pad = BuiltPad(TOWER_GUN_2, 0, 0);
    CCModel2DTower& tower = *pad.CurrentTower();
    CCEnemy_0* picked = EnemyAt(0, 20, 0, 10);
    CCEnemy_0* leader = EnemyAt(0, -20, 0, 500);
    tower.m_target = picked;
    pad.m_focusTarget = 1;
    Select();
    EXPECT_EQ(tower.m_target, picked);
    EXPECT_EQ(pad.m_focusTarget, 1);

    MoveTo(picked, 400, 0);
    Select();
    EXPECT_EQ(pad.m_focusTarget, 0);
    EXPECT_EQ(tower.m_target, leader);
}

TEST_F(Combat, CandidatesAndPreferencesOfEachKind) {
    // The slowing tower takes the least slowed walker or boss, never a stone
    // or an obstacle of kind 200 and above; the freezing tower only walkers.
    CCPadRecord& slow = BuiltPad(TOWER_SLOWER, 0, 0);
    CCPadRecord& ice = BuiltPad(TOWER_ICE, 0, 0);
    CCEnemy_0* stone = EnemyAt(250, 10, 0);
    CCEnemy_0* obstacle = EnemyAt(200, 0, 10, 900);
    CCEnemy_0* boss = EnemyAt(105, -10, 0, 50);
    CCEnemy_0* walker = EnemyAt(3, 0, -10, 40);
    boss->m_slowTime = 1.0f;
    walker->m_slowTime = 2.0f;
    boss->m_stopTime = 0.5f;
    walker->m_stopTime = 3.0f;
    Select();
    EXPECT_EQ(slow.CurrentTower()->m_target, boss);
    EXPECT_EQ(ice.CurrentTower()->m_target, walker);
    walker->m_slowTime = 0.5f;
    Select();
    EXPECT_EQ(slow.CurrentTower()->m_target, walker);

    // Only the stone and the obstacle left: neither the slowing nor the
    // freezing kind takes them.
    MoveTo(boss, 0, 600);
    MoveTo(walker, 0, 600);
    Select();
    EXPECT_EQ(slow.CurrentTower()->m_target, nullptr);
    EXPECT_EQ(ice.CurrentTower()->m_target, nullptr);
    (void)stone;
    (void)obstacle;
}

TEST_F(Combat, StonesAreShotOnlyWhenNoEnemyIsInRangeTheNearestOnEveryOtherStep) {
    CCPadRecord& pad = BuiltPad(TOWER_MISSILE, 0, 0);  // range 140
    CCModel2DTower& tower = *pad.CurrentTower();
    CCEnemy_0* far = EnemyAt(251, 100, 0);
    CCEnemy_0* near = EnemyAt(252, 0, 60);
    Select();
    EXPECT_EQ(tower.m_target, near);
    Select();
    EXPECT_EQ(tower.m_target, nullptr);  // the stone is no candidate of its own
    Select();
    EXPECT_EQ(tower.m_target, near);

    // A walker displaces the stone once it has walked any distance (a stone's
    // stays 0); one without a target takes the walker at once.
    CCEnemy_0* walker = EnemyAt(0, -50, 0, 0.0f);
    Select();
    EXPECT_EQ(tower.m_target, near);
    walker->m_distance = 0.5f;
    Select();
    EXPECT_EQ(tower.m_target, walker);
    CCPadRecord& fresh = BuiltPad(TOWER_MISSILE, 0, 0);
    walker->m_distance = 0.0f;
    Select();
    EXPECT_EQ(fresh.CurrentTower()->m_target, walker);
    (void)far;
}

TEST_F(Combat, RingsTakeEveryEnemyIgnoreTheLockButStillClearIt) {
    CCPadRecord& pad = BuiltPad(TOWER_FIRE, 0, 0);
    CCModel2DTower& ring = *pad.CurrentTower();
    CCEnemy_0* walker = EnemyAt(0, 30, 0, 10);
    CCEnemy_0* stone = EnemyAt(253, -30, 0);
    stone->m_distance = 20;  // a stone as an ordinary candidate
    ring.m_target = walker;
    pad.m_focusTarget = 1;
    Select();
    EXPECT_EQ(ring.m_target, stone);
    EXPECT_EQ(pad.m_focusTarget, 1);
    MoveTo(stone, 500, 0);
    Select();
    EXPECT_EQ(pad.m_focusTarget, 0);
    EXPECT_EQ(ring.m_target, walker);
}

TEST_F(Combat, BusyLightningAndBeamTowersKeepTheirTargetEvenOutOfRange) {
    CCPadRecord& boltPad = BuiltPad(TOWER_ELECTRIC, 0, 0);
    CCPadRecord& beamPad = BuiltPad(TOWER_LASER_2, 0, 0);
    auto& bolt = TowerOf<CCTower_4>(boltPad);
    auto& beam = TowerOf<CCTower_11>(beamPad);
    CCEnemy_0* first = EnemyAt(0, 500, 0, 10);
    EnemyAt(0, 20, 0, 99);
    bolt.m_target = first;
    beam.m_target = first;
    bolt.m_boltActive = 1;
    beam.m_beamActive = 1;
    Select();
    EXPECT_EQ(bolt.m_target, first);
    EXPECT_EQ(beam.m_target, first);
    bolt.m_boltActive = 0;
    beam.m_beamActive = 0;
    Select();
    EXPECT_NE(bolt.m_target, first);
    EXPECT_NE(beam.m_target, first);
}

TEST_F(Combat, EachFamilyIsSelectedFromItsOwnListAlone) {
    // Only the second list has pads: its towers still get targets.
    CCPadRecord& pad = BuiltPad(TOWER_GUN_2, 0, 0);
    CCEnemy_0* enemy = EnemyAt(0, 10, 0, 1);
    Select();
    EXPECT_EQ(pad.CurrentTower()->m_target, enemy);
    // A pad of the other kind of the family is passed over.
    CCPadRecord& other = BuiltPad(TOWER_MISSILE_2, 300, 0);
    other.CurrentTower()->m_target = enemy;
    other.m_kind = TOWER_ICE;
    other.m_state = PAD_EMPTY;
    Select();
    EXPECT_EQ(other.TowerOfKind(TOWER_MISSILE_2)->m_target, enemy);
}

TEST_F(Combat, HomingHitsDamageSlowAndStopByTheTables) {
    CCEnemy_0* a = EnemyAt(0, 0, 0, 0, 50);
    CCEnemy_0* b = EnemyAt(0, 100, 0, 0, 50);
    auto& guns = Bullets<CCBullet_0_List>(0);
    // Two shots on one enemy in one step both hit; so does a shot on an enemy
    // already at 0 hit points.
    guns.Fire(2, 0, 0, a);
    guns.Fire(2, 0, 0, a);
    b->m_hp = 0;
    guns.Fire(0, 100, 0, b);
    Select();
    EXPECT_FLOAT_EQ(a->m_hp, 50 - 2 * w.m_towerDamage[TOWER_GUN][2]);
    EXPECT_FLOAT_EQ(b->m_hp, -w.m_towerDamage[TOWER_GUN][0]);
    EXPECT_EQ(a->m_hitBarVisible, 1);
    for (auto* shot : guns.m_active) {
        EXPECT_EQ(shot->m_active, 0);
        EXPECT_EQ(shot->m_target, nullptr);
    }
    EXPECT_EQ(sim.explosions().m_list->m_active.size(), 3u);

    // A shot whose target has gone ends without damage or effect; one that
    // has not reached its target stays.
    auto& missiles = Bullets<CCBullet_3_List>(3);
    a->m_active = 0;
    missiles.Fire(0, 0, 0, a);
    missiles.Fire(0, 60, 0, b);
    float hp = a->m_hp;
    Select();
    EXPECT_EQ(missiles.m_active[0]->m_active, 0);
    EXPECT_EQ(a->m_hp, hp);
    EXPECT_EQ(missiles.m_active[1]->m_active, 1);
    EXPECT_EQ(missiles.m_active[1]->m_target, b);
    EXPECT_EQ(sim.explosions().m_list->m_active.size(), 3u);
}

TEST_F(Combat, SlowingAndFreezingHitsSetTheLevelAndShowOnlyWhenNotWeaker) {
    struct Case {
        int kind;
        int enemyLevel;
        int shotLevel;
        bool shown;
    };
    const Case cases[] = {
        {TOWER_SLOWER, 0, 1, true}, {TOWER_SLOWER, 3, 3, true}, {TOWER_SLOWER, 4, 2, false},
        {TOWER_ICE, 0, 5, true},    {TOWER_ICE, 2, 2, true},    {TOWER_ICE, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.enemyLevel << " by " << c.shotLevel);
        CCEnemy_0* e = EnemyAt(0, 0, 0, 0, 40);
        e->m_slowLevel = e->m_stopLevel = c.enemyLevel;
        size_t effects = sim.explosions().m_list->m_active.size();
        if (c.kind == TOWER_SLOWER) {
            Bullets<CCBullet_1_List>(1).Fire(c.shotLevel, 0, 0, e);
        } else {
            Bullets<CCBullet_7_List>(7).Fire(c.shotLevel, 0, 0, e);
        }
        Select();
        int level = c.kind == TOWER_SLOWER ? e->m_slowLevel : e->m_stopLevel;
        EXPECT_EQ(level, c.shotLevel);
        EXPECT_EQ(e->m_hitBarVisible, c.shown ? 1 : 0);
        EXPECT_EQ(sim.explosions().m_list->m_active.size() > effects, c.shown);
        EXPECT_EQ(e->m_stopped, c.kind == TOWER_ICE ? 1 : 0);
        EXPECT_EQ(e->m_hp, 40.0f);  // neither deals damage
        // Spent shots leave their lists before the next case.
        e->m_active = 0;
        sim.enemies().Update(kStep);
        Bullets<CCBullet_1_List>(1).Update(kStep);
        Bullets<CCBullet_7_List>(7).Update(kStep);
    }

    // A freezing shot that reaches a boss does nothing to it and flies on.
    CCEnemy_0* boss = EnemyAt(110, 0, 0);
    auto& ice = Bullets<CCBullet_7_List>(7);
    ice.Fire(3, 0, 0, boss);
    Select();
    EXPECT_EQ(boss->m_stopped, 0);
    EXPECT_EQ(ice.m_active.back()->m_active, 1);
}

TEST_F(Combat, BeamsHurtAlongTheHeadingBeyondRangeDoubledInFastMode) {
    CCPadRecord& pad = BuiltPad(TOWER_LASER, 0, 0, 2);
    auto& beam = TowerOf<CCTower_5>(pad);
    beam.m_heading = 45;  // up and to the right
    beam.m_beamActive = 1;
    CCEnemy_0* inLine = EnemyAt(0, 45, 40, 0, 100);
    CCEnemy_0* farInLine = EnemyAt(0, 400, 405, 0, 100);  // far beyond the range
    CCEnemy_0* behind = EnemyAt(0, -40, -40, 0, 100);
    CCEnemy_0* aside = EnemyAt(0, 60, 0, 0, 100);
    float damage = w.m_towerDamage[TOWER_LASER][2];
    Select();
    EXPECT_FLOAT_EQ(inLine->m_hp, 100 - damage);
    EXPECT_FLOAT_EQ(farInLine->m_hp, 100 - damage);
    EXPECT_EQ(behind->m_hp, 100.0f);
    EXPECT_EQ(aside->m_hp, 100.0f);
    EXPECT_EQ(inLine->m_hitBarVisible, 1);
    EXPECT_EQ(sim.explosions().m_list->m_active.size(), 2u);

    w.m_flags[WF_FAST_MODE] = 1;
    Select();
    EXPECT_FLOAT_EQ(inLine->m_hp, 100 - 3 * damage);

    // Without its beam the tower hurts nobody.
    beam.m_beamActive = 0;
    w.m_flags[WF_FAST_MODE] = 0;
    Select();
    EXPECT_FLOAT_EQ(inLine->m_hp, 100 - 3 * damage);
}

}  // namespace
