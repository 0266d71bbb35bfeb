// Pad layouts, the generated grids and the free-standing stones: their counts,
// places and stones, and the grids drawn cell by cell from the random
// sequence, against figures typed out here.
#include "world/pad_layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world/game_random.h"

namespace {

// Expected or counted pads of one map. list1 and list2 are the pads of each list, the *Stones
// fields count how many of those carry a stone, and all is the total. Count fills the same shape
// from a pad vector, so expected and actual can be compared field by field.
struct PadCounts {
    int map;
    int list1;
    int list1Stones;
    int list2;
    int list2Stones;
    int all;
};

// clang-format off
const PadCounts kFixedCounts[] = {
    { 0, 158, 139,  0,  0, 158}, { 1, 142, 113,  0,  0, 142}, { 2, 82, 70, 50, 40, 132},
    { 3,  98,  88, 34, 25, 132}, { 4,  94,  84, 26, 21, 120}, { 5, 76, 68, 54, 51, 130},
    { 6,  83,  75, 42, 39, 125}, { 7,  50,  43, 32, 29,  82}, { 8, 56, 48, 76, 72, 132},
    { 9,  60,  50, 43, 34, 103},
    {50,  12,   4,  7,  3,  19}, {51,  13,   4,  8,  4,  21}, {52, 16,  8,  4,  3,  20},
    {53,  10,   5, 10,  7,  20}, {54,  12,   9,  8,  5,  20}, {55, 11,  6, 12,  6,  23},
    {56,  12,   6, 12,  9,  24}, {57,  10,   4, 10,  8,  20}, {58,  9,  4,  9,  4,  18},
    {59,  12,   8, 11,  5,  23},
};

// Counts for the generated maps 10 to 19. They are matched to the output of GenerateAllGrids by
// index, not by the map field, so this table must stay in PadGrids order; the map field only names
// the map in failures.
const PadCounts kGridCounts[] = {
    {10, 39, 36, 48, 42, 87}, {11, 42, 38, 40, 35, 82}, {12, 35, 29, 38, 34, 73},
    {13, 30, 25, 40, 35, 70}, {14, 56, 48, 46, 41, 102}, {15, 29, 24, 40, 32, 69},
    {16, 41, 34, 45, 39, 86}, {17, 40, 33, 40, 32, 80}, {18, 41, 34, 40, 34, 81},
    {19, 37, 33, 41, 31, 78},
};

// Rows from the top: '-' no pad, A-H a list-1 pad with stone 250-257, a-h a list-2
// pad with that stone, '1' and '2' a pad of that list without a stone.
const std::pair<int, const char*> kGridPictures[] = {
    {10, "BgbgcB1DDGEeb2fG/----------------/----------------/hdfDdHC1AHE2GFD-/-------b--------/-------E--------/-gaaa--G--CcGbF-/-eegd--2--hDcCF-/-DcCC-----CbaFF-/-2cbD-----hhgf2-/----------------/----------------/GHB1BBbfgcf2hhhb"},
    {11, "DbGeefhEG1ceHAAHG/-----------------/-----------------/ffHAh2----1aEfDF-/-----------------/-----------------/-DCac2-----------/-eBGfg-----------/-edbHa--1cAacDfe-/-1gDD2--EdaDfBHC-/-----------------/-----------------/GaB2ECfbEdFA2GDhH"},
    {12, "FCBbGa1gfhH1BaAb/----------------/----------------/bgb2GBCcdHaGbb2-/----------------/----------------/-aD2hBgacHGb1---/----------------/----------------/-fdA2AdDBEEFAB1-/----------------/----------------/egadfgD1aDgGA1ac"},
    {13, "dG1eAahgfdDgf2Fb/----------------/----------------/Bfhgd1----Ffe2g-/----------------/----------------/-1DDaeddfbCH2---/----------------/----------------/ChffBb2EAEAeG1e-/----------------/----------------/CGBFabfB1BFeHcg2"},
    {14, "BEHHdd1gH1DfcFcH/----------------/----------------/-1Ggb1----2EEB1-/-gDaAA----AdcbA-/-BafBG----bdeHA-/-AHhEf----BDbfB-/-HfAAg----ddcHE-/-FCCbe----DhcGH-/-1ghA2----1DaG2-/----------------/----------------/Hbbf2Gdah1FH2BfH"},
    {15, "AFHb2afc2Cde1Adb/----------------/----------------/FaD1g1----------/----------------/--------2GBB2---/-Ae1------------/-bea------------/-Gfb----EFefce2-/-CH2----BDccCb2-/----------------/----------------/abhheF1eacDA2DGb"},
    {16, "CcCHGA1D1aFCcffE/----------------/----------------/----------11DBc-/----------dFDCe-/-cf22EHD--gbbEb-/----------fDecH-/----------2HDhb-/fGf2Ed----hFceC-/bef1Ah----b11Cd-/----------------/----------------/eCDegb22fabAACgA"},
    {17, "EhhCcebgA1hCceGa/----------------/----------------/-cD21A----C21aB-/------2fe1------/------Cdbg------/cEG1--DDaC--2fbF/------CGfb------/------1Ge2------/-HHbB2----2aBAe-/----------------/----------------/eebGHFD1bCbGC2HF"},
    {18, "eGegGg21hcGeECBF/----------------/----------------/------2GCehahh1-/------1cGGgEEe2-/----------------/----------------/---1--1ddhdcEgCe/------FdfEEECbHA/------2bFB2ACaFB/----------------/----------------/Bce1Cf2EGFD1hgch"},
    {19, "ACEgc2CGDCbg2FEG/----------------/----------------/---1F2----2b2---/---aEa----hHe---/---2Ae----ah1---/----------------/----------------/-2ADHfeDCdgBed2-/-1DdEEaABEhCCD1-/----------------/----------------/bbeghBb22AAhhcDb"},
};
// clang-format on

PadCounts Count(int map, const std::vector<PadEntry>& pads) {
    // Any pad whose list is not kPadList1 is counted as list 2, and ExpectWellFormed is what
    // catches a list that is neither. A pad has a stone when obstacleKind is not 0.
    PadCounts c{map, 0, 0, 0, 0, static_cast<int>(pads.size())};
    for (const PadEntry& p : pads) {
        if (p.list == kPadList1) {
            ++c.list1;
            if (p.obstacleKind != 0) ++c.list1Stones;
        } else {
            ++c.list2;
            if (p.obstacleKind != 0) ++c.list2Stones;
        }
    }
    return c;
}

// Pads of several maps added up.
struct Totals {
    int all = 0;
    int list1 = 0;
    int list2 = 0;
    int stones = 0;

