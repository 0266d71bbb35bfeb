#pragma once
// The twelve tower kinds. They differ in their group (shooter, ring, lightning,
// beam), their draw scale and the projectile list they fire into; everything
// else is shared in CCModel2DTower and the group bases below.
#include <memory>

#include "towers/cc_model2d_tower.h"

// Homing shooters: kinds 0, 1, 3, 6, 7 and 9.
class CCShooterTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    // Turning and firing arrive with the tower play; until then the turret idles.
    void Update(float /*dt*/) override {}

    float m_frameTimer = 0.0f;  // seconds the firing frame has shown
};

// Lightning: kinds 4 and 10. Busy from a shot until its bolt ends.
class CCLightningTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    // Firing arrives with the tower play; until then the turret idles.
    void Update(float /*dt*/) override {}
    void ClearShot() override { m_boltActive = 0; }

    int m_boltActive = 0;
    int m_side = 1;  // +1 or -1, flipped before every shot
};

// Beams: kinds 5 and 11. Busy from a shot until its beam ends.
class CCBeamTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    // Firing arrives with the tower play; until then the turret idles.
    void Update(float /*dt*/) override {}
    void ClearShot() override { m_beamActive = 0; }

    int m_beamActive = 0;
};

enum RingPhase { RING_GROW = 0, RING_HOLD = 1, RING_SHRINK = 2, RING_DONE = 3 };

// Rings: kinds 2 and 8 damage their whole range while the ring runs.
class CCRingTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    // The ring cycle and its drawing arrive with the tower play; until then no
    // ring starts.
    void Update(float /*dt*/) override {}

    int m_ringActive = 0;
    int m_ringPhase = RING_DONE;
    float m_ringPhaseTimer = 0.0f;
};

class CCTower_0 : public CCShooterTower {
public:
    explicit CCTower_0(CCGameWorld* world) : CCShooterTower(world, TOWER_GUN, 0.7f) {}
};

class CCTower_1 : public CCShooterTower {
public:
    explicit CCTower_1(CCGameWorld* world) : CCShooterTower(world, TOWER_SLOWER, 0.65f) {}
};

class CCTower_2 : public CCRingTower {
public:
    static constexpr int kRingQuads = 36;
    explicit CCTower_2(CCGameWorld* world) : CCRingTower(world, TOWER_FIRE, 0.8f) {}

    float m_ringVertices[kRingQuads * 8] = {};
    float m_ringRadius = 0.0f;
    int m_ringDirection = 1;  // +1 growing, -1 shrinking
};

class CCTower_3 : public CCShooterTower {
public:
    explicit CCTower_3(CCGameWorld* world) : CCShooterTower(world, TOWER_MISSILE, 0.7f) {}
};

class CCTower_4 : public CCLightningTower {
public:
    explicit CCTower_4(CCGameWorld* world) : CCLightningTower(world, TOWER_ELECTRIC, 0.8f) {}
};

class CCTower_5 : public CCBeamTower {
public:
    explicit CCTower_5(CCGameWorld* world) : CCBeamTower(world, TOWER_LASER, 0.8f) {}
};

class CCTower_6 : public CCShooterTower {
public:
    explicit CCTower_6(CCGameWorld* world) : CCShooterTower(world, TOWER_GUN_2, 0.7f) {}
};

class CCTower_7 : public CCShooterTower {
public:
    explicit CCTower_7(CCGameWorld* world) : CCShooterTower(world, TOWER_ICE, 0.7f) {}
};

class CCTower_8 : public CCRingTower {
public:
    static constexpr int kRingQuads = 72;
    explicit CCTower_8(CCGameWorld* world) : CCRingTower(world, TOWER_FIRE_2, 0.8f) {}

    // Also copies the level's four ring colour components.
    void ApplyLevelStats() override;

    float m_ringColour[4] = {};
    float m_ringAlpha = 0.0f;
    float m_ringVertices[kRingQuads * 8] = {};
    float m_ringStartAngle = 0.0f;  // degrees
};

class CCTower_9 : public CCShooterTower {
public:
    explicit CCTower_9(CCGameWorld* world) : CCShooterTower(world, TOWER_MISSILE_2, 0.7f) {}
};

class CCTower_10 : public CCLightningTower {
public:
    explicit CCTower_10(CCGameWorld* world) : CCLightningTower(world, TOWER_LIGHTNING, 0.8f) {}
};

class CCTower_11 : public CCBeamTower {
public:
    explicit CCTower_11(CCGameWorld* world) : CCBeamTower(world, TOWER_LASER_2, 0.8f) {}
};

// The tower object of `kind` (CCTower_0 to CCTower_11); null for another kind.
std::unique_ptr<CCModel2DTower> CreateTower(int kind, CCGameWorld* world);
