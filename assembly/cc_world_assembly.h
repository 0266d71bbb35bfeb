#pragma once
// The building of the world's lists, pools and managers. It sits above the
// lists, so that the world record and its data tables need none of them: the
// world's own steps that build objects (CreateObjects, GeneratePadGrid,
// PlaceStones) are defined here, over these functions, and test worlds are
// built through the same functions in the same order.
class CCGameWorld;

namespace world_assembly {

// The animation sets, then the pooled lists of coins, money markers, enemies
// and projectiles 0 to 11, in that order: every set exists before the list
// that hands it to its pooled objects, which take their images from the
// world's image fields as they are now.
void CreateLists(CCGameWorld& world);

// The combat manager, then the explosion manager; the combat manager then
// listens to the enemy list's removals.
void CreateManagers(CCGameWorld& world);

// The two empty pad lists of a map.
void CreatePadLists(CCGameWorld& world, int map);

// The wave manager, last: it starts the current mission's waves on its first
// update. Its LoadGame and SaveGame are hooked to the two below.
void CreateWaveManager(CCGameWorld& world);

// Restores "savetowerdata" into the world's lists: 1 when it was a save of one
// of the maps that play can reach, else 0 with nothing changed.
int LoadSavedGame(CCGameWorld& world);
// Writes the running mission, its towers and its stones, unless no life is left.
void SaveRunningGame(CCGameWorld& world);

}  // namespace world_assembly