    void Add(const PadCounts& c) {
        all += c.all;
        list1 += c.list1;
        list2 += c.list2;
        // Stones of both lists go into one total, which is the form the Expect figures are given
        // in.
        stones += c.list1Stones + c.list2Stones;
    }
    void Expect(int wantAll, int wantList1, int wantList2, int wantStones) const {
        EXPECT_EQ(all, wantAll);
        EXPECT_EQ(list1, wantList1);
        EXPECT_EQ(list2, wantList2);
        EXPECT_EQ(stones, wantStones);
    }
};

// Compares every count except map. It uses EXPECT rather than ASSERT, so all mismatched counts of
// a map are reported together under its trace.
void ExpectCounts(const PadCounts& expected, const std::vector<PadEntry>& pads) {
    const PadCounts got = Count(expected.map, pads);
    SCOPED_TRACE("map " + std::to_string(expected.map));
    EXPECT_EQ(got.list1, expected.list1);
    EXPECT_EQ(got.list1Stones, expected.list1Stones);
    EXPECT_EQ(got.list2, expected.list2);
    EXPECT_EQ(got.list2Stones, expected.list2Stones);
    EXPECT_EQ(got.all, expected.all);
}

// Every pad: a known list, kind 0, a 40 by 40 box, a stone kind of 0 or 250 to
// 257, whole-number coordinates, and an id no other pad of its map has.
void ExpectWellFormed(int map, const std::vector<PadEntry>& pads) {
    SCOPED_TRACE("map " + std::to_string(map));
    std::set<int> ids;
    for (const PadEntry& p : pads) {
        EXPECT_TRUE(p.list == kPadList1 || p.list == kPadList2) << "id " << p.id;
        EXPECT_EQ(p.kind, 0) << "id " << p.id;
        EXPECT_EQ(p.width, 40) << "id " << p.id;
        EXPECT_EQ(p.height, 40) << "id " << p.id;
        // No stone, or one of the stones a to h.
        EXPECT_TRUE(p.obstacleKind == 0 || (p.obstacleKind >= 250 && p.obstacleKind <= 257))
            << "id " << p.id;
        // Casting to int drops any fraction, so the coordinate equals its round trip only when it
        // is a whole number; 12.5 becomes 12 and fails.
        EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x))) << "id " << p.id;
        EXPECT_EQ(p.y, static_cast<float>(static_cast<int>(p.y))) << "id " << p.id;
        // insert reports false for an id already in the set, so a second pad with the same id
        // fails here.
        EXPECT_TRUE(ids.insert(p.id).second) << "id " << p.id << " twice";
    }
}

