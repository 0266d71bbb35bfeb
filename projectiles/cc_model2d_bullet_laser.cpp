/*
 * Creates each of the beam's circles once; UpdateCircles re-lays them along the current heading,
 * and SteerTo reuses the projectile steering with the beam's speed factor.
 */
#include "projectiles/cc_model2d_bullet_laser.h"

#include <cmath>

#include "projectiles/cc_model2d_bullet.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr float kCircleSpacing = 16.0f;
constexpr float kCircleRadius = 8.0f;
}  // namespace

CCModel2DBulletLaser::CCModel2DBulletLaser(CCGameWorld* world) {
    m_world = world;
    m_y = m_top + 10.0f;
    for (auto& circle : m_circles) {
        circle = std::make_unique<CCCollisionCircle>();
    }
}

CCModel2DBulletLaser::~CCModel2DBulletLaser() = default;

void CCModel2DBulletLaser::UpdateCircles() {
    // Centres 16 pixels apart with radius 8; at heading 0, circle 3 sits at (m_x + 48, m_y).
    float dx = std::cos(m_heading * kDegToRad) * kCircleSpacing;
    float dy = std::sin(m_heading * kDegToRad) * kCircleSpacing;
    for (int i = 0; i < kCircles; ++i) {
        m_circles[i]->SetCenter(m_x + static_cast<float>(i) * dx, m_y + static_cast<float>(i) * dy);
        m_circles[i]->SetRadius(kCircleRadius);
    }
}

void CCModel2DBulletLaser::DrawCircles() {
    UpdateCircles();
    for (auto& circle : m_circles) {
        circle->DebugDraw();
    }
}

int CCModel2DBulletLaser::SteerTo(float x, float y) {
    return SteerProjectile(*this, m_speedFactor, x, y);
}
