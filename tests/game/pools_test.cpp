// The object pools: their sizes, that construction puts nothing in play, and
// that Clear followed by Update(1.0), as the level reset runs them, empties
// every list.
#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

template <class List>
void ExpectIdlePool(const List& list, std::size_t size, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(list.Capacity(), size);
    EXPECT_TRUE(list.m_active.empty());
    ASSERT_EQ(list.m_pool.size(), size);
    for (const auto* object : list.m_pool) {
        EXPECT_EQ(object->m_active, 0);
    }
}

template <int K, class List>
void ExpectBulletPool(SimWorld& sim, std::size_t size) {
    const List& list = sim.bullet<List>(K);
    ExpectIdlePool(list, size, ("bullet list " + std::to_string(K)).c_str());
    for (const auto* bullet : list.m_pool) {
        EXPECT_EQ(bullet->m_animSet, sim.world.m_bulletAnimSets[BulletKind(K).animSet]);
    }
}

TEST(Pools, SizesAndNothingInPlayAfterConstruction) {
    SimWorld sim;
    ExpectIdlePool(sim.enemies(), 600, "enemies");
    ExpectIdlePool(sim.coins(), 30, "coins");
    ExpectIdlePool(sim.markers(), 30, "money markers");
    ExpectIdlePool(*sim.explosions().m_list, 120, "explosions");
    for (const CCEnemy_0* enemy : sim.enemies().m_pool) {
        EXPECT_EQ(enemy->m_animSet, sim.world.m_enemyAnimSets[0]);
    }
    ExpectBulletPool<0, CCBullet_0_List>(sim, 100);
    ExpectBulletPool<1, CCBullet_1_List>(sim, 100);
    ExpectBulletPool<2, CCBullet_2_List>(sim, 100);
    ExpectBulletPool<3, CCBullet_3_List>(sim, 100);
    ExpectBulletPool<4, CCBullet_4_List>(sim, 50);
    ExpectBulletPool<5, CCBullet_5_List>(sim, 50);
    ExpectBulletPool<6, CCBullet_6_List>(sim, 100);
    ExpectBulletPool<7, CCBullet_7_List>(sim, 100);
    ExpectBulletPool<8, CCBullet_8_List>(sim, 100);
    ExpectBulletPool<9, CCBullet_9_List>(sim, 100);
    ExpectBulletPool<10, CCBullet_10_List>(sim, 50);
    ExpectBulletPool<11, CCBullet_11_List>(sim, 50);
    // Lists 8 to 11 share the sets of 2 to 5.
    EXPECT_EQ(BulletKind(8).animSet, 2);
    EXPECT_EQ(BulletKind(11).animSet, 5);
    for (CCPadList* pads :
         {static_cast<CCPadList*>(&sim.pads()), static_cast<CCPadList*>(&sim.pads2())}) {
        EXPECT_EQ(pads->m_freePads.size(), 300u);
        EXPECT_TRUE(pads->m_activePads.empty());
        EXPECT_EQ(pads->m_menuState, MENU_NONE);
        EXPECT_EQ(pads->m_saveCount, 0);
    }
}