// The fields ExpectPad checks, in aggregate order list, id, stone, x, y. Pad{1, 1, 250, -328, 123}
// is a list-1 pad with id 1 and stone 250 at -328,123.
struct Pad {
    int list;
    int id;
    int stone;
    float x;
    float y;
};

// Finds the pad by id with a linear search and checks only the first match; a missing id gives one
// failure. Duplicate ids are left to ExpectWellFormed.
void ExpectPad(const std::vector<PadEntry>& pads, const Pad& want) {
    for (const PadEntry& p : pads) {
        if (p.id != want.id) continue;
        EXPECT_EQ(p.list, want.list) << "id " << want.id;
        EXPECT_EQ(p.obstacleKind, want.stone) << "id " << want.id;
        EXPECT_EQ(p.x, want.x) << "id " << want.id;
        EXPECT_EQ(p.y, want.y) << "id " << want.id;
        return;
    }
    ADD_FAILURE() << "no pad with id " << want.id;
}

// Draws a generated grid in the notation of kGridPictures. Cell ids run from 1 across each row and
// then down, so the cell at (row, column) has id row * (lastColumn + 1) + column + 1. Map 10's
// rows of 16 cells and 13 rows give ids 1 to 208. Rows are joined with '/'.
std::string Picture(const PadGrid& grid, const std::vector<PadEntry>& pads) {
    std::map<int, const PadEntry*> byId;
    // The pointers into pads stay valid because pads is not changed while the picture is drawn;
    // with a repeated id, the later pad wins.
    for (const PadEntry& p : pads) byId[p.id] = &p;
    std::string picture;
    int id = 1;
    for (int row = 0; row <= grid.lastRow; ++row) {
        if (row > 0) picture += '/';
        for (int column = 0; column <= grid.lastColumn; ++column, ++id) {
            auto it = byId.find(id);
            if (it == byId.end()) {
                picture += '-';
                continue;
            }
            const PadEntry& p = *it->second;
            // '1' or '2' is a pad of that list with no stone. Otherwise the letter's case gives
            // the list and its offset gives the stone, so list 2 with stone 256 becomes 'a' + 6 =
            // 'g'.
            if (p.obstacleKind == 0) {
                picture += p.list == kPadList1 ? '1' : '2';
            } else {
                const char base = p.list == kPadList1 ? 'A' : 'a';
                picture += static_cast<char>(base + (p.obstacleKind - 250));
            }
        }
    }
    return picture;
}

