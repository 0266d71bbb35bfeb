// Lightning bolts and beams: a shot stays at its tower, lasts its lifetime (a
// bolt dealing its tick damage meanwhile), ends early when its target leaves
// play, and on its end frees the tower: idle frame, busy mark cleared.
#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: timers add up without rounding

CCEnemy_0* StandingEnemy(SimWorld& sim, float x, float y, float hp = 10000.0f) {
    sim.enemies().Spawn(0, 1);
    CCEnemy_0* enemy = sim.enemies().m_active.back();
    enemy->m_x = x;
    enemy->m_y = y;
    enemy->m_hp = hp;
    enemy->UpdateCircle();
    return enemy;
}

int HitFlashes(SimWorld& sim, int kind) {
    int count = 0;
    for (const CCProExplosion_1* p : sim.explosions().m_list->m_active) {
        count += p->m_kind == kind;
    }
    return count;
}

// A tower of `Tower` standing at (x, y).
template <class Tower>
struct PlacedTower : Tower {
    PlacedTower(CCGameWorld* world, float x = 0.0f, float y = 0.0f) : Tower(world) {
        this->m_x = x;
        this->m_y = y;
    }
};

// A tower fires, then marks itself busy (as the towers do).
template <class List, class Tower>
void FireBolt(List& list, Tower& tower, int level, CCEnemy_0* target) {
    list.Fire(level, tower.m_x, tower.m_y, target, &tower, tower.m_side);
    tower.m_boltActive = 1;
}
template <class List, class Tower>
void FireBeam(List& list, Tower& tower, int level, CCEnemy_0* target) {
    list.Fire(level, tower.m_x, tower.m_y, target, &tower);
    tower.m_beamActive = 1;
}

// Runs updates of kFrame until the bolt list is empty; the number of updates.
template <class List>
int UpdatesUntilEmpty(List& list, int limit = 200) {
    int updates = 0;
    while (!list.m_active.empty() && updates < limit) {
        list.Update(kFrame);
        ++updates;
    }
    return updates;
}

// One world with a standing target, 100 pixels to the right of the towers.
class Shots : public ::testing::Test {
protected:
    SimWorld sim;
    CCEnemy_0* target = StandingEnemy(sim, 100, 0);
};
using Bolt = Shots;
using Beam = Shots;

struct BoltCase {
    int kind;
    bool fast;
    int level;
    float perTick;
};

// 0.8 s (0.4 fast) of updates of 1/64 s: 52 updates (26 fast), the last one
// past the lifetime. Ticks come every second update at 0.02 s and every update
// at 0.01 s, 26 in either mode: the same damage, twice as fast.
TEST(BoltLife, DealsItsTickDamageForItsLifetimeThenFreesItsTower) {
    const BoltCase cases[] = {
        {4, false, 2, 6.0f}, {4, true, 0, 3.0f}, {10, false, 4, 9.0f}, {10, true, 1, 5.0f}};
    for (const BoltCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.fast ? " fast" : ""));
        SimWorld sim;
        CCEnemy_0* target = StandingEnemy(sim, 100, 40);
        CCBulletList* list = sim.bullets[c.kind];
        if (c.fast) {
            list->FastModeOn();
        }
        PlacedTower<CCTower_4> tower4(&sim.world, 20.0f, 10.0f);
        PlacedTower<CCTower_10> tower10(&sim.world, 20.0f, 10.0f);
        CCModel2DTower& tower = c.kind == 4 ? static_cast<CCModel2DTower&>(tower4) : tower10;
        size_t inFlight = 0;
        if (c.kind == 4) {
            auto& bolts = sim.bullet<CCBullet_4_List>(4);
            FireBolt(bolts, tower4, c.level, target);
            ASSERT_EQ(bolts.m_active.size(), 1u);
            EXPECT_EQ(bolts.m_active[0]->m_power, c.perTick);
            EXPECT_EQ(tower.m_frame, 1);
            const int updates = UpdatesUntilEmpty(bolts);
            EXPECT_EQ(updates, c.fast ? 26 : 52);
            inFlight = bolts.m_active.size();
            EXPECT_EQ(tower4.m_boltActive, 0);
            EXPECT_EQ(bolts.m_pool.back()->m_x, 20.0f);  // it never left the tower
        } else {
            auto& bolts = sim.bullet<CCBullet_10_List>(10);
            FireBolt(bolts, tower10, c.level, target);
            EXPECT_EQ(bolts.m_active.at(0)->m_power, c.perTick);
            const int updates = UpdatesUntilEmpty(bolts);
            EXPECT_EQ(updates, c.fast ? 26 : 52);
            inFlight = bolts.m_active.size();
            EXPECT_EQ(tower10.m_boltActive, 0);
        }
        EXPECT_EQ(inFlight, 0u);
        EXPECT_EQ(tower.m_frame, 0);
        EXPECT_FLOAT_EQ(target->m_hp, 10000.0f - 26.0f * c.perTick);
        EXPECT_EQ(HitFlashes(sim, 500 + c.kind), 26);
        EXPECT_EQ(target->m_hitBarVisible, 1);
    }
}

