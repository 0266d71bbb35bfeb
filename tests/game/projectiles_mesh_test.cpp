// The glow meshes of the bolts and beams: every strip is continuous, has the
// quad count its length gives, ends across the target (bolts) or reaches
// across the field along the heading (beams), and changes from frame to frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim_world.h"

namespace {

// The bound for float geometry built by trigonometry. The strip joins themselves are compared
// exactly.
constexpr float kTolerance = 1e-3f;

// A strip is continuous when each quad's top edge is exactly the previous quad's bottom edge,
// corner by corner. ASSERT_EQ stops at the first break. A count below 2 checks nothing.
void ExpectStrip(const CCQuad* strip, int count, const std::string& name) {
    SCOPED_TRACE(name);
    for (int i = 1; i < count; ++i) {
        const CCQuad& previous = strip[i - 1];
        const CCQuad& quad = strip[i];
        ASSERT_EQ(quad.X(CCQuad::TOP_LEFT), previous.X(CCQuad::BOTTOM_LEFT)) << "quad " << i;
        ASSERT_EQ(quad.Y(CCQuad::TOP_LEFT), previous.Y(CCQuad::BOTTOM_LEFT)) << "quad " << i;
        ASSERT_EQ(quad.X(CCQuad::TOP_RIGHT), previous.X(CCQuad::BOTTOM_RIGHT)) << "quad " << i;
        ASSERT_EQ(quad.Y(CCQuad::TOP_RIGHT), previous.Y(CCQuad::BOTTOM_RIGHT)) << "quad " << i;
    }
}

// The length of the edge between the two corners given by their CCQuad indices.
float EdgeLength(const CCQuad& q, int left, int right) {
    return std::hypot(q.X(right) - q.X(left), q.Y(right) - q.Y(left));
}

// The far edge of the strip's last quad: its midpoint and its width.
void ExpectEndsAcross(const CCQuad* strip, int count, float x, float y, float width) {
    // The target end of a strip is the bottom edge of its last quad. Its midpoint must sit on (x,
    // y), and its length is the strip's width there.
    const CCQuad& last = strip[count - 1];
    EXPECT_NEAR((last.X(CCQuad::BOTTOM_LEFT) + last.X(CCQuad::BOTTOM_RIGHT)) / 2, x, kTolerance);
    EXPECT_NEAR((last.Y(CCQuad::BOTTOM_LEFT) + last.Y(CCQuad::BOTTOM_RIGHT)) / 2, y, kTolerance);
    EXPECT_NEAR(EdgeLength(last, CCQuad::BOTTOM_LEFT, CCQuad::BOTTOM_RIGHT), width, kTolerance);
}

// All 8 floats of m_corners are compared exactly, quad by quad, so any random jitter between two
// builds shows up. A count of 0 gives true.
bool SameShape(const CCQuad* a, const CCQuad* b, int count) {
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 8; ++c) {
            if (a[i].m_corners[c] != b[i].m_corners[c]) {
                return false;
            }
        }
    }
    return true;
}

// Draws taken from the game's sequence by `build`.
template <class Build>
int DrawsTakenBy(Build build) {
    // The sequence is reset, `build` runs, and the next value is recorded. After a second reset,
    // draws are counted until that value comes up. For example, a build taking 212 draws leaves
    // the 213th value next, which is met once 212 draws have been skipped. The result is -1 if the
    // value is not seen within 1000 draws.
    ResetGameRandForTests();
    build();
    const int next = GameRand();
    // The second reset also leaves the sequence at its start for whatever runs after the helper.
    ResetGameRandForTests();
    for (int draws = 0; draws < 1000; ++draws) {
        if (GameRand() == next) {
            return draws;
        }
    }
    return -1;
}

// Each test gets a fresh world whose one spawned enemy serves as the target that Aim moves about.
class Meshes : public ::testing::Test {
protected:
    void SetUp() override {
        sim.enemies().Spawn(0, 1);
        target = sim.enemies().m_active.back();
    }
    // A projectile of `list` at (x, y) with the target at a distance, steered at
    // it as the lists do before building.
    template <class Shot>
    void Aim(Shot& shot, float x, float y, float dx, float dy) {
        shot.m_x = x;
        shot.m_y = y;
        shot.m_speed = 6.0f;
        shot.m_target = target;
        target->m_x = x + dx;
        target->m_y = y + dy;
        // SteerTo sets the heading along which the meshes are laid. With a step of 6 it can also
        // snap the shot onto a target that lies within a positive step component, which is why the
        // close-range test aims straight down.
        shot.SteerTo(target->m_x, target->m_y);
    }

