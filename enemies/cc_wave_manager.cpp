/*
 * Sets up and times the spawn slots of a wave. SetUpWaveOf fills the delay and group slots through
 * SetDelay and SetGroup, RunDelay and RunGroup count them down, and the fast-mode calls rescale
 * every running timer along with the time table.
 */
#include "enemies/cc_wave_manager.h"

#include "world/cc_game_world.h"

namespace {
// Modes 0 to 20 take their count from the thirds table; modes 21 to 37 take it from the fifths
// table.
constexpr int kFirstModeCountedByFive = SPAWN_FIXED_BOSS;
constexpr int kLastMode = SPAWN_BASIC_BOSS_120_123;

bool IsSlot(int slot) {
    return slot >= 0 && slot < CCWaveManager::kSlots;
}

// A group's count is mult x base + add, chosen by wave / 3 (modes 0 to 20) or
// wave / 5 (modes 21 to 37); waves beyond the table keep its last row.
struct CountRule {
    int mult;
    int add;
};
// For example, wave 10 with base 4 gives band 3, row {1, 1}, so 1 × 4 + 1 = 5 enemies.
constexpr CountRule kCountByThirds[] = {{1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 2},
                                        {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {4, 2},
                                        {4, 3}, {4, 4}, {5, 2}, {5, 3}, {5, 4}};
// For example, wave 32 with base 2 gives band 6, row {2, 1}, so 5 enemies.
constexpr CountRule kCountByFifths[] = {{1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 2},
                                        {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};

template <int N>
int GroupCount(const CountRule (&rules)[N], int band, int base) {
    if (band < 0) {
        band = 0;
    }
    // Bands past the end clamp to the last row, so wave 60 by thirds gives band 20 and uses {5,
    // 4}.
    const CountRule& rule = rules[band < N ? band : N - 1];
    return rule.mult * base + rule.add;
}
}  // namespace

CCWaveManager::CCWaveManager(CCGameWorld* world) : m_world(world), m_state(WAVE_SETUP) {
    for (int slot = 0; slot < kSlots; ++slot) {
        m_spawnTimer[slot] = 0.0f;
        m_groupKind[slot] = 0;
        m_groupCount[slot] = 0;
        m_groupInterval[slot] = 0.0f;
        m_delayTimer[slot] = 0.0f;
        m_delay[slot] = 0.0f;
        m_groupRoute[slot] = 1;
        m_groupMode[slot] = SPAWN_FIXED;
        m_groupStarted[slot] = 0;
    }
    // Entry 0 is the only fractional time; every other entry k holds k seconds.
    m_times[0] = m_normalTimes[0] = 0.8f;
    for (int k = 1; k < kTimes; ++k) {
        m_times[k] = m_normalTimes[k] = static_cast<float>(k);
    }
}

void CCWaveManager::SetDelay(int slot, float seconds) {
    if (IsSlot(slot)) {
        m_delay[slot] = seconds;
    }
}

void CCWaveManager::SetGroup(int slot, float interval, int baseCount, int kind, int mode,
                             int route) {
    if (!IsSlot(slot)) {
        return;
    }
    int wave = m_world->m_wave;
    // A mode outside 0 to 37 leaves the slot's previous count, yet it is still stored below.
    if (mode >= 0 && mode < kFirstModeCountedByFive) {
        m_groupCount[slot] = GroupCount(kCountByThirds, wave / 3, baseCount);
    } else if (mode >= kFirstModeCountedByFive && mode <= kLastMode) {
        m_groupCount[slot] = GroupCount(kCountByFifths, wave / 5, baseCount);
    }
    m_groupMode[slot] = mode;
    m_groupInterval[slot] = interval;
    m_groupKind[slot] = kind;
    m_groupRoute[slot] = route;
}

// Timers are scaled together with their limits, so a group keeps the share of its interval already
// elapsed.
void CCWaveManager::ScaleTimers(float factor) {
    for (int slot = 0; slot < kSlots; ++slot) {
        m_spawnTimer[slot] *= factor;
        m_groupInterval[slot] *= factor;
        m_delayTimer[slot] *= factor;
        m_delay[slot] *= factor;
    }
}

void CCWaveManager::FastModeOn() {
    for (float& time : m_times) {
        time *= 0.5f;
    }
    ScaleTimers(0.5f);
}

void CCWaveManager::FastModeOff() {
    for (int k = 0; k < kTimes; ++k) {
        m_times[k] = m_normalTimes[k];
    }
    ScaleTimers(2.0f);
}

// Delays, intervals, modes and routes survive. Only kind and count are cleared, so a group slot
// that gets no new setup spawns nothing and RunGroup passes straight on.
void CCWaveManager::Reset() {
    m_state = WAVE_SETUP;
    for (int slot = 0; slot < kSlots; ++slot) {
        m_groupKind[slot] = 0;
        m_groupCount[slot] = 0;
        m_spawnTimer[slot] = 0.0f;
        m_delayTimer[slot] = 0.0f;
    }
}
