// The world as LoadAll leaves it: the starting mission state, the animation
// sets and the order in which they reach the pooled objects, the pad lists of
// every map and the stones that a level reset puts on the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/bitmap_font.h"
#include "loaded_world.h"
#include "projectiles/cc_bullet_lists.h"
#include "starting_state.h"
#include "towers/cc_pad_list.h"
#include "world/cc_anim_sets.h"
#include "world/cc_picture.h"
#include "world/pad_layouts.h"

namespace {

class LoadedWorld : public qvtest::LoadedWorldTest {};

// The maps that have pads.
std::vector<int> PadMaps() {
    std::vector<int> maps;
    for (int m = 0; m < 20; ++m) maps.push_back(m);
    for (int m = 50; m < 60; ++m) maps.push_back(m);
    return maps;
}

// The level reset's part that puts the stones on the field: the enemies are
// cleared, then the free-standing stones, then the stones of both pad lists.
void ResetStones(CCGameWorld& w, int map) {
    w.m_mission = map;
    w.m_enemyList->Clear();
    w.m_enemyList->Update(1.0f);
    w.PlaceStones(map);
    w.m_towerPads[map]->ResetLevel();
    w.m_towerPads2[map]->ResetLevel();
}

struct Stone {
    int kind;
    float x;
    float y;
};

// What a reset of the map must place, in order: from the layouts' data.
std::vector<Stone> ExpectedStones(CCGameWorld& w, int map) {
    std::vector<Stone> stones;
    for (const StonePlacement& s : FreeStandingStones(map)) stones.push_back({s.kind, s.x, s.y});
    for (CCPadList* list : {static_cast<CCPadList*>(w.m_towerPads[map]),
                            static_cast<CCPadList*>(w.m_towerPads2[map])}) {
        for (const CCPadRecord* pad : list->m_activePads) {
            if (pad->m_obstacleKind != 0)
                stones.push_back({pad->m_obstacleKind, pad->m_hitX, pad->m_hitY});
        }
    }
    return stones;
}

}  // namespace

TEST_F(LoadedWorld, StartsAtMissionZeroWithTheStartingState) {
    const CCGameWorld& w = World();
    EXPECT_TRUE(w.IsConstructed());
    EXPECT_TRUE(w.IsLoaded());
    qvtest::ExpectStartingMissionState(w);
    EXPECT_EQ(w.m_selectedPadId, 0);
    EXPECT_NE(w.m_pathTable, nullptr);
    EXPECT_NE(w.m_combatManager, nullptr);
    EXPECT_NE(w.m_waveManager, nullptr);
    EXPECT_NE(w.m_explosionManager, nullptr);
    EXPECT_NE(w.m_rewardList, nullptr);
    EXPECT_NE(w.m_addMoneyList, nullptr);
    EXPECT_NE(w.m_enemyList, nullptr);
}

TEST_F(LoadedWorld, ASecondLoadBuildsNothingMore) {
    CCEnemy_0_List* enemies = World().m_enemyList;
    CCPadList* pads = World().m_towerPads[0];
    const std::size_t padCount = pads->m_activePads.size();
    CCPicture* thumbnail = World().m_mapThumbnailPictures[3];
    EXPECT_TRUE(World().LoadAll());
    // Called directly, the image step takes the same images again and the
    // object step refuses.
    EXPECT_TRUE(World().LoadImages());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(World().CreateObjects());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("built already"), std::string::npos);
    EXPECT_EQ(World().m_mapThumbnailPictures[3], thumbnail);
    EXPECT_EQ(World().m_enemyList, enemies);
    EXPECT_EQ(World().m_towerPads[0], pads);
    EXPECT_EQ(pads->m_activePads.size(), padCount);
}

