// The running of a wave, apart from the set-up: it spawns through the enemy
// list and, after a cleared wave, saves through the application's save files.
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "enemies/cc_wave_schedules.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace {
// How a spawn mode picks a kind from one draw r = GameRand() % draw (no draw
// when draw is 0): the group's own kind, offset + r (r above `cap` gives
// offset), list[r], or nothing at all (the group still counts down).
enum class Pick { kGroupKind, kOffset, kList, kNothing };
struct SpawnRule {
    Pick pick;
    int draw;
    int offset;
    int cap;
    int list[8];
};
constexpr int kNoCap = 1 << 30;

constexpr SpawnRule kSpawnRules[] = {
    {Pick::kGroupKind, 0, 0, kNoCap, {}},                                   // 0 fixed
    {Pick::kOffset, 30, 0, 19, {}},                                         // 1 walker random
    {Pick::kOffset, 10, 0, kNoCap, {}},                                     // 2 walkers 0-9
    {Pick::kOffset, 10, 10, kNoCap, {}},                                    // 3 walkers 10-19
    {Pick::kNothing, 10, 0, kNoCap, {}},                                    // 4
    {Pick::kList, 6, 0, kNoCap, {6, 7, 8, 16, 17, 18}},                     // 5 fast set
    {Pick::kOffset, 3, 6, kNoCap, {}},                                      // 6 fast 6-8
    {Pick::kOffset, 3, 16, kNoCap, {}},                                     // 7 fast 16-18
    {Pick::kNothing, 3, 0, kNoCap, {}},                                     // 8
    {Pick::kList, 6, 0, kNoCap, {3, 4, 5, 13, 14, 15}},                     // 9 tough set
    {Pick::kOffset, 3, 3, kNoCap, {}},                                      // 10 tough 3-5
    {Pick::kOffset, 3, 13, kNoCap, {}},                                     // 11 tough 13-15
    {Pick::kNothing, 3, 0, kNoCap, {}},                                     // 12
    {Pick::kList, 2, 0, kNoCap, {9, 19}},                                   // 13 elite set
    {Pick::kOffset, 0, 9, kNoCap, {}},                                      // 14 elite 9
    {Pick::kOffset, 0, 19, kNoCap, {}},                                     // 15 elite 19
    {Pick::kNothing, 0, 0, kNoCap, {}},                                     // 16
    {Pick::kList, 6, 0, kNoCap, {0, 1, 2, 10, 11, 12}},                     // 17 basic set
    {Pick::kOffset, 3, 0, kNoCap, {}},                                      // 18 basic 0-2
    {Pick::kOffset, 3, 10, kNoCap, {}},                                     // 19 basic 10-12
    {Pick::kNothing, 3, 0, kNoCap, {}},                                     // 20
    {Pick::kGroupKind, 0, 0, kNoCap, {}},                                   // 21 fixed boss
    {Pick::kOffset, 30, 100, 19, {}},                                       // 22 boss random
    {Pick::kOffset, 10, 100, kNoCap, {}},                                   // 23 bosses 100-109
    {Pick::kOffset, 10, 110, kNoCap, {}},                                   // 24 bosses 110-119
    {Pick::kNothing, 10, 0, kNoCap, {}},                                    // 25
    {Pick::kList, 6, 0, kNoCap, {107, 108, 109, 117, 118, 119}},            // 26 fast boss set
    {Pick::kOffset, 3, 107, kNoCap, {}},                                    // 27
    {Pick::kOffset, 3, 117, kNoCap, {}},                                    // 28
    {Pick::kNothing, 3, 0, kNoCap, {}},                                     // 29
    {Pick::kList, 6, 0, kNoCap, {104, 105, 106, 114, 115, 116}},            // 30 tough boss set
    {Pick::kOffset, 3, 104, kNoCap, {}},                                    // 31
    {Pick::kOffset, 3, 114, kNoCap, {}},                                    // 32
    {Pick::kNothing, 3, 0, kNoCap, {}},                                     // 33
    {Pick::kList, 8, 0, kNoCap, {100, 101, 102, 103, 110, 111, 112, 113}},  // 34 basic bosses
    {Pick::kOffset, 4, 100, kNoCap, {}},                                    // 35
    {Pick::kOffset, 4, 110, kNoCap, {}},                                    // 36
    {Pick::kNothing, 4, 0, kNoCap, {}},                                     // 37
};
constexpr int kSpawnModes = sizeof kSpawnRules / sizeof kSpawnRules[0];

}  // namespace

