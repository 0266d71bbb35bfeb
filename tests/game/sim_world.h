#pragma once
// A world with the simulation's lists and managers built as the loading step
// builds them, but without images, fonts or a renderer: the animation sets
// hold frames without images, and every draw is skipped. Map 0 has its pad
// lists; the data tables are the game's own. Given an image, the fixture puts
// it into every image slot that the simulation draws from before the sets are
// made, so that drawing has something to queue.
#include <algorithm>
#include <memory>
#include <vector>

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "paths/cc_path_table.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_combat_manager.h"
#include "towers/cc_pad_list.h"
#include "towers/cc_towers.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

class SimWorld {
public:
    explicit SimWorld(CCImage* everyImage = nullptr) {
        ResetGameRandForTests();
        world.FillDataTables();
        world.m_pathTable = &paths;
        if (everyImage) {
            FillImageSlots(everyImage);
        }
        for (int k = 0; k < 2; ++k) {
            world.m_rewardAnimSets[k] = Keep(std::make_unique<CCRewardAnimSet>(&world, k));
        }
        for (int i = 0; i < 6; ++i) {
            world.m_addMoneyAnimSets[i] = Keep(std::make_unique<CCAddMoneyAnimSet>(&world, i));
        }
        for (int i = 0; i < 30; ++i) {
            world.m_enemyAnimSets[i] = world.m_enemyAnimSets[100 + i] =
                Keep(std::make_unique<CCEnemyAnimSet>(&world, i));
        }
        for (int j = 0; j < 8; ++j) {
            world.m_enemyAnimSets[250 + j] = Keep(std::make_unique<CCEnemyAnimSet>(&world, 50 + j));
        }
        for (int level = 0; level < 5; ++level) {
            for (int kind = 0; kind < 12; ++kind) {
                world.m_towerAnimSets[level][kind] =
                    Keep(std::make_unique<CCTowerAnimSet>(&world, level, kind));
            }
        }
        for (int k = 0; k < 10; ++k) {
            world.m_bulletAnimSets[k] = Keep(std::make_unique<CCBulletAnimSet>(&world, k));
        }
        world.m_rewardList = Keep(std::make_unique<CCRewardList>(&world));
        world.m_addMoneyList = Keep(std::make_unique<CCAddMoneyList>(&world));
        world.m_enemyList = Keep(std::make_unique<CCEnemy_0_List>(&world));
        bullets[0] = KeepList(std::make_unique<CCBullet_0_List>(&world));
        bullets[1] = KeepList(std::make_unique<CCBullet_1_List>(&world));
        bullets[2] = KeepList(std::make_unique<CCBullet_2_List>(&world));
        bullets[3] = KeepList(std::make_unique<CCBullet_3_List>(&world));
        bullets[4] = KeepList(std::make_unique<CCBullet_4_List>(&world));
        bullets[5] = KeepList(std::make_unique<CCBullet_5_List>(&world));
        bullets[6] = KeepList(std::make_unique<CCBullet_6_List>(&world));
        bullets[7] = KeepList(std::make_unique<CCBullet_7_List>(&world));
        bullets[8] = KeepList(std::make_unique<CCBullet_8_List>(&world));
        bullets[9] = KeepList(std::make_unique<CCBullet_9_List>(&world));
        bullets[10] = KeepList(std::make_unique<CCBullet_10_List>(&world));
        bullets[11] = KeepList(std::make_unique<CCBullet_11_List>(&world));
        world.m_combatManager = Keep(std::make_unique<CCCombatManager>(&world));
        world.m_explosionManager = Keep(std::make_unique<CCExplosionManager>(&world));
        world.m_towerPads[0] = Keep(std::make_unique<CCActiveTowerList>(&world));
        world.m_towerPads2[0] = Keep(std::make_unique<CCActiveTower_2_List>(&world));
        world.m_waveManager = Keep(std::make_unique<CCWaveManager>(&world));
    }

    CCEnemy_0_List& enemies() { return *world.m_enemyList; }
    CCActiveTowerList& pads() { return *world.m_towerPads[0]; }
    CCActiveTower_2_List& pads2() { return *world.m_towerPads2[0]; }
    CCExplosionManager& explosions() { return *world.m_explosionManager; }
    CCRewardList& coins() { return *world.m_rewardList; }
    CCAddMoneyList& markers() { return *world.m_addMoneyList; }
    CCWaveManager& waves() { return *world.m_waveManager; }
    template <class List>
    List& bullet(int kind) {
        return *static_cast<List*>(bullets[kind]);
    }

    CCGameWorld world;
    CCPathTable paths;
    CCBulletList* bullets[12] = {};

private:
    template <class Slots>
    static void Fill(Slots& slots, CCImage* image) {
        CCImage** first = reinterpret_cast<CCImage**>(&slots);
        std::fill(first, first + sizeof(Slots) / sizeof(CCImage*), image);
    }
    void FillImageSlots(CCImage* image) {
        Fill(world.m_explosionImages, image);
        Fill(world.m_coinImages, image);
        Fill(world.m_moneyGainImages, image);
        Fill(world.m_enemyImages, image);
        Fill(world.m_towerIconDisabledImages, image);
        Fill(world.m_towerTurretImages, image);
        Fill(world.m_sparkImages, image);
        Fill(world.m_towerBaseImages, image);
        Fill(world.m_towerBaseDisabledImages, image);
        Fill(world.m_effectImages, image);
        Fill(world.m_bulletImages, image);
        Fill(world.m_barImages, image);
        Fill(world.m_padMenuImages, image);
        Fill(world.m_towerLevelImages, image);
        Fill(world.m_padImages, image);
        Fill(world.m_slowIconImages, image);
        Fill(world.m_healthBarImages, image);
    }

    template <class T>
    T* Keep(std::unique_ptr<T> object) {
        T* raw = object.get();
        m_kept.emplace_back(object.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }
    template <class T>
    CCBulletList* KeepList(std::unique_ptr<T> list) {
        T* raw = Keep(std::move(list));
        world.m_bulletLists[raw->Kind()] = raw;
        return raw;
    }

    // Destroyed before the world and the path table they point into.
    std::vector<std::unique_ptr<void, void (*)(void*)>> m_kept;
};
