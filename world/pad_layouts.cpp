/*
 * Turns the pad and stone tables of the maps into the entries the world builds pads from. Maps
 * with a fixed layout keep each row of pads as a run string, and FixedPadLayout expands those runs
 * into PadEntry values whose ids count from 1 in table order. Maps 10 to 19 keep only a grid shape
 * with excluded and free id ranges: PadGrids expands the ranges once, and GeneratePadGridEntries
 * walks the grid and draws each pad's stone and list from GameRand. Because those draws continue
 * the one shared sequence, the order and number of grid generations decide every later random
 * value. Missions 50 to 59 also get stones that stand off the pads, built once by
 * FreeStandingStones and handed out by reference.
 */
#include "world/pad_layouts.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "world/game_random.h"

namespace {

// Width and height of every pad entry, whether it comes from a fixed run or from a generated grid.
constexpr float kPadSize = 40;
// Distance between neighbouring columns, and between neighbouring rows, of a generated grid only;
// fixed runs carry their own step.
constexpr float kGridSpacing = 44;

// A run of pads on one row: the list, the y of the row, the x of the first pad
// and the step to each next one, then one character per pad: '.' for no stone or
// the stone's letter a to h.
struct PadRun {
    // Copied unchanged into each PadEntry the run produces.
    int list;
    // Every pad of the run shares this y; only x changes along the run.
    int y;
    int x;
    // Added once per character to x. It is 0 in the tables' single-pad runs and can be negative
    // (map 52's run at x -70 with step -44 lays its pads leftwards).
    int step;
    // Its length is the run's pad count; a '.' still makes a pad and still takes an id, it just
    // has no stone.
    const char* stones;
};

// Pairs a map number with its runs; the count comes from Layout, never from a hand-written number.
struct FixedLayout {
    int map;
    const PadRun* runs;
    std::size_t runCount;
};

// Taking the array by reference lets the compiler supply N, so the count always matches the array
// it points at.
template <std::size_t N>
constexpr FixedLayout Layout(int map, const PadRun (&runs)[N]) {
    return {map, runs, N};
}

// Ids first to last, both included.
struct IdRange {
    // Both ends belong to the range, so {59, 60} covers two ids and {7, 7} one.
    int first;
    int last;
};

// Grid shape of one generated map. lastColumn and lastRow are inclusive, so 15 and 12 mean 16
// columns by 13 rows, 208 positions. x0 and y0 place column 0 of row 0; the excluded and free
// lists point into the kExcluded and kFree arrays.
struct GridRow {
    int map;
    float x0;
    float y0;
    int lastColumn;
    int lastRow;
    const IdRange* excluded;
    std::size_t excludedCount;
    const IdRange* free;
    std::size_t freeCount;
};

// Same array-size deduction as Layout, done separately for the excluded list and the free list.
template <std::size_t E, std::size_t F>
constexpr GridRow Grid(int map, float x0, float y0, int lastColumn, int lastRow,
                       const IdRange (&excluded)[E], const IdRange (&free)[F]) {
    return {map, x0, y0, lastColumn, lastRow, excluded, E, free, F};
}

// A stone that stands on its own rather than on a pad, as a letter a to h and a position.
struct StoneSpot {
    char letter;
    int x;
    int y;
};

// All free-standing stones of one mission, in the order FreeStandingStones returns them.
struct StoneLayout {
    int mission;
    const StoneSpot* stones;
    std::size_t count;
};

template <std::size_t N>
constexpr StoneLayout Stones(int mission, const StoneSpot (&stones)[N]) {
    return {mission, stones, N};
}

// '.' gives 0, which means no stone; 'a' gives kStoneKinds.first, 'b' the next kind, and so on up
// to 'h' at kStoneKinds.first + 7.
int StoneKind(char letter) {
    return letter == '.' ? 0 : kStoneKinds.first + (letter - 'a');
}

// clang-format off
// Map 0, ids 1 to 158.
const PadRun kMap0[] = {
    {1,  123, -328,  44, "aaa."},
    {1,   78, -328,  44, "bbb."},
    {1,   33, -328,  44, "aaaa"},
    {1,  -12, -328,  44, "aaa."},
    {1,  -57, -328,  44, "bbb."},
    {1, -102, -328,  44, "aaaaaa..."},
    {1, -147, -328,  44, "aaaaaaaa."},
    {1, -192, -328,  44, "bbbbbbbb."},
    {1, -237, -328,  44, "aaaaaaaaa"},
    {1, -282, -328,  44, "aaaaaaaaa.aaaaaa"},
    {1,  245, -328,  44, "aaa.aaaaaaaaaaaa"},
    {1,  200,  -64,  44, ".aaaaaaaaa"},
    {1,  155,  -64,  44, "bbbbbbbbbb"},
    {1,  110,  -64,  44, "aaaaaaaaaa"},
    {1,   65,  -64,  44, ".aaaaaaaaa"},
    {1,   20,  -64,  44, "...aaaaaaa"},
    {1,  -25,  156,  44, ".bbbb"},
    {1,  -70,  156,  44, "aaaaa"},
    {1, -115,  156,  44, ".aaaa"},
    {1, -160,  156,  44, ".aaaa"},
};
// Map 1, ids 1 to 142.
const PadRun kMap1[] = {
    {1,  250, -342,  42, "aab.aaabcaa.abbcc"},
    {1,  205, -174,  42, "aabbaa"},
    {1,  160, -174,  42, ".abba."},
    {1,  115, -174,  42, "aabbaa"},
    {1,   70, -174,  42, ".abba."},
    {1,   25, -174,  42, "aabbaa"},
    {1,  -20, -174,  42, ".abba."},
    {1,  -65, -174,  42, "aabbaa"},
    {1, -110, -174,  42, ".abba."},
    {1, -155, -174,  42, ".abba."},
    {1,  121, -342,  42, "b."},
    {1,   77, -342,  42, "ba"},
    {1,   33, -342,  42, "b."},
    {1,  -11, -342,  42, "ba"},
    {1,  -55, -342,  42, "b."},
    {1,  -99, -342,  42, "ba"},
    {1, -143, -342,  42, "b."},
    {1, -187, -342,  42, "ba"},
    {1, -231, -342,  42, "b."},
    {1, -275, -342,  42, "ba"},
    {1, -278, -260,  41, "bbbb.b.bbb"},
    {1,  122,  155,  42, ".cc."},
    {1,   78,  155,  42, "acca"},
    {1,   34,  155,  42, ".cc."},
    {1,  -10,  155,  42, "acca"},
    {1,  -54,  155,  42, ".cc."},
    {1,  -98,  155,  42, "acca"},
    {1, -142,  155,  42, ".cc."},
    {1, -186,  155,  42, "acca"},
    {1, -230,  155,  42, ".cc."},
    {1, -274,  155,  42, "acca"},
    {1, -277,  323,   0, "a"},
};
// Map 2, ids 1 to 132.
const PadRun kMap2[] = {
    {1,  250, -348,  42, "aaaaa.bbbbb.cccccc"},
    {2,  130, -348,  42, "aaaccc...cccaaa."},
    {1,   86, -348,  42, "aaacccdddcccaaa."},
    {1,   42, -348,  42, "aaaccc...cccaaa."},
    {2,  -78, -278,  42, ".aaaccc...cccaaa"},
    {1, -122, -278,  42, ".aaacccdddcccaaa"},
    {1, -166, -278,  42, ".aaaccc...cccaaa"},
    {2, -288, -348,  42, "aaaaa.bbbbb.cccccc"},
};
// Map 3, ids 1 to 132.
const PadRun kMap3[] = {
    {1,  250, -342,  42, "aab.aaabcaa.abbcc"},
    {2,  127, -345,  42, "aa.aa.aa.aa.aaa."},
    {1,   83, -345,  42, "abbbbccccbbbbaaa"},
    {1,   39, -345,  42, ".aaadddeedddaaa."},
    {2,    0,  159,  42, "bba."},
    {1,  -42,  159,  42, "ccaa"},
    {1,  -84,  159,  42, "dda."},
    {1, -126,  159,  42, "ccca"},
    {2, -168,  159,  42, "aac."},
    {1,  -85, -274,  43, "aaabbbbaaa"},
    {1, -127, -274,  43, ".aaccccaa."},
    {2, -169, -274,  43, "aa.abba.aa"},
    {1, -292, -342,  42, "bb.abbba.bbba.bbb"},
};
// Map 4, ids 1 to 120.
const PadRun kMap4[] = {
    {1,  250, -342,  42, "bbbaa.accca.aabbb"},
    {2,  206,  162,  42, "aaaa"},
    {1,  162,  162,  42, "dddd"},
    {1,  118,  162,  42, ".aa."},
    {1,   74,  162,  42, "bbbb"},
    {2,   30,  162,  42, "aaaa"},
    {1,  -14,  162,  42, ".dd."},
    {1,  -58,  162,  42, "aaaa"},
    {1, -102,  162,  42, "eeee"},
    {2, -146,  162,  42, ".bb."},
    {2, -103, -278,   0, "."},
    {2, -147, -278,   0, "."},
    {1, -103, -234,   0, "b"},
    {1, -147, -234,   0, "b"},
    {1, -103, -190,   0, "a"},
    {1, -147, -190,   0, "a"},
    {1, -103, -146,   0, "a"},
    {1, -147, -146,   0, "a"},
    {1, -103, -102,   0, "a"},
    {1, -147, -102,   0, "a"},
    {1, -103,  -58,   0, "a"},
    {1, -147,  -58,   0, "a"},
    {1, -103,  -14,   0, "."},
    {1, -147,  -14,   0, "."},
    {1, -103,   30,   0, "d"},
    {1, -147,   30,   0, "d"},
    {1, -103,   74,   0, "a"},
    {1, -147,   74,   0, "a"},
    {2, -103,  118,   0, "e"},
    {2, -147,  118,   0, "e"},
    {1,  118, -342,  42, "ddbba.bbdd"},
    {1,   72, -342,  42, "ddbbaabbdd"},
    {2,   26, -342,  42, "ddbba.bbdd"},
    {1, -270, -342,  42, "eeeddcca.accddeee"},
};
// Map 5, ids 1 to 130.
const PadRun kMap5[] = {
    {1,  245, -342,  42, "aabbb.ddeedd.bbbaa"},
    {2,  127, -342,  42, "ccccccc"},
    {1,   83, -342,  42, "ddddddd"},
    {1,   39, -342,  42, "aaaaaa."},
    {2,   -5, -342,  42, "bbbbbbb"},
    {1, -124, -280,  41, ".affffaa"},
    {2, -168, -280,  41, "aadddda."},
    {2,  125,  129,  41, ".aha."},
    {1,   83,  129,  41, "ffgff"},
    {2,   41,  129,  41, "addda"},
    {1,   -1,  129,  41, "bbfbb"},
    {2,  -43,  129,  41, "aadaa"},
    {1,  -85,  129,  41, ".beb."},
    {2, -127,  129,  41, "aaeaa"},
    {1, -169,  129,  41, "ffeff"},
    {2, -211,  129,  41, "ccacc"},
    {1, -253,  129,  41, ".acff"},
    {1, -294, -342,  43, "hhggf.fgghh"},
    {2, -294,  129,  41, "aaagghh"},
};
// Map 6, ids 1 to 125.
const PadRun kMap6[] = {
    {1,  245, -342,  42, "bcdefgh.abcdefgha"},
    {2,  123, -342,  42, "bcdefgh.abcdefg."},
    {2,  123,  120,  42, "aaaaa"},
    {1,   79,  120,  42, "bbcc."},
    {1,   35,  120,  42, "ddeee"},
    {1,   -9,  120,  42, "ffggg"},
    {1,  -53,  120,  42, "bbbff"},
    {1,  -97,  120,  42, "aaac."},
    {1, -141,  120,  42, "dddgh"},
    {2, -185,  120,  42, "cccd."},
    {1,   -2, -274,  44, ".adeda."},
    {2,  -47, -274,  44, "abcdcba"},
    {1,  -92, -274,  44, "ccdedcc"},
    {2, -137, -274,  44, "aaeheaa"},
    {1, -182, -274,  44, ".ahhha."},
    {2, -310, -342,   0, "a"},
    {1, -310, -300,  42, "acceegg.bbddffa"},
    {2, -310,  330,   0, "a"},
};
// Map 7, ids 1 to 82.
const PadRun kMap7[] = {
    {1,  245, -342,  42, "aaabbb.ccceee.fff"},
    {2,  120, -342,  42, "bbhh.aaffddbbaa."},
    {1,   -7, -276,  42, ".aagghhaabbff.bb"},
    {2, -137, -342,  42, "aaabbb.ccbbbaaaa"},
    {1, -262, -342,  42, ".bbffggh.hggffbb."},
};
// Map 8, ids 1 to 132.
const PadRun kMap8[] = {
    {2,  245, -342,  42, "bbdd.eeffaabbffgg"},
    {1,  120, -278,  43, "aabbff.ffaacc."},
    {2,   75, -278,  43, "aabbddffddaaba"},
    {1,   30, -278,  43, ".aaffhhggffaa."},
    {2,  -15, -278,  43, "aaddbba.bbddaa"},
    {1,  -60, -278,  43, "ddeeaaffaaeedd"},
    {2, -105, -278,  43, "aaddffhhffddaa"},
    {1, -150, -278,  43, ".aaff.aa.ffaa."},
    {2, -277, -342,  42, "bbffbb.ggdd.bbaad"},
};
// Map 9, ids 1 to 103.
const PadRun kMap9[] = {
    {2,  245, -342,  42, "aa"},
    {1,  245, -258,  42, "abb.dddeeefff"},
    {2,  245,  288,  42, "hh"},
    {2,  201,   78,  42, ".aaafff"},
    {1,  157,   78,  42, "gggeeea"},
    {2,  113,   78,  42, ".aaaddd"},
    {1,  120, -342,  42, "cdb.g.f."},
    {2,  -15, -272,  45, ".a..h."},
    {1, -152, -340,  42, "aa.f.f.eeecccaaa"},
    {2, -106,   80,  42, ".aacc."},
    {1,  -60,   80,  42, "ddeef."},
    {2,  -14,   80,  42, "aacce."},
    {2, -277, -342,  42, "aa"},
    {1, -277, -258,  42, "aggg."},
    {2, -277,  -48,  42, "hhh"},
    {1, -277,   78,  42, ".ggga"},
    {2, -277,  288,  42, "aa"},
};
// Map 50, ids 1 to 19.
const PadRun kMap50[] = {
    {1,   85, -160,   0, "."},
    {1,   42, -160,   0, "a"},
    {1,   -1, -160,   0, "."},
    {1,  -44, -160,   0, "a"},
    {1,  -87, -160,   0, "."},
    {2,   55,  -75,   0, "b"},
    {2,   10,  -75,   0, "."},
    {2,  -35,  -75,   0, "a"},
    {2,  -80,  -75,   0, "."},
    {1,  -80,  -25,   0, "."},
    {1,   44,   13,   0, "a"},
    {1,    2,   13,   0, "."},
    {1,   44,   61,   0, "."},
    {1,    2,   61,   0, "."},
    {1,  -46,   61,   0, "."},
    {1,  -91,   61,   0, "c"},
    {2,    2,  109,   0, "."},
    {2,  -46,  109,   0, "a"},
    {2,  -91,  109,   0, "."},
};
// Map 51, ids 1 to 21.
const PadRun kMap51[] = {
    {2,   60, -150,   0, "."},
    {2,   16, -150,   0, "a"},
    {2,  -28, -150,   0, "."},
    {2,  -72, -150,   0, "d"},
    {1,   16, -104,   0, "."},
    {1,  -28, -104,   0, "a"},
    {1,  -72, -104,   0, "."},
    {1,   16,  -58,   0, "."},
    {1,  -28,  -58,   0, "a"},
    {1,  -72,  -58,   0, "."},
    {2,  -28,  -12,   0, "."},
    {2,  -72,  -12,   0, "d"},
    {1,  -28,   34,   0, "."},
    {1,  -72,   34,  46, "e.a."},
    {2,   54,  112,   0, "a"},
    {2,    8,  112,   0, "."},
    {1,   54,  156,   0, "."},
    {1,    8,  156,   0, "."},
};
// Map 52, ids 1 to 20.
const PadRun kMap52[] = {
    {1,   60, -160,   0, "."},
    {2,   12, -160,   0, "a"},
    {1,   62,  -84,   0, "."},
    {1,   18,  -84,   0, "b"},
    {1,  -26,  -84,   0, "c"},
    {1,  -70,  -84, -44, ".a."},
    {2,   60,   -2,   0, "."},
    {1,   11,   -2,   0, "d"},
    {1,  -38,   -2,   0, "a"},
    {2,  -87,   -2,   0, "b"},
    {1,   60,   80,   0, "."},
    {1,   16,   80,   0, "b"},
    {1,  -28,   80,   0, "a"},
    {1,  -72,   80,  44, ".a."},
    {2,   60,  158,   0, "c"},
    {1,   12,  158,   0, "."},
};
// Map 53, ids 1 to 20.
const PadRun kMap53[] = {
    {1,   60, -168,   0, "."},
    {2,   16, -168,   0, "a"},
    {1,  -28, -168,   0, "f"},
    {2,  -72, -168,   0, "b"},
    {1,   50,  -91,   0, "g"},
    {2,    6,  -91,   0, "f"},
    {1,  -38,  -91,   0, "b"},
    {2,  -82,  -91,   0, "."},
    {1,   50,  -49,   0, "."},
    {2,   50,   -7,   0, "a"},
    {1,   50,   35,   0, "."},
    {2,  -35,  -11,   0, "."},
    {1,  -81,  -11,   0, "f"},
    {2,  -85,   71,   0, "b"},
    {1,  -85,  115,   0, "."},
    {2,  -85,  159,   0, "a"},
    {1,   55,  120,   0, "c"},
    {2,    5,  120,   0, "."},
    {1,   55,  164,   0, "."},
    {2,    5,  164,   0, "f"},
};
// Map 54, ids 1 to 20.
const PadRun kMap54[] = {
    {2,   55, -160,   0, "f"},
    {1,    9, -160,   0, "h"},
    {2,  -37, -160,   0, "a"},
    {1,  -83, -160,   0, "."},
    {2,   55,  -84,   0, "."},
    {1,    9,  -84,   0, "a"},
    {2,  -37,  -84,   0, "f"},
    {1,  -83,  -84,   0, "g"},
    {2,   55,   -2,   0, "."},
    {1,    9,   -2,   0, "d"},
    {2,  -37,   -2,   0, "b"},
    {1,  -83,   -2,   0, "."},
    {2,   55,   80,   0, "."},
    {1,    9,   80,   0, "b"},
    {2,  -37,   80,   0, "d"},
    {1,  -83,   80,   0, "f"},
    {1,   55,  159,   0, "g"},
    {1,    9,  159,   0, "a"},
    {1,  -37,  159,   0, "d"},
    {1,  -83,  159,   0, "."},
};
// Map 55, ids 1 to 23.
const PadRun kMap55[] = {
    {2,   40, -165,  42, ".a"},
    {1,   40,  -81,  42, ".d.f."},
    {2,   40,  129,  42, "a."},
    {2,  -42, -118,  46, "b."},
    {1,  -42,  -26,  46, "f.c"},
    {2,  -42,  112,  46, ".a"},
    {2,  -86, -118,  46, ".a"},
    {1,  -86,  -26,  46, "b.d"},
    {2,  -86,  112,  46, "g."},
};
// Map 56, ids 1 to 24.
const PadRun kMap56[] = {
    {2,   42, -160,   0, "."},
    {1,   -2, -160,   0, "f"},
    {2,  -46, -160,   0, "."},
    {2,   42, -116,   0, "a"},
    {1,   -2, -116,   0, "b"},
    {2,  -46, -116,   0, "c"},
    {1,   42,  -72,   0, "a"},
    {2,   -2,  -72,   0, "."},
    {1,  -46,  -72,   0, "a"},
    {1,   42,  -28,   0, "."},
    {2,   -2,  -28,   0, "f"},
    {1,  -46,  -28,   0, "."},
    {2,   42,   16,   0, "b"},
    {1,   -2,   16,   0, "f"},
    {2,  -46,   16,   0, "c"},
    {2,   42,   60,   0, "b"},
    {1,   -2,   60,   0, "."},
    {2,  -46,   60,   0, "f"},
    {1,   42,  104,   0, "g"},
    {2,   -2,  104,   0, "h"},
    {1,  -46,  104,   0, "."},
    {1,   42,  148,   0, "."},
    {2,   -2,  148,   0, "f"},
    {1,  -46,  148,   0, "."},
};
// Map 57, ids 1 to 20.
const PadRun kMap57[] = {
    {2,   50, -150,   0, "g"},
    {1,    3, -150,   0, "b"},
    {2,  -44, -150,   0, "a"},
    {1,  -88, -150,   0, "."},
    {2,   50, -106,   0, "f"},
    {1,    3, -106,   0, "a"},
    {2,  -44, -106,   0, "."},
    {1,   50,  -62,   0, "g"},
    {2,    3,  -62,   0, "."},
    {1,  -44,  -62,   0, "a"},
    {2,   50,  -18,   0, "f"},
    {1,    3,  -18,   0, "."},
    {2,   50,   26,   0, "a"},
    {1,    3,   26,   0, "."},
    {2,   50,   70,   0, "h"},
    {1,    3,   70,   0, "."},
    {2,   50,  114,   0, "g"},
    {1,    3,  114,   0, "."},
    {2,   50,  158,   0, "a"},
    {1,    3,  158,   0, "."},
};
// Map 58, ids 1 to 18.
const PadRun kMap58[] = {
    {1,   62, -168,  42, ".a.b.a.b."},
    {2,  -65, -172,  42, ".a.c.b.a."},
};
// Map 59, ids 1 to 23.
const PadRun kMap59[] = {
    {1,   65, -163,   0, "d"},
    {2,   24, -163,   0, "."},
    {1,  -17, -163,   0, "c"},
    {2,  -89, -163,   0, "."},
    {1,   65,  -83,   0, "a"},
    {2,   24,  -83,   0, "."},
    {1,  -17,  -83,   0, "d"},
    {1,  -89,  -83,   0, "."},
    {2,   65,   -3,   0, "b"},
    {1,   24,   -3,   0, "."},
    {2,  -17,   -3,   0, "c"},
    {1,  -89,   -3,   0, "."},
    {2,   65,   39,   0, "a"},
    {1,   24,   39,   0, "a"},
    {2,  -17,   39,   0, "a"},
    {1,   65,   81,   0, "."},
    {2,   24,   81,   0, "c"},
    {1,  -17,   81,   0, "f"},
    {2,  -58,   81,   0, "."},
    {1,   42,  158,   0, "a"},
    {2,    0,  158,   0, "."},
    {1,  -42,  158,   0, "a"},
    {2,  -84,  158,   0, "."},
};

// FixedPadLayout scans this list in order; a map not listed here, such as the generated maps 10 to
// 19, gets an empty pad list.
const FixedLayout kFixedLayouts[] = {
    Layout(0, kMap0),
    Layout(1, kMap1),
    Layout(2, kMap2),
    Layout(3, kMap3),
    Layout(4, kMap4),
    Layout(5, kMap5),
    Layout(6, kMap6),
    Layout(7, kMap7),
    Layout(8, kMap8),
    Layout(9, kMap9),
    Layout(50, kMap50),
    Layout(51, kMap51),
    Layout(52, kMap52),
    Layout(53, kMap53),
    Layout(54, kMap54),
    Layout(55, kMap55),
    Layout(56, kMap56),
    Layout(57, kMap57),
    Layout(58, kMap58),
    Layout(59, kMap59),
};

// Ids of grid positions that get no pad at all. A position's id is row × (lastColumn + 1) + column
// + 1, so on map 10 id 17 is column 0 of row 1, and 17 to 48 removes rows 1 and 2 whole.
const IdRange kExcluded10[] = {
    {17, 48}, {64, 71}, {73, 87}, {89, 97}, {102, 103}, {105, 106}, {112, 113}, {118, 119},
    {121, 122}, {128, 129}, {134, 138}, {144, 145}, {150, 154}, {160, 192},
};
// Ids that do get a pad but never a stone, and so take one draw instead of two. Map 10's id 7 is
// column 6 of row 0, which lands at x = -328 + 44 × 6 = -64, y = 245.
const IdRange kFree10[] = {
    {7, 7}, {14, 14}, {56, 56}, {60, 60}, {120, 120}, {146, 146}, {159, 159}, {196, 196},
    {204, 204},
};
const IdRange kExcluded11[] = {
    {18, 51}, {58, 61}, {68, 103}, {109, 120}, {126, 137}, {143, 144}, {153, 154}, {160, 161},
    {170, 204},
};
const IdRange kFree11[] = {
    {10, 10}, {57, 57}, {62, 62}, {108, 108}, {145, 145}, {155, 155}, {159, 159}, {208, 208},
    {217, 217},
};
const IdRange kExcluded12[] = {
    {17, 48}, {64, 97}, {110, 145}, {160, 192},
};
const IdRange kFree12[] = {
    {7, 7}, {12, 12}, {52, 52}, {63, 63}, {100, 100}, {109, 109}, {149, 149}, {159, 159},
    {200, 200}, {206, 206},
};
const IdRange kExcluded13[] = {
    {17, 48}, {55, 58}, {64, 97}, {110, 144}, {160, 192},
};
const IdRange kFree13[] = {
    {3, 3}, {14, 14}, {54, 54}, {62, 62}, {98, 98}, {109, 109}, {151, 151}, {158, 158},
    {201, 201}, {208, 208},
};
const IdRange kExcluded14[] = {
    {17, 49}, {55, 58}, {64, 65}, {71, 74}, {80, 81}, {87, 90}, {96, 97}, {103, 106},
    {112, 113}, {119, 122}, {128, 129}, {135, 138}, {144, 145}, {151, 154}, {160, 192},
};
const IdRange kFree14[] = {
    {7, 7}, {10, 10}, {50, 50}, {54, 54}, {59, 59}, {63, 63}, {146, 146}, {150, 150},
    {155, 155}, {159, 159}, {197, 197}, {202, 202}, {205, 205},
};
const IdRange kExcluded15[] = {
    {17, 48}, {55, 88}, {94, 97}, {101, 113}, {117, 129}, {133, 136}, {144, 145}, {149, 152},
    {160, 192},
};
const IdRange kFree15[] = {
    {5, 5}, {9, 9}, {13, 13}, {52, 52}, {54, 54}, {89, 89}, {93, 93}, {100, 100}, {143, 143},
    {148, 148}, {159, 159}, {199, 199}, {205, 205},
};
const IdRange kExcluded16[] = {
    {17, 58}, {64, 74}, {80, 81}, {89, 90}, {96, 106}, {112, 122}, {128, 128}, {135, 138},
    {144, 144}, {151, 154}, {160, 192},
};
const IdRange kFree16[] = {
    {7, 7}, {9, 9}, {59, 60}, {84, 85}, {123, 123}, {132, 132}, {148, 148}, {156, 157},
    {199, 200},
};
const IdRange kExcluded17[] = {
    {17, 49}, {55, 58}, {64, 70}, {75, 86}, {91, 96}, {101, 102}, {107, 108}, {113, 118},
    {123, 134}, {139, 145}, {151, 154}, {160, 192},
};
const IdRange kFree17[] = {
    {10, 10}, {52, 53}, {60, 61}, {71, 71}, {74, 74}, {100, 100}, {109, 109}, {135, 135},
    {138, 138}, {150, 150}, {155, 155}, {200, 200}, {206, 206},
};
const IdRange kExcluded18[] = {
    {17, 54}, {64, 70}, {80, 115}, {117, 118}, {129, 134}, {145, 150}, {161, 192},
};
const IdRange kFree18[] = {
    {7, 8}, {55, 55}, {63, 63}, {71, 71}, {79, 79}, {116, 116}, {119, 119}, {151, 151},
    {155, 155}, {196, 196}, {199, 199}, {204, 204},
};
const IdRange kExcluded19[] = {
    {17, 51}, {55, 58}, {62, 67}, {71, 74}, {78, 83}, {87, 90}, {94, 129}, {144, 145},
    {160, 192},
};
const IdRange kFree19[] = {
    {6, 6}, {13, 13}, {52, 52}, {54, 54}, {59, 59}, {61, 61}, {84, 84}, {93, 93}, {130, 130},
    {143, 143}, {146, 146}, {159, 159}, {200, 201},
};

// Map 11 is the one grid here with 17 columns, so its ids reach 221 and its free id 217 still
// falls inside the grid.
const GridRow kGridRows[] = {
    // map, x0, y0, last column, last row, excluded ids, free ids
    Grid(10, -328, 245, 15, 12, kExcluded10, kFree10),
    Grid(11, -346, 245, 16, 12, kExcluded11, kFree11),
    Grid(12, -330, 245, 15, 12, kExcluded12, kFree12),
    Grid(13, -320, 245, 15, 12, kExcluded13, kFree13),
    Grid(14, -320, 245, 15, 12, kExcluded14, kFree14),
    Grid(15, -320, 245, 15, 12, kExcluded15, kFree15),
    Grid(16, -330, 245, 15, 12, kExcluded16, kFree16),
    Grid(17, -324, 245, 15, 12, kExcluded17, kFree17),
    Grid(18, -324, 245, 15, 12, kExcluded18, kFree18),
    Grid(19, -330, 245, 15, 12, kExcluded19, kFree19),
};

// Each spot becomes one StonePlacement of mission 50, in this order, with its letter turned into a
// kind by StoneKind.
const StoneSpot kStones50[] = {
    {'a', -203, 85}, {'c', -203, 42}, {'a', -203, -1}, {'d', -203, -44}, {'a', -203, -87},
    {'c', -75, -125}, {'b', -25, -125}, {'a', 13, 86}, {'e', 61, 86},
};
const StoneSpot kStones51[] = {
    {'a', 112, 100}, {'b', 156, 100}, {'c', -150, -116}, {'b', -104, -116}, {'a', -58, -116},
    {'c', -12, -116}, {'d', 34, -116}, {'a', 80, -116}, {'c', 126, -116}, {'f', 172, -116},
};
const StoneSpot kStones52[] = {
    {'a', -216, -70}, {'c', -216, -114}, {'d', -172, -114}, {'b', -128, -114}, {'c', -84, -114},
    {'a', 212, -72}, {'c', 80, -116}, {'d', 124, -116}, {'e', 168, -116}, {'g', 212, -116},
    {'g', -160, 108}, {'c', -2, 108}, {'a', 158, 108},
};
const StoneSpot kStones53[] = {
    {'e', -168, -116}, {'c', -91, 94}, {'a', -47, 94}, {'b', -3, 94}, {'d', 41, 94},
    {'a', -11, -127}, {'f', 208, 55}, {'h', 208, 5},
};
const StoneSpot kStones54[] = {
    {'b', -160, 101}, {'d', -2, 101}, {'f', 159, 101}, {'g', -84, -129}, {'h', 80, -129},
};
const StoneSpot kStones55[] = {
    {'b', -165, 84}, {'a', -123, 84}, {'c', -81, 84}, {'f', -39, 84}, {'a', 3, 84},
    {'e', 45, 84}, {'f', 87, 84}, {'g', 129, 84}, {'b', 171, 84}, {'f', 213, 84},
    {'a', 213, 40}, {'c', -118, -130}, {'a', -72, -130}, {'d', -26, -130}, {'c', 20, -130},
    {'e', 66, -130}, {'a', 112, -130}, {'b', 158, -130},
};
const StoneSpot kStones56[] = {
    {'e', 192, 42}, {'g', 192, -2}, {'h', 192, -46},
};
const StoneSpot kStones57[] = {
    {'b', -150, 97}, {'a', -106, 97}, {'d', -62, 97}, {'f', -18, 97}, {'a', 26, 97},
    {'b', 70, 97}, {'c', 114, 97}, {'f', 158, 97}, {'a', 202, 97}, {'c', 202, 50},
    {'g', 202, 3},
};
const StoneSpot kStones58[] = {
    {'a', -168, 109}, {'c', -126, 109}, {'f', -84, 109}, {'d', -42, 109}, {'a', 0, 109},
    {'c', 42, 109}, {'h', 84, 109}, {'c', 126, 109}, {'a', 168, 109}, {'f', 210, 109},
    {'d', 210, 62}, {'b', -214, -65}, {'a', -214, -112}, {'d', -172, -112}, {'h', -130, -112},
    {'d', -88, -112}, {'c', -46, -112}, {'e', -4, -112}, {'c', 38, -112}, {'a', 80, -112},
    {'g', 122, -112}, {'d', 164, -112},
};
const StoneSpot kStones59[] = {
    {'g', -207, 65}, {'d', -207, 24}, {'f', -207, -17}, {'e', -83, 106}, {'h', -83, -130},
    {'e', 81, -99}, {'g', 81, -140}, {'h', 158, 84},
};

// Index i here must stay index i of the vectors FreeStandingStones builds, since it finds a
// mission's stones by that index.
const StoneLayout kStoneLayouts[] = {
    Stones(50, kStones50), Stones(51, kStones51), Stones(52, kStones52), Stones(53, kStones53),
    Stones(54, kStones54), Stones(55, kStones55), Stones(56, kStones56), Stones(57, kStones57),
    Stones(58, kStones58), Stones(59, kStones59),
};
// clang-format on

std::vector<int> ExpandIds(const IdRange* ranges, std::size_t count) {
    // Lists every id of every range in the order given, with no sorting or merging; a range whose
    // first is above its last adds nothing.
    std::vector<int> ids;
    for (std::size_t i = 0; i < count; ++i) {
        for (int id = ranges[i].first; id <= ranges[i].last; ++id) ids.push_back(id);
    }
    return ids;
}

// A null list or a count of 0 or less holds nothing, so a grid may leave out either list. The
// search is linear, so the order of ids in the list does not matter.
bool Contains(const int* ids, int count, int id) {
    return ids != nullptr && count > 0 && std::find(ids, ids + count, id) != ids + count;
}

}  // namespace

