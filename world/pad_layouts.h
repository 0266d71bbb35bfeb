#pragma once
// Where the build pads and the free-standing stones of every map are. The pad
// step of CCGameWorld::CreateObjects replays these entries as AddPad calls on the
// map's two pad lists; CCGameWorld::PlaceStones spawns the free-standing stones.
#include <vector>

#include "kinds/kind_ranges.h"

// The two pad lists of a map: list 1 (CCGameWorld::m_towerPads, tower kinds 0
// to 5) and list 2 (CCGameWorld::m_towerPads2, tower kinds 6 to 11).
inline constexpr int kPadList1 = 1;
inline constexpr int kPadList2 = 2;

// One AddPad call: the list it goes to and the call's arguments.
struct PadEntry {
    int list;
    int id;            // pad number within the map, shared by both lists
    int kind;          // always 0: a pad has no tower kind until one is built
    int obstacleKind;  // 0, or the stone kind that stands on the pad
    float x;
    float y;
    float width;
    float height;
};

// The fixed layout of map 0 to 9 or 50 to 59 in the order of its AddPad calls,
// which is also the order of the ids. Empty for every other map.
std::vector<PadEntry> FixedPadLayout(int map);

// The arguments of one GeneratePadGrid call, for maps 10 to 19.
struct PadGrid {
    int map;
    float x0;  // centre of the top-left cell
    float y0;
    int lastColumn;  // both last indices are included
    int lastRow;
    std::vector<int> excludedIds;  // cells without a pad
    std::vector<int> freeIds;      // pads without a stone
};

// The ten grids in the order the pad step generates them (map 10 first).
const std::vector<PadGrid>& PadGrids();

// Walks a grid row by row from the top and, in a row, from the left; the cell in
// row r and column c has id r * (lastColumn + 1) + c + 1. An excluded cell gets
// no pad and costs no draw. Any other cell draws its stone first unless it is
// free (kind 250 + draw % 8), then draws its list (odd: list 1, even: list 2).
// Draws from GameRand, so the grids are the same on every run as long as they
// take the first draws of it.
std::vector<PadEntry> GeneratePadGridEntries(float x0, float y0, int lastColumn, int lastRow,
                                             const int* excludedIds, int excludedCount,
                                             const int* freeIds, int freeCount);

struct StonePlacement {
    int kind;
    float x;
    float y;
};

// The free-standing stones of mission 50 to 59 in spawn order; empty for every
// other mission. The lists live until the process ends.
const std::vector<StonePlacement>& FreeStandingStones(int mission);