void CCWaveManager::Update(float dt) {
    if (m_state == WAVE_SETUP) {
        SetUpWaveOf(m_world->m_mission);
    } else if (m_state >= WAVE_DELAY_1 && m_state <= WAVE_GROUP_8) {
        // The state is the slot it runs: odd slots are delays, even ones groups.
        if (m_state % 2 == 1) {
            RunDelay(m_state, dt);
        } else {
            RunGroup(m_state, dt);
        }
    } else if (m_state == WAVE_END) {
        FinishWave();
    }
}

void CCWaveManager::SetUpWaveOf(int mission) {
    const CCWaveSchedule* schedule = FindWaveSchedule(mission);
    if (!schedule) {
        return;
    }
    // A wave without an entry sets up no group: its four delays run with their
    // previous lengths and it ends once no walker or boss is left.
    CCWaveEntry entry;
    if (schedule->Entry(m_world->m_wave, entry)) {
        int difficulty = m_world->m_difficulty;
        int slot = 1;
        for (const CCWaveGroup& group : entry.groups) {
            SetDelay(slot, TableTime(group.delay));
            int count = group.plusDifficulty ? difficulty + group.count : group.count;
            SetGroup(slot + 1, TableTime(group.interval), count, group.kind, group.mode, 1);
            slot += 2;
        }
    }
    m_state = WAVE_DELAY_1;
}

void CCWaveManager::RunDelay(int slot, float dt) {
    m_delayTimer[slot] += dt;
    if (m_delayTimer[slot] > m_delay[slot]) {
        m_delayTimer[slot] = 0.0f;
        m_state = slot + 1;
        m_groupStarted[slot + 1] = 1;
    }
}

void CCWaveManager::RunGroup(int slot, float dt) {
    if (m_groupCount[slot] <= 0) {
        m_state = slot + 1;
        return;
    }
    m_spawnTimer[slot] += dt;
    if (m_spawnTimer[slot] > m_groupInterval[slot]) {
        if (m_groupStarted[slot] == 1) {
            m_world->m_flags[WF_ENEMY_OUT_SOUND] = 1;
            m_groupStarted[slot] = 0;
        }
        SpawnOne(slot, m_groupKind[slot], m_groupRoute[slot]);
        --m_groupCount[slot];
        // Time beyond the interval is dropped: at most one spawn per frame.
        m_spawnTimer[slot] = 0.0f;
    }
}

void CCWaveManager::SpawnOne(int slot, int kind, int route) {
    int mode = m_groupMode[slot];
    if (mode < 0 || mode >= kSpawnModes) {
        return;
    }
    const SpawnRule& rule = kSpawnRules[mode];
    int r = rule.draw > 0 ? GameRand() % rule.draw : 0;
    int picked;
    switch (rule.pick) {
        case Pick::kGroupKind:
            picked = kind;
            break;
        case Pick::kOffset:
            picked = rule.offset + (r <= rule.cap ? r : 0);
            break;
        case Pick::kList:
            picked = rule.list[r];
            break;
        default:
            return;
    }
    if (m_world->m_enemyList) {
        m_world->m_enemyList->Spawn(picked, route);
    }
}

void CCWaveManager::FinishWave() {
    if (!m_world->m_enemyList || !m_world->m_enemyList->IsCleared()) {
        return;
    }
    if (m_world->m_wave < m_world->m_lastWave) {
        ++m_world->m_wave;
        if (m_world->m_gameMode == 1) {
            SaveGame();
        }
        m_state = WAVE_SETUP;
        return;
    }
    m_world->m_flags[WF_LEVEL_COMPLETED] = 1;
    m_world->m_flags[WF_LEVEL_COMPLETED_SOUND] = 1;
    if (m_world->m_flags[WF_FAST_MODE] == 1) {
        m_world->m_flags[WF_FAST_MODE] = 0;
        m_world->m_flags[WF_FAST_OFF_REQUEST] = 1;
    }
}
