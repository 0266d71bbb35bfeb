/*
 * Hands out the current map's two pad lists and the projectile lists from the world's fields, and
 * runs the two passes that touch every list at once. SwitchListSpeed applies one FastModeOn or
 * FastModeOff lambda to each list in turn, and ClearEffectLists clears each effect list and then
 * updates it once.
 */
#include "app/cc_world_lists.h"

#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "kinds/kind_ranges.h"
#include "projectiles/cc_bullet_list.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"

namespace {
constexpr int kBulletKinds = kTowerKindCount;
// The one-second step given to each Update straight after Clear.
constexpr float kEmptyNow = 1.0f;
}  // namespace

CCPadList& CurrentPads(CCGameWorld& world) {
    // The current mission's list is dereferenced unchecked, so it must already exist.
    return *world.m_towerPads[world.m_mission];
}

CCPadList& CurrentPads2(CCGameWorld& world) {
    return *world.m_towerPads2[world.m_mission];
}

CCBulletList& BulletList(CCGameWorld& world, int kind) {
    // The cast takes the list in that slot to be a CCBulletList.
    return *static_cast<CCBulletList*>(world.m_bulletLists[kind]);
}

void SwitchListSpeed(CCGameWorld& world, bool fast) {
    auto sw = [fast](auto& list) {
        if (fast) {
            list.FastModeOn();
        } else {
            list.FastModeOff();
        }
    };
    // The enemy list is the only one checked for null before switching.
    if (world.m_enemyList) sw(*world.m_enemyList);
    sw(CurrentPads(world));
    sw(CurrentPads2(world));
    for (int kind = 0; kind < kBulletKinds; ++kind) sw(BulletList(world, kind));
    sw(*world.m_waveManager);
}

void ClearEffectLists(CCGameWorld& world) {
    // The projectiles first: their clearing update still lets a bolt tick and a
    // missile puff once, and the particles of that are cleared next.
    for (int kind = 0; kind < kBulletKinds; ++kind) {
        BulletList(world, kind).Clear();
        BulletList(world, kind).Update(kEmptyNow);
    }
    world.m_explosionManager->Clear();
    world.m_explosionManager->Update(kEmptyNow);
    world.m_rewardList->Clear();
    world.m_rewardList->Update(kEmptyNow);
    world.m_addMoneyList->Clear();
    world.m_addMoneyList->Update(kEmptyNow);
}
