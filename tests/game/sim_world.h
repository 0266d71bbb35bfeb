#pragma once
// A world with the simulation's lists and managers built by the same steps as
// the loading step builds them, but without images, fonts or a renderer: the animation sets
// hold frames without images, and every draw is skipped. Map 0 has its pad
// lists; the data tables are the game's own. Given an image, the fixture puts
// it into every image slot that the simulation draws from before the sets are
// made, so that drawing has something to queue.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "assembly/cc_world_assembly.h"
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

// A pad list's last export as (pad id, kind, level) triples.
inline std::vector<std::array<int, 3>> Records(const CCPadList& list) {
    std::vector<std::array<int, 3>> triples;
    for (const CCSavedTower& t : list.m_saveRecords) triples.push_back({t.padId, t.kind, t.level});
    return triples;
}

class SimWorld {
public:
    explicit SimWorld(CCImage* everyImage = nullptr) {
        ResetGameRandForTests();
        world.FillDataTables();
        world.m_pathTable = &paths;
        if (everyImage) {
            FillImageSlots(everyImage);
        }
        world_assembly::CreateLists(world);
        world_assembly::CreateManagers(world);
        world_assembly::CreatePadLists(world, 0);
        world_assembly::CreateWaveManager(world);
        for (int kind = 0; kind < 12; ++kind) {
            bullets[kind] = static_cast<CCBulletList*>(world.m_bulletLists[kind]);
        }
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

    // The path table outlives the world, whose lists point into it.
    CCPathTable paths;
    CCGameWorld world;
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
};
