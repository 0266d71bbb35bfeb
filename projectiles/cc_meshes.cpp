// The glow meshes of the lightning bolts and the beams: strips of textured
// quads laid with fresh random numbers for every frame drawn, so that a bolt
// or a beam changes its shape from frame to frame. Each wider strip covers the
// narrower ones and the additive blending adds their colours up towards the
// middle.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "enemies/cc_enemy_0.h"
#include "engine/renderer.h"
#include "projectiles/cc_model2d_bullet.h"
#include "projectiles/cc_model2d_bullet_laser.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

CCStripPlacement::CCStripPlacement(float heading, float x, float y)
    : m_cos(std::cos((heading + 90.0f) * 3.1415927f / 180.0f)),
      m_sin(std::sin((heading + 90.0f) * 3.1415927f / 180.0f)),
      m_x(x),
      m_y(y) {}

void CCStripPlacement::Place(CCQuad* strip, int count) const {
    for (int i = 0; i < count; ++i) {
        float* corners = strip[i].m_corners;
        for (int c = 0; c < 8; c += 2) {
            const float x = corners[c];
            const float y = corners[c + 1];
            corners[c] = x * m_cos - y * m_sin + m_x;
            corners[c + 1] = x * m_sin + y * m_cos + m_y;
        }
    }
}

namespace {
// Slots of CCGameWorld::m_effectImages, whose colours the world sets at load.
enum EffectImageSlot {
    WHITE_4_1 = 1,      // kind-4 core
    WHITE_4_3 = 3,      // kind-4 outer
    WHITE_5_1 = 4,      // kind-5 core
    WHITE_5_2 = 5,      // kind-5 middle
    WHITE_5_3 = 6,      // kind-5 outer
    WHITE_10_A_1 = 7,   // kind-10 cores
    WHITE_10_A_3 = 9,   // kind-10 outers
    WHITE_11_A_1 = 13,  // kind-11 cores
    WHITE_11_A_2 = 14,
    WHITE_11_B_1 = 15,  // kind-11 middles
    WHITE_11_B_2 = 16,
    WHITE_11_C_1 = 17,  // kind-11 outers
    WHITE_11_C_2 = 18,
};

// The spark images (CCGameWorld::m_sparkImages) at the origins.
enum SparkSlot { SPARK_BOLT_4 = 0, SPARK_BEAM_5 = 1, SPARK_BOLT_10 = 2, SPARK_BEAM_11 = 3 };

// Steps along the bolts and beams, in pixels.
constexpr float kBoltStep = 2.0f;
constexpr float kFineBoltStep = 5.0f;
constexpr float kBeamStep = 5.0f;
constexpr float kLayeredBeamStep = 15.0f;
// The kind-4 bolt runs straight where it starts this close to the target.
constexpr float kBoltStraightEnd = 16.0f;

float DistanceTo(const CCSprite& from, const CCEnemy_0& to) {
    const float dx = to.m_x - from.m_x;
    const float dy = to.m_y - from.m_y;
    return std::sqrt(dx * dx + dy * dy);
}

// The step of a strip of `length`: `step` while the strip fits into `capacity`
// quads, else the length shared out so that it does. A bolt follows its target
// for its whole life, also beyond its tower's range, so it may grow longer
// than its strips hold at their own step.
float StripStep(float length, float step, int capacity) {
    const float longest = static_cast<float>(capacity + 1) * step;
    return length > longest ? length / static_cast<float>(capacity + 1) : step;
}

// A side of +1 or -1, even odds.
int RandomSide() {
    return GameRand() % 2 == 1 ? 1 : -1;
}

// `side` times a whole number of pixels below `below`.
float Offset(int side, int below) {
    return static_cast<float>(side * (GameRand() % below));
}

struct StripDraw {
    int image;  // slot of CCGameWorld::m_effectImages
    const CCQuad* strip;
};

void DrawStrips(CCRenderer& renderer, CCGameWorld& world, std::initializer_list<StripDraw> strips,
                int count) {
    for (const StripDraw& s : strips) {
        CCImage* image = world.m_effectImages[s.image];
        for (int i = 0; i < count; ++i) {
            renderer.DrawImageQuad(image, s.strip[i].m_corners);
        }
    }
}

// The spark at the origin is drawn lit.
void DrawSpark(CCRenderer& renderer, CCImage* spark, float x, float y, float scale) {
    renderer.SetLighting(1);
    renderer.DrawImage(spark, x, y, 0.0f, scale, scale);
    renderer.SetLighting(0);
}

// The common frame of the bolt and beam drawers: additive blending, nearest
// filtering and no lighting for the strips and the spark; normal blending and
// the linear filter again afterwards.
void DrawGlow(CCGameWorld& world, std::initializer_list<StripDraw> strips, int count, int sparkSlot,
              float sparkScale, float x, float y) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    renderer->SetBlendMode(BLEND_ADDITIVE);
    renderer->SetLinearFilter(false);
    renderer->SetLighting(0);
    DrawStrips(*renderer, world, strips, count);
    if (sparkSlot >= 0) {
        DrawSpark(*renderer, world.m_sparkImages[sparkSlot], x, y, sparkScale);
    }
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->SetLinearFilter(true);
}

