/*
 * Steers a projectile towards a point and draws its current frame; SteerTo passes the model's
 * speed factor to SteerProjectile, which the beam model shares.
 */
#include "projectiles/cc_model2d_bullet.h"

#include <cmath>

#include "effects/cc_frames.h"
#include "engine/renderer.h"
#include "world/cc_anim_sets.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = kPi / 180.0f;
}  // namespace

int SteerProjectile(CCSprite& p, float speedFactor, float x, float y) {
    float a = std::atan2(y - p.m_y, x - p.m_x);
    // atan2 gives -pi..pi, so one added turn keeps the stored heading in 0..360 degrees: an offset
    // of (-1, -1) gives -135, stored as 225.
    if (a < 0.0f) {
        a += 2.0f * kPi;
    }
    p.m_heading = a / kPi * 180.0f;
    p.m_stepX = std::cos(p.m_heading * kDegToRad) * p.m_speed * speedFactor;
    p.m_stepY = std::sin(p.m_heading * kDegToRad) * p.m_speed * speedFactor;
    float dx = x - p.m_x;
    float dy = y - p.m_y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // Signed components: a shot heading left and down never snaps.
    if (p.m_stepX > distance || p.m_stepY > distance) {
        // Speed 4 with factor 2 at heading 0 gives a step of 8; at distance 5 that exceeds the
        // distance, so the shot lands on the point and stops.
        p.m_x = x;
        p.m_y = y;
        p.m_stepX = 0.0f;
        p.m_stepY = 0.0f;
        return 1;
    }
    return 0;
}

CCModel2DBullet::CCModel2DBullet(CCGameWorld* world, float radius)
    : m_circle(std::make_unique<CCCollisionCircle>()) {
    m_world = world;
    m_y = m_top + 10.0f;
    m_circle->SetRadius(radius);
}

CCModel2DBullet::~CCModel2DBullet() = default;

int CCModel2DBullet::SteerTo(float x, float y) {
    return SteerProjectile(*this, m_speedFactor, x, y);
}

void CCModel2DBullet::Draw() {
    DrawCircle();
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (renderer && m_animSet) {
        renderer->DrawImage(FrameImage(m_animSet->m_frames, m_frame), m_x, m_y,
                            (m_heading - 90.0f) * kDegToRad, 1.0f, 1.0f);
    }
}
