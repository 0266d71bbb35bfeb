#pragma once
// The families of pictures, each adding its images to the atlas it belongs to.
#include <string>
#include <vector>

#include "assets/art/atlas.h"
#include "assets/art/canvas.h"

namespace assets {

// The 75 character codes of the bitmap font, in ascending order.
const std::vector<int>& GlyphCodes();

void AddGlyphs(AtlasBuilder& atlas);       // "s_%d", "%d", "b_%d"
void AddInterface(AtlasBuilder& atlas);    // buttons, HUD, bars, menus, markers, cursor
void AddEffects(AtlasBuilder& atlas);      // explosions, effect strips, coins, money markers
void AddTowers(AtlasBuilder& atlas);       // turrets, icons, bases
void AddCreatures(AtlasBuilder& atlas);    // enemies and stones
void AddProjectiles(AtlasBuilder& atlas);  // "bullet..."

// Full-screen pictures, 1280 x 768 (the play field is the central 1024 x 768).
constexpr int kScreenW = 1280;
constexpr int kScreenH = 768;

// Level background of map 0 to 19, its road along the map's way-points.
Surface PaintBackground(int map);
// Adds "bk{N}_small" for maps first..last, cut from the painted backgrounds.
void AddThumbnails(AtlasBuilder& atlas, const std::vector<Surface>& backgrounds, int first,
                   int last);
// The menu pictures show level grounds, taken from the painted backgrounds.
void AddMenuBackdrop(AtlasBuilder& atlas,
                     const std::vector<Surface>& backgrounds);  // "menubackimage_m7"
void AddMainMenu(AtlasBuilder& atlas, const std::vector<Surface>& backgrounds);  // "menu_1_1"
void AddLoadingPlate(AtlasBuilder& atlas);                                       // "loading_png"

}  // namespace assets
