#pragma once
// A circle with the overlap, point and ray tests used by targeting, hits and
// pick-ups. Distances are taken in single precision, as the tuning expects.

#include <cmath>

// The distance between two centres, stored to float at each step, so that
// borderline cases fall the same way on every machine.
inline float CCCentreDistance(float x0, float y0, float x1, float y1) {
    float dx = x1 - x0;
    float dy = y1 - y0;
    float squared = dx * dx + dy * dy;
    float d = std::sqrt(squared);
    return d;
}

// Strict overlap of the circles (x0, y0, r0) and (x1, y1, r1), for loops that
// keep their circles packed: the very test of CCCollisionCircle::Overlaps.
inline bool CCCirclesOverlap(float x0, float y0, float r0, float x1, float y1, float r1) {
    return CCCentreDistance(x0, y0, x1, y1) < r0 + r1;
}

struct CCPointD {
    double x;
    double y;
};

class CCCollisionCircle {
public:
    // The owner sets radius and centre before the first test.
    CCCollisionCircle() = default;

    void SetCenter(float x, float y) {
        m_x = x;
        m_y = y;
    }
    void SetRadius(float r) { m_radius = r; }

    // Strict: circles that only touch do not overlap.
    bool Overlaps(const CCCollisionCircle& other) const {
        return CCCirclesOverlap(m_x, m_y, m_radius, other.m_x, other.m_y, other.m_radius);
    }
    // *distance is the centre distance when they overlap, else 0.
    bool OverlapsWithDistance(const CCCollisionCircle& other, float* distance) const;
    // Strict: a point on the circle is outside.
    bool ContainsPoint(float px, float py) const;

    // Tests the circle (cx, cy, r), not this one, against the ray from (x0, y0)
    // at angle radians; on a hit *out is the foot of the perpendicular from the
    // centre onto the ray's line. The whole line ahead of the origin counts.
    static bool IntersectsRay(int cx, int cy, int r, int x0, int y0, float angle, CCPointD* out);
    // True when (cx, cy) lies in the closed quadrant (or on the half-axis) that
    // the ray from (x0, y0) points into, y up.
    static bool IsInRayDirection(int cx, int cy, int x0, int y0, float angle);
    static CCPointD ProjectPointOnLine(double x0, double y0, double x1, double y1, double px,
                                       double py);

    void DebugDraw() const {}

    float m_radius = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
};