// The three strips of one strand. The core's first quad is already laid; the
// core goes on in steps of `step` (each sideways by what nextOffset gives for
// the previous bottom-left x and the length laid so far) while more than two
// steps remain, then ends across the far end, `endHalf` to each side. The
// middle strip is the core widened, the outer the middle widened alike. All
// three are then turned into place; the result is the quad count of each.
struct Strand {
    CCQuad* core;
    CCQuad* middle;
    CCQuad* outer;
};
struct Widening {
    float width;
    float firstTop;
    float lastBottom;
};
template <class NextOffset>
int LayStrand(const Strand& strand, int capacity, float length, float step, float endHalf,
              const Widening& widen, const CCStripPlacement& place, NextOffset nextOffset) {
    CCQuad* core = strand.core;
    float laid = step;
    int count = 1;
    while (length > laid + 2.0f * step && count < capacity - 1) {
        const float offset = nextOffset(core[count - 1].X(CCQuad::BOTTOM_LEFT), laid);
        core[count].Continue(core[count - 1], offset, step);
        laid += step;
        ++count;
    }
    core[count].Finish(core[count - 1], endHalf, length);
    ++count;
    WidenStrip(core, strand.middle, count, widen.width, widen.firstTop, widen.lastBottom);
    WidenStrip(strand.middle, strand.outer, count, widen.width, widen.firstTop, widen.lastBottom);
    for (CCQuad* strip : {strand.core, strand.middle, strand.outer}) {
        place.Place(strip, count);
    }
    return count;
}
}  // namespace

// Steps of 2 pixels; the centre line wanders by 0 to 2 pixels a step and turns
// back beyond 6 pixels from the axis.
void CCModel2DBullet::BuildBoltMesh() {
    m_boltQuadCount = 0;
    if (!m_target) {
        return;
    }
    const float length = DistanceTo(*this, *m_target);
    const float step = StripStep(length, kBoltStep, kBoltQuads);
    int side = RandomSide();
    const float first = Offset(side, 3);
    m_boltCore[0].Start(2.0f, first - 5.0f, first + 5.0f, -step);
    // The middle and outer strips narrow to 20 and 30 pixels at the target.
    m_boltQuadCount = LayStrand({m_boltCore, m_boltMiddle, m_boltOuter}, kBoltQuads, length, step,
                                5.0f, {10.0f, 10.0f, 5.0f}, CCStripPlacement(m_heading, m_x, m_y),
                                [&side, length](float left, float laid) {
                                    const float centre = left + 5.0f;
                                    if (centre > 6.0f) {
                                        side = -1;
                                    }
                                    if (centre < -6.0f) {
                                        side = 1;
                                    }
                                    if (length > laid + kBoltStraightEnd) {
                                        return Offset(side, 3);
                                    }
                                    GameRand();  // one draw per quad, straight or not
                                    return 0.0f;
                                });
}

