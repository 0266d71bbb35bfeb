/*
 * Runs each tower group's per-step firing and draws the two ring kinds. Update counts the fire
 * interval, aims at a live target and calls the kind's Shoot, which hands shots to the world's
 * projectile list for that kind through FireHoming or FireTied. Ring towers instead start a ring
 * that RunPhases steps through grow, hold and shrink using the world's phase times, while DrawRing
 * rebuilds and renders its quads per drawn frame. CreateTower maps a kind to its class.
 */
#include "towers/cc_towers.h"

#include <cmath>

#include "engine/image.h"
#include "engine/renderer.h"
#include "projectiles/cc_bullet_lists.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr float kFanWedge = 10.0f;  // degrees per quad of a disc fan
// Effect image slots of the rings.
constexpr int kPulseRingImage = 19;   // "white2"
constexpr int kFieldRingImage = 21;   // "white4", every fifth segment
constexpr int kFieldRingImage2 = 22;  // "white5"
constexpr float kPulseRingAlpha = 0.4f;
// The pulse ring's disc reaches this far beyond its radius, which moves by a
// step per drawn frame.
constexpr float kPulseRingEdge = 20.0f;
constexpr float kPulseRingStep = 3.0f;
// The field ring's segments: 10 degrees wide, 5 apart, from radius 20 out.
constexpr float kFieldInnerRadius = 20.0f;
constexpr float kFieldSegmentStep = 5.0f;
constexpr float kFieldTurn = 0.5f;  // degrees per drawn frame
constexpr float kFieldAlphaStep = 0.01f;
constexpr float kFieldAlphaLow = 0.3f;
constexpr float kFieldAlphaHold = 0.4f;
// Kind 9's four launch points around its turret.
constexpr float kMissileCorners[4][2] = {{-12, 12}, {12, 12}, {-12, -12}, {12, -12}};

// Casts the world's list slot of the kind to the list type the caller names; the cast is
// unchecked, so each Shoot must name the list type stored for its own kind.
template <class List>
List* BulletListOf(CCGameWorld* world, int kind) {
    return static_cast<List*>(world->m_bulletLists[kind]);
}

template <class List>
void FireHoming(CCModel2DTower& tower, int level, float dx = 0.0f, float dy = 0.0f) {
    // A missing list skips the shot without notice; dx and dy move the launch point away from the
    // tower's centre.
    if (List* list = BulletListOf<List>(tower.m_world, tower.Kind())) {
        list->Fire(level, tower.m_x + dx, tower.m_y + dy, tower.m_target);
    }
}

// A bolt or beam is tied to its tower, so the tower is passed as itself. A list
// with no shot left to give fires nothing, and the tower must not wait for it.
template <class List, class Tower, class... Extra>
bool FireTied(Tower& tower, Extra... extra) {
    // Passing &tower ties the bolt or beam to this tower; lightning adds its side as the extra
    // argument.
    List* list = BulletListOf<List>(tower.m_world, tower.Kind());
    if (!list || list->m_pool.empty()) {
        return false;
    }
    list->Fire(tower.m_level, tower.m_x, tower.m_y, tower.m_target, &tower, extra...);
    return true;
}
}  // namespace

// Each quad takes 8 floats and covers 10 degrees, so 36 quads close the circle; the buffer must
// hold quads * 8 floats. The first two corners both sit at the centre, so each quad draws as a
// wedge.
void BuildDiscFan(float* vertices, int quads, float x, float y, float r) {
    for (int j = 0; j < quads; ++j) {
        float a = static_cast<float>(j) * kFanWedge;
        float b = a + kFanWedge;
        float corners[8] = {0.0f,
                            0.0f,
                            0.0f,
                            0.0f,
                            r * std::cos(a * kDegToRad),
                            r * std::sin(a * kDegToRad),
                            r * std::cos(b * kDegToRad),
                            r * std::sin(b * kDegToRad)};
        for (int c = 0; c < 8; c += 2) {
            vertices[j * 8 + c] = corners[c] + x;
            vertices[j * 8 + c + 1] = corners[c + 1] + y;
        }
    }
}

