// Explosions, coins and money markers: what each explosion kind spawns and how
// long it lives, when a coin pays out, and how a marker rises and ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "sim_world.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: timers add up without rounding

std::vector<CCProExplosion_1*>& Particles(SimWorld& sim) {
    return sim.explosions().m_list->m_active;
}

TEST(Explosions, EachKindSpawnsItsParticleCountWithItsStartValues) {
    SimWorld sim;
    sim.explosions().AddKillBurst(10, 20);
    ASSERT_EQ(Particles(sim).size(), 41u);
    std::set<int> images;
    for (const CCProExplosion_1* spark : Particles(sim)) {
        EXPECT_EQ(spark->m_kind, EXPLOSION_KILL_SPARK);
        EXPECT_EQ(spark->m_posX, 10.0f);
        EXPECT_EQ(spark->m_scaleX, 0.9f);
        EXPECT_EQ(spark->m_color[3], 1.0f);
        EXPECT_GE(spark->m_speed, 0.3f);
        EXPECT_LE(spark->m_speed, 6.2f);
        images.insert(spark->m_imageIndex);
    }
    EXPECT_EQ(images.count(1), 0u);  // image 1 is never picked
    for (int image : images) {
        EXPECT_GE(image, 0);
        EXPECT_LE(image, 9);
    }

    sim.explosions().Clear();
    sim.explosions().Update(1.0f);
    sim.explosions().AddSmokePuff(100, 100);
    ASSERT_EQ(Particles(sim).size(), 4u);
    const int puffImages[] = {2, 6, 9, 2};
    for (int i = 0; i < 4; ++i) {
        const CCProExplosion_1* puff = Particles(sim)[i];
        EXPECT_EQ(puff->m_kind, EXPLOSION_SMOKE);
        EXPECT_EQ(puff->m_imageIndex, puffImages[i]);
        EXPECT_EQ(puff->m_scaleX, 0.6f);
        EXPECT_EQ(puff->m_color[3], 0.6f);
        EXPECT_EQ(puff->m_stepX, 0.0f);
        // The offsets mirror each other: (+r, -r) then (-r, +r).
        EXPECT_EQ(puff->m_posX - 100.0f, 100.0f - puff->m_posY);
        EXPECT_LE(std::abs(puff->m_posX - 100.0f), 4.0f);
    }

    const struct {
        int kind;
        float r, g, b, a;
    } hits[] = {{500, 1, 1, 1, 0.5f},          {501, 1, 1, 1, 0.8f},
                {503, 0.5f, 1, 0.5f, 0.8f},    {504, 1, 0.5f, 1, 0.8f},
                {505, 1, 0.3f, 0.8f, 0.8f},    {506, 0.9f, 0.6f, 0.3f, 0.8f},
                {507, 0.4f, 0.6f, 0.8f, 0.8f}, {509, 0.8f, 0.4f, 0.6f, 0.8f},
                {510, 0.6f, 0.8f, 0.4f, 0.8f}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.kind);
        const size_t before = Particles(sim).size();
        sim.explosions().Add(5, 6, hit.kind, 3);
        ASSERT_EQ(Particles(sim).size(), before + 1);
        const CCProExplosion_1* flash = Particles(sim).back();
        EXPECT_EQ(flash->m_imageIndex, 3);
        EXPECT_EQ(flash->m_scaleX, 0.8f);
        EXPECT_EQ(flash->m_lifetime, 0.1f);
        EXPECT_EQ(flash->m_color[0], hit.r);
        EXPECT_EQ(flash->m_color[1], hit.g);
        EXPECT_EQ(flash->m_color[2], hit.b);
        EXPECT_EQ(flash->m_color[3], hit.a);
    }
    // Kinds the game never asks for start nothing.
    const size_t before = Particles(sim).size();
    for (int kind : {0, 7, 502, 508, 511}) {
        sim.explosions().Add(0, 0, kind, 3);
    }
    EXPECT_EQ(Particles(sim).size(), before);
}

// Updates of 1/64 s until the list is empty; the number of updates.
int UpdatesUntilGone(SimWorld& sim, int limit = 500) {
    int updates = 0;
    while (!Particles(sim).empty() && updates < limit) {
        sim.explosions().Update(kFrame);
        ++updates;
    }
    return updates;
}

