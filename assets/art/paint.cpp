/*
 * Implements the shared painting helpers: colour setters, a splitmix-style random source, hashed
 * lattice value noise with fractal sums, path builders that add closed sub-paths, and fills and
 * strokes for the current path. FillLitPreserve and FillDomePreserve keep the path. StrokeInk,
 * FillInked, Glow and ShadowBlob consume it. Every pattern created here is destroyed after it is
 * set as the source.
 */
#include "assets/art/paint.h"

#include <cmath>

namespace assets {

void SetRgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

uint32_t Rng::Next() {
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The mixed 64-bit value is shifted right by 16 and truncated, so the result is bits 16 to 47.
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

double Rng::Uniform() {
    // Keeps the low 24 bits over 2^24, so the result lies in [0, 1). For example, 0xffffff gives
    // about 0.99999994.
    return (Next() & 0xffffff) / 16777216.0;
}

Noise::Noise(uint32_t seed) : m_lattice(kSize * kSize) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Each cell depends only on the seed and its coordinates, so equal seeds give equal
            // noise.
            uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x27d4eb2dU) ^
                         (static_cast<uint32_t>(y) * 0x165667b1U);
            h ^= h >> 15;
            h *= 0x85ebca6bU;
            h ^= h >> 13;
            h *= 0xc2b2ae35U;
            h ^= h >> 16;
            // The low 16 bits over 65535 span 0 to 1 inclusive.
            m_lattice[y * kSize + x] = (h & 0xffff) / 65535.0f;
        }
    }
}

double Noise::Fbm(double x, double y, int octaves) const {
    // Weights run 0.5, 0.25 and so on, and dividing by their sum keeps the result in 0..1. With 3
    // octaves, norm is 0.875. At least one octave is needed, or norm stays 0.
    double sum = 0, weight = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x, y) * weight;
        norm += weight;
        // The offsets keep each layer's lattice from lining up with the previous one at the
        // origin.
        x = x * 2 + 17.3;
        y = y * 2 + 5.1;
        weight *= 0.5;
    }
    return sum / norm;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamps the radius to half the shorter side. For example, w=400, h=40, r=22 gives r=20.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // Corners are visited top-right, bottom-right, bottom-left, top-left, and cairo joins the arcs
    // with straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = rotation + 2 * M_PI * i / sides;
        // On a fresh sub-path, the first line_to acts as a move_to.
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // There are 2*points vertices, π/points apart, alternating outer and inner. With points=4,
        // that is 8 vertices 45° apart.
        const double a = rotation + M_PI * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale turns a unit circle into the ellipse. The path is kept in device space, so restore
    // leaves it in place and later stroke widths are unscaled.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void FillLitPreserve(cairo_t* cr, Rgb base, double contrast) {
    double x0, y0, x1, y1;
    // The ramp runs along the diagonal of the path's fill extents, and the base colour sits a
    // little before the middle.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0, Lighten(base, contrast));
    AddStop(p, 0.45, base);
    AddStop(p, 1, Darken(base, contrast));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void FillDomePreserve(cairo_t* cr, double cx, double cy, double r, Rgb base, double contrast) {
    // The highlight centre is moved 0.45 r towards the light. For example, r=10 gives hx=cx-2.7
    // and hy=cy-3.6.
    const double hx = cx + kLightX * r * 0.45, hy = cy + kLightY * r * 0.45;
    cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, r * 0.05, cx, cy, r * 1.05);
    AddStop(p, 0, Lighten(base, contrast));
    AddStop(p, 0.5, base);
    AddStop(p, 1, Darken(base, contrast));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void StrokeInk(cairo_t* cr, double width, double alpha) {
    SetRgb(cr, palette::kInk, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void FillInked(cairo_t* cr, Rgb base, double ink, double contrast) {
    // The path is copied because the stroke consumes it. The fill then covers the inner half of
    // the ink line.
    cairo_path_t* path = cairo_copy_path(cr);
    StrokeInk(cr, ink);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    if (contrast > 0) {
        FillLitPreserve(cr, base, contrast);
        // The preserving fill keeps the path, so it is cleared here to match the flat branch.
        cairo_new_path(cr);
    } else {
        SetRgb(cr, base);
        cairo_fill(cr);
    }
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0, c, alpha);
    AddStop(p, 0.35, c, alpha * 0.55);
    AddStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ShadowBlob(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    // Moves the shadow away from the light by 12% of each radius. For example, rx=20 shifts cx
    // right by 1.44.
    cairo_translate(cr, cx - kLightX * rx * 0.12, cy - kLightY * ry * 0.12);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace assets