TEST_F(LoadedWorld, EnemySetsAreSharedByWalkerAndBossAndStonesHaveTheirOwn) {
    CCGameWorld& w = World();
    for (int i = 0; i < 30; ++i) {
        ASSERT_NE(w.m_enemyAnimSets[i], nullptr) << i;
        EXPECT_EQ(w.m_enemyAnimSets[100 + i], w.m_enemyAnimSets[i]) << i;
    }
    EXPECT_EQ(w.m_enemyAnimSets[105], w.m_enemyAnimSets[5]);
    for (const auto& frames : w.m_enemyAnimSets[25]->m_frames) EXPECT_TRUE(frames.empty());
    const CCEnemyAnimSet* stoneD = w.m_enemyAnimSets[253];
    ASSERT_NE(stoneD, nullptr);
    for (const auto& frames : stoneD->m_frames) {
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0]->m_image, w.m_enemyImages[53][0][0]);
        EXPECT_EQ(frames[2]->m_image, w.m_enemyImages[53][0][2]);
        EXPECT_FLOAT_EQ(frames[1]->m_frameTime, 0.5f);
    }
    const CCEnemyAnimSet* stoneH = w.m_enemyAnimSets[257];
    ASSERT_NE(stoneH, nullptr);
    EXPECT_EQ(stoneH->m_frames[2][0]->m_image, w.m_enemyImages[57][2][0]);
    for (int empty : {30, 99, 130, 200, 249, 258, 299}) {
        EXPECT_EQ(w.m_enemyAnimSets[empty], nullptr) << empty;
    }
    // Walkers show their own images.
    EXPECT_EQ(w.m_enemyAnimSets[7]->m_frames[2][1]->m_image, w.m_enemyImages[7][2][1]);
    EXPECT_NE(w.m_enemyAnimSets[7]->m_frames[2][1]->m_image, nullptr);
}

TEST_F(LoadedWorld, EveryOtherSetIsBuiltOverTheLoadedImages) {
    CCGameWorld& w = World();
    for (int level = 0; level < 5; ++level) {
        for (int kind = 0; kind < 12; ++kind) {
            const CCTowerAnimSet* set = w.m_towerAnimSets[level][kind];
            ASSERT_NE(set, nullptr);
            ASSERT_EQ(set->m_frames[level].size(), 2u);
            EXPECT_EQ(set->m_frames[level][1]->m_image, w.m_towerTurretImages[kind][level][1]);
            EXPECT_NE(set->m_frames[level][0]->m_image, nullptr);
        }
    }
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(w.m_bulletAnimSets[k], nullptr);
        for (const CCSpriteImagePro* frame : w.m_bulletAnimSets[k]->m_frames) {
            EXPECT_NE(frame->m_image, nullptr) << "projectile set " << k;
        }
    }
    EXPECT_EQ(w.m_bulletAnimSets[5]->m_frames[0]->m_image,
              w.m_bulletAnimSets[0]->m_frames[0]->m_image);
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(w.m_rewardAnimSets[k], nullptr);
        EXPECT_EQ(w.m_rewardAnimSets[k]->m_frames.at(0)->m_image, w.m_coinImages[k]);
    }
    for (int i = 0; i < 6; ++i) ASSERT_NE(w.m_addMoneyAnimSets[i], nullptr);
    const int sizes[5] = {16, 20, 20, 30, 30};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(w.m_fonts[i], nullptr);
        EXPECT_EQ(w.m_fonts[i]->GetSize(), sizes[i]);
        EXPECT_NE(w.m_fonts[i]->GetGlyph('7'), nullptr);
    }
}