// What the pad step produces for maps 10 to 19 at the start of a run.
std::vector<std::vector<PadEntry>> GenerateAllGrids() {
    // Restarts the random sequence so every call generates the grids from the same draws. The
    // grids are then made one after another, in PadGrids order, from one shared sequence, so each
    // grid's cells depend on how many draws the grids before it took.
    ResetGameRandForTests();
    std::vector<std::vector<PadEntry>> all;
    for (const PadGrid& g : PadGrids()) {
        // The excluded and free ids go in as pointer-and-count pairs taken from the grid's
        // vectors.
        all.push_back(GeneratePadGridEntries(g.x0, g.y0, g.lastColumn, g.lastRow,
                                             g.excludedIds.data(),
                                             static_cast<int>(g.excludedIds.size()),
                                             g.freeIds.data(), static_cast<int>(g.freeIds.size())));
    }
    return all;
}

}  // namespace

TEST(FixedPadLayouts, EveryMapHasItsPadsAndStonesInBothLists) {
    Totals totals;
    for (const PadCounts& expected : kFixedCounts) {
        const std::vector<PadEntry> pads = FixedPadLayout(expected.map);
        ExpectCounts(expected, pads);
        ExpectWellFormed(expected.map, pads);
        // The ids of a fixed layout are its order: 1, 2, 3, ... without gaps.
        for (std::size_t i = 0; i < pads.size(); ++i) {
            ASSERT_EQ(pads[i].id, static_cast<int>(i) + 1) << "map " << expected.map;
        }
        totals.Add(Count(expected.map, pads));
    }
    // 1464 is the sum of the all column: 1256 pads for maps 0 to 9 and 208 for missions 50 to 59.
    // 1016 + 448 gives the same total split by list.
    totals.Expect(1464, 1016, 448, 1201);
}

TEST(FixedPadLayouts, OtherMapsHaveNoFixedLayout) {
    // Covers the generated maps 10, 15 and 19 and the numbers on either side of both fixed ranges;
    // each must give an empty layout.
    for (int map : {-1, 10, 15, 19, 20, 49, 60, 99}) {
        EXPECT_TRUE(FixedPadLayout(map).empty()) << "map " << map;
    }
}

TEST(FixedPadLayouts, PadsStandWhereTheLayoutsPutThem) {
    const std::vector<PadEntry> map0 = FixedPadLayout(0);
    // Map 0's runs before y 245 hold 72 pads, so id 76 is the fourth pad of "aaa.aaaaaaaaaaaa", a
    // '.' at -328 + 3 * 44 = -196. Id 158 is the fifth pad of the last run, at 156 + 4 * 44 = 332.
    for (const Pad& p :
         {Pad{1, 1, 250, -328, 123}, Pad{1, 2, 250, -284, 123}, Pad{1, 3, 250, -240, 123},
          Pad{1, 4, 0, -196, 123}, Pad{1, 5, 251, -328, 78}, Pad{1, 76, 0, -196, 245},
          Pad{1, 158, 250, 332, -160}}) {
        ExpectPad(map0, p);
    }
    const std::vector<PadEntry> map1 = FixedPadLayout(1);
    ExpectPad(map1, {1, 142, 250, 323, -277});
    ExpectPad(map1, {1, 92, 251, -260, -278});  // the row of 41-pixel steps
    // Id 101 is the tenth pad of that run: -260 + 41 * 9 = 109.
    ExpectPad(map1, {1, 101, 251, 109, -278});

    const std::vector<PadEntry> map9 = FixedPadLayout(9);
    ExpectPad(map9, {2, 1, 250, -342, 245});
    ExpectPad(map9, {1, 3, 250, -258, 245});
    // Ids 47 to 52 are the run with a step of 45, so id 51 stands at -272 + 45 * 4 = -92 with
    // stone 'h'.
    ExpectPad(map9, {2, 47, 0, -272, -15});
    ExpectPad(map9, {2, 51, 257, -92, -15});
    ExpectPad(map9, {2, 103, 250, 330, -277});

    // A run that steps to the left.
    const std::vector<PadEntry> map52 = FixedPadLayout(52);
    ExpectPad(map52, {1, 6, 0, -84, -70});
    // A step of -44 from -84 puts id 7 at -128 and id 8 at -172.
    ExpectPad(map52, {1, 7, 250, -128, -70});
    ExpectPad(map52, {1, 8, 0, -172, -70});
    ExpectPad(map52, {1, 20, 0, 158, 12});

    const std::vector<PadEntry> map58 = FixedPadLayout(58);
    // Map 58's list-1 run of nine pads steps 42 from -168 to 168, and its list-2 run, ids 10 to
    // 18, steps from -172 to 164.
    ExpectPad(map58, {1, 9, 0, 168, 62});
    ExpectPad(map58, {2, 10, 0, -172, -65});
    ExpectPad(map58, {2, 18, 0, 164, -65});
}