    SimWorld sim;
    CCEnemy_0* target = nullptr;
    CCQuad saved[CCModel2DBullet::kBoltQuads];
};

TEST_F(Meshes, BoltStripsAreContinuousWithTheCountTheirLengthGivesAndEndOnTheTarget) {
    CCBullet_4* bolt = sim.bullet<CCBullet_4_List>(4).m_pool.front();
    const struct {
        float length;
        int count;
    } cases[] = {{5.9f, 2}, {7, 3}, {8.5f, 4}, {100, 49}, {202, 100}, {203, 100}, {480, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // A diagonal, so that the turn into place is tested too.
        const float d = c.length / std::sqrt(2.0f);
        Aim(*bolt, -40, 30, d, -d);
        bolt->BuildBoltMesh();
        EXPECT_EQ(bolt->m_boltQuadCount, c.count);
        ExpectStrip(bolt->m_boltCore, bolt->m_boltQuadCount, "core");
        ExpectStrip(bolt->m_boltMiddle, bolt->m_boltQuadCount, "middle");
        ExpectStrip(bolt->m_boltOuter, bolt->m_boltQuadCount, "outer");
        // The strips end across the target 10, 20 and 30 pixels wide.
        ExpectEndsAcross(bolt->m_boltCore, bolt->m_boltQuadCount, target->m_x, target->m_y, 10);
        ExpectEndsAcross(bolt->m_boltMiddle, bolt->m_boltQuadCount, target->m_x, target->m_y, 20);
        ExpectEndsAcross(bolt->m_boltOuter, bolt->m_boltQuadCount, target->m_x, target->m_y, 30);
        // It starts 4, 24 and 44 pixels wide at the tower.
        EXPECT_NEAR(EdgeLength(bolt->m_boltOuter[0], CCQuad::TOP_LEFT, CCQuad::TOP_RIGHT), 44,
                    kTolerance);
    }
}

// Aimed straight down, each quad's top-left Y gives minus the length laid before it. Quads that
// start 16 pixels or less before the target (134 and beyond for 150) must run straight. Every
// inner quad may jog at most 2 pixels sideways and keep its centre within 8 pixels of the axis.
// Because the mesh is random, 20 builds are checked, and the first and last quads are left out.
TEST_F(Meshes, TheKind4BoltRunsStraightWithinSixteenPixelsOfTheTargetAndStaysNearItsAxis) {
    CCBullet_4* bolt = sim.bullet<CCBullet_4_List>(4).m_pool.front();
    // Straight down: the local frame is the screen's, moved to the origin.
    Aim(*bolt, 0, 0, 0, -150);
    for (int frame = 0; frame < 20; ++frame) {
        bolt->BuildBoltMesh();
        const int count = bolt->m_boltQuadCount;
        for (int i = 1; i < count - 1; ++i) {
            const CCQuad& q = bolt->m_boltCore[i];
            const float start = -q.Y(CCQuad::TOP_LEFT);  // length laid before it
            const float sideways = q.X(CCQuad::BOTTOM_LEFT) - q.X(CCQuad::TOP_LEFT);
            if (start + 16.0f >= 150.0f) {
                EXPECT_NEAR(sideways, 0.0f, kTolerance) << "quad " << i;
            }
            EXPECT_LE(std::fabs(sideways), 2.0f + kTolerance);
            const float centre = (q.X(CCQuad::BOTTOM_LEFT) + q.X(CCQuad::BOTTOM_RIGHT)) / 2;
            EXPECT_LE(std::fabs(centre), 8.0f + kTolerance);
        }
    }
}

TEST_F(Meshes, FineAndJaggedBoltsOfKind10) {
    CCBullet_10* bolt = sim.bullet<CCBullet_10_List>(10).m_pool.front();
    const struct {
        float length;
        int fineCount;
    } cases[] = {{8, 2}, {14.9f, 2}, {16, 3}, {20.5f, 4}, {100, 19}, {505, 100}, {600, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Offsets of 0.6 and 0.8 times the length put the target exactly `length` away (a 3-4-5
        // triangle) in a non-axis direction.
        Aim(*bolt, 100, -20, -c.length * 0.6f, c.length * 0.8f);
        bolt->BuildJaggedBoltMesh();
        bolt->BuildFineBoltMesh();
        // The fine strip has 2 quads up to 14.9 pixels and is capped at 100 from 505 on. Both of
        // its layers are 4 wide at each end.
        EXPECT_EQ(bolt->m_fineBoltQuadCount, c.fineCount);
        const int fine = bolt->m_fineBoltQuadCount;
        ExpectStrip(bolt->m_boltCore, fine, "fine core");
        ExpectStrip(bolt->m_boltOuter, fine, "fine outer");
        ExpectEndsAcross(bolt->m_boltCore, fine, target->m_x, target->m_y, 4);
        ExpectEndsAcross(bolt->m_boltOuter, fine, target->m_x, target->m_y, 4);
        EXPECT_NEAR(EdgeLength(bolt->m_boltOuter[0], CCQuad::TOP_LEFT, CCQuad::TOP_RIGHT), 4,
                    kTolerance);
        // The jagged strip always has 5 quads, whatever the length, ending 6 wide in the core and
        // 46 wide in the outer layer.
        ExpectStrip(bolt->m_jaggedCore, 5, "jagged core");
        ExpectStrip(bolt->m_jaggedOuter, 5, "jagged outer");
        ExpectEndsAcross(bolt->m_jaggedCore, 5, target->m_x, target->m_y, 6);
        ExpectEndsAcross(bolt->m_jaggedOuter, 5, target->m_x, target->m_y, 46);
        // The first jagged quad runs straight for 10 pixels.
        const CCQuad& first = bolt->m_jaggedCore[0];
        EXPECT_NEAR(std::hypot(first.X(CCQuad::BOTTOM_LEFT) - first.X(CCQuad::TOP_LEFT),
                               first.Y(CCQuad::BOTTOM_LEFT) - first.Y(CCQuad::TOP_LEFT)),
                    10, kTolerance);
    }
}

TEST_F(Meshes, AJaggedBoltOfATargetCloserThanEightPixelsStillHasFiveJoinedQuads) {
    CCBullet_10* bolt = sim.bullet<CCBullet_10_List>(10).m_pool.front();
    // Even at half a pixel the five jagged quads must still join and end on the target.
    for (float length : {7.0f, 3.0f, 0.5f}) {
        SCOPED_TRACE(length);
        Aim(*bolt, 0, 0, 0, -length);  // straight down: the snapping rule stays out
        bolt->BuildJaggedBoltMesh();
        ExpectStrip(bolt->m_jaggedCore, 5, "jagged core");
        ExpectEndsAcross(bolt->m_jaggedCore, 5, target->m_x, target->m_y, 6);
    }
}

// The target is 30 pixels to the right, so the heading is 0. Yet the beam reaches 1064 pixels in
// 212 quads and the layered beam 1596 in 106, showing the reach does not depend on the target's
// distance.
TEST_F(Meshes, BeamsReachAcrossTheFieldAlongTheHeadingWithFixedQuadAndDrawCounts) {
    CCBullet_5* beam = sim.bullet<CCBullet_5_List>(5).m_pool.front();
    CCBullet_11* layered = sim.bullet<CCBullet_11_List>(11).m_pool.front();
    Aim(*beam, 10, 20, 30, 0);
    Aim(*layered, 10, 20, 30, 0);
    beam->BuildBeamMesh();
    layered->BuildLayeredBeamMesh();
    EXPECT_EQ(beam->m_beamQuadCount, 212);
    EXPECT_EQ(layered->m_layeredQuadCount, 106);
    const struct {
        const CCQuad* strip;
        int count;
        float width;
        float reach;
        const char* name;
    } strips[] = {
        {beam->m_beamCore, 212, 10, 1064, "core"},
        {beam->m_beamMiddle, 212, 40, 1064, "middle"},
        {beam->m_beamOuter, 212, 70, 1064, "outer"},
        {layered->m_layeredCore1, 106, 10, 1596, "core 1"},
        {layered->m_layeredCore2, 106, 10, 1596, "core 2"},
        {layered->m_layeredMiddle1, 106, 40, 1596, "middle 1"},
        {layered->m_layeredMiddle2, 106, 40, 1596, "middle 2"},
        {layered->m_layeredOuter1, 106, 90, 1596, "outer 1"},
        {layered->m_layeredOuter2, 106, 90, 1596, "outer 2"},
    };
    for (const auto& s : strips) {
        ExpectStrip(s.strip, s.count, s.name);
        SCOPED_TRACE(s.name);
        // However near the target, the beam ends this far along heading 0.
        ExpectEndsAcross(s.strip, s.count, 10 + s.reach, 20, s.width);
        // The first quad's top edge is centred on y 20, the shot's own height, so the beam starts
        // at the shot.
        EXPECT_NEAR((s.strip[0].Y(CCQuad::TOP_LEFT) + s.strip[0].Y(CCQuad::TOP_RIGHT)) / 2, 20,
                    kTolerance);
    }
    // Each build takes one random draw per quad position. The layered beam's six strips take 106
    // draws between them, not 106 each.
    EXPECT_EQ(DrawsTakenBy([&] { beam->BuildBeamMesh(); }), 212);
    EXPECT_EQ(DrawsTakenBy([&] { layered->BuildLayeredBeamMesh(); }), 106);
}

// Each build draws afresh from the game's random sequence, so rebuilding the same aimed shot gives
// a different shape.
TEST_F(Meshes, TwoFramesOfTheSameShotDifferInShape) {
    CCBullet_4* bolt = sim.bullet<CCBullet_4_List>(4).m_pool.front();
    Aim(*bolt, 0, 0, 120, 50);
    bolt->BuildBoltMesh();
    std::copy(bolt->m_boltCore, bolt->m_boltCore + bolt->m_boltQuadCount, saved);
    bolt->BuildBoltMesh();
    EXPECT_FALSE(SameShape(saved, bolt->m_boltCore, bolt->m_boltQuadCount));

    CCBullet_5* beam = sim.bullet<CCBullet_5_List>(5).m_pool.front();
    Aim(*beam, 0, 0, 120, 50);
    beam->BuildBeamMesh();
    // `saved` holds kBoltQuads quads, so only the beam's first 100 of its 212 quads are copied and
    // compared.
    std::copy(beam->m_beamCore, beam->m_beamCore + 100, saved);
    beam->BuildBeamMesh();
    EXPECT_FALSE(SameShape(saved, beam->m_beamCore, 100));
}

// The lists' Draw re-aims each bolt in play at its target's current position before building. A
// spent bolt is skipped, and a beam's mesh is built on draw.
TEST_F(Meshes, TheListsDrawOnlyBoltsInPlayReAimedAtTheirTargetsAndEveryBeam) {
    auto& bolts = sim.bullet<CCBullet_4_List>(4);
    CCTower_4 tower(&sim.world);
    target->m_x = 100;
    target->m_y = 0;
    bolts.Fire(0, 0, 0, target, &tower, 1);
    CCBullet_4* bolt = bolts.m_active.at(0);
    // The target moves to (100, 100) after the bolt was fired from the origin, so the heading
    // becomes 45 degrees only if Draw re-aims.
    target->m_y = 100;  // walked since the last update
    bolts.Draw();
    EXPECT_NEAR(bolt->m_heading, 45.0f, 1e-3);
    EXPECT_GT(bolt->m_boltQuadCount, 2);
    ExpectEndsAcross(bolt->m_boltCore, bolt->m_boltQuadCount, 100, 100, 10);
    // Zeroing the count shows whether the next Draw rebuilds this bolt. A count still at 0 means
    // it was skipped.
    bolt->m_boltQuadCount = 0;
    bolt->m_active = 0;  // spent, not yet recycled: not drawn
    bolts.Draw();
    EXPECT_EQ(bolt->m_boltQuadCount, 0);

    auto& beams = sim.bullet<CCBullet_11_List>(11);
    CCTower_11 beamTower(&sim.world);
    beams.Fire(0, 0, 0, target, &beamTower);
    beams.Draw();
    EXPECT_EQ(beams.m_active.at(0)->m_layeredQuadCount, 106);
}

}  // namespace
