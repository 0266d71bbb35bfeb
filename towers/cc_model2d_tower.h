#pragma once
// The turret that stands on a built pad. Every pad owns one tower object per
// kind of its family for the whole run; the pad's kind chooses which one is
// live. The base holds what all twelve kinds share: level, range circle,
// animation sets, aiming, the fire timer and the target, and the level
// statistics read from the world's tables.
#include <memory>

#include "engine/cc_box.h"
#include "engine/cc_collision_circle.h"
#include "engine/cc_sprite.h"
#include "projectiles/cc_shot_tower.h"
#include "world/cc_tower_kind.h"

class CCEnemy_0;
class CCTowerAnimSet;

// A bolt or beam sees the tower that fired it as a CCShotTower; only the
// lightning and beam kinds ever fire one.
class CCModel2DTower : public CCSprite, public CCShotTower {
public:
    CCModel2DTower(CCGameWorld* world, int kind, float drawScale);
    virtual ~CCModel2DTower();

    virtual void Update(float /*dt*/) {}
    // The turret image of the current frame and level, turned to the heading.
    virtual void Draw();
    virtual void PreDraw() {}
    virtual void PostDraw() {}
    virtual void UpdateCircle() { m_circle->SetCenter(m_x, m_y); }
    virtual void DrawCircle() { m_circle->DebugDraw(); }
    virtual void ApplyTransform() {}
    // The level's fire interval (halved in fast mode), ring damage for the
    // ring kinds and range; a level outside 0 to 4 changes nothing.
    virtual void ApplyLevelStats();
    // The ring kinds draw their ring under the pad's base image.
    virtual void DrawRing() {}
    // The screen box that Draw and DrawRing would cover now.
    virtual CCScreenBox DrawnBox() const;
    // A lightning or beam tower whose shot still lasts: the targeting leaves it
    // alone and the beam hits follow its heading.
    virtual bool IsShotActive() const { return false; }
    // The kinds without such a shot have no busy flag to clear.
    void ClearShotActive() override {}
    // A ring tower whose ring runs: the targeting applies its area damage.
    virtual bool IsRingActive() const { return false; }

    // Level order 0 to 4.
    void SetAnimSets(CCTowerAnimSet* const sets[kTowerLevelCount]);
    // Turns the turret one 15-degree step towards (x, y), or onto it when less
    // than a step away, and sets m_aimed accordingly.
    void AimAt(float x, float y);
    // One level up with its statistics; level 4 stays.
    void LevelUp();
    void SetIdleFrame() override { m_frame = 0; }
    void SetFiringFrame() override { m_frame = 1; }
    int Kind() const { return m_towerKind; }

    int m_frame = 0;  // 0 idle, 1 firing
    int m_level = 0;  // 0..4
    // The range circle: radius = range of the level, centre = tower position.
    std::unique_ptr<CCCollisionCircle> m_circle;
    CCTowerAnimSet* m_animSets[kTowerLevelCount] = {};  // shared, not owned
    int m_aimed = 0;
    float m_fireTimer = 0.0f;  // seconds since the last shot
    float m_fireInterval = 0.1f;
    // Points into the enemy pool; set by the targeting and the player's pick,
    // cleared by the enemy list when it removes that enemy.
    CCEnemy_0* m_target = nullptr;

protected:
    // A target counts while it is set and either has hit points left or is
    // still active.
    bool HasLiveTarget() const;
    // One turning step towards the target.
    void AimAtTarget();
    // The kind's fire sound request.
    void RaiseFireSound();
    // How long the current level's firing frame shows; 0 without a frame.
    float FiringFrameTime() const;

private:
    int m_towerKind;
    float m_drawScale;
};
