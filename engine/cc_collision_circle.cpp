/*
 * Implements CCCollisionCircle's out-of-line tests. The ray test builds the ray's line through a
 * point 1024 units along the angle and measures the centre's distance to that line. It then checks
 * with IsInRayDirection that the centre lies in the ray's quadrant, and reports the foot from
 * ProjectPointOnLine.
 */
#include "engine/cc_collision_circle.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

bool CCCollisionCircle::OverlapsWithDistance(const CCCollisionCircle& other,
                                             float* distance) const {
    *distance = 0.0f;
    float d = CCCentreDistance(m_x, m_y, other.m_x, other.m_y);
    if (d < m_radius + other.m_radius) {
        *distance = d;
        return true;
    }
    return false;
}

bool CCCollisionCircle::ContainsPoint(float px, float py) const {
    return CCCentreDistance(m_x, m_y, px, py) < m_radius;
}

bool CCCollisionCircle::IntersectsRay(int cx, int cy, int r, int x0, int y0, float angle,
                                      CCPointD* out) {
    int x1 = static_cast<int>(std::cos(static_cast<double>(angle)) * 1024.0 + x0);
    int y1 = static_cast<int>(std::sin(static_cast<double>(angle)) * 1024.0 + y0);
    // 32-bit integer arithmetic, wrapping like the machine's.
    auto wrap = [](std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    };
    std::int32_t a = y1 - y0;
    std::int32_t b = x0 - x1;
    // The line's constant term is taken in 64 bits, then wrapped to 32 so that large coordinates
    // overflow as int would. For (0, 0) to (1024, 0): a = 0, b = -1024, c = 0, and the centre (50,
    // 0) is at distance 0.
    std::int32_t c =
        wrap(static_cast<std::int64_t>(x1 - x0) * y0 - static_cast<std::int64_t>(y1 - y0) * x0);
    double d = std::fabs(static_cast<double>(a) * cx + static_cast<double>(b) * cy + c) /
               std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b);
    // A distance equal to r still hits; only r < d rejects.
    if (r < d) return false;
    if (!IsInRayDirection(cx, cy, x0, y0, angle)) return false;
    *out = ProjectPointOnLine(x0, y0, x1, y1, cx, cy);
    return true;
}

bool CCCollisionCircle::IsInRayDirection(int cx, int cy, int x0, int y0, float angle) {
    // The divisor is π rounded to float, so a float angle of π/2 gives exactly 90 and reaches the
    // equality branches below.
    float a = static_cast<float>(static_cast<double>(angle) / 3.1415927410125732 * 180.0);
    if (a == 0.0f) return x0 < cx && y0 == cy;
    if (a > 0.0f && a < 90.0f) return x0 <= cx && y0 <= cy;
    if (a == 90.0f) return x0 == cx && y0 <= cy;
    if (a > 90.0f && a < 180.0f) return x0 >= cx && y0 <= cy;
    if (a == 180.0f) return x0 >= cx && y0 == cy;
    if (a > 180.0f && a < 270.0f) return x0 >= cx && y0 >= cy;
    if (a == 270.0f) return x0 == cx && y0 >= cy;
    if (a > 270.0f && a < 360.0f) return x0 <= cx && y0 >= cy;
    if (a == 360.0f) return x0 <= cx && y0 == cy;
    return false;  // below 0, above 360, or not a number
}

CCPointD CCCollisionCircle::ProjectPointOnLine(double x0, double y0, double x1, double y1,
                                               double px, double py) {
    double dx = x1 - x0;
    double dy = y1 - y0;
    double length = std::sqrt(dx * dx + dy * dy);
    // t is the fraction along the segment: for (0, 0) to (1024, 0) and point (50, 7), t = 50/1024
    // and the foot is (50, 0).
    double t = (dx * (px - x0) + dy * (py - y0)) / (length * length);
    return {x0 + dx * t, y0 + dy * t};
}
