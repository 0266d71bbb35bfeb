// Projectiles, nose to the top of the picture. The two the game tints
// ("bullet0_1", "bullet1_1") are white glows; the others keep their colours.
#include <cmath>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/paint.h"

namespace assets {
namespace {

using namespace palette;

// Fills the whole w-wide square with a white glow centred at (w/2, w/2), radius w/2, then lays a
// solid white disc of radius `core` on top. For w = 16 the glow reaches the box edges and the core
// spans 5 or 7 px.
void WhiteGlow(cairo_t* cr, int w, double core) {
    const double c = w / 2.0;
    Glow(cr, c, c, c, kWhite, 1.0);
    cairo_arc(cr, c, c, core, 0, 2 * M_PI);
    SetRgb(cr, kWhite);
    cairo_fill(cr);
}

// The nose is at y 1.5 and the exhaust glow sits 5 px above the bottom. In the 16 x 32 box the
// body runs from y 8 to y 25 (8 + 32 - 15), 3.2 px either side of the centre.
void Missile(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    // Exhaust at the tail, then fins, body and warhead.
    Glow(cr, c, h - 5, 6, Hex(0xffa040), 0.9);
    // Fins are one trapezoid, 6.5 px either side at h - 6, narrowing to 3 px at h - 13. It is
    // painted before the body so the body covers its middle.
    cairo_move_to(cr, c - 6.5, h - 6);
    cairo_line_to(cr, c - 3, h - 13);
    cairo_line_to(cr, c + 3, h - 13);
    cairo_line_to(cr, c + 6.5, h - 6);
    cairo_close_path(cr);
    FillInked(cr, Hex(0x8a929c), 1.8, 0.3);
    RoundedRect(cr, c - 3.2, 8, 6.4, h - 15, 2.5);
    StrokeInk(cr, 1.8);
    // The same rectangle is rebuilt for the lit fill. The fill is painted over the ink stroke, so
    // only the outer half of the stroke stays visible.
    RoundedRect(cr, c - 3.2, 8, 6.4, h - 15, 2.5);
    FillLitPreserve(cr, Hex(0xe8ecf0), 0.35);
    cairo_new_path(cr);
    // Warhead: two curves leave the body's sides at y 11 and meet at the point (c, 1.5), covering
    // the body's top 3 px.
    cairo_move_to(cr, c - 3.2, 11);
    cairo_curve_to(cr, c - 3.2, 4, c, 1.5, c, 1.5);
    cairo_curve_to(cr, c, 1.5, c + 3.2, 4, c + 3.2, 11);
    cairo_close_path(cr);
    FillInked(cr, Hex(0xe03a30), 1.8, 0.35);
}

// The gradient varies only across x and the rectangle fills the whole 20 x 480 box. Alpha runs 0,
// 0.7, 1, 0.7, 0 at 0, 35, 50, 65 and 100 percent of the width.
void Beam(cairo_t* cr, int w, int h) {
    // Pivot at the bottom centre: a white beam, soft at its sides.
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.35, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(across, 0.65, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
    cairo_set_source(cr, across);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
}

// A glowing shard, point up: the kind-6 dart and the kind-7 ice splinter.
void Shard(cairo_t* cr, int w, int h, Rgb c, double half, bool inked) {
    const double x = w / 2.0;
    Glow(cr, x, h / 2.0 + 1, w / 2.0, c, 0.8);
    // The lambda rebuilds the outline because a stroke or fill consumes the path, and an inked
    // shard needs it twice.
    auto shard = [&] {
        cairo_move_to(cr, x, 1.5);
        // The widest point is at 55% of the height. For 16 x 16 with half 3 the corners are (8,
        // 1.5), (11, 8.8), (8, 14) and (5, 8.8).
        cairo_line_to(cr, x + half, h * 0.55);
        cairo_line_to(cr, x, h - 2);
        cairo_line_to(cr, x - half, h * 0.55);
        cairo_close_path(cr);
    };
    if (inked) {
        shard();
        StrokeInk(cr, 1.6);
    }
    shard();
    // The gradient spans only the shard's width, from white on the left to a darkened tint on the
    // right, so the two faces read as differently lit.
    cairo_pattern_t* p = cairo_pattern_create_linear(x - half, 0, x + half, 0);
    AddStop(p, 0, kWhite);
    AddStop(p, 0.5, Lighten(c, 0.6));
    AddStop(p, 1, Darken(c, 0.1));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// `frame` 0 to 3 raises the glow strength from 0.6 to 0.9 and the core radius from 2.5 to 4.3 px.
void Ember(cairo_t* cr, int w, int frame) {
    const double c = w / 2.0;
    Glow(cr, c, c, c, Hex(0xb070ff), 0.6 + 0.1 * frame);
    cairo_arc(cr, c, c, 2.5 + frame * 0.6, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xf0e0ff));
    cairo_fill(cr);
}

}  // namespace

// Each entry gives a sprite name, its box size and the painter that fills that box.
void AddProjectiles(AtlasBuilder& a) {
    a.Add("bullet0_1", 16, 16, [](cairo_t* cr, int w, int) { WhiteGlow(cr, w, 2.5); });
    a.Add("bullet1_1", 16, 16, [](cairo_t* cr, int w, int) { WhiteGlow(cr, w, 3.5); });
    a.Add("bullet3_1_missile", 16, 32, Missile);
    a.Add("bullet5_1_laser4", 20, 480, Beam);
    a.Add("bullet6_1", 16, 16,
          [](cairo_t* cr, int w, int h) { Shard(cr, w, h, Hex(0xffc040), 3, false); });
    a.Add("bullet7_1", 20, 20,
          [](cairo_t* cr, int w, int h) { Shard(cr, w, h, Hex(0x6cc8f0), 5, true); });
    // Four frames, bullet8_1 to bullet8_4; each painter captures its own `f` by value and passes
    // the zero-based frame.
    for (int f = 1; f <= 4; ++f) {
        a.Add("bullet8_" + std::to_string(f), 16, 16,
              [f](cairo_t* cr, int w, int) { Ember(cr, w, f - 1); });
    }
}

}  // namespace assets