// Returns a fresh vector each call. Map 0's first run "aaa." gives ids 1 to 4 at x -328, -284,
// -240 and -196, all at y 123, with stone kind 0 on id 4.
std::vector<PadEntry> FixedPadLayout(int map) {
    std::vector<PadEntry> pads;
    for (const FixedLayout& layout : kFixedLayouts) {
        if (layout.map != map) continue;
        // The id keeps counting across all runs of the map instead of restarting per run, so map
        // 0's second run starts at id 5.
        int id = 1;
        for (std::size_t r = 0; r < layout.runCount; ++r) {
            const PadRun& run = layout.runs[r];
            // The run string's terminating null ends the run; nothing else bounds the count.
            for (int i = 0; run.stones[i] != '\0'; ++i) {
                // The pad's x is the run's x plus step times its place in the string, and its
                // stone kind comes straight from the character.
                pads.push_back({run.list, id++, 0, StoneKind(run.stones[i]),
                                static_cast<float>(run.x + run.step * i), static_cast<float>(run.y),
                                kPadSize, kPadSize});
            }
        }
    }
    return pads;
}

// A function-local static, built on the first call and kept for the rest of the program, so the
// reference it returns never dangles. Its grids are in kGridRows order with their id ranges
// already expanded.
const std::vector<PadGrid>& PadGrids() {
    // A C++ static local is initialised once, even when first reached from several threads at the
    // same time.
    static const std::vector<PadGrid> grids = [] {
        std::vector<PadGrid> all;
        for (const GridRow& row : kGridRows) {
            all.push_back({row.map, row.x0, row.y0, row.lastColumn, row.lastRow,
                           ExpandIds(row.excluded, row.excludedCount),
                           ExpandIds(row.free, row.freeCount)});
        }
        return all;
    }();
    return grids;
}

