#pragma once
// The launcher's own pictures: the glossy bar, the border strip, the cushion
// panel and the nine button looks. They belong to the launcher alone and are
// compiled into it; the game never sees them.
#include <string>
#include <vector>

#include "assets/art/canvas.h"

namespace assets {

struct LauncherPicture {
    std::string name;  // the name the launcher asks for, such as "start_game_hover"
    Surface surface;   // opaque: the key colour stands where the panel shows through
};

// The button bitmaps' corners: the colour a transparent picture leaves out.
constexpr unsigned kLauncherKeyRed = 3, kLauncherKeyGreen = 136, kLauncherKeyBlue = 207;

// Every picture, painted; an empty list when cairo cannot make a surface.
std::vector<LauncherPicture> PaintLauncherPictures();

}  // namespace assets