TEST(FixedPadLayouts, MapsZeroAndOneOfferOnlyTheFirstFamily) {
    for (int map : {0, 1}) {
        for (const PadEntry& p : FixedPadLayout(map)) {
            ASSERT_EQ(p.list, kPadList1) << "map " << map << " id " << p.id;
        }
    }
}

TEST(FixedPadLayouts, MapSixKeepsItsDoubledPads) {
    const std::vector<PadEntry> map6 = FixedPadLayout(6);
    // Ids 29 to 33 are the last five pads of the 16-pad list-2 run that starts at -342 (ids 18 to
    // 33). Its index 11 lands at -342 + 42 * 11 = 120, with stones 'd' to 'g' and one '.'. Ids 34
    // to 38 are a second run on the same five spots, all with stone 250.
    const int firstStones[5] = {253, 254, 255, 256, 0};
    for (int i = 0; i < 5; ++i) {
        const float x = 120.0f + 42.0f * i;
        ExpectPad(map6, {2, 29 + i, firstStones[i], x, 123});
        ExpectPad(map6, {2, 34 + i, 250, x, 123});
    }
    // The later pads come after the earlier ones, so a press reaches the earlier.
    ASSERT_EQ(map6.size(), 125u);
    // Index 28 holds id 29 because fixed ids follow the order without gaps.
    EXPECT_EQ(map6[28].id, 29);
    EXPECT_EQ(map6[33].id, 34);
}

TEST(PadGrids, TheTenGridsComeOutCellForCell) {
    const std::vector<std::vector<PadEntry>> grids = GenerateAllGrids();
    // The pictures and counts are matched by index, so PadGrids must give maps 10 to 19 in that
    // order; the map check on each entry confirms it.
    ASSERT_EQ(PadGrids().size(), 10u);
    ASSERT_EQ(grids.size(), 10u);
    Totals totals;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const PadGrid& grid = PadGrids()[i];
        EXPECT_EQ(grid.map, kGridPictures[i].first);
        // The picture checks every cell's list and stone, and every empty cell, in one comparison.
        EXPECT_EQ(Picture(grid, grids[i]), kGridPictures[i].second) << "map " << grid.map;
        ExpectCounts(kGridCounts[i], grids[i]);
        ExpectWellFormed(grid.map, grids[i]);
        totals.Add(Count(grid.map, grids[i]));
    }
    // 808 is the sum of kGridCounts' all column; 390 + 418 gives the same total by list.
    totals.Expect(808, 390, 418, 689);
}

