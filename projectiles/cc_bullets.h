#pragma once
// The twelve projectile kinds, one per tower kind: homing shots (0, 1, 6, 7),
// missiles (3, 9), the never-fired shells of the ring kinds (2, 8), lightning
// bolts (4, 10) and beams (5, 11). A homing shot only flies: its hit is
// resolved by the combat manager. Bolts deal their own damage; beams deal none
// themselves (the combat manager damages along the beam tower's heading).
#include "projectiles/cc_model2d_bullet.h"
#include "projectiles/cc_model2d_bullet_laser.h"
#include "projectiles/cc_shot_tower.h"
#include "world/cc_tower_kind.h"

// Kinds 0, 1, 6 and 7.
class CCHomingBullet : public CCModel2DBullet {
public:
    explicit CCHomingBullet(CCGameWorld* world) : CCModel2DBullet(world, 5.0f) {}
    // One frame of flight: turns to where the target now is and moves one step
    // (dt plays no part in the move), or ends when the target has left play.
    void Update(float dt) override;
    // Nothing to hand back when a homing shot is recycled.
    void ReleaseTower() {}

    float m_frameTime = 0.0f;  // seconds in the current frame; kept between flights
};

// Kinds 3 and 9: homing missiles that leave smoke.
class CCMissileBullet : public CCHomingBullet {
public:
    using CCHomingBullet::CCHomingBullet;
    // The flight of a homing shot, and a smoke puff where it has arrived once
    // more than 0.03 s have passed since the last one.
    void Update(float dt) override;
    // One pass at scale 0.8 in the image's own colour.
    void Draw() override;

    float m_smokeTime = 0.0f;  // seconds since the last puff; restarted by Fire
};

// Kinds 2 and 8: the ring towers fire none, so these never fly.
class CCShellBullet : public CCModel2DBullet {
public:
    explicit CCShellBullet(CCGameWorld* world) : CCModel2DBullet(world, 20.0f) {}
    void ReleaseTower() {}
};

class CCBullet_0 : public CCHomingBullet {
public:
    using CCHomingBullet::CCHomingBullet;
    // Two passes over the image: red at 0.8, then pale red at 0.4.
    void Draw() override;
};

class CCBullet_1 : public CCHomingBullet {
public:
    using CCHomingBullet::CCHomingBullet;
    // Two passes over the image: half-transparent at 1.5, then opaque at 1.
    void Draw() override;
};

class CCBullet_2 : public CCShellBullet {
public:
    using CCShellBullet::CCShellBullet;
};

class CCBullet_3 : public CCMissileBullet {
public:
    using CCMissileBullet::CCMissileBullet;
};

// Kinds 4 and 10: a bolt stays at its tower and joins it to the target.
template <int Kind>
class CCBoltBullet : public CCModel2DBullet {
public:
    explicit CCBoltBullet(CCGameWorld* world) : CCModel2DBullet(world, 5.0f) { m_power = 0.5f; }
    // Ages the bolt, damages the target on every tick that is due and ends the
    // bolt when its lifetime has passed or its target was found gone.
    void Update(float dt) override;
    // The bolt has ended: its tower shows its idle frame and may fire again.
    void ReleaseTower();

    float m_tickTime = 0.0f;         // seconds since the last damage tick
    CCShotTower* m_tower = nullptr;  // not owned
};

class CCBullet_4 : public CCBoltBullet<TOWER_ELECTRIC> {
public:
    using CCBoltBullet::CCBoltBullet;
    // One frame of the bolt: built afresh and drawn.
    void DrawMesh();
};

// Kinds 5 and 11.
template <int Kind>
class CCBeamBullet : public CCModel2DBulletLaser {
public:
    explicit CCBeamBullet(CCGameWorld* world) : CCModel2DBulletLaser(world) {}
    // Lays the circles, ages the beam and turns it to its target; ends it when
    // the target has left play or the lifetime has passed (the tower then
    // idles at once).
    void Update(float dt) override;
    // The beam has ended: its tower shows its idle frame and may fire again.
    void ReleaseTower();

    CCShotTower* m_tower = nullptr;  // not owned
};

class CCBullet_5 : public CCBeamBullet<TOWER_LASER> {
public:
    using CCBeamBullet::CCBeamBullet;
    // One frame of the beam: built afresh and drawn.
    void DrawMesh();
};

class CCBullet_6 : public CCHomingBullet {
public:
    using CCHomingBullet::CCHomingBullet;
};

class CCBullet_7 : public CCHomingBullet {
public:
    using CCHomingBullet::CCHomingBullet;
};

class CCBullet_8 : public CCShellBullet {
public:
    using CCShellBullet::CCShellBullet;
};

class CCBullet_9 : public CCMissileBullet {
public:
    using CCMissileBullet::CCMissileBullet;
};

class CCBullet_10 : public CCBoltBullet<TOWER_LIGHTNING> {
public:
    using CCBoltBullet::CCBoltBullet;
    // One frame of the bolt: the jagged and the fine bolt built afresh and
    // drawn, the fine one over the jagged one.
    void DrawMesh();
};

class CCBullet_11 : public CCBeamBullet<TOWER_LASER_2> {
public:
    using CCBeamBullet::CCBeamBullet;
    // One frame of the beam: both strands built afresh and drawn.
    void DrawMesh();
};