// Each list hands a set to its pooled objects when it is built: those sets and
// images must exist by then, so no object may hold a null set.
TEST_F(LoadedWorld, PooledObjectsGotTheirSetsWhenTheirListsWereBuilt) {
    CCGameWorld& w = World();
    ASSERT_EQ(w.m_rewardList->Capacity(), 30u);
    for (const CCReward* coin : w.m_rewardList->m_pool)
        EXPECT_EQ(coin->m_animSet, w.m_rewardAnimSets[0]);
    ASSERT_EQ(w.m_addMoneyList->Capacity(), 30u);
    for (const CCAddMoney* marker : w.m_addMoneyList->m_pool) {
        EXPECT_EQ(marker->m_animSet, w.m_addMoneyAnimSets[0]);
    }
    ASSERT_EQ(w.m_enemyList->Capacity(), 600u);
    // Stones of other tests may have been through the pool: every record holds a set.
    for (const CCEnemy_0* enemy : w.m_enemyList->m_pool) EXPECT_NE(enemy->m_animSet, nullptr);
    // Lists 8 to 11 show the sets of 2 to 5.
    const int setOfList[12] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5};
    const std::size_t poolOfList[12] = {100, 100, 100, 100, 50, 50, 100, 100, 100, 100, 50, 50};
    auto check = [&](auto* list, int kind) {
        ASSERT_EQ(static_cast<CCSpriteList*>(list), w.m_bulletLists[kind]);
        EXPECT_EQ(list->Capacity(), poolOfList[kind]) << "list " << kind;
        for (const auto* bullet : list->m_pool) {
            EXPECT_EQ(bullet->m_animSet, w.m_bulletAnimSets[setOfList[kind]]) << "list " << kind;
        }
    };
    check(static_cast<CCBullet_0_List*>(w.m_bulletLists[0]), 0);
    check(static_cast<CCBullet_1_List*>(w.m_bulletLists[1]), 1);
    check(static_cast<CCBullet_2_List*>(w.m_bulletLists[2]), 2);
    check(static_cast<CCBullet_3_List*>(w.m_bulletLists[3]), 3);
    check(static_cast<CCBullet_4_List*>(w.m_bulletLists[4]), 4);
    check(static_cast<CCBullet_5_List*>(w.m_bulletLists[5]), 5);
    check(static_cast<CCBullet_6_List*>(w.m_bulletLists[6]), 6);
    check(static_cast<CCBullet_7_List*>(w.m_bulletLists[7]), 7);
    check(static_cast<CCBullet_8_List*>(w.m_bulletLists[8]), 8);
    check(static_cast<CCBullet_9_List*>(w.m_bulletLists[9]), 9);
    check(static_cast<CCBullet_10_List*>(w.m_bulletLists[10]), 10);
    check(static_cast<CCBullet_11_List*>(w.m_bulletLists[11]), 11);
    // The particles copied the explosion images, which were loaded before them.
    const CCProExplosionList_1& particles = *w.m_explosionManager->m_list;
    ASSERT_EQ(particles.Capacity(), 120u);
    for (const CCProExplosion_1* particle : particles.m_pool) {
        for (int i = 0; i < 11; ++i) ASSERT_EQ(particle->m_images[i], w.m_explosionImages[i]);
    }
    // Every pad's towers hold the five sets of their kind.
    for (int map : PadMaps()) {
        for (CCPadList* list : {static_cast<CCPadList*>(w.m_towerPads[map]),
                                static_cast<CCPadList*>(w.m_towerPads2[map])}) {
            for (const CCPadRecord* pad : list->m_activePads) {
                for (const auto& tower : pad->m_towers) {
                    ASSERT_NE(tower, nullptr);
                    for (int level = 0; level < 5; ++level) {
                        ASSERT_EQ(tower->m_animSets[level], w.m_towerAnimSets[level][tower->Kind()])
                            << "map " << map << " pad " << pad->m_padId;
                    }
                }
            }
        }
    }
}

TEST_F(LoadedWorld, PadListsExistForTheThirtyMapsOnly) {
    CCGameWorld& w = World();
    for (int m = 0; m < CCGameWorld::kMapSlots; ++m) {
        const bool hasPads = m < 20 || (m >= 50 && m < 60);
        EXPECT_EQ(w.m_towerPads[m] != nullptr, hasPads) << "map " << m;
        EXPECT_EQ(w.m_towerPads2[m] != nullptr, hasPads) << "map " << m;
    }
    EXPECT_EQ(w.m_towerPads[20], nullptr);
    EXPECT_EQ(w.m_towerPads2[49], nullptr);
    EXPECT_NE(w.m_towerPads[50], nullptr);
    EXPECT_NE(w.m_towerPads2[59], nullptr);
}