TEST(PadGrids, TheGridsTakeTheFirst1497DrawsAndComeOutTheSameEveryTime) {
    const std::vector<std::vector<PadEntry>> first = GenerateAllGrids();
    // The first draw after all ten grids. Generating again from a reset must end at the same place
    // in the sequence.
    const int nextDraw = GameRand();
    const std::vector<std::vector<PadEntry>> second = GenerateAllGrids();
    EXPECT_EQ(GameRand(), nextDraw);

    // The 1498th value of the sequence, worked out on its own.
    std::uint32_t state = 1;
    int value = 0;
    for (int i = 0; i < 1498; ++i) {
        state = state * 214013u + 2531011u;
        value = static_cast<int>((state >> 16) & 32767u);
    }
    EXPECT_EQ(nextDraw, value);

    ASSERT_EQ(first.size(), second.size());
    for (std::size_t g = 0; g < first.size(); ++g) {
        ASSERT_EQ(first[g].size(), second[g].size());
        for (std::size_t i = 0; i < first[g].size(); ++i) {
            const PadEntry& a = first[g][i];
            const PadEntry& b = second[g][i];
            // Only list, id, stone and place are compared; kind and size are checked by
            // ExpectWellFormed in another test.
            EXPECT_TRUE(a.list == b.list && a.id == b.id && a.obstacleKind == b.obstacleKind &&
                        a.x == b.x && a.y == b.y)
                << "grid " << g << " pad " << i;
        }
    }
}

TEST(PadGrids, CellsAndIdsFollowTheGrid) {
    const std::vector<std::vector<PadEntry>> grids = GenerateAllGrids();
    const std::vector<PadEntry>& map10 = grids[0];
    // Id 1 takes draws 41 (stone 251) and 18467 (odd: list 1); id 2 takes 6334
    // (stone 256) and 26500 (even: list 2).
    ExpectPad(map10, {1, 1, 251, -328, 245});
    ExpectPad(map10, {2, 2, 256, -284, 245});
    // A free cell has no stone.
    ExpectPad(map10, {1, 7, 0, -64, 245});
    // Ids 17 to 48 are excluded: no pads, and the ids are used up all the same.
    for (const PadEntry& p : map10) EXPECT_FALSE(p.id >= 17 && p.id <= 48) << p.id;
    // Id 49 opens row 3 (16 cells a row), 3 * 44 below 245 at y 113. Its picture letter 'h' means
    // list 2 with stone 257.
    ExpectPad(map10, {2, 49, 257, -328, 113});
    // Ids 193 to 208 are the bottom row.
    for (const PadEntry& p : map10) {
        if (p.id >= 193) {
            // Row 12 is 12 * 44 = 528 below 245, at -283, and columns step 44 to the right.
            EXPECT_EQ(p.y, -283) << p.id;
            EXPECT_EQ(p.x, -328 + 44 * (p.id - 193)) << p.id;
        }
    }
    // Map 11 has 17 columns; its last cell is id 221.
    const std::vector<PadEntry>& map11 = grids[1];
    ASSERT_FALSE(map11.empty());
    // 17 columns by 13 rows is 221 cells. The last cell is in column 16, so x 358 is 16 * 44 to
    // the right of the grid's first column.
    EXPECT_EQ(map11.back().id, 221);
    EXPECT_EQ(map11.back().x, 358);
    EXPECT_EQ(map11.back().y, -283);
}