TEST_F(Bolt, ATargetFoundGoneTakesOneLastTickAndTheBoltEndsInThatUpdate) {
    auto& bolts = sim.bullet<CCBullet_4_List>(4);
    PlacedTower<CCTower_4> tower(&sim.world);
    FireBolt(bolts, tower, 1, target);
    bolts.Update(kFrame);  // no tick yet: 0.0156 s
    target->m_active = 0;  // killed by another tower
    bolts.Update(kFrame);  // the tick finds it gone, damages it all the same
    EXPECT_TRUE(bolts.m_active.empty());
    EXPECT_EQ(tower.m_boltActive, 0);
    EXPECT_EQ(tower.m_frame, 0);
    EXPECT_FLOAT_EQ(target->m_hp, 10000.0f - 4.5f);
    EXPECT_EQ(HitFlashes(sim, 504), 1);
}

TEST_F(Bolt, SwitchingSpeedChangesTheLifetimeOfBoltsInFlight) {
    auto& bolts = sim.bullet<CCBullet_10_List>(10);
    PlacedTower<CCTower_10> tower(&sim.world);
    FireBolt(bolts, tower, 0, target);
    for (int i = 0; i < 30; ++i) {  // 0.47 s
        bolts.Update(kFrame);
    }
    ASSERT_EQ(bolts.m_active.size(), 1u);
    bolts.FastModeOn();  // older than 0.4 s: ends in its next update
    bolts.Update(kFrame);
    EXPECT_TRUE(bolts.m_active.empty());
    EXPECT_EQ(tower.m_boltActive, 0);

    FireBolt(bolts, tower, 0, target);
    for (int i = 0; i < 20; ++i) {  // 0.31 s
        bolts.Update(kFrame);
    }
    bolts.FastModeOff();  // back to 0.8 s
    EXPECT_EQ(UpdatesUntilEmpty(bolts), 32);
}

TEST_F(Bolt, ALevelResetTicksOnceMoreAndFreesEveryLightningTower) {
    auto& bolts = sim.bullet<CCBullet_4_List>(4);
    PlacedTower<CCTower_4> first(&sim.world);
    PlacedTower<CCTower_4> second(&sim.world);
    FireBolt(bolts, first, 0, target);
    FireBolt(bolts, second, 0, target);
    bolts.Clear();
    bolts.Update(1.0f);
    EXPECT_TRUE(bolts.m_active.empty());
    EXPECT_EQ(bolts.m_pool.size(), 50u);
    for (const CCTower_4* tower :
         {static_cast<CCTower_4*>(&first), static_cast<CCTower_4*>(&second)}) {
        EXPECT_EQ(tower->m_boltActive, 0);
        EXPECT_EQ(tower->m_frame, 0);
    }
    EXPECT_FLOAT_EQ(target->m_hp, 10000.0f - 2 * 3.0f);
    EXPECT_EQ(HitFlashes(sim, 504), 2);
}

TEST_F(Bolt, KeepsItsPowerAndTargetAndALevelOutsideTheTableKeepsThePreviousPower) {
    auto& bolts = sim.bullet<CCBullet_4_List>(4);
    PlacedTower<CCTower_4> tower(&sim.world);
    FireBolt(bolts, tower, 7, target);
    EXPECT_EQ(bolts.m_active[0]->m_power, 0.5f);  // never fired before
    EXPECT_EQ(bolts.m_active[0]->m_side, 1);
    tower.m_side = -1;
    FireBolt(bolts, tower, 3, target);
    EXPECT_EQ(bolts.m_active[1]->m_power, 7.0f);
    EXPECT_EQ(bolts.m_active[1]->m_side, -1);
}

struct BeamCase {
    int kind;
    bool fast;
    int updates;  // of 1/8 s until the beam has ended
};

