#pragma once
// The beam model of kinds 5 and 11: it stands at its tower, turns with its
// target and is drawn as a long glow mesh along its heading. It carries the
// strips of both beam meshes and 30 circles laid along the beam.
#include <array>
#include <memory>

#include "engine/cc_collision_circle.h"
#include "engine/cc_sprite.h"
#include "projectiles/cc_quad.h"

class CCBulletAnimSet;
class CCEnemy_0;

class CCModel2DBulletLaser : public CCSprite {
public:
    static constexpr int kCircles = 30;
    static constexpr int kStripQuads = 400;

    virtual ~CCModel2DBulletLaser();

    virtual void Update(float /*dt*/) {}
    // 30 touching circles of radius 8 along the heading from the origin.
    virtual void UpdateCircles();
    virtual void DrawCircles();
    virtual void ApplyTransform() {}

    void SetAnimSet(CCBulletAnimSet* set) { m_animSet = set; }
    // Turns the beam towards (x, y); 1 when the snapping rule put it on the point.
    int SteerTo(float x, float y);

    // The beam meshes, rebuilt with fresh random numbers for every frame drawn:
    // they reach across the whole field along the heading whatever the
    // target's distance. Kind 5: three strips of 212 quads; kind 11: two
    // strands of three strips of 106 quads.
    void BuildBeamMesh();
    void DrawBeamMesh();
    void BuildLayeredBeamMesh();
    void DrawLayeredBeamMesh();

    int m_frame = 0;
    int m_level = 0;
    std::array<std::unique_ptr<CCCollisionCircle>, kCircles> m_circles;
    CCBulletAnimSet* m_animSet = nullptr;  // shared, not owned
    CCEnemy_0* m_target = nullptr;         // not owned
    float m_speedFactor = 1.0f;
    CCQuad m_beamCore[kStripQuads];
    CCQuad m_beamMiddle[kStripQuads];
    CCQuad m_beamOuter[kStripQuads];
    int m_beamQuadCount = 0;
    CCQuad m_layeredCore1[kStripQuads];
    CCQuad m_layeredCore2[kStripQuads];
    CCQuad m_layeredMiddle1[kStripQuads];
    CCQuad m_layeredMiddle2[kStripQuads];
    CCQuad m_layeredOuter1[kStripQuads];
    CCQuad m_layeredOuter2[kStripQuads];
    int m_layeredQuadCount = 0;

protected:
    explicit CCModel2DBulletLaser(CCGameWorld* world);
};
