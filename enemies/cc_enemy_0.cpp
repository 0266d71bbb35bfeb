/*
 * Moves, animates and draws one enemy record. Update advances the timers and the frame cycle.
 * Unless the record is a static kind, is in its first moments or is stopped, Update then calls
 * Walk, which picks the way-point from the world's path table and lets SteerTo set the step and
 * report arrival. DrawBody and DrawStatus are separate passes, so the list can draw every body
 * before any status.
 */
#include "enemies/cc_enemy_0.h"

#include <cmath>
#include <vector>

#include "effects/cc_frames.h"
#include "enemies/cc_enemy_kind.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "paths/cc_path_table.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kSlowDuration = 6.0f;  // seconds of walking
constexpr int kSlowAndStopLevels = 5;
constexpr float kFirstMoveDelay = 0.03f;
constexpr float kSpinInterval = 0.06f;
constexpr float kSpinStep = 0.01f;
// Enemies play and draw the third of their set's four direction vectors.
constexpr int kDrawnDirection = 2;

const std::vector<CCSpriteImagePro*>* DrawnFrames(const CCEnemyAnimSet* set) {
    return set ? &set->m_frames[kDrawnDirection] : nullptr;
}
}  // namespace

CCModel2DEnemy::CCModel2DEnemy() : m_circle(std::make_unique<CCCollisionCircle>()) {}

void CCModel2DEnemy::SetColor(float r, float g, float b, float a) {
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
}

int CCModel2DEnemy::SteerTo(float x, float y, float dt) {
    // The angle is brought into 0 to 2π before it becomes degrees, so m_heading stays in 0 to 360;
    // a target straight above gives π/2 and a heading of 90.
    float a = std::atan2(y - m_y, x - m_x);
    if (a < 0.0f) {
        a += kTwoPi;
    }
    m_heading = a / kPi * 180.0f;
    float r = m_heading * kDegToRad;
    float scale = m_speed * m_speedFactor * dt;
    float stepX = std::cos(r) * scale;
    float stepY = std::sin(r) * scale;
    if (m_slowLevel >= 1 && m_slowLevel <= kSlowAndStopLevels) {
        // A slow lasts six seconds of updates that run SteerTo; while it runs, the step is scaled
        // by the world's factor for its level, with levels 1 to 5 indexing 0 to 4.
        if (m_slowTime < kSlowDuration) {
            m_slowTime += dt;
            float factor = m_world->m_slowFactor[m_slowLevel - 1];
            m_stepX = stepX * factor;
            m_stepY = stepY * factor;
        } else {
            // The slow ends; this update walks its previous step once more.
            m_slowLevel = 0;
            m_slowTime = 0.0f;
        }
    } else {
        m_stepX = stepX;
        m_stepY = stepY;
    }
    float dx = x - m_x;
    float dy = y - m_y;
    float distance = std::sqrt(dx * dx + dy * dy);
    float step = std::sqrt(m_stepX * m_stepX + m_stepY * m_stepY);
    // The enemy arrives when its step would reach past the point: with 1.0 left and a 1.6 step, it
    // snaps onto the point and its step is cleared.
    if (step > distance) {
        m_x = x;
        m_y = y;
        m_stepX = 0.0f;
        m_stepY = 0.0f;
        return 1;
    }
    return 0;
}

void CCModel2DEnemy::DrawBody() {
    DrawCircle();
    const std::vector<CCSpriteImagePro*>* frames = DrawnFrames(m_animSet);
    CCImage* image = frames ? FrameImage(*frames, m_frame) : nullptr;
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!image || !renderer) {
        return;
    }
    image->SetColor(m_color[0], m_color[1], m_color[2], m_color[3]);
    // Walkers and bosses face their heading less 90 degrees. Kinds from ENEMY_STATIC_FIRST turn by
    // m_spin at scale 0.5, kinds below ENEMY_BOSS_FIRST draw at 0.4, and the rest at 0.6.
    float angle = (m_heading - 90.0f) * kDegToRad;
    float scale = 0.6f;
    if (m_kind >= ENEMY_STATIC_FIRST) {
        angle = m_spin;
        scale = 0.5f;
    } else if (m_kind < ENEMY_BOSS_FIRST) {
        scale = 0.4f;
    }
    renderer->DrawImage(image, m_x, m_y, angle, scale, scale);
}