// Steps of 5 pixels, every step pushed back across the axis.
void CCModel2DBullet::BuildFineBoltMesh() {
    m_fineBoltQuadCount = 0;
    if (!m_target) {
        return;
    }
    const float length = DistanceTo(*this, *m_target);
    const float step = StripStep(length, kFineBoltStep, kBoltQuads);
    const float first = Offset(RandomSide(), 5);
    m_boltCore[0].Start(2.0f, first - 3.0f, first + 3.0f, -step);
    // Both ends stay 4 pixels wide.
    m_fineBoltQuadCount =
        LayStrand({m_boltCore, m_boltMiddle, m_boltOuter}, kBoltQuads, length, step, 2.0f,
                  {4.0f, 0.0f, 0.0f}, CCStripPlacement(m_heading, m_x, m_y),
                  [](float left, float) { return Offset(left + 3.0f <= 0.0f ? 1 : -1, 10); });
}

// Five quads: a straight one of 10 pixels, three that bend out to alternate
// sides, each longer than the one before, and one to the target.
void CCModel2DBullet::BuildJaggedBoltMesh() {
    if (!m_target) {
        return;
    }
    const float length = DistanceTo(*this, *m_target);
    // Below 8 pixels there is no range to draw the bends' lengths from; such a
    // bolt still gets five quads, with the bends at least a pixel each and
    // those the loop does not reach left without length.
    const int range = std::max(static_cast<int>(length) / 8, 1);
    int along = 0;
    GameRand();  // two draws that shape nothing, kept so the sequence stays the same
    GameRand();
    CCQuad* core = m_jaggedCore;
    core[0].Start(3.0f, -3.0f, 3.0f, -10.0f);
    static const int kSides[] = {-1, 1, -1};
    bool bending = true;
    for (int k = 1; k <= 3; ++k) {
        bending = bending && length > static_cast<float>(along) + length / 4.0f;
        if (bending) {
            along += 1 + GameRand() % range;
            core[k].Continue(core[k - 1], Offset(kSides[k - 1], 10), static_cast<float>(along));
        } else {
            core[k].Continue(core[k - 1], 0.0f, 0.0f);
        }
    }
    core[4].Finish(core[3], 3.0f, length);
    WidenStrip(core, m_jaggedMiddle, kJaggedQuads, 10.0f, 10.0f, 10.0f);
    WidenStrip(m_jaggedMiddle, m_jaggedOuter, kJaggedQuads, 10.0f, 10.0f, 10.0f);
    const CCStripPlacement place(m_heading, m_x, m_y);
    for (CCQuad* strip : {m_jaggedCore, m_jaggedMiddle, m_jaggedOuter}) {
        place.Place(strip, kJaggedQuads);
    }
}

void CCModel2DBullet::DrawBoltMesh() {
    DrawGlow(*m_world, {{WHITE_4_3, m_boltOuter}, {WHITE_4_1, m_boltCore}}, m_boltQuadCount,
             SPARK_BOLT_4, 0.5f, m_x, m_y);
}

void CCModel2DBullet::DrawJaggedBoltMesh() {
    DrawGlow(*m_world, {{WHITE_10_A_3, m_jaggedOuter}, {WHITE_10_A_1, m_jaggedCore}}, kJaggedQuads,
             -1, 0.0f, m_x, m_y);
}

// Leaves the filter as it finds it: the kind-10 list draws the fine bolt with
// the linear filter that the jagged drawer has just restored.
void CCModel2DBullet::DrawFineBoltMesh() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    renderer->SetBlendMode(BLEND_ADDITIVE);
    renderer->SetLighting(0);
    DrawStrips(*renderer, *m_world, {{WHITE_10_A_3, m_boltOuter}, {WHITE_10_A_1, m_boltCore}},
               m_fineBoltQuadCount);
    DrawSpark(*renderer, m_world->m_sparkImages[SPARK_BOLT_10], m_x, m_y, 0.5f);
    renderer->SetBlendMode(BLEND_NORMAL);
}

