/*
 * Per-kind settings for the projectile lists, with helpers that read a kind's animation set and
 * damage from the world and apply the list-wide half of the double-speed switch. CCBulletListOf
 * reads the table when it fills its pool, launches a projectile and switches speed.
 */
#include "projectiles/cc_bullet_list.h"

#include "effects/cc_frames.h"
#include "world/cc_tower_kind.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
// One entry per tower kind, giving pool size, animation set, speed, damage flag and fast-frames
// flag, in CCBulletKind's field order.
constexpr CCBulletKind kKinds[kTowerKindCount] = {
    {100, 0, 10.0f, true, true}, {100, 1, 10.0f, false, true}, {100, 2, 0.0f, false, true},
    {100, 3, 10.0f, true, true}, {50, 4, 6.0f, true, false},   {50, 5, 6.0f, false, true},
    {100, 6, 12.0f, true, true}, {100, 7, 10.0f, false, true}, {100, 2, 0.0f, false, true},
    {100, 3, 12.0f, true, true}, {50, 4, 6.0f, true, false},   {50, 5, 6.0f, false, true},
};
// Frames 0 and 1 of a set follow the double speed; later frames do not.
constexpr int kFastFrames = 2;

// Current, normal and fast values of the bolt lifetime and tick period, and of
// the beam lifetime.
enum { kCurrent = 0, kNormal = 1, kFast = 2, kTickCurrent = 3, kTickNormal = 4, kTickFast = 5 };
}  // namespace

const CCBulletKind& BulletKind(int kind) {
    // There is no range check, so kind must lie in 0 to kTowerKindCount - 1.
    return kKinds[kind];
}

CCBulletAnimSet* BulletAnimSet(CCGameWorld* world, int kind) {
    return world->m_bulletAnimSets[kKinds[kind].animSet];
}

const float* BulletDamage(CCGameWorld* world, int kind, int level) {
    // On null, Launch leaves m_power as it was from the projectile's previous flight.
    if (!kKinds[kind].damages || level < 0 || level > kTowerTopLevel) {
        return nullptr;
    }
    return &world->m_towerDamage[kind][level];
}

void SwitchBulletTimes(CCGameWorld* world, int kind, bool fast) {
    if (kKinds[kind].fastFrames) {
        if (CCBulletAnimSet* set = BulletAnimSet(world, kind)) {
            // 0.5 and 2.0 undo each other only when calls alternate; two "on" calls in a row would
            // quarter the first two frame times.
            ScaleFrameTimes(set->m_frames, kFastFrames, fast ? 0.5f : 2.0f);
        }
    }
    if (kind == TOWER_ELECTRIC || kind == TOWER_LIGHTNING) {
        float* bolt = world->m_boltParams[kind];
        // The current slot must be an exact copy, because CCBoltBullet::Update deals a tick only
        // when it compares equal to the normal or the fast value.
        bolt[kCurrent] = bolt[fast ? kFast : kNormal];
        bolt[kTickCurrent] = bolt[fast ? kTickFast : kTickNormal];
    } else if (kind == TOWER_LASER || kind == TOWER_LASER_2) {
        float* beam = world->m_beamParams[kind];
        beam[kCurrent] = beam[fast ? kFast : kNormal];
    }
}