// Ids number every grid position row by row, excluded ones included, so a pad's id alone fixes its
// cell. An excluded position takes no draw, a free one takes one and any other takes two. Map 10
// keeps 208 − 121 = 87 pads, 9 of them free, and so takes 9 + 78 × 2 = 165 draws. Calling it
// again, or for another grid first, moves every draw after it.
std::vector<PadEntry> GeneratePadGridEntries(float x0, float y0, int lastColumn, int lastRow,
                                             const int* excludedIds, int excludedCount,
                                             const int* freeIds, int freeCount) {
    std::vector<PadEntry> pads;
    int id = 1;
    for (int row = 0; row <= lastRow; ++row) {
        // The id is advanced in the loop header, so skipping an excluded position with continue
        // still advances it and later ids keep their cells.
        for (int column = 0; column <= lastColumn; ++column, ++id) {
            // An id in both lists is excluded: this test runs first and takes no draw.
            if (Contains(excludedIds, excludedCount, id)) continue;
            int stone = 0;
            if (!Contains(freeIds, freeCount, id)) {
                // The stone draw comes before the list draw; swapping the two would change every
                // pad the sequence produces.
                stone = kStoneKinds.first + GameRand() % kStoneKinds.Count();
            }
            // An odd draw puts the pad in kPadList1 and an even one in kPadList2.
            const int list = GameRand() % 2 == 1 ? kPadList1 : kPadList2;
            // Each column moves x right by 44 and each row moves y down by 44 from the grid's
            // origin.
            pads.push_back({list, id, 0, stone, x0 + kGridSpacing * column, y0 - kGridSpacing * row,
                            kPadSize, kPadSize});
        }
    }
    return pads;
}

