#pragma once
// Enemy kinds and the statistics that a spawn gives them. The kind number alone
// decides what an enemy is: below 100 a walker, 100 to 199 a boss (both walk the
// path, hold a wave open and cost a life when they escape), 200 and above a
// static obstacle, of which the game makes only the stones 250 to 257.
#include "kinds/kind_ranges.h"

enum CCEnemyKind {
    ENEMY_WALKER_FIRST = 0,
    ENEMY_WALKER_LAST = 19,
    ENEMY_BOSS_FIRST = 100,
    ENEMY_BOSS_LAST = 119,
    ENEMY_STATIC_FIRST = 200,
    ENEMY_STONE_FIRST = kStoneKinds.first,
    ENEMY_STONE_LAST = kStoneKinds.last,
};

struct CCEnemyStats {
    float hp;      // walkers and bosses: before the wave factor
    float speed;   // pixels per second
    float reward;  // money paid for the kill
    float radius;  // hit circle
};

// Statistics of walker kinds 0 to 19 and boss kinds 100 to 119; null for every
// other kind.
const CCEnemyStats* WalkerStats(int kind);

// Statistics of stone kinds 250 to 257; null for every other kind.
const CCEnemyStats* StoneStats(int kind);

// The factor on a walker's or boss's hit points by the wave it spawns in.
float WaveFactor(int wave);
