#pragma once
// The projectile model of every kind but the beams: position and step, heading,
// speed and speed factor, power and level, the target, the hit circle, the
// current frame of its set, and the lightning meshes (used by kinds 4 and 10).
#include <memory>

#include "engine/cc_collision_circle.h"
#include "engine/cc_sprite.h"
#include "projectiles/cc_quad.h"

class CCBulletAnimSet;
class CCEnemy_0;

class CCModel2DBullet : public CCSprite {
public:
    static constexpr int kBoltQuads = 100;
    static constexpr int kJaggedQuads = 5;

    virtual ~CCModel2DBullet();

    virtual void Update(float /*dt*/) {}
    // The image of the current frame at the position, turned to the heading, in
    // the image's own colour; re-centres the hit circle first.
    virtual void Draw();
    virtual void UpdateCircle() { m_circle->SetCenter(m_x, m_y); }
    virtual void DrawCircle() {
        UpdateCircle();
        m_circle->DebugDraw();
    }
    virtual void ApplyTransform() {}

    void SetAnimSet(CCBulletAnimSet* set) { m_animSet = set; }
    // Aims at (x, y) and sets the step of the next move; 1 when it put the
    // projectile on the point.
    int SteerTo(float x, float y);

    // The lightning meshes, rebuilt with fresh random numbers for every frame
    // drawn, from the origin to the target along the heading (which SteerTo
    // has just pointed at it). Without a target nothing is built. Kind 4 draws
    // one bolt; kind 10 a jagged bolt of five quads under a fine one.
    void BuildBoltMesh();
    void BuildJaggedBoltMesh();
    void BuildFineBoltMesh();
    // Additive blending and no lighting for the strips, the spark at the origin
    // lit; each drawer leaves normal blending behind, and the bolt and jagged
    // drawers the linear filter.
    void DrawBoltMesh();
    void DrawJaggedBoltMesh();
    void DrawFineBoltMesh();

    int m_frame = 0;
    int m_level = 0;  // tower level 0..4; 1..5 for the slowing and freezing kinds
    std::unique_ptr<CCCollisionCircle> m_circle;
    CCBulletAnimSet* m_animSet = nullptr;  // shared, not owned
    int m_side = 1;
    CCEnemy_0* m_target = nullptr;  // not owned; may be null
    float m_speedFactor = 1.0f;     // 2 while fast mode is on
    int m_boltQuadCount = 0;
    int m_fineBoltQuadCount = 0;
    CCQuad m_boltCore[kBoltQuads];
    CCQuad m_boltMiddle[kBoltQuads];
    CCQuad m_boltOuter[kBoltQuads];
    CCQuad m_jaggedCore[kJaggedQuads];
    CCQuad m_jaggedMiddle[kJaggedQuads];
    CCQuad m_jaggedOuter[kJaggedQuads];

protected:
    // Every kind starts at level 0 with a hit circle of `radius`.
    CCModel2DBullet(CCGameWorld* world, float radius);
};

// The steering step shared by the projectiles and the beams: heading towards
// (x, y), a step of speed x factor along it, and a snap onto the point when a
// step component (signed) exceeds the distance. Returns 1 on the snap.
int SteerProjectile(CCSprite& projectile, float speedFactor, float x, float y);