TEST(PadGrids, AFreeCellCostsOneDrawAndAnIdListedTwiceCountsOnce) {
    // Duplicates in both lists must act as a single entry.
    const int excluded[] = {2, 2, 3};
    const int freeIds[] = {4, 4};
    ResetGameRandForTests();
    // Cells 1 to 4 of one row: 1 takes two draws (41, 18467), 2 and 3 none, 4 one
    // (6334, even).
    const std::vector<PadEntry> pads = GeneratePadGridEntries(0, 0, 3, 0, excluded, 3, freeIds, 2);
    // Cells 2 and 3 are excluded, so only ids 1 and 4 are produced; id 4 is in column 3, at x 3 *
    // 44 = 132.
    ASSERT_EQ(pads.size(), 2u);
    ExpectPad(pads, {1, 1, 251, 0, 0});
    ExpectPad(pads, {2, 4, 0, 132, 0});
    // The next draw is the fourth value, 26500, which shows that only three draws were taken.
    EXPECT_EQ(GameRand(), 26500);

    ResetGameRandForTests();
    // A 2 by 2 grid from 10,20 with nothing excluded or free: four pads, each taking two draws.
    const std::vector<PadEntry> bare = GeneratePadGridEntries(10, 20, 1, 1, nullptr, 0, nullptr, 0);
    // Id 4 is in row 1, column 1: x 10 + 44 = 54 and y 20 - 44 = -24.
    ASSERT_EQ(bare.size(), 4u);
    // Id 4 takes the seventh and eighth draws, 11478 and 29358.
    ExpectPad(bare, {2, 4, 256, 54, -24});
}

TEST(FreeStandingStones, MissionsFiftyToFiftyNineHaveTheirStones) {
    const std::pair<int, int> counts[] = {{50, 9},  {51, 10}, {52, 13}, {53, 8},  {54, 5},
                                          {55, 18}, {56, 3},  {57, 11}, {58, 22}, {59, 8}};
    int all = 0;
    for (const auto& [mission, count] : counts) {
        const std::vector<StonePlacement> stones = FreeStandingStones(mission);
        EXPECT_EQ(static_cast<int>(stones.size()), count) << "mission " << mission;
        all += static_cast<int>(stones.size());
        // No free-standing stone stands on a pad of its map.
        std::set<std::pair<float, float>> padSpots;
        // Missions share their numbers with the fixed layouts 50 to 59, so each mission's stones
        // are checked against that layout's pad spots, compared as exact float pairs.
        for (const PadEntry& p : FixedPadLayout(mission)) padSpots.insert({p.x, p.y});
        for (const StonePlacement& s : stones) {
            EXPECT_GE(s.kind, 250) << "mission " << mission;
            EXPECT_LE(s.kind, 257) << "mission " << mission;
            EXPECT_EQ(padSpots.count({s.x, s.y}), 0u)
                << "mission " << mission << " stone at " << s.x << "," << s.y;
        }
    }
    // 107 is the sum of the ten counts above.
    EXPECT_EQ(all, 107);
}

TEST(FreeStandingStones, StonesComeInTheirOrderAtTheirPlaces) {
    const std::vector<StonePlacement> m56 = FreeStandingStones(56);
    ASSERT_EQ(m56.size(), 3u);
    // The notation's "e 192,42; g 192,-2; h 192,-46": e, g and h are 254, 256 and 257.
    const StonePlacement want56[] = {{254, 192, 42}, {256, 192, -2}, {257, 192, -46}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m56[i].kind, want56[i].kind) << i;
        EXPECT_EQ(m56[i].x, want56[i].x) << i;
        EXPECT_EQ(m56[i].y, want56[i].y) << i;
    }
    const std::vector<StonePlacement> m58 = FreeStandingStones(58);
    ASSERT_EQ(m58.size(), 22u);
    // The first and last items of mission 58's line are "a -168,109" and "d 164,-112", so the
    // kinds are 250 and 253.
    EXPECT_EQ(m58.front().kind, 250);
    EXPECT_EQ(m58.front().x, -168);
    EXPECT_EQ(m58.front().y, 109);
    EXPECT_EQ(m58.back().kind, 253);
    EXPECT_EQ(m58.back().x, 164);
    EXPECT_EQ(m58.back().y, -112);
}

TEST(FreeStandingStones, OtherMissionsHaveNone) {
    // Includes fixed-layout maps 0 and 4 and grid maps 10 and 19, since only missions 50 to 59
    // have free-standing stones.
    for (int mission : {0, 4, 10, 19, 49, 60, -1}) {
        EXPECT_TRUE(FreeStandingStones(mission).empty()) << "mission " << mission;
    }
}
