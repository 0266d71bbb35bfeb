#pragma once
// The application's typed view of the world's lists: the two pad lists of the
// current map, the projectile lists as what the application needs of them, and
// the two passes that touch every list at once.
class CCGameWorld;
class CCPadList;
class CCBulletList;

// The first (kinds 0 to 5) and second (6 to 11) pad list of the current map.
CCPadList& CurrentPads(CCGameWorld& world);
CCPadList& CurrentPads2(CCGameWorld& world);

// Projectile list of kind 0 to 11.
CCBulletList& BulletList(CCGameWorld& world, int kind);

// FastModeOn or FastModeOff on the enemy list, the current map's two pad
// lists, projectile lists 0 to 11 and the wave manager, in that order.
void SwitchListSpeed(CCGameWorld& world, bool fast);

// Projectiles 0 to 11, explosions, coins and money markers: each cleared and
// at once updated by a second, which returns everything to its pool; cleared
// coins pay nothing.
void ClearEffectLists(CCGameWorld& world);