TEST(Pools, ClearThenUpdateEmptiesEveryList) {
    SimWorld sim;
    CCGameWorld& w = sim.world;
    for (int i = 0; i < 3; ++i) {
        sim.enemies().Spawn(i, 1);
    }
    sim.enemies().Spawn(105, 1);
    sim.enemies().SpawnStone(250, 10, 10, 0);
    sim.enemies().SpawnStone(257, 20, 20, 0);
    ASSERT_EQ(sim.enemies().m_active.size(), 6u);
    CCEnemy_0* target = sim.enemies().m_active[0];
    sim.bullet<CCBullet_0_List>(0).Fire(0, 0, 0, target);
    sim.bullet<CCBullet_9_List>(9).Fire(1, 0, 0, target);
    sim.explosions().AddKillBurst(0, 0);
    sim.markers().Add(20, 0, 0);
    sim.coins().Add(0, 0, 0);
    sim.coins().Add(1, 5, 5);
    sim.coins().Update(0.01f);  // the coins have lain a moment
    int lives = w.m_lives;
    int money = w.m_money;

    sim.enemies().Clear();
    sim.enemies().Update(1.0f);
    sim.explosions().Clear();
    sim.explosions().Update(1.0f);
    for (CCBulletList* list : sim.bullets) {
        list->Clear();
        list->Update(1.0f);
    }
    sim.coins().Clear();
    sim.coins().Update(1.0f);

    // Each walker and the boss cost a life, the stones none; nothing was paid
    // for the enemies.
    EXPECT_EQ(w.m_lives, lives - 4);
    EXPECT_TRUE(sim.enemies().m_active.empty());
    EXPECT_EQ(sim.enemies().m_pool.size(), 600u);
    // The explosions were cleared before the projectile lists, whose clearing
    // update still moves the missile once more: it leaves one last puff.
    ASSERT_EQ(sim.explosions().m_list->m_active.size(), 4u);
    for (const CCProExplosion_1* puff : sim.explosions().m_list->m_active) {
        EXPECT_EQ(puff->m_kind, EXPLOSION_SMOKE);
    }
    EXPECT_EQ(sim.explosions().m_list->m_pool.size(), 116u);
    EXPECT_TRUE(sim.bullet<CCBullet_0_List>(0).m_active.empty());
    EXPECT_EQ(sim.bullet<CCBullet_9_List>(9).m_pool.size(), 100u);
    // Coins still lying go back without paying: no money, no sound, no marker.
    EXPECT_TRUE(sim.coins().m_active.empty());
    EXPECT_EQ(sim.coins().m_pool.size(), 30u);
    EXPECT_EQ(w.m_money, money);
    EXPECT_EQ(w.m_flags[WF_COIN_SOUND], 0);
    EXPECT_EQ(sim.markers().m_active.size(), 1u);

    sim.markers().Clear();
    sim.markers().Update(1.0f);
    EXPECT_TRUE(sim.markers().m_active.empty());
    EXPECT_EQ(sim.markers().m_pool.size(), 30u);
}

TEST(Pools, RecyclesOnlyBeyondTheOuterBoundsAndQueuesTheRecycled) {
    SimWorld sim;
    auto& list = sim.markers();
    const float cases[][2] = {{532, 0}, {-532, 404}, {0, -404}, {532.5f, 0}, {0, -404.5f}};
    for (const auto& c : cases) {
        list.Add(3, c[0], c[1]);
    }
    CCAddMoney* first = list.m_active[0];
    list.Update(0.0f);  // markers neither rise nor end at dt 0
    ASSERT_EQ(list.m_active.size(), 3u);
    EXPECT_EQ(list.m_active[0], first);
    // The two recycled markers wait behind the 25 that were idle all along,
    // in the order the update reached them: from the back.
    ASSERT_EQ(list.m_pool.size(), 27u);
    CCAddMoney* recycledLast = list.m_pool.back();
    CCAddMoney* recycledFirst = list.m_pool[list.m_pool.size() - 2];
    EXPECT_EQ(recycledFirst->m_y, -404.5f);
    EXPECT_EQ(recycledLast->m_x, 532.5f);
    EXPECT_EQ(recycledLast->m_active, 0);
    list.Add(3, 0, 0);
    EXPECT_NE(list.m_active.back(), recycledFirst);
    EXPECT_NE(list.m_active.back(), recycledLast);
}

TEST(Pools, AFullPoolAddsNothing) {
    SimWorld sim;
    for (int i = 0; i < 31; ++i) {
        sim.coins().Add(0, static_cast<float>(i), 0);
    }
    EXPECT_EQ(sim.coins().m_active.size(), 30u);
    EXPECT_TRUE(sim.coins().m_pool.empty());
    // Three kill bursts want 123 particles; the last three are dropped.
    for (int i = 0; i < 3; ++i) {
        sim.explosions().AddKillBurst(0, 0);
    }
    EXPECT_EQ(sim.explosions().m_list->m_active.size(), 120u);
}

}  // namespace
