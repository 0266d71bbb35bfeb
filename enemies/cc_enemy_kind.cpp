/*
 * Fixed statistics tables for walkers, bosses and stones, and the hit-point factor by wave.
 * WalkerStats and StoneStats map a kind number onto a row by subtracting the first kind of its
 * range, and WaveFactor scans wave bands in order.
 */
#include "enemies/cc_enemy_kind.h"

namespace {
// Row order is kind order: row i is walker kind ENEMY_WALKER_FIRST + i, each as hit points, speed,
// reward and radius.
constexpr CCEnemyStats kWalkers[kWalkerKinds.Count()] = {
    {300, 45, 5, 18},  {250, 50, 5, 18}, {290, 45, 5, 18}, {400, 35, 5, 18},  {550, 40, 5, 18},
    {600, 45, 5, 18},  {150, 80, 5, 18}, {200, 80, 5, 18}, {200, 85, 5, 18},  {700, 55, 5, 18},
    {300, 50, 5, 18},  {300, 50, 5, 18}, {300, 55, 5, 18}, {800, 45, 5, 18},  {900, 50, 5, 18},
    {1000, 45, 5, 18}, {200, 90, 5, 18}, {200, 95, 5, 18}, {250, 100, 5, 18}, {850, 60, 5, 18},
};

// Bosses hold far more hit points and walk slower than walkers; row i is ENEMY_BOSS_FIRST + i.
constexpr CCEnemyStats kBosses[kBossKinds.Count()] = {
    {5000, 15, 50, 30},  {6000, 15, 50, 30},  {7000, 15, 50, 30},  {8000, 15, 50, 30},
    {9000, 10, 50, 30},  {10000, 10, 80, 30}, {11000, 10, 80, 30}, {4000, 18, 80, 30},
    {5000, 19, 80, 30},  {5000, 19, 80, 30},  {6000, 15, 50, 30},  {7000, 15, 50, 30},
    {8000, 15, 50, 30},  {8000, 15, 50, 30},  {10000, 10, 50, 30}, {11000, 10, 80, 30},
    {12000, 10, 80, 30}, {5500, 19, 80, 30},  {6000, 20, 80, 30},  {6000, 20, 80, 30},
};

// Stones never walk; the speed is only stored.
constexpr CCEnemyStats kStones[kStoneKinds.Count()] = {
    {800, 20, 20, 18},  {1200, 20, 20, 18}, {2000, 20, 50, 18}, {2500, 20, 50, 18},
    {4000, 20, 50, 18}, {5000, 20, 80, 18}, {5000, 20, 80, 18}, {5000, 20, 80, 18},
};

// lastWave is inclusive and the bands must stay in ascending order, since the first band that
// covers a wave wins.
struct WaveBand {
    int lastWave;
    float factor;
};
constexpr WaveBand kWaveBands[] = {
    {4, 1.0f},  {10, 1.03f}, {15, 1.05f}, {20, 1.1f}, {25, 1.2f},
    {30, 1.3f}, {35, 1.4f},  {40, 1.5f},  {45, 1.6f}, {50, 1.7f},
};
}  // namespace

const CCEnemyStats* WalkerStats(int kind) {
    if (kind >= ENEMY_WALKER_FIRST && kind <= ENEMY_WALKER_LAST) {
        return &kWalkers[kind - ENEMY_WALKER_FIRST];
    }
    if (kind >= ENEMY_BOSS_FIRST && kind <= ENEMY_BOSS_LAST) {
        return &kBosses[kind - ENEMY_BOSS_FIRST];
    }
    return nullptr;
}

const CCEnemyStats* StoneStats(int kind) {
    if (kind >= ENEMY_STONE_FIRST && kind <= ENEMY_STONE_LAST) {
        return &kStones[kind - ENEMY_STONE_FIRST];
    }
    return nullptr;
}

// For example, wave 12 passes bands 4 and 10 and stops at 15, giving 1.05; wave 0 or below takes
// the first band's 1.0.
float WaveFactor(int wave) {
    for (const WaveBand& band : kWaveBands) {
        if (wave <= band.lastWave) {
            return band.factor;
        }
    }
    // No map has more than 40 waves; later ones keep the last factor.
    return kWaveBands[sizeof kWaveBands / sizeof kWaveBands[0] - 1].factor;
}