// The pads of every list in the order of the layouts, the grids being those
// that the first draws of the run give.
TEST_F(LoadedWorld, EveryMapHoldsItsPadsInLayoutOrder) {
    CCGameWorld& w = World();
    std::vector<PadEntry> expected[CCGameWorld::kMapSlots];
    for (int map : PadMaps()) expected[map] = FixedPadLayout(map);
    ResetGameRandForTests();
    for (const PadGrid& g : PadGrids()) {
        expected[g.map] =
            GeneratePadGridEntries(g.x0, g.y0, g.lastColumn, g.lastRow, g.excludedIds.data(),
                                   static_cast<int>(g.excludedIds.size()), g.freeIds.data(),
                                   static_cast<int>(g.freeIds.size()));
    }
    for (int map : PadMaps()) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_FALSE(expected[map].empty());
        std::size_t next[3] = {0, 0, 0};
        for (const PadEntry& e : expected[map]) {
            CCPadList* list = e.list == kPadList1 ? static_cast<CCPadList*>(w.m_towerPads[map])
                                                  : static_cast<CCPadList*>(w.m_towerPads2[map]);
            ASSERT_LT(next[e.list], list->m_activePads.size()) << "pad " << e.id;
            const CCPadRecord* pad = list->m_activePads[next[e.list]++];
            EXPECT_EQ(pad->m_padId, e.id);
            EXPECT_EQ(pad->m_obstacleKind, e.obstacleKind) << "pad " << e.id;
            EXPECT_EQ(pad->m_kind, 0);
            EXPECT_EQ(pad->m_state, PAD_EMPTY);
            EXPECT_FLOAT_EQ(pad->m_hitX, e.x) << "pad " << e.id;
            EXPECT_FLOAT_EQ(pad->m_hitY, e.y) << "pad " << e.id;
        }
        EXPECT_EQ(next[1], w.m_towerPads[map]->m_activePads.size());
        EXPECT_EQ(next[2], w.m_towerPads2[map]->m_activePads.size());
    }
    // The pad counts of a few maps, grids included: list 1 and list 2.
    EXPECT_EQ(w.m_towerPads[0]->m_activePads.size(), 158u);
    EXPECT_EQ(w.m_towerPads2[0]->m_activePads.size(), 0u);
    EXPECT_EQ(w.m_towerPads[10]->m_activePads.size(), 39u);
    EXPECT_EQ(w.m_towerPads2[10]->m_activePads.size(), 48u);
    EXPECT_EQ(w.m_towerPads[14]->m_activePads.size(), 56u);
    EXPECT_EQ(w.m_towerPads2[19]->m_activePads.size(), 41u);
    EXPECT_EQ(w.m_towerPads[58]->m_activePads.size(), 9u);
}

// The first two draws of the run went to map 10's first cell.
TEST_F(LoadedWorld, TheFirstGridCellTookTheFirstDrawsOfTheRun) {
    const CCPadRecord* first = World().m_towerPads[10]->m_activePads.at(0);
    EXPECT_EQ(first->m_padId, 1);
    EXPECT_EQ(first->m_obstacleKind, 251);
    EXPECT_FLOAT_EQ(first->m_hitX, -328);
    EXPECT_FLOAT_EQ(first->m_hitY, 245);
    const CCPadRecord* second = World().m_towerPads2[10]->m_activePads.at(0);
    EXPECT_EQ(second->m_padId, 2);
    EXPECT_EQ(second->m_obstacleKind, 256);
    EXPECT_FLOAT_EQ(second->m_hitX, -284);
}