// Missions 50 to 59 get their stones in table order; any other mission gets the shared empty
// vector. The reference stays valid for the whole run.
const std::vector<StonePlacement>& FreeStandingStones(int mission) {
    // Built once: every level reset asks, and play allocates nothing.
    static const std::vector<std::vector<StonePlacement>> byLayout = [] {
        // Builds one vector per entry of kStoneLayouts, in the same order, which the lookup below
        // relies on.
        std::vector<std::vector<StonePlacement>> all;
        for (const StoneLayout& layout : kStoneLayouts) {
            std::vector<StonePlacement> stones;
            for (std::size_t i = 0; i < layout.count; ++i) {
                const StoneSpot& spot = layout.stones[i];
                stones.push_back({StoneKind(spot.letter), static_cast<float>(spot.x),
                                  static_cast<float>(spot.y)});
            }
            // Moving the finished vector in avoids copying its placements a second time.
            all.push_back(std::move(stones));
        }
        return all;
    }();
    // Static, so returning it by reference does not hand out a destroyed local.
    static const std::vector<StonePlacement> none;
    // A linear scan over ten entries; the first layout whose mission matches is returned.
    for (std::size_t i = 0; i < std::size(kStoneLayouts); ++i) {
        if (kStoneLayouts[i].mission == mission) return byLayout[i];
    }
    return none;
}
