#include "projectiles/cc_bullets.h"

#include "effects/cc_explosion.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_frames.h"
#include "enemies/cc_enemy_0.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
// A missile puffs when more than this has passed since its last puff: at about
// 60 frames a second, every second frame.
constexpr float kSmokeInterval = 0.03f;
// The explosion image of every hit.
constexpr int kHitImage = 3;

// The slots of CCGameWorld::m_boltParams and m_beamParams.
enum { kLifetime = 0, kNormalLifetime = 1, kFastLifetime = 2, kTickPeriod = 3 };

// A shot, bolt or beam follows its target while the target is in play, and
// ends once it is not.
template <class Shot>
void FollowTarget(Shot& shot) {
    if (!shot.m_target) {
        return;
    }
    if (shot.m_target->m_active == 1) {
        shot.SteerTo(shot.m_target->m_x, shot.m_target->m_y);
    } else {
        shot.m_active = 0;
    }
}

struct Pass {
    float color[4];  // null colour: the image's own
    bool tint;
    float scale;
};

// Draws the current frame once per pass. A tint is set on the shared image and
// stays set after the draw.
template <int N>
void DrawPasses(CCModel2DBullet& bullet, const Pass (&passes)[N]) {
    bullet.DrawCircle();
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCImage* image =
        bullet.m_animSet ? FrameImage(bullet.m_animSet->m_frames, bullet.m_frame) : nullptr;
    if (!renderer || !image) {
        return;
    }
    float angle = (bullet.m_heading - 90.0f) * kDegToRad;
    for (const Pass& pass : passes) {
        if (pass.tint) {
            image->SetColor(pass.color[0], pass.color[1], pass.color[2], pass.color[3]);
        }
        renderer->DrawImage(image, bullet.m_x, bullet.m_y, angle, pass.scale, pass.scale);
    }
}
}  // namespace

void CCHomingBullet::Update(float dt) {
    // The circle stays where the shot was drawn until the next draw.
    UpdateCircle();
    m_frameTime += dt;
    // A shot whose target has gone still makes this frame's move.
    FollowTarget(*this);
    m_x += m_stepX;
    m_y += m_stepY;
    if (m_animSet) {
        StepFrameCycle(m_animSet->m_frames, m_frame, m_frameTime, 1);
    }
}

void CCMissileBullet::Update(float dt) {
    m_smokeTime += dt;
    CCHomingBullet::Update(dt);
    if (m_smokeTime > kSmokeInterval) {
        if (m_world->m_explosionManager) {
            m_world->m_explosionManager->AddSmokePuff(m_x, m_y);
        }
        m_smokeTime = 0.0f;
    }
}

void CCBullet_0::Draw() {
    static const Pass kPasses[] = {{{1.0f, 0.0f, 0.0f, 0.5f}, true, 0.8f},
                                   {{1.0f, 0.6f, 0.6f, 1.0f}, true, 0.4f}};
    DrawPasses(*this, kPasses);
}

void CCBullet_1::Draw() {
    static const Pass kPasses[] = {{{1.0f, 1.0f, 1.0f, 0.5f}, true, 1.5f},
                                   {{1.0f, 1.0f, 1.0f, 1.0f}, true, 1.0f}};
    DrawPasses(*this, kPasses);
}

void CCMissileBullet::Draw() {
    static const Pass kPasses[] = {{{}, false, 0.8f}};
    DrawPasses(*this, kPasses);
}

template <int Kind>
void CCBoltBullet<Kind>::Update(float dt) {
    const float* params = m_world->m_boltParams[Kind];
    m_age += dt;
    m_tickTime += dt;
    // The timer restarts from 0 rather than keeping the remainder, so a bolt
    // ticks at most once per update.
    if (params[kTickPeriod] < m_tickTime) {
        if (m_target) {
            // A target found gone takes this last tick all the same.
            if (m_target->m_active != 1) {
                m_active = 0;
            }
            m_target->m_hitBarVisible = 1;
            m_target->m_hitBarTime = 0.0f;
            // The current lifetime is a copy of either the normal or the fast
            // one, so exactly one of these deals the tick in either mode.
            if (params[kLifetime] == params[kNormalLifetime]) {
                m_target->m_hp -= m_power;
            }
            if (params[kLifetime] == params[kFastLifetime]) {
                m_target->m_hp -= m_power;
            }
            if (m_world->m_explosionManager) {
                m_world->m_explosionManager->Add(m_target->m_x, m_target->m_y,
                                                 EXPLOSION_HIT_FIRST + Kind, kHitImage);
            }
        }
        m_tickTime = 0.0f;
    }
    if (params[kLifetime] < m_age) {
        m_active = 0;
        m_age = 0.0f;
    }
}

template <int Kind>
void CCBoltBullet<Kind>::ReleaseTower() {
    if (m_tower) {
        m_tower->SetIdleFrame();
        m_tower->ClearShotActive();
    }
}

template <int Kind>
void CCBeamBullet<Kind>::Update(float dt) {
    UpdateCircles();
    m_age += dt;
    FollowTarget(*this);
    if (m_world->m_beamParams[Kind][kLifetime] < m_age) {
        m_active = 0;
        m_age = 0.0f;
        if (m_tower) {
            m_tower->SetIdleFrame();
        }
    }
}

template <int Kind>
void CCBeamBullet<Kind>::ReleaseTower() {
    if (m_tower) {
        m_tower->SetIdleFrame();
        m_tower->ClearShotActive();
    }
}

void CCBullet_4::DrawMesh() {
    BuildBoltMesh();
    DrawBoltMesh();
}

void CCBullet_10::DrawMesh() {
    BuildJaggedBoltMesh();
    BuildFineBoltMesh();
    DrawJaggedBoltMesh();
    DrawFineBoltMesh();
}

void CCBullet_5::DrawMesh() {
    BuildBeamMesh();
    DrawBeamMesh();
}

void CCBullet_11::DrawMesh() {
    BuildLayeredBeamMesh();
    DrawLayeredBeamMesh();
}

template class CCBoltBullet<TOWER_ELECTRIC>;
template class CCBoltBullet<TOWER_LIGHTNING>;
template class CCBeamBullet<TOWER_LASER>;
template class CCBeamBullet<TOWER_LASER_2>;
