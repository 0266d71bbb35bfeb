/*
 * Holds the turret behaviour shared by every kind. A turret turns towards a point in fixed steps,
 * loads its fire interval, damage and range for its level from the world's tables, and draws its
 * current frame rotated to its heading. AimAt keeps m_heading in degrees from 0 to 360 and reports
 * through m_aimed whether the turret now faces the point. Draw and DrawnBox use the same image,
 * position, rotation and scale, so the box matches what is drawn.
 */
#include "towers/cc_model2d_tower.h"

#include <cmath>

#include "effects/cc_frames.h"
#include "enemies/cc_enemy_0.h"
#include "engine/renderer.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kTurnStep = 15.0f;  // degrees per step
constexpr float kStartRange = 80.0f;
}  // namespace

// The range circle keeps this radius only until ApplyLevelStats sets the range of the level.
CCModel2DTower::CCModel2DTower(CCGameWorld* world, int kind, float drawScale)
    : m_circle(std::make_unique<CCCollisionCircle>()), m_towerKind(kind), m_drawScale(drawScale) {
    m_world = world;
    m_x = 0.0f;
    m_y = m_top + 10.0f;
    m_circle->SetRadius(kStartRange);
}

CCModel2DTower::~CCModel2DTower() = default;

void CCModel2DTower::SetAnimSets(CCTowerAnimSet* const sets[kTowerLevelCount]) {
    for (int level = 0; level < kTowerLevelCount; ++level) {
        m_animSets[level] = sets[level];
    }
}

void CCModel2DTower::AimAt(float x, float y) {
    float a = std::atan2(y - m_y, x - m_x);
    // atan2 returns -pi to pi; adding a full turn maps it onto 0 to 2pi. For example, a point
    // straight below gives -pi/2, which becomes 3pi/2 and then 270 degrees.
    if (a < 0.0f) {
        a += 2.0f * kPi;
    }
    a = a / kPi * 180.0f;
    // When the difference is below one step, the turret snaps onto the angle and counts as aimed.
    // Otherwise it turns by one step.
    float d = std::fabs(m_heading) - std::fabs(a);
    if (std::fabs(d) < kTurnStep) {
        m_heading = a;
        m_aimed = 1;
        return;
    }
    // The shorter way round; exactly opposite turns counter-clockwise.
    if ((d > 0.0f && d < 180.0f) || (d > -360.0f && d < -180.0f)) {
        m_heading -= kTurnStep;
        if (m_heading < 0.0f) {
            m_heading += 360.0f;
        }
    } else {
        m_heading += kTurnStep;
        if (m_heading > 360.0f) {
            m_heading -= 360.0f;
        }
    }
    m_aimed = 0;
}

void CCModel2DTower::ApplyLevelStats() {
    if (m_level < 0 || m_level > kTowerTopLevel) {
        return;
    }
    float interval = m_world->m_towerFireInterval[m_towerKind][m_level];
    // Fast mode halves the table interval, so 1.0 s becomes 0.5 s.
    m_fireInterval = m_world->m_flags[WF_FAST_MODE] == 1 ? interval * 0.5f : interval;
    // Only the ring kinds read damage from the table; every other kind keeps its m_power.
    if (m_towerKind == TOWER_FIRE || m_towerKind == TOWER_FIRE_2) {
        m_power = m_world->m_towerDamage[m_towerKind][m_level];
    }
    m_circle->SetRadius(m_world->m_towerRange[m_towerKind][m_level]);
}

void CCModel2DTower::LevelUp() {
    if (m_level >= kTowerTopLevel) {
        return;
    }
    ++m_level;
    ApplyLevelStats();
}

void CCModel2DTower::Draw() {
    DrawCircle();
    PreDraw();
    CCRenderer* renderer = CCRenderer::GetInstance();
    // A level must be within the table and have a set, since levels never given one stay null.
    bool known = m_level >= 0 && m_level <= kTowerTopLevel && m_animSets[m_level];
    if (renderer && known) {
        // The heading is shifted by 90 degrees and converted to radians for the renderer. DrawnBox
        // uses the same rotation.
        renderer->DrawImage(FrameImage(m_animSets[m_level]->m_frames[m_level], m_frame), m_x, m_y,
                            (m_heading - 90.0f) * kDegToRad, m_drawScale, m_drawScale);
    }
    PostDraw();
}

CCScreenBox CCModel2DTower::DrawnBox() const {
    CCScreenBox box;
    bool known = m_level >= 0 && m_level <= kTowerTopLevel && m_animSets[m_level];
    CCImage* image = known ? FrameImage(m_animSets[m_level]->m_frames[m_level], m_frame) : nullptr;
    if (image != nullptr) {
        float corners[8];
        CCRenderer::ImageCorners(*image, m_x, m_y, (m_heading - 90.0f) * kDegToRad, m_drawScale,
                                 m_drawScale, corners);
        box = CCScreenBox::OfCorners(corners);
    }
    return box;
}

bool CCModel2DTower::HasLiveTarget() const {
    return m_target && (m_target->m_hp > 0.0f || m_target->m_active != 0);
}

void CCModel2DTower::AimAtTarget() {
    AimAt(m_target->m_x, m_target->m_y);
}

void CCModel2DTower::RaiseFireSound() {
    m_world->m_flags[WF_TOWER_FIRE_SOUND_0 + m_towerKind] = 1;
}

float CCModel2DTower::FiringFrameTime() const {
    if (m_level < 0 || m_level > kTowerTopLevel || !m_animSets[m_level]) {
        return 0.0f;
    }
    const std::vector<CCSpriteImagePro*>& frames = m_animSets[m_level]->m_frames[m_level];
    // Frame 1 is the firing frame. A level with fewer than two frames, or with a null second
    // frame, gives 0.
    return frames.size() > 1 && frames[1] ? frames[1]->m_frameTime : 0.0f;
}
