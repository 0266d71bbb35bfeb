#pragma once
// Pages that put the images together as the game's screens layer them, at the
// game's scales, tints and anchors: a playing screen for each of maps 0 to 4
// and the menu screens.
#include <string>

#include "assets/contact_sheet/atlas_set.h"
#include "paths/cc_path_table.h"

namespace sheet {

// Map `map`'s playing screen with towers, enemies, a pad menu and the HUD;
// maps 1 to 4 also show one of the other screens next to it.
bool ScenePage(const AtlasSet& set, const CCPathTable& paths, int map, const std::string& out);

// The main menu with the game's button hit boxes outlined, and the loading screen.
bool MenuPage(const AtlasSet& set, const std::string& out);

}  // namespace sheet
