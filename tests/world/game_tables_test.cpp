// The balancing tables: every map's waves, start money, lives and offered
// kinds, every tower kind's prices, sale values and level statistics, the slow,
// stop, ring, bolt, beam and timing values. Typed out here on their own, so
// that a slip in either these rows or the game's tables shows up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "starting_state.h"
#include "world/cc_game_world.h"
#include "world/cc_world_flag.h"

namespace {

// Each test gets its own fresh world with FillDataTables run, not the shared loaded world, so a
// test may change its state freely.
class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<CCGameWorld>();
        world->FillDataTables();
    }
    std::unique_ptr<CCGameWorld> world;
};

// One row for each map number that has data; character k of offered stands for kind k.
struct MapExpectation {
    int map;
    int waves;
    int money;
    int lives;
    const char* offered;  // kinds 0 to 11, '1' when the build menus offer the kind
};

// clang-format off
const MapExpectation kMaps[] = {
    { 0, 20,  300, 20, "111100000000"},
    { 1, 20,  500, 20, "111111000000"},
    { 2, 20,  550, 20, "111111111000"},
    { 3, 30,  550, 20, "111111111100"},
    { 4, 30,  550, 20, "111111111110"},
    { 5, 30,  550, 20, "111111111111"},
    { 6, 30,  500, 20, "111111111111"},
    { 7, 30,  500, 20, "111111111111"},
    { 8, 30,  550, 20, "111111111111"},
    { 9, 30,  800, 20, "111111111111"},
    {10, 30,  600, 20, "111111111111"},
    {11, 30,  600, 20, "111111111111"},
    {12, 30,  850, 20, "010010010010"},
    {13, 30,  650, 20, "111111111111"},
    {14, 30,  850, 20, "010111010111"},
    {15, 30,  650, 20, "111111111111"},
    {16, 30, 2000, 20, "010101010101"},
    {17, 30,  850, 20, "111111111111"},
    {18, 30, 1000, 20, "111111111111"},
    {19, 40, 1000, 20, "111111111111"},
    {50, 20,  300, 20, "111000111000"},
    {51, 20,  300, 20, "111100111100"},
    {52, 20,  300, 25, "111111010100"},
    {53, 30,  400, 25, "111111111111"},
    {54, 30,  400, 30, "111101111101"},
    {55, 30,  400, 30, "111111111111"},
    {56, 30,  400, 30, "111111111111"},
    {57, 30,  400, 30, "111111111111"},
    {58, 30,  800, 30, "011111011111"},
    {59, 30,  400, 30, "111111111111"},
};

struct KindExpectation {
    float price[5];
    float sell[5];
    float fireInterval[5];
    float damage[5];  // all 0 for the kinds that slow or stop
    float range[5];
};