// Steps of 5 pixels across the whole field; the core's left edge wanders about
// x = -15, so the core runs a little beside the heading line.
void CCModel2DBulletLaser::BuildBeamMesh() {
    const float length = 2.0f * m_outerRight;
    GameRand();  // two draws that shape nothing, kept so the sequence stays the same
    GameRand();
    m_beamCore[0].Start(5.0f, -10.0f, 10.0f, -kBeamStep);
    m_beamQuadCount =
        LayStrand({m_beamCore, m_beamMiddle, m_beamOuter}, kStripQuads, length, kBeamStep, 5.0f,
                  {15.0f, 15.0f, 15.0f}, CCStripPlacement(m_heading, m_x, m_y),
                  [](float left, float) { return Offset(left + 15.0f <= 0.0f ? 1 : -1, 3); });
}

// Two strands in steps of 15 pixels: the first wanders about x = -12, the
// second keeps close to it, stepping the other way each time.
void CCModel2DBulletLaser::BuildLayeredBeamMesh() {
    m_layeredQuadCount = 0;
    const float length = 3.0f * m_outerRight;
    GameRand();  // two draws that shape nothing, kept so the sequence stays the same
    GameRand();
    CCQuad* first = m_layeredCore1;
    CCQuad* second = m_layeredCore2;
    first[0].Start(5.0f, -5.0f, 5.0f, -kLayeredBeamStep);
    second[0] = first[0];
    float laid = kLayeredBeamStep;
    int count = 1;
    while (length > laid + 2.0f * kLayeredBeamStep && count < kStripQuads - 1) {
        const int side = first[count - 1].X(CCQuad::BOTTOM_LEFT) + 12.0f <= 0.0f ? 1 : -1;
        const float offset = Offset(side, 8);
        first[count].Continue(first[count - 1], offset, kLayeredBeamStep);
        second[count].ContinueBeside(second[count - 1], first[count], -offset, kLayeredBeamStep);
        laid += kLayeredBeamStep;
        ++count;
    }
    first[count].Finish(first[count - 1], 5.0f, length);
    second[count].Finish(second[count - 1], 5.0f, length);
    ++count;
    WidenStrip(first, m_layeredMiddle1, count, 15.0f, 15.0f, 15.0f);
    WidenStrip(second, m_layeredMiddle2, count, 15.0f, 15.0f, 15.0f);
    WidenStrip(m_layeredMiddle1, m_layeredOuter1, count, 25.0f, 25.0f, 25.0f);
    WidenStrip(m_layeredMiddle2, m_layeredOuter2, count, 25.0f, 25.0f, 25.0f);
    const CCStripPlacement place(m_heading, m_x, m_y);
    for (CCQuad* strip : {m_layeredCore1, m_layeredCore2, m_layeredMiddle1, m_layeredMiddle2,
                          m_layeredOuter1, m_layeredOuter2}) {
        place.Place(strip, count);
    }
    m_layeredQuadCount = count;
}

void CCModel2DBulletLaser::DrawBeamMesh() {
    DrawGlow(*m_world,
             {{WHITE_5_3, m_beamOuter}, {WHITE_5_2, m_beamMiddle}, {WHITE_5_1, m_beamCore}},
             m_beamQuadCount, SPARK_BEAM_5, 0.6f, m_x, m_y);
}

void CCModel2DBulletLaser::DrawLayeredBeamMesh() {
    DrawGlow(*m_world,
             {{WHITE_11_C_1, m_layeredOuter1},
              {WHITE_11_C_2, m_layeredOuter2},
              {WHITE_11_B_1, m_layeredMiddle1},
              {WHITE_11_B_2, m_layeredMiddle2},
              {WHITE_11_A_1, m_layeredCore1},
              {WHITE_11_A_2, m_layeredCore2}},
             m_layeredQuadCount, SPARK_BEAM_11, 0.8f, m_x, m_y);
}