// A level reset of missions 50 to 59 places the free-standing stones first,
// then the stones of the list-1 pads, then those of the list-2 pads.
TEST_F(LoadedWorld, ALevelResetPlacesTheStonesOfItsMap) {
    CCGameWorld& w = World();
    const int freeStanding[10] = {9, 10, 13, 8, 5, 18, 3, 11, 22, 8};
    const int padStones[10][2] = {{4, 3}, {4, 4}, {8, 3}, {5, 7}, {9, 5},
                                  {6, 6}, {6, 9}, {4, 8}, {4, 4}, {8, 5}};
    for (int map = 50; map < 60; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        ResetStones(w, map);
        const std::vector<Stone> expected = ExpectedStones(w, map);
        const std::vector<CCEnemy_0*>& placed = w.m_enemyList->m_active;
        const int i = map - 50;
        ASSERT_EQ(placed.size(),
                  static_cast<std::size_t>(freeStanding[i] + padStones[i][0] + padStones[i][1]));
        ASSERT_EQ(placed.size(), expected.size());
        for (std::size_t s = 0; s < placed.size(); ++s) {
            EXPECT_EQ(placed[s]->m_kind, expected[s].kind) << "stone " << s;
            EXPECT_FLOAT_EQ(placed[s]->m_x, expected[s].x) << "stone " << s;
            EXPECT_FLOAT_EQ(placed[s]->m_y, expected[s].y) << "stone " << s;
            EXPECT_EQ(placed[s]->m_animSet, w.m_enemyAnimSets[expected[s].kind]);
            EXPECT_GT(placed[s]->m_hp, 0.0f);
        }
    }
    // Mission 56's three free-standing stones.
    ResetStones(w, 56);
    const std::vector<CCEnemy_0*>& placed = w.m_enemyList->m_active;
    ASSERT_GE(placed.size(), 3u);
    EXPECT_EQ(placed[0]->m_kind, 254);
    EXPECT_FLOAT_EQ(placed[0]->m_x, 192);
    EXPECT_FLOAT_EQ(placed[0]->m_y, 42);
    EXPECT_EQ(placed[1]->m_kind, 256);
    EXPECT_FLOAT_EQ(placed[1]->m_y, -2);
    EXPECT_EQ(placed[2]->m_kind, 257);
    EXPECT_FLOAT_EQ(placed[2]->m_y, -46);
    ResetStones(w, 0);
    w.m_enemyList->Clear();
    w.m_enemyList->Update(1.0f);
    w.m_mission = 0;
}

// Map 0 has no free-standing stones: a reset stands 139 stones on their pads,
// in the order of the ids.
TEST_F(LoadedWorld, ALevelResetOfMapZeroStandsAStoneOnEveryStonePad) {
    CCGameWorld& w = World();
    ResetStones(w, 0);
    const std::vector<CCEnemy_0*>& placed = w.m_enemyList->m_active;
    ASSERT_EQ(placed.size(), 139u);
    std::size_t s = 0;
    int lastId = 0;
    for (const CCPadRecord* pad : w.m_towerPads[0]->m_activePads) {
        EXPECT_GT(pad->m_padId, lastId);
        lastId = pad->m_padId;
        if (pad->m_obstacleKind == 0) continue;
        ASSERT_LT(s, placed.size());
        EXPECT_EQ(placed[s]->m_kind, pad->m_obstacleKind);
        EXPECT_FLOAT_EQ(placed[s]->m_x, pad->m_hitX);
        EXPECT_FLOAT_EQ(placed[s]->m_y, pad->m_hitY);
        ++s;
    }
    EXPECT_EQ(s, 139u);
    // Stones are not walkers: the field counts as cleared.
    EXPECT_TRUE(w.m_enemyList->IsCleared());
    w.PlaceStones(4);
    EXPECT_EQ(placed.size(), 139u) << "mission 4 has no free-standing stones";
    w.m_enemyList->Clear();
    w.m_enemyList->Update(1.0f);
}