// Indexed by kind 0 to 11, and each array by level 0 to 4. Sale values exceed the price of the
// level, because a tower's value counts every level paid for. For kind 0 the running totals paid
// are 60, 140, 240, 390 and 690, against sale values of 55, 120, 190, 320 and 590.
const KindExpectation kKinds[12] = {
    {{ 60,  80, 100, 150, 300}, { 55, 120, 190,  320,  590}, {0.5f, 0.5f, 0.45f, 0.45f, 0.4f}, {6, 7, 9, 10, 11}, {100, 100, 105, 105, 115}},
    {{ 60, 100, 200, 250, 400}, { 55, 140, 310,  540,  910}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {100, 110, 120, 130, 140}},
    {{100, 150, 220, 350, 400}, { 95, 230, 390,  720, 1070}, {8, 8, 8, 8, 8}, {0.05f, 0.08f, 0.11f, 0.14f, 0.18f}, {100, 105, 110, 120, 125}},
    {{100, 150, 250, 300, 450}, { 80, 200, 420,  700, 1100}, {3, 3, 3, 2.8f, 2.6f}, {40, 50, 65, 80, 90}, {140, 150, 165, 180, 200}},
    {{110, 250, 350, 450, 550}, { 90, 310, 630, 1060, 1560}, {4, 3.8f, 3.5f, 3.2f, 3}, {3, 4.5f, 6, 7, 8}, {105, 110, 115, 120, 130}},
    {{180, 250, 350, 450, 600}, {160, 380, 700, 1130, 1680}, {4.5f, 4.3f, 4, 3.8f, 3.6f}, {0.5f, 0.8f, 1.3f, 1.6f, 1.8f}, {100, 105, 105, 110, 120}},
    {{ 90, 100, 150, 250, 450}, { 85, 170, 290,  520,  940}, {0.4f, 0.38f, 0.35f, 0.33f, 0.3f}, {6, 8, 10, 12, 14}, {100, 105, 110, 115, 125}},
    {{150, 200, 250, 300, 450}, {145, 330, 550,  830, 1250}, {4, 3.8f, 3.6f, 3.4f, 3.2f}, {0, 0, 0, 0, 0}, {100, 110, 125, 140, 155}},
    {{150, 200, 300, 400, 550}, {145, 330, 570,  950, 1450}, {8, 8, 8, 8, 8}, {0.08f, 0.12f, 0.16f, 0.2f, 0.24f}, {100, 105, 110, 120, 135}},
    {{150, 200, 300, 400, 550}, {140, 300, 570,  950, 1450}, {3.5f, 3.3f, 3.1f, 3, 3}, {15, 20, 25, 30, 35}, {145, 160, 175, 200, 220}},
    {{180, 250, 350, 400, 600}, {160, 380, 700, 1080, 1630}, {4.5f, 4.2f, 4, 3.8f, 3.5f}, {4, 5, 6.5f, 8, 9}, {110, 115, 125, 135, 150}},
    {{200, 250, 350, 450, 600}, {180, 400, 720, 1150, 1700}, {4.6f, 4.4f, 4.2f, 4, 3.8f}, {0.6f, 1, 1.5f, 2, 2}, {100, 110, 115, 125, 135}},
};

// Ring colours as the ring towers take them: per level, components 0 to 3.
const float kRing2ByLevel[5][4] = {
    {0.9f, 0, 0, 0.25f}, {0.5f, 0, 0, 0.25f}, {0.3f, 1, 1, 0.25f}, {0.5f, 1, 1, 0.25f}, {0.9f, 1, 0.8f, 0.25f},
};
// Same layout as kRing2ByLevel. The game stores ring colours as [kind][component][level], and the
// checks below swap the order.
const float kRing8ByLevel[5][4] = {
    {0.5f, 0.5f, 0.5f, 0.6f}, {0.5f, 0.9f, 0.9f, 0.6f}, {0.9f, 0.5f, 0.9f, 0.6f}, {0.5f, 0.5f, 0.9f, 0.6f}, {1, 1, 1, 0.6f},
};
// clang-format on

bool IsMap(int m) {
    // The map numbers that have data, 0 to 19 and 50 to 59: the same numbers as the rows of kMaps.
    return (m >= 0 && m <= 19) || (m >= 50 && m <= 59);
}

}  // namespace

TEST_F(GameTablesTest, EveryMapHasItsWavesMoneyLivesAndOfferedKinds) {
    for (const MapExpectation& row : kMaps) {
        SCOPED_TRACE("map " + std::to_string(row.map));
        // The tables are indexed directly by map number, so each needs at least 60 entries;
        // CCGameWorld::kMapSlots gives their length.
        EXPECT_EQ(world->m_waveCount[row.map], row.waves);
        EXPECT_EQ(world->m_startMoney[row.map], row.money);
        EXPECT_EQ(world->m_startLives[row.map], row.lives);
        std::string offered;
        // Builds the string in the same order as the expectation, so a mismatch prints both
        // strings side by side.
        for (int k = 0; k < 12; ++k) offered += world->m_towerAvailable[row.map][k] ? '1' : '0';
        EXPECT_EQ(offered, row.offered);
        // The string check only tests for non-zero. This loop also requires each entry to be
        // exactly 0 or 1.
        for (int k = 0; k < 12; ++k) {
            EXPECT_TRUE(world->m_towerAvailable[row.map][k] == 0 ||
                        world->m_towerAvailable[row.map][k] == 1);
        }
    }
}

TEST_F(GameTablesTest, MapNumbersWithoutAMapStayEmpty) {
    // Every slot that IsMap rejects, such as 20 to 49 or any number past 59, must be zero in every
    // table.
    for (int m = 0; m < CCGameWorld::kMapSlots; ++m) {
        if (IsMap(m)) continue;
        SCOPED_TRACE("map " + std::to_string(m));
        EXPECT_EQ(world->m_waveCount[m], 0);
        EXPECT_EQ(world->m_startMoney[m], 0);
        EXPECT_EQ(world->m_startLives[m], 0);
        for (int k = 0; k < 12; ++k) EXPECT_EQ(world->m_towerAvailable[m][k], 0);
    }
}

