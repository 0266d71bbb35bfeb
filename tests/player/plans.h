#pragma once
// Plans that the scripted player can play as they stand.
#include "player/scripted_player.h"

namespace qvplayer {

// Mission 0 on Easy at double speed, won with lives to spare: ten gun towers on
// the free pads that see most of the path, missile towers on the pads that see
// less of it, then the guns upgraded pad by pad. Found by trying; any change to
// the game's balance or targeting may need a new one.
Plan MissionZeroWinningPlan();

// Mission 0 on Easy at double speed without a single tower: lost.
Plan MissionZeroWithoutTowers();

}  // namespace qvplayer
