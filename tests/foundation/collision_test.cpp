/*
 * Tests for the collision circle: overlap between two circles, point containment, and ray casting
 * from an origin at a heading in radians. Each test builds circles through the Circle helper or
 * calls the static ray helpers directly, then checks results against hand-worked geometry. The ray
 * tests depend on three pieces working together: IsInRayDirection rejects centres on the wrong
 * side, IntersectsRay compares the perpendicular distance with the radius, and ProjectPointOnLine
 * supplies the foot of that perpendicular.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cc_collision_circle.h"

namespace {

CCCollisionCircle Circle(float x, float y, float r) {
    CCCollisionCircle c;
    c.SetCenter(x, y);
    c.SetRadius(r);
    return c;
}

// Headings are turned into radians with this single-precision factor.
constexpr float kDegToRad = 0.017453292f;

TEST(CollisionCircle, OverlapNeedsCentresCloserThanTheRadii) {
    struct Case {
        float dx;
        bool overlaps;
        float distance;
    };
    // Both radii are 10, so the threshold is 20. At dx 20 the circles only touch, which counts as
    // no overlap. At dx 19.9 they overlap and the distance reported is 19.9. On a miss the
    // expected distance is 0, not the -1 written beforehand, so a miss must also write the
    // distance.
    for (const Case& c : {Case{20.0f, false, 0.0f}, Case{19.9f, true, 19.9f},
                          Case{0.0f, true, 0.0f}, Case{25.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.dx);
        // The off-origin centre (5, -3) shows that only the centres' difference matters.
        CCCollisionCircle a = Circle(5.0f, -3.0f, 10.0f);
        CCCollisionCircle b = Circle(5.0f + c.dx, -3.0f, 10.0f);
        EXPECT_EQ(a.Overlaps(b), c.overlaps);
        EXPECT_EQ(b.Overlaps(a), c.overlaps);
        float distance = -1.0f;
        EXPECT_EQ(a.OverlapsWithDistance(b, &distance), c.overlaps);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
}

TEST(CollisionCircle, DiagonalDistanceUsesBothAxes) {
    // 3-4-5: centres 5 apart overlap only when the radii sum beyond 5.
    EXPECT_FALSE(Circle(0, 0, 2.5f).Overlaps(Circle(3, 4, 2.5f)));
    EXPECT_TRUE(Circle(0, 0, 2.5f).Overlaps(Circle(3, 4, 2.51f)));
    float distance = 0;
    // Centres at (0,0) and (-3,-4) are 5 apart and the radii sum to 6, so they overlap and the
    // distance is exactly 5.
    EXPECT_TRUE(Circle(0, 0, 3).OverlapsWithDistance(Circle(-3, -4, 3), &distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
}

// Containment is strict. (20,20) and (10,10) lie exactly 10 from the centre (10,20) and so fail,
// while 9.99 away passes.
TEST(CollisionCircle, PointOnTheCircleIsOutside) {
    CCCollisionCircle c = Circle(10.0f, 20.0f, 10.0f);
    EXPECT_FALSE(c.ContainsPoint(20.0f, 20.0f));
    EXPECT_FALSE(c.ContainsPoint(10.0f, 10.0f));
    EXPECT_TRUE(c.ContainsPoint(19.99f, 20.0f));
    EXPECT_TRUE(c.ContainsPoint(10.0f, 20.0f));
    EXPECT_FALSE(c.ContainsPoint(18.0f, 28.0f));  // 11.3 away on the diagonal
}

struct RayCase {
    const char* what;
    int cx, cy, r;
    float angle;
    bool hit;
};

// Gives gtest the case's description for failure messages and test names, in place of a byte dump
// of the struct.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.what;
}

class RayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayTest, FromOrigin) {
    const RayCase& c = GetParam();
    // Starting at -7 lets a miss be caught writing to the out point, since the ray cases
    // themselves never land there.
    CCPointD out{-7.0, -7.0};
    EXPECT_EQ(CCCollisionCircle::IntersectsRay(c.cx, c.cy, c.r, 0, 0, c.angle, &out), c.hit)
        << c.what;
    if (!c.hit) {
        EXPECT_EQ(out.x, -7.0) << "a miss leaves the out point alone";
        EXPECT_EQ(out.y, -7.0);
    }
}

// The distance from (320,300) to the line y = x is |320 - 300| / √2 ≈ 14.142. That is why radius
// 15 hits and radius 14 misses. Headings are expected in [0, 2π]: a negative heading and 405
// degrees both miss, even where a circle of radius 50 sits on the ray.
INSTANTIATE_TEST_SUITE_P(
    CollisionCircle, RayTest,
    ::testing::Values(
        RayCase{"45 deg passes 14.142 from (320,300): radius 15 hits", 320, 300, 15, 45 * kDegToRad,
                true},
        RayCase{"45 deg, radius 14 misses", 320, 300, 14, 45 * kDegToRad, false},
        RayCase{"0 deg: centre off the axis fails the direction test", 100, 5, 10, 0.0f, false},
        RayCase{"1 deg hits (100,5)", 100, 5, 10, 1 * kDegToRad, true},
        RayCase{"0 rad hits (100,0)", 100, 0, 10, 0.0f, true},
        RayCase{"0 rad misses (-100,0) behind the origin", -100, 0, 10, 0.0f, false},
        RayCase{"0 rad misses a centre on the origin", 0, 0, 10, 0.0f, false},
        RayCase{"90 deg hits (0,300)", 0, 300, 10, 90 * kDegToRad, true},
        RayCase{"90 deg misses (0,-300)", 0, -300, 10, 90 * kDegToRad, false},
        RayCase{"45 deg hits (300,300)", 300, 300, 10, 45 * kDegToRad, true},
        RayCase{"45 deg misses (-300,-300)", -300, -300, 10, 45 * kDegToRad, false},
        RayCase{"beyond 1024 pixels still hits", 2000, 2000, 5, 45 * kDegToRad, true},
        RayCase{"180 deg hits (-100,0)", -100, 0, 10, 180 * kDegToRad, true},
        RayCase{"225 deg hits (-300,-300)", -300, -300, 10, 225 * kDegToRad, true},
        RayCase{"270 deg hits (0,-300)", 0, -300, 10, 270 * kDegToRad, true},
        RayCase{"315 deg hits (300,-300)", 300, -300, 10, 315 * kDegToRad, true},
        RayCase{"a negative heading never hits", 300, -300, 50, -45 * kDegToRad, false},
        RayCase{"above 360 never hits", 300, 300, 50, 405 * kDegToRad, false}));

TEST(CollisionCircle, RayHitReportsTheFootOfThePerpendicular) {
    CCPointD out{};
    // The 45 degree ray ends near 1024·cos45 ≈ 724 on each axis. Projecting (320,300) onto it
    // gives t = 620/2, which is the foot (310, 310).
    ASSERT_TRUE(CCCollisionCircle::IntersectsRay(320, 300, 15, 0, 0, 45 * kDegToRad, &out));
    // End point (724, 724): the foot of (320, 300) on the diagonal.
    EXPECT_NEAR(out.x, 310.0, 1e-9);
    EXPECT_NEAR(out.y, 310.0, 1e-9);

    // From origin (50,0) at 0 rad, a centre with y = 8 fails the direction check before any
    // distance test, even though the radius of 10 would reach the axis.
    ASSERT_TRUE(CCCollisionCircle::IntersectsRay(150, 8, 10, 50, 0, 0.0f, &out) == false);
    ASSERT_TRUE(CCCollisionCircle::IntersectsRay(150, 0, 10, 50, 0, 0.0f, &out));
    EXPECT_DOUBLE_EQ(out.x, 150.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
}

TEST(CollisionCircle, RayDirectionRows) {
    const float pi = 3.1415927f;
    // Exactly 360 degrees: a centre on the origin passes; at 0 it does not.
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(0, 0, 0, 0, 2 * pi));
    EXPECT_FALSE(CCCollisionCircle::IsInRayDirection(0, 0, 0, 0, 0.0f));
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(5, 0, 0, 0, 2 * pi));
    EXPECT_FALSE(CCCollisionCircle::IsInRayDirection(5, 1, 0, 0, 2 * pi));
    // Axes are closed on both sides of a quadrant.
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(0, 10, 0, 0, 0.5f));
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(10, 0, 0, 0, 0.5f));
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(0, 0, 0, 0, 0.5f));
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(-10, 0, 0, 0, pi));
    EXPECT_FALSE(CCCollisionCircle::IsInRayDirection(-10, 1, 0, 0, pi));
    // A NaN heading matches no quadrant and is rejected.
    EXPECT_FALSE(CCCollisionCircle::IsInRayDirection(0, 10, 0, 0, std::nanf("")));
    // The origin need not be (0, 0).
    EXPECT_TRUE(CCCollisionCircle::IsInRayDirection(110, 60, 100, 50, 0.5f));
    EXPECT_FALSE(CCCollisionCircle::IsInRayDirection(90, 60, 100, 50, 0.5f));
}

TEST(CollisionCircle, ProjectionOntoALine) {
    CCPointD p = CCCollisionCircle::ProjectPointOnLine(0, 0, 10, 0, 4, 7);
    EXPECT_DOUBLE_EQ(p.x, 4.0);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
    // Projecting (3,1) onto the line from (1,1) to (3,3) gives t = (2·2 + 0·2) / 8 = 0.5, which is
    // the point (2,2).
    p = CCCollisionCircle::ProjectPointOnLine(1, 1, 3, 3, 3, 1);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    // Points behind the start project onto the line's extension.
    p = CCCollisionCircle::ProjectPointOnLine(0, 0, 10, 0, -5, 3);
    EXPECT_DOUBLE_EQ(p.x, -5.0);
}

}  // namespace
