/*
 * Fire and Draw for the three list families. Each Fire takes the next pooled projectile through
 * Launch and returns at once when the pool is empty. It then adds its family's setup: homing shots
 * are aimed and their circle placed, missiles also restart their smoke timer, and bolts and beams
 * are tied to their tower. The explicit instantiations at the end give all twelve kinds these
 * definitions, which exist only in this file.
 */
#include "projectiles/cc_bullet_lists.h"

#include <type_traits>

#include "enemies/cc_enemy_0.h"
#include "engine/renderer.h"

namespace {
template <class TBullet>
void AimAtTarget(TBullet& bullet) {
    // A null target leaves the heading unchanged.
    if (bullet.m_target) {
        bullet.SteerTo(bullet.m_target->m_x, bullet.m_target->m_y);
    }
}

// A bolt or beam stays with the tower that fired it, which shows its firing
// frame until the shot ends.
template <class TBullet>
void TieToTower(TBullet& bullet, CCShotTower* tower) {
    bullet.m_tower = tower;
    if (tower) {
        tower->SetFiringFrame();
    }
    // The age is reset even when the tower is null, so the lifetime always counts from this shot.
    bullet.m_age = 0.0f;
}
}  // namespace

template <class TBullet>
void CCHomingBulletList<TBullet>::Fire(int level, float x, float y, CCEnemy_0* target) {
    TBullet* bullet = this->Launch(level, x, y, target);
    if (!bullet) {
        return;
    }
    AimAtTarget(*bullet);
    bullet->UpdateCircle();
    // The check happens at compile time, so only missile types need m_smokeTime; starting at zero
    // makes the first puff wait a full interval.
    if constexpr (std::is_base_of_v<CCMissileBullet, TBullet>) {
        bullet->m_smokeTime = 0.0f;
    }
}

template <class TBullet>
void CCBoltBulletList<TBullet>::Fire(int level, float x, float y, CCEnemy_0* target,
                                     CCShotTower* tower, int side) {
    TBullet* bullet = this->Launch(level, x, y, target);
    if (!bullet) {
        return;
    }
    TieToTower(*bullet, tower);
    bullet->m_side = side;
    AimAtTarget(*bullet);
}

template <class TBullet>
void CCBoltBulletList<TBullet>::Draw() {
    // The jagged strips of kind 10 are drawn with nearest filtering; its fine
    // strips, whose drawer leaves the filter alone, pick up the linear filter
    // that the jagged drawer restores.
    constexpr bool kNearestAround = std::is_same_v<TBullet, CCBullet_10>;
    CCRenderer* renderer = CCRenderer::GetInstance();
    // A null renderer skips the filter switch, but the bolts are still drawn.
    if (kNearestAround && renderer) {
        renderer->SetLinearFilter(false);
    }
    for (TBullet* bolt : this->m_active) {
        // Bolts already marked inactive and waiting for recycling are skipped.
        if (bolt->m_target && bolt->m_active == 1) {
            AimAtTarget(*bolt);
            bolt->DrawMesh();
        }
    }
    if (kNearestAround && renderer) {
        renderer->SetLinearFilter(true);
    }
}

template <class TBullet>
void CCBeamBulletList<TBullet>::Draw() {
    for (TBullet* beam : this->m_active) {
        // Unlike bolts, every beam in the active vector is drawn, whether or not it has a target.
        beam->DrawMesh();
    }
}

template <class TBullet>
void CCBeamBulletList<TBullet>::Fire(int level, float x, float y, CCEnemy_0* target,
                                     CCShotTower* tower) {
    TBullet* bullet = this->Launch(level, x, y, target);
    if (!bullet) {
        return;
    }
    TieToTower(*bullet, tower);
    // The circles are placed at the launch point before aiming, the same order that
    // CCBeamBullet::Update uses.
    bullet->UpdateCircles();
    AimAtTarget(*bullet);
}

// These explicit instantiations are needed because the member definitions above are not in the
// header.
template class CCHomingBulletList<CCBullet_0>;
template class CCHomingBulletList<CCBullet_1>;
template class CCHomingBulletList<CCBullet_2>;
template class CCHomingBulletList<CCBullet_3>;
template class CCBoltBulletList<CCBullet_4>;
template class CCBeamBulletList<CCBullet_5>;
template class CCHomingBulletList<CCBullet_6>;
template class CCHomingBulletList<CCBullet_7>;
template class CCHomingBulletList<CCBullet_8>;
template class CCHomingBulletList<CCBullet_9>;
template class CCBoltBulletList<CCBullet_10>;
template class CCBeamBulletList<CCBullet_11>;
