/*
 * Turns the game's build-pad layouts into PadSite lists. Maps 0 to 9 come from fixed layouts. Maps
 * 10 to 19 come from grids that are generated once, on the first call, with the game's random
 * sequence reset, and are then cached. Any other map gives an empty list.
 */
#include "assets/art/map_layouts.h"

#include <map>

#include "world/game_random.h"
#include "world/pad_layouts.h"

namespace assets {
namespace {

std::vector<PadSite> SitesOf(const std::vector<PadEntry>& entries) {
    std::vector<PadSite> sites;
    sites.reserve(entries.size());
    for (const PadEntry& e : entries) {
        // The stone flag is set for any nonzero obstacle kind.
        sites.push_back(PadSite{e.x, e.y, e.list, e.obstacleKind != 0});
    }
    return sites;
}

// The grids of maps 10 to 19 as the game lays them out: from the first draws
// of its random sequence, map 10 first.
const std::map<int, std::vector<PadSite>>& GridSites() {
    static const std::map<int, std::vector<PadSite>> sites = [] {
        std::map<int, std::vector<PadSite>> byMap;
        ResetGameRandForTests();
        for (const PadGrid& grid : PadGrids()) {
            byMap[grid.map] = SitesOf(GeneratePadGridEntries(
                grid.x0, grid.y0, grid.lastColumn, grid.lastRow, grid.excludedIds.data(),
                static_cast<int>(grid.excludedIds.size()), grid.freeIds.data(),
                static_cast<int>(grid.freeIds.size())));
        }
        return byMap;
    }();
    return sites;
}

}  // namespace

std::vector<PadSite> PadSites(int map) {
    if (map >= 0 && map < 10) return SitesOf(FixedPadLayout(map));
    // at() throws if PadGrids() has no grid for this map.
    if (map >= 10 && map < 20) return GridSites().at(map);
    return {};
}

}  // namespace assets
