#pragma once
// The shared look of every picture: palette, light direction, a seeded random
// source, value noise and the few shape and shading helpers all painters use.
//
// Light comes from the top left of the unturned picture (cairo coordinates,
// y down): highlights sit up-left, shadows fall down-right.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
    return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Lighten(Rgb c, double t) {
    return Mix(c, Rgb{1, 1, 1}, t);
}  // towards white
inline Rgb Darken(Rgb c, double t) {
    return Mix(c, Rgb{0, 0, 0}, t);
}  // towards black
void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

namespace palette {
constexpr Rgb kInk = Hex(0x17191f);  // outlines
constexpr Rgb kWhite = Hex(0xffffff);
// Family A machinery: blued steel, trimmed by level.
constexpr Rgb kSteel = Hex(0x7a8796);
constexpr Rgb kSteelDark = Hex(0x3a4552);
// Family B machinery: ivory ceramic with teal inlay.
constexpr Rgb kIvory = Hex(0xe6dfcc);
constexpr Rgb kIvoryDark = Hex(0x8c8371);
constexpr Rgb kTeal = Hex(0x35c9c0);
// Interface: gold rims and cream text on slate.
constexpr Rgb kGold = Hex(0xe3bd5c);
constexpr Rgb kGoldDark = Hex(0x8a6420);
constexpr Rgb kCream = Hex(0xfaf3dc);
constexpr Rgb kBad = Hex(0xe0483e);
}  // namespace palette

// Unit vector towards the light, in cairo coordinates.
constexpr double kLightX = -0.6;
constexpr double kLightY = -0.8;

// Deterministic random numbers (splitmix64); every picture seeds its own.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint32_t Next();
    double Uniform();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t m_state;
};

// Smooth value noise on an integer lattice, 0..1. The lattice repeats every
// 256 cells, far beyond the size of any picture at the scales used.
class Noise {
public:
    explicit Noise(uint32_t seed);
    double At(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        double tx = x - fx, ty = y - fy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
        const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
        const double top = a + (b - a) * tx;
        return top + ((c + (d - c) * tx) - top) * ty;
    }
    // Sum of `octaves` layers, each twice the frequency and half the weight.
    double Fbm(double x, double y, int octaves) const;

private:
    static constexpr int kSize = 256;
    double Lattice(int x, int y) const {
        return m_lattice[(y & (kSize - 1)) * kSize + (x & (kSize - 1))];
    }
    std::vector<float> m_lattice;
};

// Paths (added to the current path).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a top-left-to-bottom-right light ramp around
// `base` and keeps the path.
void FillLitPreserve(cairo_t* cr, Rgb base, double contrast = 0.35);
// A sphere-like radial fill of the current path, highlight towards the light.
void FillDomePreserve(cairo_t* cr, double cx, double cy, double r, Rgb base,
                      double contrast = 0.45);
// Inks the outline of the current path, then fills it with a light ramp
// around `base`, or flat when `contrast` is 0. The path is consumed.
void FillInked(cairo_t* cr, Rgb base, double ink = 2.2, double contrast = 0.35);
// Dark outline of the current path; the path is consumed.
void StrokeInk(cairo_t* cr, double width, double alpha = 1.0);
// Radial glow that fades to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A soft shadow blob offset away from the light.
void ShadowBlob(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace assets
