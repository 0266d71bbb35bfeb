#include "projectiles/cc_bullets.h"

#include "effects/cc_frames.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "towers/cc_towers.h"
#include "world/cc_anim_sets.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;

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

template <class Tower>
void CCBoltBullet<Tower>::ReleaseTower() {
    if (m_tower) {
        m_tower->SetIdleFrame();
        m_tower->m_boltActive = 0;
    }
}

template <class Tower>
void CCBeamBullet<Tower>::ReleaseTower() {
    if (m_tower) {
        m_tower->SetIdleFrame();
        m_tower->m_beamActive = 0;
    }
}

template class CCBoltBullet<CCTower_4>;
template class CCBoltBullet<CCTower_10>;
template class CCBeamBullet<CCTower_5>;
template class CCBeamBullet<CCTower_11>;
