#pragma once
// Where the game puts the build pads of maps 0 to 19. The level backgrounds
// keep these sites plain, since pads, stones and towers are drawn over them.
#include <vector>

namespace assets {

struct PadSite {
    float x, y;  // centre in screen pixels, origin at the screen centre, y up
    int list;    // 1: tower kinds 0 to 5, 2: kinds 6 to 11
    bool stone;  // a stone stands on the pad at every level reset
};

constexpr float kPadSize = 40;

// The pad sites of a map 0 to 19; empty for any other map.
std::vector<PadSite> PadSites(int map);

}  // namespace assets