TEST(Explosions, EveryKindEndsByItsOwnRule) {
    SimWorld sim;
    // A flash ends on the first update past 0.1 s: the seventh of 1/64 s.
    sim.explosions().Add(0, 0, 503, 3);
    for (int i = 0; i < 6; ++i) {
        sim.explosions().Update(kFrame);
    }
    ASSERT_EQ(Particles(sim).size(), 1u);
    EXPECT_NEAR(Particles(sim)[0]->m_scaleX, 0.74f, 1e-5);
    EXPECT_EQ(Particles(sim)[0]->m_scaleY, 0.8f);
    sim.explosions().Update(kFrame);
    EXPECT_TRUE(Particles(sim).empty());

    // Sparks end through their speed, from at most 6.2 by 0.2 an update.
    sim.explosions().AddKillBurst(0, 0);
    EXPECT_LE(UpdatesUntilGone(sim), 33);

    // Smoke shrinks from 0.6 by 0.01 an update, about 60 updates whatever dt is.
    sim.explosions().AddSmokePuff(0, 0);
    sim.explosions().Update(5.0f);  // its timer restarts every update
    EXPECT_EQ(Particles(sim).size(), 4u);
    const int smoke = UpdatesUntilGone(sim);
    EXPECT_GE(smoke, 58);
    EXPECT_LE(smoke, 62);
    EXPECT_EQ(sim.explosions().m_list->m_pool.size(), 120u);
}

TEST(Explosions, SparksMoveAlongTheirStepWhileTheyFade) {
    SimWorld sim;
    sim.explosions().Add(0, 0, EXPLOSION_KILL_SPARK, 2);
    CCProExplosion_1* spark = Particles(sim).at(0);
    const float speed = spark->m_speed;
    sim.explosions().Update(kFrame);
    EXPECT_FLOAT_EQ(spark->m_speed, speed - 0.2f);
    EXPECT_NEAR(std::hypot(spark->m_posX, spark->m_posY), speed - 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(spark->m_color[3], 0.97f);
}

TEST(Coins, PayTheirWorthAndShowAMarkerOnTheFirstUpdatePastOneSecond) {
    SimWorld sim;
    CCGameWorld& w = sim.world;
    const int money = w.m_money;
    sim.coins().Add(0, 10, 10);
    sim.coins().Add(1, -30, 40);
    for (int i = 0; i < 4; ++i) {
        sim.coins().Update(0.25f);  // 1.0 s exactly: not yet
    }
    EXPECT_EQ(sim.coins().m_active.size(), 2u);
    EXPECT_EQ(w.m_money, money);
    EXPECT_EQ(w.m_flags[WF_COIN_SOUND], 0);
    sim.coins().Update(0.25f);
    EXPECT_TRUE(sim.coins().m_active.empty());
    EXPECT_EQ(w.m_money, money + 3 + 10);
    EXPECT_EQ(w.m_flags[WF_COIN_SOUND], 1);
    // The list walks from its back: the later coin pays first.
    ASSERT_EQ(sim.markers().m_active.size(), 2u);
    EXPECT_EQ(sim.markers().m_active[0]->m_animSet, w.m_addMoneyAnimSets[2]);  // 10
    EXPECT_EQ(sim.markers().m_active[0]->m_x, -30.0f);
    EXPECT_EQ(sim.markers().m_active[1]->m_animSet, w.m_addMoneyAnimSets[0]);  // 3
}

TEST(Coins, ACoinBeyondTheOuterBoundsLeavesAtOnceWithoutPaying) {
    SimWorld sim;
    const int money = sim.world.m_money;
    sim.coins().Add(1, 533, 0);
    sim.coins().Add(0, 0, -405);
    sim.coins().Add(0, 532, 404);  // on the bounds: stays
    sim.coins().Update(kFrame);
    ASSERT_EQ(sim.coins().m_active.size(), 1u);
    EXPECT_EQ(sim.coins().m_active[0]->m_x, 532.0f);
    EXPECT_EQ(sim.world.m_money, money);
    EXPECT_TRUE(sim.markers().m_active.empty());
}

TEST(Markers, RiseAfterAShortPauseAndEndAfterSevenTenthsOfASecond) {
    SimWorld sim;
    sim.markers().Add(80, 0, 100);
    CCAddMoney* marker = sim.markers().m_active.at(0);
    EXPECT_EQ(marker->m_animSet, sim.world.m_addMoneyAnimSets[5]);
    sim.markers().Update(kFrame);  // 0.016 s: not yet past 0.03
    EXPECT_EQ(marker->m_y, 100.0f);
    int updates = 1;
    while (!sim.markers().m_active.empty() && updates < 100) {
        sim.markers().Update(kFrame);
        ++updates;
    }
    EXPECT_EQ(updates, 45);  // 45 / 64 s > 0.7 s
    // It rose in updates 2 to 45, the last one included: about 34 pixels.
    EXPECT_NEAR(marker->m_y, 100.0f + 44 * kFrame * 50.0f, 1e-3);
    // Amounts without a picture show nothing.
    sim.markers().Add(7, 0, 0);
    EXPECT_TRUE(sim.markers().m_active.empty());
}

TEST(Markers, AMarkerRisingPastTheOuterTopLeavesEarly) {
    SimWorld sim;
    sim.markers().Add(5, 0, 403);
    sim.markers().Update(0.05f);  // rises 2.5 pixels to 405.5
    EXPECT_TRUE(sim.markers().m_active.empty());
}

}  // namespace