void CCShooterTower::Update(float dt) {
    m_frameTimer += dt;
    // Counting before the target check lets an idle shooter build up its interval and fire on its
    // first aimed step; kind 9 counts further down, only with a live target.
    if (CountsWithoutTarget()) {
        m_fireTimer += dt;
    }
    if (!m_target) {
        m_frame = 0;
    } else if (m_frame == 1 && FiringFrameTime() < m_frameTimer) {
        m_frame = 0;
        m_frameTimer = 0.0f;
    }
    if (!HasLiveTarget()) {
        return;
    }
    AimAtTarget();
    if (!CountsWithoutTarget()) {
        m_fireTimer += dt;
    }
    // Fires only once the timer is strictly past the interval and the turret is aimed: with an
    // interval of 1.0 the shot comes on the first aimed step after the timer passes 1.0, and both
    // timers restart there.
    if (m_fireInterval < m_fireTimer && m_aimed == 1) {
        m_frame = 1;
        RaiseFireSound();
        Shoot();
        m_fireTimer = 0.0f;
        m_frameTimer = 0.0f;
    }
}

void CCLightningTower::Update(float dt) {
    UpdateCircle();
    m_fireTimer += dt;
    if (!HasLiveTarget()) {
        return;
    }
    AimAtTarget();
    if (m_fireInterval < m_fireTimer) {
        // The side flips on every attempt, and the timer below restarts whether or not a bolt was
        // given, so an empty pool costs a full interval.
        m_side = -m_side;
        RaiseFireSound();
        if (Shoot()) {
            m_boltActive = 1;
            m_frame = 1;
        }
        m_fireTimer = 0.0f;
    }
}

void CCBeamTower::Update(float dt) {
    UpdateCircle();
    m_fireTimer += dt;
    if (!HasLiveTarget()) {
        return;
    }
    AimAtTarget();
    if (m_fireInterval < m_fireTimer && m_aimed == 1) {
        RaiseFireSound();
        if (Shoot()) {
            m_frame = 1;
            m_beamActive = 1;
        }
        m_fireTimer = 0.0f;
    }
}

void CCRingTower::Update(float dt) {
    UpdateCircle();
    m_fireTimer += dt;
    // The firing frame is set on the step after a ring starts; RunPhases clears it when the ring
    // ends.
    if (m_ringActive == 1 && m_frame == 0) {
        m_frame = 1;
    }
    if (HasLiveTarget()) {
        AimAtTarget();
        if (m_fireInterval < m_fireTimer) {
            RaiseFireSound();
            // A new ring restarts from grow even when the previous one is still running.
            m_ringActive = 1;
            m_ringPhase = RING_GROW;
            m_ringPhaseTimer = 0.0f;
            m_fireTimer = 0.0f;
            OnRingStart();
        }
    }
    if (m_ringActive == 1) {
        RunPhases(dt);
    }
}

void CCRingTower::RunPhases(float dt) {
    // The three checks run in order within one call, so a step that ends grow also runs the first
    // hold step: with grow at 1.0 and the timer reaching 1.05, OnPhaseStep(RING_GROW) runs, the
    // phase turns to hold with its timer at 0, and OnPhaseStep(RING_HOLD) follows.
    const float* times = PhaseTimes();
    m_ringPhaseTimer += dt;
    if (m_ringPhase == RING_GROW) {
        OnPhaseStep(RING_GROW);
    }
    if (times[RING_GROW] < m_ringPhaseTimer && m_ringPhase == RING_GROW) {
        m_ringPhase = RING_HOLD;
        m_ringPhaseTimer = 0.0f;
    }
    if (m_ringPhase == RING_HOLD) {
        OnPhaseStep(RING_HOLD);
    }
    if (times[RING_HOLD] < m_ringPhaseTimer && m_ringPhase == RING_HOLD) {
        m_ringPhase = RING_SHRINK;
        OnShrinkStart();
        m_ringPhaseTimer = 0.0f;
    }
    if (m_ringPhase == RING_SHRINK) {
        OnPhaseStep(RING_SHRINK);
    }
    if (times[RING_SHRINK] < m_ringPhaseTimer && m_ringPhase == RING_SHRINK) {
        m_ringPhase = RING_DONE;
        m_ringPhaseTimer = 0.0f;
        m_ringActive = 0;
        m_frame = 0;
    }
}

void CCRingTower::DrawRing() {
    if (m_ringActive != 1) {
        return;
    }
    BuildRingVertices();
    RenderRing();
}