// 0.4 s (0.2 fast) for kind 5, 0.8 s (0.4) for kind 11: the first update past it.
TEST(BeamLife, LastsItsLifetimeThenFreesItsTower) {
    const BeamCase cases[] = {{5, false, 4}, {5, true, 2}, {11, false, 7}, {11, true, 4}};
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.fast ? " fast" : ""));
        SimWorld sim;
        CCEnemy_0* target = StandingEnemy(sim, 200, 0);
        CCBulletList* list = sim.bullets[c.kind];
        if (c.fast) {
            list->FastModeOn();
        }
        PlacedTower<CCTower_5> tower5(&sim.world);
        PlacedTower<CCTower_11> tower11(&sim.world);
        CCBeamTower& tower = c.kind == 5 ? static_cast<CCBeamTower&>(tower5) : tower11;
        auto active = [&]() -> size_t {
            return c.kind == 5 ? sim.bullet<CCBullet_5_List>(5).m_active.size()
                               : sim.bullet<CCBullet_11_List>(11).m_active.size();
        };
        if (c.kind == 5) {
            FireBeam(sim.bullet<CCBullet_5_List>(5), tower5, 1, target);
        } else {
            FireBeam(sim.bullet<CCBullet_11_List>(11), tower11, 1, target);
        }
        EXPECT_EQ(tower.m_frame, 1);
        const float hp = target->m_hp;
        for (int i = 1; i < c.updates; ++i) {
            list->Update(0.125f);
            ASSERT_EQ(active(), 1u) << "update " << i;
            EXPECT_EQ(tower.m_beamActive, 1);
        }
        list->Update(0.125f);
        EXPECT_EQ(active(), 0u);
        EXPECT_EQ(tower.m_beamActive, 0);
        EXPECT_EQ(tower.m_frame, 0);
        EXPECT_EQ(target->m_hp, hp);  // the combat manager deals beam damage, not the beam
    }
}

TEST_F(Beam, TurnsWithItsTargetAndEndsInTheUpdateAfterTheTargetLeavesPlay) {
    auto& beams = sim.bullet<CCBullet_11_List>(11);
    PlacedTower<CCTower_11> tower(&sim.world);
    FireBeam(beams, tower, 0, target);
    CCBullet_11* beam = beams.m_active.at(0);
    EXPECT_NEAR(beam->m_heading, 0.0f, 1e-4);
    target->m_x = 0.0f;
    target->m_y = 100.0f;
    beams.Update(kFrame);
    EXPECT_NEAR(beam->m_heading, 90.0f, 1e-4);
    // The circles lie along the heading the beam had before this update's turn.
    EXPECT_NEAR(beam->m_circles[29]->m_x, 29 * 16.0f, 1e-3);
    beams.Update(kFrame);
    EXPECT_NEAR(beam->m_circles[29]->m_y, 29 * 16.0f, 1e-3);
    EXPECT_EQ(beam->m_x, 0.0f);  // the beam never leaves its tower
    target->m_active = 0;
    beams.Update(kFrame);
    EXPECT_TRUE(beams.m_active.empty());
    EXPECT_EQ(tower.m_beamActive, 0);
    EXPECT_EQ(tower.m_frame, 0);
}

TEST_F(Beam, SwitchingSpeedChangesTheLifetimeOfBeamsInFlight) {
    auto& beams = sim.bullet<CCBullet_5_List>(5);
    PlacedTower<CCTower_5> tower(&sim.world);
    FireBeam(beams, tower, 0, target);
    beams.Update(0.125f);
    beams.Update(0.125f);
    beams.FastModeOn();  // 0.25 s > 0.2 s
    beams.Update(0.0f);
    EXPECT_TRUE(beams.m_active.empty());
    EXPECT_EQ(tower.m_beamActive, 0);
    beams.FastModeOff();
}

TEST_F(Beam, AClosingTargetToTheRightPullsTheBeamOriginOntoIt) {
    target->m_x = 5.0f;
    auto& beams = sim.bullet<CCBullet_5_List>(5);
    PlacedTower<CCTower_5> tower(&sim.world);
    FireBeam(beams, tower, 0, target);
    EXPECT_EQ(beams.m_active.at(0)->m_x, 5.0f);
    EXPECT_EQ(tower.m_x, 0.0f);
}

TEST_F(Beam, ALevelResetEndsEveryBeamAndFreesEveryBeamTower) {
    PlacedTower<CCTower_5> tower5(&sim.world);
    PlacedTower<CCTower_11> tower11(&sim.world);
    FireBeam(sim.bullet<CCBullet_5_List>(5), tower5, 0, target);
    FireBeam(sim.bullet<CCBullet_11_List>(11), tower11, 0, target);
    for (int kind : {5, 11}) {
        sim.bullets[kind]->Clear();
        sim.bullets[kind]->Update(1.0f);
    }
    EXPECT_TRUE(sim.bullet<CCBullet_5_List>(5).m_active.empty());
    EXPECT_TRUE(sim.bullet<CCBullet_11_List>(11).m_active.empty());
    EXPECT_EQ(tower5.m_beamActive + tower11.m_beamActive, 0);
    EXPECT_EQ(tower5.m_frame + tower11.m_frame, 0);
}

}  // namespace
