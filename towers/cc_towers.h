#pragma once
// The twelve tower kinds. They differ in their group (shooter, ring, lightning,
// beam), their draw scale and the projectile list they fire into; everything
// else is shared in CCModel2DTower and the group bases below.
#include <memory>

#include "towers/cc_model2d_tower.h"

class CCImage;

// Homing shooters: kinds 0, 1, 3, 6, 7 and 9. They turn onto a live target
// and fire once their interval has passed and they are aimed.
class CCShooterTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    void Update(float dt) override;

    float m_frameTimer = 0.0f;  // seconds the firing frame has shown

protected:
    // The kind's shot (or shots) into its projectile list.
    virtual void Shoot() = 0;
    // Kind 9 counts its interval only while it has a live target; the others
    // keep counting, so a waiting shooter fires as soon as it is aimed.
    virtual bool CountsWithoutTarget() const { return true; }
};

// Lightning: kinds 4 and 10. Busy from a shot until its bolt ends; a bolt
// strikes wherever the turret points, so these fire while still turning.
class CCLightningTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    void Update(float dt) override;
    bool IsShotActive() const override { return m_boltActive == 1; }
    void ClearShotActive() override { m_boltActive = 0; }

    int m_boltActive = 0;
    int m_side = 1;  // +1 or -1, flipped before every shot

protected:
    // Fires a bolt; false when the list had no bolt left to give.
    virtual bool Shoot() = 0;
};

// Beams: kinds 5 and 11. Busy from a shot until its beam ends; they wait to be
// aimed, and keep turning after the target while the beam lasts.
class CCBeamTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    void Update(float dt) override;
    bool IsShotActive() const override { return m_beamActive == 1; }
    void ClearShotActive() override { m_beamActive = 0; }

    int m_beamActive = 0;

protected:
    // Fires a beam; false when the list had no beam left to give.
    virtual bool Shoot() = 0;
};

enum RingPhase { RING_GROW = 0, RING_HOLD = 1, RING_SHRINK = 2, RING_DONE = 3 };

// Rings: kinds 2 and 8. With a live target and the interval passed a ring
// starts (or starts again) and runs through its grow, hold and shrink phases;
// the combat manager damages the whole range while it runs.
class CCRingTower : public CCModel2DTower {
public:
    using CCModel2DTower::CCModel2DTower;
    void Update(float dt) override;
    // Rebuilds and draws the ring while it runs; also while paused, so its
    // drawn size and turn go on changing per drawn frame.
    void DrawRing() override;
    bool IsRingActive() const override { return m_ringActive == 1; }
    // The turret and, while it runs, the ring.
    CCScreenBox DrawnBox() const override;

    int m_ringActive = 0;
    int m_ringPhase = RING_DONE;
    float m_ringPhaseTimer = 0.0f;

protected:
    // The world's grow, hold and shrink seconds of the kind.
    virtual const float* PhaseTimes() const = 0;
    virtual void OnRingStart() {}
    // Once per step in the phase that is current at that point of the cycle.
    virtual void OnPhaseStep(int /*phase*/) {}
    virtual void OnShrinkStart() {}
    virtual void BuildRingVertices() = 0;
    virtual void RenderRing() = 0;
    // The farthest the ring's next drawing reaches from the tower.
    virtual float RingReach() const = 0;
    // The quads in destination-alpha blending; quad i uses `fifth` when i + 1
    // is a multiple of 5, else `image`. Ends in normal blending, filter on.
    void RenderRingQuads(const float* vertices, int quads, CCImage* image, CCImage* fifth);

private:
    void RunPhases(float dt);
};

class CCTower_0 : public CCShooterTower {
public:
    explicit CCTower_0(CCGameWorld* world) : CCShooterTower(world, TOWER_GUN, 0.7f) {}

protected:
    void Shoot() override;
};

