#pragma once
// Enemy kinds and the statistics that a spawn gives them. The kind number alone
// decides what an enemy is (the numbers are kinds/kind_ranges.h's): a walker or
// a boss (both walk the path, hold a wave open and cost a life when they
// escape), or a static obstacle, of which the game makes only the stones.
#include "kinds/kind_ranges.h"

enum CCEnemyKind {
    ENEMY_WALKER_FIRST = kWalkerKinds.first,
    ENEMY_WALKER_LAST = kWalkerKinds.last,
    ENEMY_BOSS_FIRST = kBossKinds.first,
    ENEMY_BOSS_LAST = kBossKinds.last,
    ENEMY_STATIC_FIRST = kStaticKindFirst,
    ENEMY_STONE_FIRST = kStoneKinds.first,
    ENEMY_STONE_LAST = kStoneKinds.last,
};

struct CCEnemyStats {
    float hp;      // walkers and bosses: before the wave factor
    float speed;   // pixels per second
    float reward;  // money paid for the kill
    float radius;  // hit circle
};

// Statistics of the walker and boss kinds; null for every other kind.
const CCEnemyStats* WalkerStats(int kind);

// Statistics of the stone kinds; null for every other kind.
const CCEnemyStats* StoneStats(int kind);

// The factor on a walker's or boss's hit points by the wave it spawns in.
float WaveFactor(int wave);