CCScreenBox CCRingTower::DrawnBox() const {
    CCScreenBox box = CCModel2DTower::DrawnBox();
    if (m_ringActive == 1) {
        // RingReach covers the next drawing, so the box is not short by a growth step.
        box.Include(CCScreenBox::AroundPoint(m_x, m_y, RingReach()));
    }
    return box;
}

void CCRingTower::RenderRingQuads(const float* vertices, int quads, CCImage* image,
                                  CCImage* fifth) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    renderer->SetBlendMode(BLEND_DEST_ALPHA);
    renderer->SetLinearFilter(false);
    for (int i = 0; i < quads; ++i) {
        renderer->DrawImageQuad((i + 1) % 5 == 0 ? fifth : image, &vertices[i * 8]);
    }
    renderer->SetLighting(0);
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->SetLinearFilter(true);
}

const float* CCTower_2::PhaseTimes() const {
    return m_world->m_pulseRingPhaseTimes;
}

void CCTower_2::OnRingStart() {
    m_ringDirection = 1;
    m_ringRadius = 0.0f;
}

void CCTower_2::BuildRingVertices() {
    // The fan is built at the present radius before the radius changes, so growth shows from the
    // next drawn frame.
    BuildDiscFan(m_ringVertices, kRingQuads, m_x, m_y, m_ringRadius + kPulseRingEdge);
    if (m_ringPhase == RING_HOLD || m_ringActive != 1) {
        return;
    }
    // Growth stops short of the range: with a range of 100 the radius climbs 0, 3, ... 96, 99 and
    // stays at 99, since 102 would pass it; the disc then reaches 119. Hold freezes it, and
    // shrinking stops above 0.
    if (m_ringDirection == 1 && m_circle->m_radius > m_ringRadius + kPulseRingStep) {
        m_ringRadius += kPulseRingStep;
    } else if (m_ringDirection == -1 && m_ringRadius - kPulseRingStep > 0.0f) {
        m_ringRadius -= kPulseRingStep;
    }
}

float CCTower_2::RingReach() const {
    // Drawn at the present radius, then grown by a step.
    return m_ringRadius + kPulseRingStep + kPulseRingEdge;
}

void CCTower_2::RenderRing() {
    CCImage* image = m_world->m_effectImages[kPulseRingImage];
    if (image) {
        image->SetColor(1.0f, 1.0f, 1.0f, kPulseRingAlpha);
    }
    RenderRingQuads(m_ringVertices, kRingQuads, image, image);
}

void CCTower_8::ApplyLevelStats() {
    CCModel2DTower::ApplyLevelStats();
    // An out-of-range level keeps the previous colours, since the world table is indexed by level.
    if (m_level < 0 || m_level > kTowerTopLevel) {
        return;
    }
    for (int component = 0; component < 4; ++component) {
        m_ringColour[component] = m_world->m_ringColour[TOWER_FIRE_2][component][m_level];
    }
}

const float* CCTower_8::PhaseTimes() const {
    return m_world->m_fieldRingPhaseTimes;
}

void CCTower_8::OnPhaseStep(int phase) {
    // Alpha rises 0.01 per grow step until it passes 0.3, hold lifts it to 0.4 if it has not got
    // there, and shrink lowers it 0.01 per step; nothing resets it between rings.
    if (phase == RING_GROW && m_ringAlpha <= kFieldAlphaLow) {
        m_ringAlpha += kFieldAlphaStep;
    } else if (phase == RING_HOLD && m_ringAlpha <= kFieldAlphaLow) {
        m_ringAlpha = kFieldAlphaHold;
    } else if (phase == RING_SHRINK && m_ringAlpha != 0.0f) {
        m_ringAlpha -= kFieldAlphaStep;
    }
}