void CCModel2DEnemy::DrawStatus() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    // The bar shows only while the hit points differ from the maximum and its timer runs; the zero
    // check keeps the division below defined.
    if (m_hp != m_maxHp && m_hitBarVisible == 1 && m_maxHp != 0.0f) {
        bool stone = m_kind >= ENEMY_STONE_FIRST;
        bool boss = m_kind >= ENEMY_BOSS_FIRST && m_kind < ENEMY_STATIC_FIRST;
        CCImage* back = m_world->m_healthBarImages[stone ? 2 : 0];
        CCImage* fill = m_world->m_healthBarImages[stone ? 3 : 1];
        float barX = m_x - 15.0f;
        float barY = m_y + (boss ? 35.0f : 25.0f);
        renderer->DrawImage(back, barX, barY, 0.0f, 1.0f, 1.0f);
        // The fill is scaled in width by the share of hit points left: 40 of 100 draws it at 0.4
        // width.
        renderer->DrawImage(fill, barX, barY, 0.0f, m_hp / m_maxHp, 1.0f);
    }
    if (m_slowLevel != 0 && m_slowIconFrame >= 0 && m_slowIconFrame < 3) {
        renderer->DrawImage(m_world->m_slowIconImages[m_slowIconFrame], m_x, m_y, 0.0f, 0.9f, 0.9f);
    }
}

CCEnemy_0::CCEnemy_0(CCGameWorld* world) {
    m_world = world;
    m_x = 0.0f;
    m_y = m_top + 10.0f;
    m_hp = 100.0f;
    m_circle->SetRadius(18.0f);
}

void CCEnemy_0::Update(float dt) {
    CCModel2DEnemy::Update(dt);
    m_age += dt;
    m_frameTime += dt;
    m_spinTime += dt;
    if (m_hitBarVisible == 1) {
        m_hitBarTime += dt;
    }
    if (m_spinTime > kSpinInterval / m_speedFactor) {
        m_spin += kSpinStep;
        if (m_spin >= 360.0f) {
            m_spin = 0.0f;
        }
        m_spinTime = 0.0f;
    }
    if (m_hitBarTime > m_hitBarDuration) {
        m_hitBarTime = 0.0f;
        m_hitBarVisible = 0;
    }
    const std::vector<CCSpriteImagePro*>* frames = DrawnFrames(m_animSet);
    // The slow icon steps through its three frames in time with the body's frames.
    if (frames && StepFrameCycle(*frames, m_frame, m_frameTime)) {
        m_slowIconFrame = m_slowIconFrame >= 2 ? 0 : m_slowIconFrame + 1;
    }
    // m_age is never reset, so only a record's first life waits here.
    if (m_age <= kFirstMoveDelay || m_kind >= ENEMY_STATIC_FIRST) {
        return;
    }
    if (m_stopped == 1) {
        m_stopTime += dt;
        bool known = m_stopLevel >= 1 && m_stopLevel <= kSlowAndStopLevels;
        // An unknown level ends the stop at once, and the short-circuit keeps it from indexing the
        // world's duration table with that level.
        if (!known || m_stopTime > m_world->m_stopDuration[m_stopLevel - 1]) {
            m_stopped = 0;
            m_stopTime = 0.0f;
        }
        return;
    }
    Walk(dt);
}

void CCEnemy_0::Walk(float dt) {
    CCPathTable* table = m_world->m_pathTable;
    int map = m_world->m_mission;
    if (!table || map < 0 || map >= CCPathTable::kMapSlots) {
        return;
    }
    const std::vector<CCPosition*>& path =
        m_route == 2 ? table->m_paths2[map] : table->m_paths[map];
    // An enemy on an empty path stands where it is.
    if (path.empty()) {
        return;
    }
    int last = static_cast<int>(path.size()) - 1;
    // A way-point index outside the path is clamped, so the enemy walks to the first or last point
    // instead.
    int next = m_nextPoint < 0 ? 0 : (m_nextPoint > last ? last : m_nextPoint);
    const CCPosition& point = *path[next];
    int arrived = SteerTo(point.m_x, point.m_y, dt);
    if (!arrived) {
        m_x += m_stepX;
        m_y += m_stepY;
        // The walked distance adds the absolute components of the step, not its length: a step of
        // (3, -4) adds 7.
        m_distance += std::fabs(m_stepX) + std::fabs(m_stepY);
    } else if (next == last) {
        m_active = 0;
        m_world->m_flags[WF_ENEMY_FINISH_SOUND] = 1;
    } else {
        // The drop right is replaced at every way-point reached, so the last point passed decides
        // whether a kill can drop a coin.
        m_dropsReward = point.m_dropFlag;
        m_nextPoint = next + 1;
    }
}
