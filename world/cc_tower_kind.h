#pragma once
// Tower kinds, which are also the projectile kinds and the indices of the
// projectile lists. Kinds 0 to 5 are built on the pads of CCActiveTowerList,
// kinds 6 to 11 on those of CCActiveTower_2_List; how many there are, and
// their levels, is kinds/kind_ranges.h's.
#include "kinds/kind_ranges.h"

enum TowerKind {
    TOWER_GUN = 0,
    TOWER_SLOWER = 1,
    TOWER_FIRE = 2,  // pulse ring
    TOWER_MISSILE = 3,
    TOWER_ELECTRIC = 4,  // lightning
    TOWER_LASER = 5,     // beam
    TOWER_GUN_2 = 6,
    TOWER_ICE = 7,
    TOWER_FIRE_2 = 8,  // field ring
    TOWER_MISSILE_2 = 9,
    TOWER_LIGHTNING = 10,
    TOWER_LASER_2 = 11,
};

static_assert(TOWER_LASER_2 + 1 == kTowerKindCount && TOWER_GUN_2 == kTowersPerFamily,
              "a name for every tower kind");