TEST_F(GameTablesTest, EveryKindHasItsPricesSellValuesAndLevelStatistics) {
    for (int k = 0; k < 12; ++k) {
        for (int level = 0; level < 5; ++level) {
            SCOPED_TRACE("kind " + std::to_string(k) + " level " + std::to_string(level));
            const KindExpectation& e = kKinds[k];
            // Exact comparison: the game's value must be the same float as the literal typed here,
            // not merely close to it.
            EXPECT_EQ(world->m_towerPrice[k][level], e.price[level]);
            EXPECT_EQ(world->m_towerSellValue[k][level], e.sell[level]);
            EXPECT_EQ(world->m_towerFireInterval[k][level], e.fireInterval[level]);
            EXPECT_EQ(world->m_towerDamage[k][level], e.damage[level]);
            EXPECT_EQ(world->m_towerRange[k][level], e.range[level]);
        }
    }
}

TEST_F(GameTablesTest, SellingGivesBackWhatWasPaidLessTheDeduction) {
    // A kind-3 tower sold right after building returns 80 of its 100.
    EXPECT_EQ(world->m_towerPrice[3][0], 100);
    // Kind 3 is used here because its first level loses 20 on sale, while the other kinds lose 5
    // to 20.
    EXPECT_EQ(world->m_towerSellValue[3][0], 80);
    // A kind-0 tower raised to level 4 has cost 690 and sells for 590.
    float paid = 0;
    // 60 + 80 + 100 + 150 + 300 = 690, against a sale value of 590 at level 4, so the deduction is
    // 100.
    for (int level = 0; level < 5; ++level) paid += world->m_towerPrice[0][level];
    EXPECT_EQ(paid, 690);
    EXPECT_EQ(world->m_towerSellValue[0][4], 590);
}

TEST_F(GameTablesTest, SlowStopRingBoltBeamAndTimingValues) {
    const float slow[5] = {0.7f, 0.65f, 0.6f, 0.5f, 0.4f};
    const float stop[5] = {1, 2, 3, 4, 4.5f};
    for (int i = 0; i < 5; ++i) {
        // Both tables are indexed by level 0 to 4; the message prints the level counted from 1.
        EXPECT_EQ(world->m_slowFactor[i], slow[i]) << "slow level " << i + 1;
        EXPECT_EQ(world->m_stopDuration[i], stop[i]) << "stop level " << i + 1;
    }
    for (int level = 0; level < 5; ++level) {
        for (int c = 0; c < 4; ++c) {
            // The game's order is [kind][component][level] and the expectation's is
            // [level][component], so the two index orders differ on purpose.
            EXPECT_EQ(world->m_ringColour[2][c][level], kRing2ByLevel[level][c])
                << "kind 2 level " << level << " component " << c;
            EXPECT_EQ(world->m_ringColour[8][c][level], kRing8ByLevel[level][c])
                << "kind 8 level " << level << " component " << c;
        }
    }
    const float bolt[6] = {0.8f, 0.8f, 0.4f, 0.02f, 0.02f, 0.01f};
    for (int i = 0; i < 6; ++i) {
        // Kinds 4 and 10 must hold the same six bolt values.
        EXPECT_EQ(world->m_boltParams[4][i], bolt[i]) << "kind 4 entry " << i;
        EXPECT_EQ(world->m_boltParams[10][i], bolt[i]) << "kind 10 entry " << i;
    }
    const float beam5[3] = {0.4f, 0.4f, 0.2f};
    const float beam11[3] = {0.8f, 0.8f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        // Every entry of kind 11 is twice the matching entry of kind 5.
        EXPECT_EQ(world->m_beamParams[5][i], beam5[i]) << "entry " << i;
        EXPECT_EQ(world->m_beamParams[11][i], beam11[i]) << "entry " << i;
    }
    // The fast interval is half the normal one: 0.025 against 0.05.
    EXPECT_EQ(world->m_padTickInterval, 0.05f);
    EXPECT_EQ(world->m_padTickIntervalFast, 0.025f);
    const float pulse[3] = {1.0f, 0.5f, 1.0f};
    const float field[3] = {0.5f, 2.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(world->m_pulseRingPhaseTimes[i], pulse[i]) << "phase " << i;
        EXPECT_EQ(world->m_fieldRingPhaseTimes[i], field[i]) << "phase " << i;
    }
}

