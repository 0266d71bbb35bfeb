// The play tables in full, typed out here and checked through the code that
// uses them, so that a slip in a table shows as a wrong spawn, statistic or
// draw: every played wave of the five campaign missions at each
// difficulty, every enemy kind's statistics, the wave-factor bands, the kind
// each spawn mode gives for each drawn value, the coin drop's draws, and the
// strict comparisons of delays and intervals at their boundary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "sim_world.h"

namespace {

// One wave: the four group cells as the schedules write them, "delay: what
// xcount /interval", where what is a fixed kind or "m" and a spawn mode, and
// count a number or "d+" and a number.
struct WaveRow {
    // Index 0 to 4. The test counts rows by this index to check that each mission's waves are all
    // present.
    int mission;
    // One-based wave number. It is written straight into the world's wave, and CountBy uses it to
    // pick a band.
    int wave;
    // Group g of the row lands in wave-manager slot 2g+2. The delay before it lands in slot 2g+1.
    const char* groups[4];
};

// Rows are grouped by mission. A row that is dropped or duplicated changes that mission's row
// count, so the final loop of the campaign test catches it. Delays such as "0.8:" are read as
// floats, just like whole delays.
const WaveRow kCampaignWaves[] = {
    // Mission 0, 20 waves.
    {0, 1, {"3: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {0, 2, {"3: 1 x1 /1", "5: 1 x1 /1", "5: 2 x1 /1", "5: 2 x1 /1"}},
    {0, 3, {"3: 0 x1 /1", "5: 1 x1 /1", "5: 2 x1 /1", "5: 0 x1 /1"}},
    {0, 4, {"3: 0 x1 /1", "5: 1 x1 /1", "5: 0 x1 /1", "5: 1 x2 /1"}},
    {0, 5, {"3: 2 xd+2 /1", "5: 1 xd+2 /1", "5: 2 xd+1 /1", "5: 0 xd+2 /1"}},
    {0, 6, {"3: 0 xd+2 /1", "5: 1 xd+2 /1", "5: 0 xd+2 /1", "5: 1 xd+2 /1"}},
    {0, 7, {"3: 1 xd+3 /1", "5: 2 xd+2 /1", "5: 1 xd+3 /1", "5: 0 xd+2 /1"}},
    {0, 8, {"3: 2 xd+3 /1", "5: 1 xd+3 /1", "5: 0 xd+3 /1", "5: m18 xd+3 /1"}},
    {0, 9, {"3: m18 xd+3 /1", "5: m18 xd+2 /1", "5: m18 xd+2 /1", "5: m18 xd+3 /1"}},
    {0, 10, {"5: 0 xd+4 /1", "5: 1 xd+5 /2", "5: 2 xd+4 /1", "6: 100 xd+1 /10"}},
    {0, 11, {"3: 0 x2 /1", "5: 1 x3 /1", "5: 2 x2 /1", "5: 3 x3 /1"}},
    {0, 12, {"3: m18 x4 /1", "3: m18 x6 /1", "3: m18 x4 /1", "3: m18 x8 /1"}},
    {0, 13, {"3: 0 x4 /1", "5: 2 x4 /1", "5: 0 x4 /1", "5: m18 x4 /1"}},
    {0, 14, {"3: 0 x4 /1", "5: m18 x4 /1", "5: m18 x4 /1", "5: 0 x4 /1"}},
    {0, 15, {"3: m18 xd+4 /1", "5: 1 xd+5 /1", "5: 0 xd+6 /1", "5: 1 xd+7 /1"}},
    {0, 16, {"3: 6 xd+3 /1", "5: m18 xd+4 /1", "5: 1 xd+3 /1", "5: 0 xd+5 /1"}},
    {0, 17, {"3: 7 xd+6 /1", "5: m18 xd+6 /1", "5: m18 xd+6 /1", "5: 0 xd+6 /1"}},
    {0, 18, {"3: 0 xd+5 /1", "5: 1 xd+5 /1", "5: 0 xd+5 /1", "5: 2 xd+5 /1"}},
    {0, 19, {"3: m18 xd+5 /1", "5: m18 xd+5 /1", "5: 0 xd+5 /1", "5: m18 xd+5 /1"}},
    {0, 20, {"5: m18 xd+8 /1", "1: m18 xd+8 /1", "1: m18 xd+8 /1", "1: 100 xd+2 /10"}},
    // Mission 1, 20 waves.
    {1, 1, {"3: 0 x1 /1", "5: 0 x1 /1", "5: 1 x1 /1", "5: 1 x1 /1"}},
    {1, 2, {"3: 1 x1 /1", "5: 1 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {1, 3, {"3: 1 x2 /1", "5: 0 x2 /1", "5: 1 x2 /1", "5: 0 x2 /1"}},
    {1, 4, {"3: 1 x2 /1", "5: 1 x2 /1", "5: 0 x2 /1", "5: 0 x3 /1"}},
    {1, 5, {"3: 1 xd+3 /1", "5: 1 xd+3 /1", "5: 2 xd+3 /1", "5: 0 xd+3 /1"}},
    {1, 6, {"3: 1 xd+3 /1", "5: 2 xd+3 /1", "5: 1 xd+3 /1", "5: 6 xd+3 /1"}},
    {1, 7, {"3: 6 xd+3 /1", "5: 2 xd+3 /1", "5: 1 xd+3 /1", "5: m18 xd+4 /1"}},
    {1, 8, {"3: m18 xd+3 /1", "5: m18 xd+3 /1", "5: m18 xd+3 /1", "5: m18 xd+3 /1"}},
    {1, 9, {"3: m18 xd+3 /1", "5: m18 xd+3 /1", "5: m18 xd+3 /1", "5: m18 xd+3 /1"}},
    {1, 10, {"5: m18 xd+5 /1", "5: m18 xd+5 /2", "5: m6 xd+6 /1", "8: 101 xd+1 /10"}},
    {1, 11, {"3: 0 x3 /1", "5: 1 x3 /1", "5: 2 x3 /1", "5: 0 x4 /1"}},
    {1, 12, {"3: m6 x8 /1", "5: m18 x5 /1", "5: m6 x8 /1", "5: m18 x5 /1"}},
    {1, 13, {"3: 3 x5 /1", "4: 2 x5 /1", "4: 4 x5 /1", "4: m18 x5 /1"}},
    {1, 14, {"3: 6 x5 /1", "4: m18 x5 /1", "4: m18 x5 /1", "6: 7 x5 /1"}},
    {1, 15, {"3: m18 xd+5 /1", "4: m14 xd+5 /1", "4: m18 xd+5 /1", "4: m14 xd+5 /1"}},
    {1, 16, {"3: m6 xd+6 /1", "5: m6 xd+6 /1", "5: m6 xd+6 /1", "5: m6 xd+6 /1"}},
    {1, 17, {"3: m10 xd+4 /1", "5: m10 xd+4 /1", "5: m10 xd+4 /1", "5: m10 xd+4 /1"}},
    {1, 18, {"3: m18 xd+4 /0.8", "5: m18 xd+4 /0.8", "5: m18 xd+4 /0.8", "5: m18 xd+6 /0.8"}},
    {1, 19, {"3: m2 xd+4 /0.8", "5: m2 xd+4 /0.8", "5: m2 xd+4 /0.8", "5: m2 xd+4 /0.8"}},
    {1, 20, {"5: m18 xd+8 /1", "5: m6 xd+8 /1", "5: 101 xd+1 /10", "8: m10 xd+6 /2"}},
    // Mission 2, 20 waves.
    {2, 1, {"3: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {2, 2, {"3: 0 x1 /1", "5: 0 x1 /1", "5: 1 x1 /1", "5: 1 x1 /1"}},
    {2, 3, {"3: 1 x2 /1", "5: 1 x2 /1", "5: 0 x2 /1", "5: 0 x2 /1"}},
    {2, 4, {"3: 0 x3 /1", "5: 0 x2 /1", "5: 1 x2 /1", "5: 1 x3 /1"}},
    {2, 5, {"3: 0 xd+2 /1", "5: 1 xd+2 /1", "5: 2 xd+3 /1", "5: 2 xd+3 /1"}},
    {2, 6, {"3: 6 xd+3 /1", "5: 6 xd+3 /1", "5: 7 xd+3 /1", "5: 7 xd+4 /1"}},
    {2, 7, {"3: 7 xd+4 /1", "5: 7 xd+4 /1", "5: 7 xd+4 /1", "5: 7 xd+4 /1"}},
    {2, 8, {"3: m18 xd+4 /1", "5: m18 xd+6 /1", "5: m18 xd+4 /1", "5: m18 xd+6 /1"}},
    {2, 9, {"3: m18 xd+5 /1", "5: m18 xd+5 /1", "5: m18 xd+5 /1", "10: m6 xd+5 /1"}},
    {2, 10, {"5: m6 xd+6 /1", "5: 1 xd+5 /2", "5: m6 xd+5 /1", "5: m35 x1 /15"}},
    {2, 11, {"3: 0 x5 /1", "5: 0 x5 /1", "5: 0 x5 /1", "5: 0 x5 /1"}},
    {2, 12, {"3: m10 x8 /1", "4: m6 x8 /1", "4: m6 x8 /1", "2: m6 x8 /1"}},
    {2, 13, {"3: 0 x6 /1", "4: 2 x6 /1", "2: 9 x6 /1", "2: m18 x10 /1"}},
    {2, 14, {"3: m6 x10 /0.8", "0.8: m6 x10 /0.8", "0.8: m6 x10 /0.8", "0.8: m6 x10 /0.8"}},
    {2, 15, {"3: m10 xd+6 /1", "2: m18 xd+6 /1", "2: m10 xd+6 /1", "2: m18 xd+6 /1"}},
    {2, 16, {"3: m10 xd+8 /1", "2: m10 xd+8 /1", "5: m6 xd+8 /1", "2: m6 xd+8 /1"}},
    {2, 17, {"3: 3 xd+10 /1", "3: 4 xd+10 /1", "3: 5 xd+10 /1", "3: 9 xd+10 /1"}},
    {2,
     18,
     {"3: m10 xd+8 /0.8", "0.8: m10 xd+8 /0.8", "0.8: m10 xd+8 /0.8", "0.8: m10 xd+10 /0.8"}},
    {2,
     19,
     {"3: m10 xd+12 /0.8", "0.8: m10 xd+12 /0.8", "0.8: m10 xd+12 /0.8", "0.8: m10 xd+12 /0.8"}},
    {2, 20, {"5: m10 xd+14 /1", "5: 101 xd+3 /10", "5: m10 xd+14 /1", "5: 102 xd+4 /10"}},
    // Mission 3, 30 waves.
    {3, 1, {"3: 0 x1 /1", "5: 1 x1 /1", "5: 2 x1 /1", "5: 0 x1 /1"}},
    {3, 2, {"3: 1 x1 /1", "5: 2 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {3, 3, {"3: m18 x1 /1", "5: m18 x1 /1", "5: m18 x1 /1", "5: m18 x1 /1"}},
    {3, 4, {"3: m18 x2 /1", "5: m18 x1 /1", "5: m18 x1 /1", "5: m18 x1 /1"}},
    {3, 5, {"3: m18 xd+1 /1", "5: m18 xd+2 /1", "5: m18 xd+1 /1", "5: m18 xd+1 /1"}},
    {3, 6, {"3: m6 xd+2 /1", "5: m6 xd+2 /1", "5: m6 xd+2 /1", "5: m6 xd+2 /1"}},
    {3, 7, {"3: m18 xd+3 /1", "5: m18 xd+4 /1", "5: m18 xd+3 /1", "5: m18 xd+4 /1"}},
    {3, 8, {"3: 0 xd+4 /1", "5: 0 xd+5 /1", "5: m18 xd+5 /1", "5: m18 xd+6 /1"}},
    {3, 9, {"3: m18 xd+5 /1", "5: m18 xd+5 /1", "5: m18 xd+4 /1", "5: m18 xd+4 /1"}},
    {3, 10, {"5: 100 xd+1 /5", "8: m18 xd+6 /5", "8: m18 xd+6 /5", "8: 101 xd+1 /10"}},
    {3, 11, {"3: 0 x8 /1", "5: 0 x8 /1", "5: 2 x8 /1", "5: 2 x8 /1"}},
    {3, 12, {"3: m18 x8 /1", "2: m6 x12 /1", "2: m18 x8 /1", "2: m6 x12 /1"}},
    {3, 13, {"3: m10 x10 /1", "3: m6 x15 /1", "3: m10 x10 /1", "3: m6 x15 /1"}},
    {3, 14, {"3: m10 x15 /1", "2: m18 x12 /1", "2: m18 x12 /1", "2: m18 x12 /1"}},
    {3, 15, {"3: m18 xd+12 /1", "8: m10 xd+12 /1", "8: m18 xd+12 /1", "8: m10 xd+15 /1"}},
    {3, 16, {"3: m10 xd+15 /1", "5: m6 xd+12 /1", "0.8: m6 xd+12 /1", "0.8: m6 xd+12 /1"}},
    {3, 17, {"3: m10 xd+20 /1", "8: m6 xd+12 /1", "0.8: m6 xd+12 /1", "0.8: m6 xd+12 /1"}},
    {3, 18, {"3: 5 xd+8 /1", "5: 6 xd+8 /0.8", "5: 9 xd+8 /0.8", "5: 4 xd+8 /0.8"}},
    {3, 19, {"3: 3 xd+8 /1", "5: 8 xd+8 /0.8", "5: 9 xd+8 /0.8", "5: 5 xd+8 /0.8"}},
    {3, 20, {"5: m23 xd+1 /5", "5: m10 xd+10 /1", "5: m10 xd+10 /1", "5: m23 xd+1 /5"}},
    {3, 21, {"3: 0 x8 /1", "5: 0 x8 /1", "5: 2 x10 /1", "5: 2 x10 /1"}},
    {3, 22, {"3: m10 x12 /1", "2: m6 x12 /1", "2: m18 x12 /1", "2: m6 x12 /1"}},
    {3, 23, {"3: m10 x10 /1", "3: m6 x15 /1", "3: m10 x10 /1", "3: m6 x15 /1"}},
    {3, 24, {"3: m10 x15 /1", "2: m18 x12 /1", "2: m18 x12 /1", "2: m18 x12 /1"}},
    {3, 25, {"3: m18 xd+12 /1", "8: m10 xd+12 /1", "8: m18 xd+12 /1", "8: m10 xd+15 /1"}},
    {3, 26, {"3: m10 xd+20 /1", "0.8: m6 xd+15 /1", "0.8: m6 xd+15 /1", "0.8: m6 xd+15 /1"}},
    {3, 27, {"3: m10 xd+20 /1", "0.8: m6 xd+12 /1", "0.8: m10 xd+12 /1", "0.8: m6 xd+12 /1"}},
    {3, 28, {"3: 5 xd+8 /1", "5: 6 xd+8 /0.8", "5: 9 xd+8 /0.8", "5: 4 xd+8 /0.8"}},
    {3, 29, {"3: 3 xd+10 /1", "5: 8 xd+10 /0.8", "5: 9 xd+10 /0.8", "5: 5 xd+10 /0.8"}},
    {3, 30, {"5: m23 xd+2 /5", "5: m10 xd+15 /1", "5: m10 xd+15 /1", "5: m23 xd+2 /5"}},
    // Mission 4, 30 waves.
    {4, 1, {"3: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {4, 2, {"3: 1 x1 /1", "5: 1 x1 /1", "5: 1 x1 /1", "5: 1 x1 /1"}},
    {4, 3, {"3: 2 x2 /1", "5: 2 x2 /1", "5: 2 x2 /1", "5: 2 x1 /1"}},
    {4, 4, {"3: 0 x2 /1", "5: 0 x2 /1", "5: 0 x1 /1", "5: 0 x1 /1"}},
    {4, 5, {"3: 1 xd+2 /1", "5: 1 xd+2 /1", "5: 1 xd+2 /1", "5: 1 xd+2 /1"}},
    {4, 6, {"3: 2 xd+2 /1", "5: 2 xd+2 /1", "5: 2 xd+2 /1", "5: 2 xd+2 /1"}},
    {4, 7, {"3: m18 xd+3 /1", "5: m18 xd+3 /1", "5: m18 xd+2 /1", "5: m18 xd+2 /1"}},
    {4, 8, {"3: 2 xd+4 /1", "5: 1 xd+4 /1", "5: 0 xd+4 /1", "5: 1 xd+3 /1"}},
    {4, 9, {"3: m6 xd+5 /1", "5: m18 xd+3 /1", "5: m18 xd+5 /1", "5: m6 xd+3 /1"}},
    {4, 10, {"5: m6 xd+8 /1", "5: m18 xd+6 /1", "5: m6 xd+6 /1", "2: 100 xd+4 /10"}},
    {4, 11, {"3: 10 x6 /1", "5: 11 x6 /1", "5: 12 x6 /1", "5: 13 x3 /2"}},
    {4, 12, {"3: m18 x6 /1", "5: m18 x6 /1", "5: m18 x8 /1", "5: m18 x8 /1"}},
    {4, 13, {"3: 10 x7 /1", "5: 12 x7 /1", "5: 13 x5 /2", "5: m18 x7 /1"}},
    {4, 14, {"3: 10 x8 /1", "5: m18 x8 /1", "5: m18 x8 /1", "5: m6 x10 /1"}},
    {4, 15, {"3: m10 xd+6 /1", "4: m6 xd+8 /0.8", "4: m6 xd+8 /0.8", "4: m6 xd+8 /0.8"}},
    {4, 16, {"3: 16 xd+10 /1", "5: m10 xd+10 /1", "5: 17 xd+10 /1", "5: 10 xd+12 /1"}},
    {4, 17, {"3: 100 xd+1 /5", "5: 6 xd+12 /1", "5: 7 xd+12 /1", "5: 16 xd+12 /1"}},
    {4, 18, {"3: 10 xd+6 /0.8", "8: 11 xd+6 /0.8", "9: 13 xd+3 /2", "9: m6 xd+3 /1"}},
    {4, 19, {"3: m10 xd+6 /1", "5: m6 xd+6 /1", "5: m6 xd+6 /1", "5: m18 xd+6 /1"}},
    {4, 20, {"5: m10 xd+6 /1", "8: m7 xd+6 /1", "5: m10 xd+6 /1", "10: 110 xd+2 /10"}},
    {4, 21, {"3: 10 x6 /1", "5: 11 x6 /1", "5: 12 x6 /1", "5: 13 x6 /2"}},
    {4, 22, {"3: m10 x7 /1", "5: m18 x7 /1", "5: m10 x7 /1", "5: m18 x7 /1"}},
    {4, 23, {"3: 10 x7 /1", "5: 12 x7 /1", "5: 13 x6 /2", "5: m18 x7 /1"}},
    {4, 24, {"3: 13 x4 /1", "8: m10 x4 /1", "8: m10 x4 /1", "8: m6 x10 /0.8"}},
    {4, 25, {"3: m10 xd+10 /1", "4: m6 xd+8 /0.8", "4: m6 xd+8 /0.8", "4: m6 xd+8 /0.8"}},
    {4, 26, {"3: 16 xd+9 /1", "5: m10 xd+9 /1", "5: 17 xd+9 /1", "5: 10 xd+9 /1"}},
    {4, 27, {"3: 100 xd+1 /5", "5: 6 xd+10 /1", "5: 7 xd+10 /1", "5: 16 xd+10 /1"}},
    {4, 28, {"3: 10 xd+6 /0.8", "8: 11 xd+6 /0.8", "9: 13 xd+5 /2", "9: m6 xd+3 /1"}},
    {4, 29, {"3: m10 xd+9 /1", "5: m6 xd+9 /1", "5: m6 xd+9 /1", "5: m18 xd+9 /1"}},
    {4, 30, {"5: m10 xd+10 /1", "8: m7 xd+12 /1", "5: m10 xd+12 /1", "5: 110 xd+3 /10"}},
};

// Waves per mission.
const int kCampaignWaveCounts[5] = {20, 20, 20, 30, 30};

// One group cell after parsing. Mode cells get kind 0. Fixed kinds below 100 get mode 0, and fixed
// kinds from 100 up get mode 21.
struct Cell {
    float delay;
    int kind;
    int mode;
    bool plusDifficulty;
    int base;
    float interval;
};

// Example: "5: m18 xd+3 /1" reads as delay 5, what "m18", count "d+3" and interval 1. That gives
// mode 18, kind 0, a difficulty bonus, and base 3.
Cell Parse(const char* text) {
    Cell cell{};
    char what[16] = {};
    char count[16] = {};
    // The literal "x" and "/" in the format must match the text exactly. %15s stops at the space,
    // so the what and count fields never take the separators.
    const int read =
        std::sscanf(text, "%f: %15s x%15s /%f", &cell.delay, what, count, &cell.interval);
    // A malformed cell fails here with its text. The half-filled Cell is still returned, so later
    // checks on that group also report failures.
    EXPECT_EQ(read, 4) << text;
    // A leading 'm' marks a spawn mode, and the number after it is the mode. The wave manager is
    // then expected to hold kind 0 for that group.
    if (what[0] == 'm') {
        cell.mode = std::atoi(what + 1);
        cell.kind = 0;
    } else {
        cell.kind = std::atoi(what);
        // Fixed kinds of 100 or more get mode 21. Because 21 is above 20, the count is then taken
        // from the boss bands rather than the walker bands.
        cell.mode = cell.kind >= 100 ? 21 : 0;
    }
    // Only a count that starts with "d+" gets the difficulty bonus. For example, "d+4" gives base
    // 4 plus the bonus, while "8" gives a flat base of 8.
    cell.plusDifficulty = std::strncmp(count, "d+", 2) == 0;
    cell.base = std::atoi(cell.plusDifficulty ? count + 2 : count);
    return cell;
}

// The count rule's bands: from the wave on, count = factor x a + extra.
struct Band {
    // The band applies from this wave onward, until the next band's first wave.
    int firstWave;
    // Multiplies the base count a.
    int factor;
    // Added after the multiplication.
    int extra;
};
// Example: at wave 18, base 3 falls in band {18, 2, 2}, so the count is 2×3+2 = 8.
const Band kWalkerBands[] = {{1, 1, 0},  {9, 1, 1},  {15, 1, 2}, {18, 2, 2}, {21, 2, 3},
                             {24, 2, 4}, {27, 3, 2}, {30, 3, 3}, {33, 4, 2}, {36, 4, 3},
                             {39, 4, 4}, {42, 5, 2}, {45, 5, 3}, {48, 5, 4}};
// The boss bands change more slowly. Example: at wave 30, base 3 falls in band {30, 2, 1}, so the
// count is 7.
const Band kBossBands[] = {{1, 1, 0},  {15, 1, 1}, {25, 1, 2}, {30, 2, 1},
                           {35, 2, 2}, {40, 2, 3}, {45, 3, 1}, {50, 3, 2}};

// Walks every band and keeps the last one whose first wave is at or below the wave. This is only
// correct while the bands are listed in ascending order.
template <size_t N>
int CountBy(const Band (&bands)[N], int wave, int a) {
    // Starts from the first band, so a wave below 1 still gets factor 1 and extra 0.
    const Band* band = &bands[0];
    for (const Band& b : bands) {
        if (wave >= b.firstWave) band = &b;
    }
    return band->factor * a + band->extra;
}

// Each test builds a fresh SimWorld, so the random sequence and the lists start over every time.
class Tables : public ::testing::Test {
protected:
    SimWorld sim;
    // Alias for the fixture's world. The tests set its mission, wave and difficulty directly.
    CCGameWorld& w = sim.world;
};

// Loads every row at difficulties 0, 1 and 2 through the wave manager's setup state. It then
// compares all four groups with the parsed cells and the band rule.
TEST_F(Tables, EveryPlayedWaveOfTheCampaignAtEveryDifficulty) {
    // Rows seen per mission, checked against kCampaignWaveCounts at the end.
    int rows[5] = {};
    for (const WaveRow& row : kCampaignWaves) {
        ++rows[row.mission];
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE("mission " + std::to_string(row.mission) + " wave " +
                         std::to_string(row.wave) + " difficulty " + std::to_string(d));
            w.m_mission = row.mission;
            w.m_wave = row.wave;
            w.m_difficulty = d;
            // Forcing the setup state and updating with zero time makes the manager load the wave
            // from its tables. It should then wait in its first delay.
            sim.waves().m_state = WAVE_SETUP;
            sim.waves().Update(0.0f);
            ASSERT_EQ(sim.waves().m_state, WAVE_DELAY_1);
            for (int g = 0; g < 4; ++g) {
                const Cell cell = Parse(row.groups[g]);
                // Example: "xd+3" at difficulty 2 gives a = 5. At mission 0, wave 8, this falls in
                // walker band {1, 1, 0}, so the count is 5.
                const int a = cell.base + (cell.plusDifficulty ? d : 0);
                const int count = cell.mode <= 20 ? CountBy(kWalkerBands, row.wave, a)
                                                  : CountBy(kBossBands, row.wave, a);
                // Groups go to even slots 2, 4, 6 and 8. Each group's delay sits in the odd slot
                // just before it.
                const int slot = 2 * g + 2;
                EXPECT_FLOAT_EQ(sim.waves().m_delay[slot - 1], cell.delay) << row.groups[g];
                EXPECT_FLOAT_EQ(sim.waves().m_groupInterval[slot], cell.interval) << row.groups[g];
                EXPECT_EQ(sim.waves().m_groupKind[slot], cell.kind) << row.groups[g];
                EXPECT_EQ(sim.waves().m_groupMode[slot], cell.mode) << row.groups[g];
                EXPECT_EQ(sim.waves().m_groupCount[slot], count) << row.groups[g];
                // In every campaign wave, each group takes route 1.
                EXPECT_EQ(sim.waves().m_groupRoute[slot], 1) << row.groups[g];
            }
        }
    }
    // Both the typed table and the world's own per-mission wave count must match
    // kCampaignWaveCounts.
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(rows[m], kCampaignWaveCounts[m]) << "the table holds every wave of mission " << m;
        EXPECT_EQ(w.m_waveCount[m], kCampaignWaveCounts[m]);
    }
}

// Sets slot 2 in walker mode 18 and slot 4 in boss mode 21, both with base 3. It then reads back
// the count at each band edge.
TEST_F(Tables, TheCountRuleChangesAtEachBandsFirstWave) {
    // Base 3 in a walker mode and in a boss mode, at the waves on both sides of
    // each band's edge.
    struct Case {
        int wave;
        int walkers;
        int bosses;
    };
    // Example: wave 24 gives 2×3+4 = 10 walkers. Bosses are still in band {15, 1, 1}, giving 4. At
    // wave 50, the counts are 5×3+4 = 19 and 3×3+2 = 11.
    const Case cases[] = {{8, 3, 3},    {9, 4, 3},    {14, 4, 3},  {15, 5, 4},  {17, 5, 4},
                          {18, 8, 4},   {20, 8, 4},   {21, 9, 4},  {24, 10, 4}, {25, 10, 5},
                          {26, 10, 5},  {27, 11, 5},  {29, 11, 5}, {30, 12, 7}, {33, 14, 7},
                          {35, 14, 8},  {36, 15, 8},  {39, 16, 8}, {40, 16, 9}, {42, 17, 9},
                          {45, 18, 10}, {48, 19, 10}, {50, 19, 11}};
    for (const Case& c : cases) {
        w.m_wave = c.wave;
        sim.waves().SetGroup(2, 1.0f, 3, 0, 18, 1);
        sim.waves().SetGroup(4, 1.0f, 3, 100, 21, 1);
        // Wave 18 sits on a walker edge but not a boss edge. So the walker count jumps from 5 to
        // 8, while bosses stay at 4.
        EXPECT_EQ(sim.waves().m_groupCount[2], c.walkers) << "wave " << c.wave;
        EXPECT_EQ(sim.waves().m_groupCount[4], c.bosses) << "wave " << c.wave;
    }
}

// --------------------------------------------------------------- enemy kinds

struct KindStats {
    // Kind number as passed to Spawn or SpawnStone.
    int kind;
    // Hit points at wave factor 1.0.
    float hp;
    float speed;
    float reward;
    // Expected radius of the enemy's collision circle. Walkers have 18 and bosses 30.
    float radius;
};

// Walkers 0 to 19, then bosses 100 to 119. Index 19 is kind 19 and index 26 is kind 106; the
// hit-point test relies on both.
const KindStats kWalkingKinds[] = {
    {0, 300, 45, 5, 18},      {1, 250, 50, 5, 18},      {2, 290, 45, 5, 18},
    {3, 400, 35, 5, 18},      {4, 550, 40, 5, 18},      {5, 600, 45, 5, 18},
    {6, 150, 80, 5, 18},      {7, 200, 80, 5, 18},      {8, 200, 85, 5, 18},
    {9, 700, 55, 5, 18},      {10, 300, 50, 5, 18},     {11, 300, 50, 5, 18},
    {12, 300, 55, 5, 18},     {13, 800, 45, 5, 18},     {14, 900, 50, 5, 18},
    {15, 1000, 45, 5, 18},    {16, 200, 90, 5, 18},     {17, 200, 95, 5, 18},
    {18, 250, 100, 5, 18},    {19, 850, 60, 5, 18},     {100, 5000, 15, 50, 30},
    {101, 6000, 15, 50, 30},  {102, 7000, 15, 50, 30},  {103, 8000, 15, 50, 30},
    {104, 9000, 10, 50, 30},  {105, 10000, 10, 80, 30}, {106, 11000, 10, 80, 30},
    {107, 4000, 18, 80, 30},  {108, 5000, 19, 80, 30},  {109, 5000, 19, 80, 30},
    {110, 6000, 15, 50, 30},  {111, 7000, 15, 50, 30},  {112, 8000, 15, 50, 30},
    {113, 8000, 15, 50, 30},  {114, 10000, 10, 50, 30}, {115, 11000, 10, 80, 30},
    {116, 12000, 10, 80, 30}, {117, 5500, 19, 80, 30},  {118, 6000, 20, 80, 30},
    {119, 6000, 20, 80, 30},
};

// Kinds 250 to 257, spawned through SpawnStone rather than Spawn.
const KindStats kStones[] = {
    {250, 800, 20, 20, 18},  {251, 1200, 20, 20, 18}, {252, 2000, 20, 50, 18},
    {253, 2500, 20, 50, 18}, {254, 4000, 20, 50, 18}, {255, 5000, 20, 80, 18},
    {256, 5000, 20, 80, 18}, {257, 5000, 20, 80, 18},
};

// Checks both current and maximum hit points against the same value, so a new enemy always starts
// at full health.
void ExpectStats(const CCEnemy_0& e, const KindStats& s, float hp) {
    EXPECT_EQ(e.m_kind, s.kind);
    EXPECT_FLOAT_EQ(e.m_hp, hp) << "kind " << s.kind;
    EXPECT_FLOAT_EQ(e.m_maxHp, hp) << "kind " << s.kind;
    EXPECT_FLOAT_EQ(e.m_speed, s.speed) << "kind " << s.kind;
    EXPECT_FLOAT_EQ(e.m_reward, s.reward) << "kind " << s.kind;
    EXPECT_FLOAT_EQ(e.m_circle->m_radius, s.radius) << "kind " << s.kind;
}

// Wave 1 falls in the factor-1.0 band, so the table's hit points are expected unchanged.
TEST_F(Tables, EveryWalkerBossAndStoneGetsItsKindsStatistics) {
    w.m_mission = 0;
    w.m_wave = 1;
    for (const KindStats& s : kWalkingKinds) {
        sim.enemies().Spawn(s.kind, 1);
        ExpectStats(*sim.enemies().m_active.back(), s, s.hp);
        // Each walking kind's animation set is the world's set at that kind's index.
        EXPECT_EQ(sim.enemies().m_active.back()->m_animSet, w.m_enemyAnimSets[s.kind]);
    }
    for (const KindStats& s : kStones) {
        sim.enemies().SpawnStone(s.kind, 10, 20, 0);
        ExpectStats(*sim.enemies().m_active.back(), s, s.hp);
    }
}

// Spawns kinds 0, 19 and 106 at the first and last wave of each factor band. Their hit points
// should be the table value times the band's factor.
TEST_F(Tables, HitPointsGrowByTheWaveFactorOfEachBand) {
    // The first and last wave of every band, and the factor there.
    struct Band {
        int wave;
        float factor;
    };
    // Every band is five waves wide, except the first, which covers waves 1 to 4.
    const Band bands[] = {{1, 1.0f},   {4, 1.0f},  {5, 1.03f}, {10, 1.03f}, {11, 1.05f},
                          {15, 1.05f}, {16, 1.1f}, {20, 1.1f}, {21, 1.2f},  {25, 1.2f},
                          {26, 1.3f},  {30, 1.3f}, {31, 1.4f}, {35, 1.4f},  {36, 1.5f},
                          {40, 1.5f},  {41, 1.6f}, {45, 1.6f}, {46, 1.7f},  {50, 1.7f}};
    w.m_mission = 0;
    for (const Band& b : bands) {
        w.m_wave = b.wave;
        for (const KindStats* s : {&kWalkingKinds[0], &kWalkingKinds[19], &kWalkingKinds[26]}) {
            sim.enemies().Spawn(s->kind, 1);
            // Example: kind 0 at wave 11 is 300 × 1.05 = 315.
            const float hp = s->hp * b.factor;
            EXPECT_FLOAT_EQ(sim.enemies().m_active.back()->m_hp, hp)
                << "kind " << s->kind << " wave " << b.wave;
        }
        // Clearing and then updating once empties the active list. This keeps enemies from piling
        // up across the twenty bands.
        sim.enemies().Clear();
        sim.enemies().Update(1.0f);
    }
    // Two worked examples of the wave factor.
    w.m_wave = 7;
    sim.enemies().Spawn(0, 1);
    // Wave 7 falls in the 1.03 band: 300 × 1.03 = 309.
    EXPECT_FLOAT_EQ(sim.enemies().m_active.back()->m_hp, 309.0f);
    w.m_wave = 46;
    sim.enemies().Spawn(0, 1);
    // Wave 46 falls in the 1.7 band: 300 × 1.7 = 510.
    EXPECT_FLOAT_EQ(sim.enemies().m_active.back()->m_hp, 510.0f);
}

// --------------------------------------------------------------- spawn modes

struct ModeKinds {
    int mode;
    // Zero means the mode makes no draw at all. Its single entry is then looked up with value 0.
    int draw;                // n of rand() % n; 0: no draw
    // Indexed by the drawn value, so a mode with a draw needs exactly n entries.
    std::vector<int> kinds;  // by drawn value (one entry without a draw); -1: nothing
};

// Kinds first, first+1, …, first+count−1.
std::vector<int> Range(int first, int count) {
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i) kinds.push_back(first + i);
    return kinds;
}
// Every drawn value spawns nothing, yet the draw is still taken.
std::vector<int> Nothing(int count) {
    return std::vector<int>(count, -1);
}
// Draws 0 to 19 give first+r, and draws 20 to 29 fall back to first. Example: Random30(100) with
// draw 25 gives kind 100.
std::vector<int> Random30(int first) {
    std::vector<int> kinds = Range(first, 20);
    for (int r = 20; r < 30; ++r) kinds.push_back(first);
    return kinds;
}

// Built once on first use. Modes 0 and 21 are left out because they spawn the group's fixed kind,
// which the test checks separately at its end.
const std::vector<ModeKinds>& SpawnModes() {
    static const std::vector<ModeKinds> modes = {
        {1, 30, Random30(0)},
        {2, 10, Range(0, 10)},
        {3, 10, Range(10, 10)},
        {4, 10, Nothing(10)},
        {5, 6, {6, 7, 8, 16, 17, 18}},
        {6, 3, {6, 7, 8}},
        {7, 3, {16, 17, 18}},
        {8, 3, Nothing(3)},
        {9, 6, {3, 4, 5, 13, 14, 15}},
        {10, 3, {3, 4, 5}},
        {11, 3, {13, 14, 15}},
        {12, 3, Nothing(3)},
        {13, 2, {9, 19}},
        {14, 0, {9}},
        {15, 0, {19}},
        {16, 0, {-1}},
        {17, 6, {0, 1, 2, 10, 11, 12}},
        {18, 3, {0, 1, 2}},
        {19, 3, {10, 11, 12}},
        {20, 3, Nothing(3)},
        {22, 30, Random30(100)},
        {23, 10, Range(100, 10)},
        {24, 10, Range(110, 10)},
        {25, 10, Nothing(10)},
        {26, 6, {107, 108, 109, 117, 118, 119}},
        {27, 3, {107, 108, 109}},
        {28, 3, {117, 118, 119}},
        {29, 3, Nothing(3)},
        {30, 6, {104, 105, 106, 114, 115, 116}},
        {31, 3, {104, 105, 106}},
        {32, 3, {114, 115, 116}},
        {33, 3, Nothing(3)},
        {34, 8, {100, 101, 102, 103, 110, 111, 112, 113}},
        {35, 4, {100, 101, 102, 103}},
        {36, 4, {110, 111, 112, 113}},
        {37, 4, Nothing(4)},
        {38, 0, {-1}},
    };
    return modes;
}

TEST_F(Tables, EachSpawnModeGivesItsKindForEveryDrawnValue) {
    w.m_mission = 0;
    w.m_wave = 1;
    // With 400 spawns per mode, every value up to 29 is expected to come up. This is checked
    // through the seen set below.
    constexpr int kSpawns = 400;
    for (const ModeKinds& m : SpawnModes()) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        // The values the mode will draw, one per enemy, from the shared
        // sequence.
        std::vector<int> drawn;
        // Replays the shared sequence from its start to work out what each spawn will draw. It
        // also records the value that should follow the last draw.
        ResetGameRandForTests();
        for (int i = 0; i < kSpawns; ++i) drawn.push_back(m.draw ? GameRand() % m.draw : 0);
        const int next = GameRand();

        // Resetting again lets SpawnOne consume exactly the draws recorded above.
        ResetGameRandForTests();
        sim.waves().m_groupMode[2] = m.mode;
        std::set<int> seen;
        for (int i = 0; i < kSpawns; ++i) {
            const size_t before = sim.enemies().m_active.size();
            sim.waves().SpawnOne(2, 0, 1);
            // at() throws if a drawn value falls outside the mode's kinds, so a table shorter than
            // its draw cannot pass unnoticed.
            const int expected = m.kinds.at(drawn[i]);
            if (expected < 0) {
                ASSERT_EQ(sim.enemies().m_active.size(), before) << "draw " << drawn[i];
            } else {
                ASSERT_EQ(sim.enemies().m_active.size(), before + 1) << "draw " << drawn[i];
                ASSERT_EQ(sim.enemies().m_active.back()->m_kind, expected) << "draw " << drawn[i];
            }
            seen.insert(drawn[i]);
            // Empties the list once it passes 500 enemies, keeping the spawn count from growing
            // with each mode.
            if (sim.enemies().m_active.size() > 500) {
                sim.enemies().Clear();
                sim.enemies().Update(1.0f);
            }
        }
        // Every index of the kinds table must have been drawn at least once. For a mode without a
        // draw, this is the single value 0.
        EXPECT_EQ(seen.size(), m.kinds.size()) << "every drawn value came up";
        // If SpawnOne took extra draws, or skipped one, the next value would differ from the one
        // recorded.
        EXPECT_EQ(GameRand(), next) << "one draw per enemy, or none";
        sim.enemies().Clear();
        sim.enemies().Update(1.0f);
    }
    // The fixed modes spawn the group's kind.
    sim.waves().m_groupMode[2] = 0;
    sim.waves().SpawnOne(2, 13, 1);
    EXPECT_EQ(sim.enemies().m_active.back()->m_kind, 13);
    sim.waves().m_groupMode[2] = 21;
    sim.waves().SpawnOne(2, 117, 1);
    EXPECT_EQ(sim.enemies().m_active.back()->m_kind, 117);
}

// ------------------------------------------------------------------ coin drop

TEST_F(Tables, AKillDropsACoinByTheTwoDrawsAfterItsSparks) {
    w.m_mission = 0;
    w.m_wave = 1;
    // Full explosion pool: the 41 spark draws are still taken, nothing else.
    for (int i = 0; i < 120; ++i) sim.explosions().Add(0, 0, 500, 3);
    constexpr int kKills = 300;
    std::vector<int> expected;  // -1 none, else the coin kind
    ResetGameRandForTests();
    for (int i = 0; i < kKills; ++i) {
        // Expected outcome per kill. First skip the 41 spark draws. Then r % 8 == 1 gives coin
        // kind 1. Otherwise a second draw with % 6 == 0 gives kind 0, and anything else gives no
        // coin. The second draw happens only when the first misses.
        for (int s = 0; s < 41; ++s) GameRand();
        const int r = GameRand() % 8;
        if (r == 1) {
            expected.push_back(1);
        } else {
            expected.push_back(GameRand() % 6 == 0 ? 0 : -1);
        }
    }
    ResetGameRandForTests();
    int counts[2] = {};
    for (int i = 0; i < kKills; ++i) {
        sim.enemies().Spawn(0, 1);
        CCEnemy_0* e = sim.enemies().m_active.back();
        // Marks the enemy as a reward dropper and kills it, so the zero-time update handles its
        // death and the drop.
        e->m_dropsReward = 1;
        e->m_hp = 0;
        sim.enemies().Update(0.0f);
        const auto& coins = sim.coins().m_active;
        if (expected[i] < 0) {
            ASSERT_TRUE(coins.empty()) << "kill " << i;
        } else {
            ASSERT_EQ(coins.size(), 1u) << "kill " << i;
            ASSERT_EQ(coins.back()->m_kind, expected[i]) << "kill " << i;
            ++counts[expected[i]];
        }
        // Empties the coin list so each kill's check sees only its own coin.
        sim.coins().Clear();
        sim.coins().Update(0.0f);
    }
    // Both coin kinds must have dropped at least once, so both branches of the draw were
    // exercised.
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
}

// ------------------------------------------------ strict delays and intervals

TEST_F(Tables, ADelayOrIntervalReachedExactlyHasNotYetPassed) {
    // Mission 0, wave 1 delays and intervals are whole seconds. Updates of 1, 0.5 and 0.25 s add
    // up exactly, so the boundary cases are exact.
    CCWaveManager& m = sim.waves();
    w.m_mission = 0;
    w.m_wave = 1;
    m.m_state = WAVE_SETUP;
    // Loads the wave and enters its first delay.
    m.Update(0.0f);  // delays 3, 5, 5, 5; intervals 1
    for (int i = 0; i < 3; ++i) m.Update(1.0f);
    // Exactly 3 s of a 3 s delay has passed, yet the state has not moved, which shows the
    // comparison is strict.
    EXPECT_EQ(m.m_state, WAVE_DELAY_1) << "3 s of a 3 s delay";
    m.Update(0.25f);
    // Any time past the delay moves on to the first group.
    EXPECT_EQ(m.m_state, WAVE_GROUP_2);
    m.Update(0.5f);
    m.Update(0.5f);
    // Two halves make exactly 1 s. With the interval strict, no enemy has spawned yet.
    EXPECT_EQ(sim.enemies().m_active.size(), 0u) << "1 s of a 1 s interval";
    m.Update(0.25f);
    // The next 0.25 s passes the interval, and the group's first enemy spawns.
    EXPECT_EQ(sim.enemies().m_active.size(), 1u);

    // Fast mode halves the times exactly: 0.5 s of a 0.5 s interval.
    m.m_groupCount[2] = 1;
    // Fast mode halves the interval to 0.5 s. The two 0.25 s updates reach it exactly, so no spawn
    // follows yet.
    m.FastModeOn();
    m.Update(0.25f);
    m.Update(0.25f);
    EXPECT_EQ(sim.enemies().m_active.size(), 1u);
    m.Update(0.125f);
    // Another 0.125 s passes the halved interval, and the second enemy spawns.
    EXPECT_EQ(sim.enemies().m_active.size(), 2u);
    // Restores normal speed.
    m.FastModeOff();
}

}  // namespace
