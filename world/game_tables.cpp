// The game's balancing data. Everything here is written into the world once, by
// the table step of CCGameWorld::CreateObjects; none of it is read from a file.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "kinds/kind_ranges.h"
#include "world/cc_game_world.h"

namespace {

constexpr int kKinds = CCGameWorld::kTowerKinds;
constexpr int kLevels = CCGameWorld::kTowerLevels;

struct MapRow {
    int map;
    int waves;
    int startMoney;
    int startLives;
    int offered[kKinds];  // 1 when the build menus of the map offer the kind
};

// clang-format off
const MapRow kMapRows[] = {
    // map, waves, start money, start lives, kinds offered 0 to 11
    {0, 20, 300, 20, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1, 20, 500, 20, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
    {2, 20, 550, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
    {3, 30, 550, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
    {4, 30, 550, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    {5, 30, 550, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {6, 30, 500, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {7, 30, 500, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {8, 30, 550, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {9, 30, 800, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {10, 30, 600, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {11, 30, 600, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {12, 30, 850, 20, {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
    {13, 30, 650, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {14, 30, 850, 20, {0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1}},
    {15, 30, 650, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {16, 30, 2000, 20, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {17, 30, 850, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {18, 30, 1000, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {19, 40, 1000, 20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {50, 20, 300, 20, {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}},
    {51, 20, 300, 20, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0}},
    {52, 20, 300, 25, {1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0}},
    {53, 30, 400, 25, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {54, 30, 400, 30, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1}},
    {55, 30, 400, 30, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {56, 30, 400, 30, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {57, 30, 400, 30, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {58, 30, 800, 30, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
    {59, 30, 400, 30, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

// [kind][0] builds the kind, [kind][L] upgrades it to level L.
const float kPrice[kKinds][kLevels] = {
    {    60,     80,    100,    150,    300},  // kind 0
    {    60,    100,    200,    250,    400},  // kind 1
    {   100,    150,    220,    350,    400},  // kind 2
    {   100,    150,    250,    300,    450},  // kind 3
    {   110,    250,    350,    450,    550},  // kind 4
    {   180,    250,    350,    450,    600},  // kind 5
    {    90,    100,    150,    250,    450},  // kind 6
    {   150,    200,    250,    300,    450},  // kind 7
    {   150,    200,    300,    400,    550},  // kind 8
    {   150,    200,    300,    400,    550},  // kind 9
    {   180,    250,    350,    400,    600},  // kind 10
    {   200,    250,    350,    450,    600},  // kind 11
};

// Selling a tower of level L pays everything spent on it up to L, less this.
const float kSellDeduction[kKinds][kLevels] = {
    {     5,     20,     50,     70,    100},  // kind 0
    {     5,     20,     50,     70,    100},  // kind 1
    {     5,     20,     80,    100,    150},  // kind 2
    {    20,     50,     80,    100,    150},  // kind 3
    {    20,     50,     80,    100,    150},  // kind 4
    {    20,     50,     80,    100,    150},  // kind 5
    {     5,     20,     50,     70,    100},  // kind 6
    {     5,     20,     50,     70,    100},  // kind 7
    {     5,     20,     80,    100,    150},  // kind 8
    {    10,     50,     80,    100,    150},  // kind 9
    {    20,     50,     80,    100,    150},  // kind 10
    {    20,     50,     80,    100,    150},  // kind 11
};

// Seconds between two shots (ring kinds: between the starts of two rings).
const float kFireInterval[kKinds][kLevels] = {
    {  0.5f,   0.5f,  0.45f,  0.45f,   0.4f},  // kind 0
    {     2,      2,      2,      2,      2},  // kind 1
    {     8,      8,      8,      8,      8},  // kind 2
    {     3,      3,      3,   2.8f,   2.6f},  // kind 3
    {     4,   3.8f,   3.5f,   3.2f,      3},  // kind 4
    {  4.5f,   4.3f,      4,   3.8f,   3.6f},  // kind 5
    {  0.4f,  0.38f,  0.35f,  0.33f,   0.3f},  // kind 6
    {     4,   3.8f,   3.6f,   3.4f,   3.2f},  // kind 7
    {     8,      8,      8,      8,      8},  // kind 8
    {  3.5f,   3.3f,   3.1f,      3,      3},  // kind 9
    {  4.5f,   4.2f,      4,   3.8f,   3.5f},  // kind 10
    {  4.6f,   4.4f,   4.2f,      4,   3.8f},  // kind 11
};

// Damage of a shot, a bolt tick, or per frame of a beam or ring; the slowing
// and stopping kinds 1 and 7 deal none.
const float kDamage[kKinds][kLevels] = {
    {     6,      7,      9,     10,     11},  // kind 0
    {     0,      0,      0,      0,      0},  // kind 1
    { 0.05f,  0.08f,  0.11f,  0.14f,  0.18f},  // kind 2
    {    40,     50,     65,     80,     90},  // kind 3
    {     3,   4.5f,      6,      7,      8},  // kind 4
    {  0.5f,   0.8f,   1.3f,   1.6f,   1.8f},  // kind 5
    {     6,      8,     10,     12,     14},  // kind 6
    {     0,      0,      0,      0,      0},  // kind 7
    { 0.08f,  0.12f,  0.16f,   0.2f,  0.24f},  // kind 8
    {    15,     20,     25,     30,     35},  // kind 9
    {     4,      5,   6.5f,      8,      9},  // kind 10
    {  0.6f,      1,   1.5f,      2,      2},  // kind 11
};

// Radius of the range circle, pixels.
const float kRange[kKinds][kLevels] = {
    {   100,    100,    105,    105,    115},  // kind 0
    {   100,    110,    120,    130,    140},  // kind 1
    {   100,    105,    110,    120,    125},  // kind 2
    {   140,    150,    165,    180,    200},  // kind 3
    {   105,    110,    115,    120,    130},  // kind 4
    {   100,    105,    105,    110,    120},  // kind 5
    {   100,    105,    110,    115,    125},  // kind 6
    {   100,    110,    125,    140,    155},  // kind 7
    {   100,    105,    110,    120,    135},  // kind 8
    {   145,    160,    175,    200,    220},  // kind 9
    {   110,    115,    125,    135,    150},  // kind 10
    {   100,    110,    115,    125,    135},  // kind 11
};

// Speed factor of a slowed enemy and seconds a stopped enemy stands, by slow and
// stop level 1 to 5 at entry level - 1.
const float kSlowFactor[5] = {0.7f, 0.65f, 0.6f, 0.5f, 0.4f};
const float kStopDuration[5] = {1, 2, 3, 4, 4.5f};

// Colour components 0 to 3 of the rings, by level.
struct RingColourRow {
    int kind;
    float component[4][kLevels];
};
const RingColourRow kRingColours[] = {
    {2, {{0.9f, 0.5f, 0.3f, 0.5f, 0.9f},
         {   0,    0,    1,    1,    1},
         {   0,    0,    1,    1, 0.8f},
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}}},
    {8, {{0.5f, 0.5f, 0.9f, 0.5f,    1},
         {0.5f, 0.9f, 0.5f, 0.5f,    1},
         {0.5f, 0.9f, 0.9f, 0.9f,    1},
         {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}}},
};

// Bolt lifetime current, normal, fast; damage-tick period current, normal, fast.
struct BoltRow {
    int kind;
    float params[6];
};
const BoltRow kBolts[] = {
    { 4, {0.8f, 0.8f, 0.4f, 0.02f, 0.02f, 0.01f}},
    {10, {0.8f, 0.8f, 0.4f, 0.02f, 0.02f, 0.01f}},
};

// Beam lifetime current, normal, fast.
struct BeamRow {
    int kind;
    float params[3];
};
const BeamRow kBeams[] = {
    { 5, {0.4f, 0.4f, 0.2f}},
    {11, {0.8f, 0.8f, 0.4f}},
};

const float kPadTickInterval = 0.05f;
const float kPadTickIntervalFast = 0.025f;
const float kPulseRingPhaseTimes[3] = {1.0f, 0.5f, 1.0f};  // grow, hold, shrink
const float kFieldRingPhaseTimes[3] = {0.5f, 2.0f, 0.5f};  // fade in, hold, fade out
// clang-format on

template <class T, std::size_t N>
void CopyInto(T (&to)[N], const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

template <class T, std::size_t N, std::size_t M>
void CopyInto(T (&to)[N][M], const T (&from)[N][M]) {
    for (std::size_t i = 0; i < N; ++i) CopyInto(to[i], from[i]);
}

}  // namespace

void CCGameWorld::FillDataTables() {
    m_mission = 0;
    m_unlockedMissions = 0;
    m_wave = 1;
    m_lastWave = 0;
    m_difficulty = 0;
    m_lives = 30;
    m_money = 300;
    std::fill(std::begin(m_flags), std::end(m_flags), 0);
    m_flags[WF_FAILED_SOUND_PENDING] = 1;
    // The first background load must find no old picture to release.
    m_backgroundPicture = nullptr;
    m_backgroundImage = nullptr;
    m_firstMission = 0;
    m_lastMission = 4;
    m_firstMission2 = kFreeMapNumbers.first;
    m_lastMission2 = kFreeMapNumbers.last;

    for (const MapRow& row : kMapRows) {
        m_waveCount[row.map] = row.waves;
        m_startMoney[row.map] = row.startMoney;
        m_startLives[row.map] = row.startLives;
        CopyInto(m_towerAvailable[row.map], row.offered);
    }

    CopyInto(m_towerPrice, kPrice);
    // Sell values after the prices: they are built from them.
    for (int k = 0; k < kKinds; ++k) {
        float paid = 0;
        for (int level = 0; level < kLevels; ++level) {
            paid += m_towerPrice[k][level];
            m_towerSellValue[k][level] = paid - kSellDeduction[k][level];
        }
    }

    CopyInto(m_pulseRingPhaseTimes, kPulseRingPhaseTimes);
    CopyInto(m_fieldRingPhaseTimes, kFieldRingPhaseTimes);
    m_padTickInterval = kPadTickInterval;
    m_padTickIntervalFast = kPadTickIntervalFast;

    CopyInto(m_towerFireInterval, kFireInterval);
    CopyInto(m_towerDamage, kDamage);
    CopyInto(m_towerRange, kRange);
    CopyInto(m_slowFactor, kSlowFactor);
    CopyInto(m_stopDuration, kStopDuration);
    for (const RingColourRow& row : kRingColours) CopyInto(m_ringColour[row.kind], row.component);
    for (const BoltRow& row : kBolts) CopyInto(m_boltParams[row.kind], row.params);
    for (const BeamRow& row : kBeams) CopyInto(m_beamParams[row.kind], row.params);
}