TEST_F(GameTablesTest, StartingMissionStateAndFlags) {
    // The shared check of the starting mission state, then the flag array's length of 50 and the
    // index of the failed-sound-pending flag.
    qvtest::ExpectStartingMissionState(*world);
    ASSERT_EQ(kWorldFlagCount, 50);
    EXPECT_EQ(WF_FAILED_SOUND_PENDING, 44);
}

TEST_F(GameTablesTest, TheStepStartsTheMissionStateAfreshWhenRunAgain) {
    // These values must all be overwritten. Running FillDataTables again restores money 300 and
    // lives 30, clears pause and sets the pending failed sound, so the step resets mission state
    // and not only the tables.
    world->m_money = 5;
    world->m_lives = 1;
    world->m_flags[WF_PAUSED] = 1;
    world->m_flags[WF_FAILED_SOUND_PENDING] = 0;
    world->FillDataTables();
    EXPECT_EQ(world->m_money, 300);
    EXPECT_EQ(world->m_lives, 30);
    EXPECT_EQ(world->m_flags[WF_PAUSED], 0);
    EXPECT_EQ(world->m_flags[WF_FAILED_SOUND_PENDING], 1);
}

TEST(WorldFlags, NamedFlagsHaveTheirIndices) {
    struct Flag {
        int value;
        int expected;
    };
    // Only the listed indices are checked; indices such as 3 to 7, 11, 30 and 40 do not appear
    // here.
    const Flag flags[] = {
        {WF_PAUSED, 0},
        {WF_FAST_MODE, 1},
        {WF_LEVEL_COMPLETED, 2},
        {WF_SOUND_MUTED, 8},
        {WF_MUTE_REQUEST, 9},
        {WF_UNMUTE_REQUEST, 10},
        {WF_FAST_ON_REQUEST, 12},
        {WF_FAST_OFF_REQUEST, 13},
        {WF_GAME_OVER, 14},
        {WF_MENU_OPEN, 15},
        {WF_KEEP_LEVEL, 16},
        {WF_TOWER_FIRE_SOUND_0, 17},
        {WF_TOWER_FIRE_SOUND_1, 18},
        {WF_TOWER_FIRE_SOUND_2, 19},
        {WF_TOWER_FIRE_SOUND_3, 20},
        {WF_TOWER_FIRE_SOUND_4, 21},
        {WF_TOWER_FIRE_SOUND_5, 22},
        {WF_TOWER_FIRE_SOUND_6, 23},
        {WF_TOWER_FIRE_SOUND_7, 24},
        {WF_TOWER_FIRE_SOUND_8, 25},
        {WF_TOWER_FIRE_SOUND_9, 26},
        {WF_TOWER_FIRE_SOUND_10, 27},
        {WF_TOWER_FIRE_SOUND_11, 28},
        {WF_ENEMY_OUT_SOUND, 29},
        {WF_ENEMY_OUT3_SOUND, 31},
        {WF_CLICK1_SOUND, 32},
        {WF_CLICK_SOUND, 33},
        {WF_CLICK3_SOUND, 34},
        {WF_CLICK4_SOUND, 35},
        {WF_COIN_SOUND, 36},
        {WF_SELL_SOUND, 37},
        {WF_UPGRADE_SOUND, 38},
        {WF_BUILD_SOUND, 39},
        {WF_ENEMY_FINISH_SOUND, 41},
        {WF_LEVEL_COMPLETED_SOUND, 42},
        {WF_FAILED_SOUND, 43},
        {WF_FAILED_SOUND_PENDING, 44},
        {WF_LOGO_SOUND, 45},
        {WF_MUSIC_RESTART, 46},
        {WF_MUSIC_STOP, 47},
    };
    // The message names the expected index, because the failure output shows only numbers, not the
    // flag's name.
    for (const Flag& f : flags) EXPECT_EQ(f.value, f.expected) << "expected at " << f.expected;
}