void CCTower_8::BuildRingVertices() {
    // An out-of-range level falls back to level 0 for the radius.
    int level = m_level >= 0 && m_level <= kTowerTopLevel ? m_level : 0;
    float r = m_world->m_towerRange[TOWER_FIRE_2][level];
    float a = m_ringStartAngle;
    // Segments start 5 degrees apart but are 10 wide, so neighbours overlap by half and 72 of them
    // wrap once round. Each quad's outer corners lie at the range, its inner ones at radius 20.
    for (int i = 0; i < kRingQuads; ++i) {
        float ca = std::cos(a * kDegToRad);
        float sa = std::sin(a * kDegToRad);
        float cb = std::cos((a + kFanWedge) * kDegToRad);
        float sb = std::sin((a + kFanWedge) * kDegToRad);
        float corners[8] = {r * ca,
                            r * sa,
                            r * cb,
                            r * sb,
                            kFieldInnerRadius * ca,
                            kFieldInnerRadius * sa,
                            kFieldInnerRadius * cb,
                            kFieldInnerRadius * sb};
        for (int c = 0; c < 8; c += 2) {
            m_ringVertices[i * 8 + c] = corners[c] + m_x;
            m_ringVertices[i * 8 + c + 1] = corners[c + 1] + m_y;
        }
        a += kFieldSegmentStep;
        if (a >= 360.0f) {
            a -= 360.0f;
        }
    }
    // The start angle wraps before the turn, so it can sit just above 360 for a frame; cos and sin
    // give the same corners either way.
    if (m_ringStartAngle >= 360.0f) {
        m_ringStartAngle -= 360.0f;
    }
    m_ringStartAngle += kFieldTurn;
}

float CCTower_8::RingReach() const {
    int level = m_level >= 0 && m_level <= kTowerTopLevel ? m_level : 0;
    return std::fmax(m_world->m_towerRange[TOWER_FIRE_2][level], kFieldInnerRadius);
}

void CCTower_8::RenderRing() {
    CCImage* fifth = m_world->m_effectImages[kFieldRingImage];
    CCImage* image = m_world->m_effectImages[kFieldRingImage2];
    for (CCImage* segment : {fifth, image}) {
        if (segment) {
            segment->SetColor(m_ringColour[3], m_ringColour[1], m_ringColour[2], m_ringAlpha);
        }
    }
    RenderRingQuads(m_ringVertices, kRingQuads, image, fifth);
}

void CCTower_0::Shoot() {
    FireHoming<CCBullet_0_List>(*this, m_level);
}

void CCTower_1::Shoot() {
    // Kinds 1 and 7 pass level + 1 to their lists; the other homing kinds pass the plain level.
    FireHoming<CCBullet_1_List>(*this, m_level + 1);
}

void CCTower_3::Shoot() {
    FireHoming<CCBullet_3_List>(*this, m_level);
}

bool CCTower_4::Shoot() {
    return FireTied<CCBullet_4_List>(*this, m_side);
}

bool CCTower_5::Shoot() {
    return FireTied<CCBullet_5_List>(*this);
}

void CCTower_6::Shoot() {
    FireHoming<CCBullet_6_List>(*this, m_level);
}

void CCTower_7::Shoot() {
    FireHoming<CCBullet_7_List>(*this, m_level + 1);
}

void CCTower_9::Shoot() {
    // Four separate shots at the same target, each offset 12 pixels on both axes.
    for (const auto& corner : kMissileCorners) {
        FireHoming<CCBullet_9_List>(*this, m_level, corner[0], corner[1]);
    }
}

bool CCTower_10::Shoot() {
    return FireTied<CCBullet_10_List>(*this, m_side);
}

bool CCTower_11::Shoot() {
    return FireTied<CCBullet_11_List>(*this);
}

std::unique_ptr<CCModel2DTower> CreateTower(int kind, CCGameWorld* world) {
    switch (kind) {
        case TOWER_GUN:
            return std::make_unique<CCTower_0>(world);
        case TOWER_SLOWER:
            return std::make_unique<CCTower_1>(world);
        case TOWER_FIRE:
            return std::make_unique<CCTower_2>(world);
        case TOWER_MISSILE:
            return std::make_unique<CCTower_3>(world);
        case TOWER_ELECTRIC:
            return std::make_unique<CCTower_4>(world);
        case TOWER_LASER:
            return std::make_unique<CCTower_5>(world);
        case TOWER_GUN_2:
            return std::make_unique<CCTower_6>(world);
        case TOWER_ICE:
            return std::make_unique<CCTower_7>(world);
        case TOWER_FIRE_2:
            return std::make_unique<CCTower_8>(world);
        case TOWER_MISSILE_2:
            return std::make_unique<CCTower_9>(world);
        case TOWER_LIGHTNING:
            return std::make_unique<CCTower_10>(world);
        case TOWER_LASER_2:
            return std::make_unique<CCTower_11>(world);
        // Any kind outside the twelve gives null.
        default:
            return nullptr;
    }
}