class CCTower_1 : public CCShooterTower {
public:
    explicit CCTower_1(CCGameWorld* world) : CCShooterTower(world, TOWER_SLOWER, 0.65f) {}

protected:
    void Shoot() override;
};

class CCTower_2 : public CCRingTower {
public:
    static constexpr int kRingQuads = 36;
    explicit CCTower_2(CCGameWorld* world) : CCRingTower(world, TOWER_FIRE, 0.8f) {}

    float m_ringVertices[kRingQuads * 8] = {};
    float m_ringRadius = 0.0f;
    int m_ringDirection = 1;  // +1 growing, -1 shrinking

protected:
    const float* PhaseTimes() const override;
    void OnRingStart() override;
    void OnShrinkStart() override { m_ringDirection = -1; }
    void BuildRingVertices() override;
    void RenderRing() override;
    float RingReach() const override;
};

class CCTower_3 : public CCShooterTower {
public:
    explicit CCTower_3(CCGameWorld* world) : CCShooterTower(world, TOWER_MISSILE, 0.7f) {}

protected:
    void Shoot() override;
};

class CCTower_4 : public CCLightningTower {
public:
    explicit CCTower_4(CCGameWorld* world) : CCLightningTower(world, TOWER_ELECTRIC, 0.8f) {}

protected:
    bool Shoot() override;
};

class CCTower_5 : public CCBeamTower {
public:
    explicit CCTower_5(CCGameWorld* world) : CCBeamTower(world, TOWER_LASER, 0.8f) {}

protected:
    bool Shoot() override;
};

class CCTower_6 : public CCShooterTower {
public:
    explicit CCTower_6(CCGameWorld* world) : CCShooterTower(world, TOWER_GUN_2, 0.7f) {}

protected:
    void Shoot() override;
};

class CCTower_7 : public CCShooterTower {
public:
    explicit CCTower_7(CCGameWorld* world) : CCShooterTower(world, TOWER_ICE, 0.7f) {}

protected:
    void Shoot() override;
};

class CCTower_8 : public CCRingTower {
public:
    static constexpr int kRingQuads = 72;
    explicit CCTower_8(CCGameWorld* world) : CCRingTower(world, TOWER_FIRE_2, 0.8f) {}

    // Also copies the level's four ring colour components.
    void ApplyLevelStats() override;

    float m_ringColour[4] = {};
    float m_ringAlpha = 0.0f;  // carried over from one ring to the next
    float m_ringVertices[kRingQuads * 8] = {};
    float m_ringStartAngle = 0.0f;  // degrees

protected:
    const float* PhaseTimes() const override;
    void OnPhaseStep(int phase) override;
    void BuildRingVertices() override;
    void RenderRing() override;
    float RingReach() const override;
};

class CCTower_9 : public CCShooterTower {
public:
    explicit CCTower_9(CCGameWorld* world) : CCShooterTower(world, TOWER_MISSILE_2, 0.7f) {}

protected:
    // Four missiles, one from each corner of the turret.
    void Shoot() override;
    bool CountsWithoutTarget() const override { return false; }
};

class CCTower_10 : public CCLightningTower {
public:
    explicit CCTower_10(CCGameWorld* world) : CCLightningTower(world, TOWER_LIGHTNING, 0.8f) {}

protected:
    bool Shoot() override;
};

class CCTower_11 : public CCBeamTower {
public:
    explicit CCTower_11(CCGameWorld* world) : CCBeamTower(world, TOWER_LASER_2, 0.8f) {}

protected:
    bool Shoot() override;
};

// The tower object of `kind` (CCTower_0 to CCTower_11); null for another kind.
std::unique_ptr<CCModel2DTower> CreateTower(int kind, CCGameWorld* world);

// The corners of a fan of `quads` 10-degree wedges of radius r around (x, y),
// each quad (centre, centre, edge at a, edge at a + 10 degrees): the range
// disc and the pulse ring.
void BuildDiscFan(float* vertices, int quads, float x, float y, float r);
