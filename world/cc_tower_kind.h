#pragma once
// Tower kinds, which are also the projectile kinds and the indices of the
// projectile lists. Kinds 0 to 5 are built on the pads of CCActiveTowerList,
// kinds 6 to 11 on those of CCActiveTower_2_List.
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

inline constexpr int kTowerKindCount = 12;
inline constexpr int kTowerLevelCount = 5;
inline constexpr int kTowerTopLevel = kTowerLevelCount - 1;
inline constexpr int kTowersPerFamily = 6;
