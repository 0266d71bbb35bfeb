// Enemies and stones. Every enemy is one row of a body-plan table (segments,
// legs, wings, claws, tail, armour) drawn by the same painter, seen from above
// walking towards the top of the picture; its three frames swing the legs in
// alternating tripods, beat the wings and sway the tail.
#include <cmath>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "assets/art/sprites.h"

namespace assets {
namespace {

using namespace palette;

struct Segment {
    double y, rx, ry;  // centre on the axis (negative is forward) and radii; rx 0: none
};

enum class Claws { kNone, kMandibles, kPincers, kScythes };
enum class Pattern { kNone, kStripes, kSpots, kPlates, kRidge };

struct EnemyLook {
    Rgb shell, under, eye;
    Segment head, thorax, abdomen;
    int legPairs;
    double legLength, legWidth;
    int wingPairs;
    double wingLength, wingWidth;
    Claws claws;
    double clawSize;
    int tailSegments;
    double tailWidth;
    bool stinger;
    Pattern pattern;
    int horns;   // 0, 1 or 2 on the head
    int spikes;  // pairs of spikes along the back
    bool antennae;
    bool crown;
};

// clang-format off
constexpr EnemyLook kEnemies[20] = {
    // 0 grunt beetle
    {Hex(0x6abf3a), Hex(0x2f5a1c), Hex(0xfff07a), {-24, 9, 8}, {-11, 12, 8}, {10, 17, 19},
     3, 20, 3.2, 0, 0, 0, Claws::kMandibles, 5, 0, 0, false, Pattern::kRidge, 0, 0, true, false},
    // 1 light ant
    {Hex(0xe0a452), Hex(0x6a4418), Hex(0xffffff), {-25, 8, 7}, {-11, 7, 8}, {12, 11, 15},
     3, 23, 2.6, 0, 0, 0, Claws::kMandibles, 4, 0, 0, false, Pattern::kNone, 0, 0, true, false},
    // 2 spotted roach
    {Hex(0xc0583c), Hex(0x5a2014), Hex(0xfff2a0), {-25, 8, 6}, {-14, 13, 7}, {8, 16, 20},
     3, 22, 3, 0, 0, 0, Claws::kNone, 0, 0, 0, false, Pattern::kSpots, 0, 0, true, false},
    // 3 shell tortoise-beetle (slow)
    {Hex(0x8a9f70), Hex(0x3e4a30), Hex(0xffe070), {-27, 8, 7}, {-14, 9, 6}, {4, 25, 24},
     3, 13, 4.5, 0, 0, 0, Claws::kNone, 0, 0, 0, false, Pattern::kPlates, 0, 0, false, false},
    // 4 horned armour beetle
    {Hex(0x5f86c0), Hex(0x24344e), Hex(0xffffff), {-24, 10, 8}, {-10, 15, 8}, {11, 19, 19},
     3, 18, 4, 0, 0, 0, Claws::kNone, 0, 0, 0, false, Pattern::kPlates, 1, 0, false, false},
    // 5 heavy rhino beetle
    {Hex(0xa06a34), Hex(0x3e2610), Hex(0xffd040), {-25, 11, 9}, {-10, 18, 9}, {12, 22, 21},
     3, 17, 5, 0, 0, 0, Claws::kNone, 0, 0, 0, false, Pattern::kPlates, 2, 2, false, false},
    // 6 small quick mite
    {Hex(0xf2d43a), Hex(0x6a5a10), Hex(0xff3a3a), {-12, 6, 5}, {-3, 9, 8}, {9, 11, 11},
     4, 27, 2.4, 0, 0, 0, Claws::kNone, 0, 0, 0, false, Pattern::kSpots, 0, 0, false, false},
    // 7 wasp
    {Hex(0xf59a2a), Hex(0x1e1a16), Hex(0x30ff90), {-25, 8, 7}, {-12, 9, 9}, {12, 10, 17},
     3, 18, 2.4, 2, 28, 9, Claws::kMandibles, 3, 0, 0, true, Pattern::kStripes, 0, 0, true, false},
    // 8 quick lizard
    {Hex(0x9fe04a), Hex(0x3a6a14), Hex(0xff5030), {-24, 8, 9}, {-8, 9, 12}, {8, 8, 9},
     2, 18, 3.6, 0, 0, 0, Claws::kNone, 0, 4, 7, false, Pattern::kRidge, 0, 0, false, false},
    // 9 elite scorpion
    {Hex(0xa257e0), Hex(0x40186a), Hex(0xfff060), {-20, 11, 8}, {-6, 14, 10}, {10, 12, 9},
     4, 19, 3.2, 0, 0, 0, Claws::kPincers, 12, 5, 6, true, Pattern::kPlates, 0, 0, false, false},
    // 10 grub
    {Hex(0xec86b2), Hex(0x7a2e56), Hex(0x202020), {-24, 10, 8}, {-9, 14, 9}, {7, 15, 10},
     0, 0, 0, 0, 0, 0, Claws::kMandibles, 5, 3, 12, false, Pattern::kStripes, 0, 0, false, false},
    // 11 mantis
    {Hex(0x3fc0ac), Hex(0x145a50), Hex(0xff8040), {-27, 9, 7}, {-10, 6, 12}, {14, 10, 15},
     2, 24, 2.6, 1, 26, 8, Claws::kScythes, 16, 0, 0, false, Pattern::kRidge, 0, 0, true, false},
    // 12 bloated tick
    {Hex(0xd03844), Hex(0x5a0e18), Hex(0xfff2d0), {-26, 7, 5}, {-17, 10, 6}, {6, 22, 24},
     4, 14, 3.4, 0, 0, 0, Claws::kMandibles, 4, 0, 0, false, Pattern::kSpots, 0, 0, false, false},
    // 13 great crab
    {Hex(0xf06a30), Hex(0x6a2010), Hex(0x101010), {-17, 7, 5}, {-2, 25, 16}, {0, 0, 0},
     3, 16, 4, 0, 0, 0, Claws::kPincers, 16, 0, 0, false, Pattern::kSpots, 0, 1, false, false},
    // 14 stone-back beetle
    {Hex(0x7a8694), Hex(0x30363e), Hex(0x60ff80), {-25, 10, 8}, {-11, 17, 9}, {11, 22, 20},
     3, 17, 5.4, 0, 0, 0, Claws::kMandibles, 6, 0, 0, false, Pattern::kPlates, 0, 3, false, false},
    // 15 juggernaut (heaviest)
    {Hex(0x4a3e58), Hex(0x1a1420), Hex(0xff5020), {-27, 12, 9}, {-11, 21, 10}, {12, 24, 22},
     3, 17, 6, 0, 0, 0, Claws::kMandibles, 7, 0, 0, false, Pattern::kPlates, 2, 3, false, true},
    // 16 dragonfly
    {Hex(0x44d6f4), Hex(0x145a70), Hex(0x40ff60), {-24, 8, 7}, {-12, 8, 9}, {4, 5, 8},
     3, 12, 2, 2, 34, 8, Claws::kNone, 0, 4, 4.5, false, Pattern::kStripes, 0, 0, false, false},
    // 17 moth
    {Hex(0xa878ea), Hex(0x402070), Hex(0xffe040), {-22, 8, 6}, {-10, 10, 9}, {8, 9, 15},
     3, 12, 2, 2, 26, 17, Claws::kNone, 0, 0, 0, false, Pattern::kStripes, 0, 0, true, false},
    // 18 salamander (fastest)
    {Hex(0xf5542e), Hex(0x6a1408), Hex(0xffe040), {-25, 7, 8}, {-9, 8, 12}, {7, 7, 8},
     2, 17, 3.2, 0, 0, 0, Claws::kNone, 0, 5, 6, false, Pattern::kSpots, 0, 2, false, false},
    // 19 king stag beetle (elite)
    {Hex(0xc8409e), Hex(0x4a1038), Hex(0x60f0ff), {-21, 11, 8}, {-8, 16, 9}, {13, 19, 20},
     3, 20, 4, 0, 0, 0, Claws::kPincers, 13, 0, 0, false, Pattern::kRidge, 0, 3, false, true},
};
// clang-format on

// How large each kind stands in its picture: the quick ones are small, the
// armoured ones broad; PaintEnemy shrinks any kind that would not fit.
constexpr double kEnemySize[20] = {1.25, 1.15, 1.2,  1.3, 1.3,  1.35, 1.0,  1.2, 1.15, 1.3,
                                   1.25, 1.25, 1.25, 1.3, 1.35, 1.4,  1.15, 1.2, 1.15, 1.35};

// A limb from the body out and back, as a thick stroke over an ink stroke.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
          double width, Rgb c) {
    // Round caps and joins make the two-segment path read as a jointed limb. The ink pass is 2.6
    // wider, which leaves a 1.3-unit outline on each side of the coloured pass drawn over it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        if (pass == 0) {
            SetRgb(cr, kInk);
            cairo_set_line_width(cr, width + 2.6);
        } else {
            SetRgb(cr, c);
            cairo_set_line_width(cr, width);
        }
        cairo_stroke(cr);
    }
}

// The ink outline is stroked first and the fill painted over it, so only the outer half of the ink
// line shows. The dome shading uses the larger radius, and new_path drops whatever path the fill
// leaves behind.
void Blob(cairo_t* cr, const Segment& s, Rgb c, double ink = 3) {
    Ellipse(cr, 0, s.y, s.rx, s.ry);
    StrokeInk(cr, ink);
    Ellipse(cr, 0, s.y, s.rx, s.ry);
    FillDomePreserve(cr, 0, s.y, std::fmax(s.rx, s.ry), c, 0.45);
    cairo_new_path(cr);
}

void Legs(cairo_t* cr, const EnemyLook& e, double phase) {
    if (e.legPairs == 0) return;
    // Legs spread from 0.6 ry ahead of the thorax centre to 0.9 ry behind it. With three pairs, t
    // is 0, 0.5 and 1 and fan is -0.65, 0 and 0.65 radians; a single pair sits at t 0.5.
    const double y0 = e.thorax.y - e.thorax.ry * 0.6, y1 = e.thorax.y + e.thorax.ry * 0.9;
    const Rgb leg = Darken(e.shell, 0.35);
    for (int i = 0; i < e.legPairs; ++i) {
        const double t = e.legPairs == 1 ? 0.5 : static_cast<double>(i) / (e.legPairs - 1);
        const double y = y0 + (y1 - y0) * t;
        const double fan = (t - 0.5) * 1.3;  // front legs reach forward, back legs back
        for (int side = -1; side <= 1; side += 2) {
            // Alternating tripods: neighbours and opposite legs swing in counter-phase.
            const double swing = 0.35 * std::sin(phase + ((i + (side > 0)) % 2) * M_PI);
            const double a = fan + swing;
            // The knee sits 0.45 leg lengths beyond the thorax edge and the foot 0.75. The angle
            // moves the foot forward or back more than twice as far as the knee, and the hip
            // starts inside the thorax at 0.6 rx so the thorax, drawn later, covers the joint.
            const double kx = side * (e.thorax.rx + e.legLength * 0.45);
            const double ky = y + std::sin(a) * e.legLength * 0.45;
            const double fx = side * (e.thorax.rx + e.legLength * 0.75);
            const double fy = y + std::sin(a) * e.legLength * 1.05 + e.legLength * 0.1;
            Limb(cr, side * e.thorax.rx * 0.6, y, kx, ky - 4, fx, fy, e.legWidth, leg);
        }
    }
}

void Wings(cairo_t* cr, const EnemyLook& e, double phase) {
    for (int pair = 0; pair < e.wingPairs; ++pair) {
        // Each pair beats 1.2 radians out of step with the one before it, and every later pair
        // hinges 5 units further back.
        const double beat = 0.25 * std::sin(phase + pair * 1.2);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side * e.thorax.rx * 0.5, e.thorax.y + pair * 5);
            // Broad wings (moths) spread sideways; thin ones sweep back.
            const bool broad = e.wingWidth > 12;
            const bool long_ = e.wingLength > 30;  // dragonflies hold theirs out flat
            // A width above 12 counts as broad (the moth, 17) and a length above 30 as long (the
            // dragonfly, 34). Other wings, such as the wasp's 28 by 9, open 0.45 and 0.95 radians
            // for their two pairs.
            const double spread = broad   ? 1.05 + pair * 0.9
                                  : long_ ? 1.3 + pair * 0.45
                                          : 0.45 + pair * 0.5;
            cairo_rotate(cr, -side * (spread + beat));  // out to its own side
            Ellipse(cr, 0, e.wingLength * 0.5, e.wingWidth, e.wingLength * 0.5);
            SetRgb(cr, kInk, broad ? 0.85 : 0.6);
            cairo_set_line_width(cr, broad ? 2.4 : 1.8);
            cairo_stroke_preserve(cr);
            // Broad wings are nearly opaque and tinted from the shell; thin ones are a
            // half-transparent pale tint, so the body drawn under them still shows.
            const double alpha = broad ? 0.95 : 0.5;
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, e.wingLength);
            AddStop(p, 0, Lighten(broad ? e.shell : Hex(0xd8f0ff), 0.5), alpha);
            AddStop(p, 1, Lighten(broad ? e.shell : Hex(0xd8f0ff), 0.1), alpha * 0.8);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            if (broad) {  // eye spots
                cairo_arc(cr, 0, e.wingLength * 0.6, e.wingWidth * 0.35, 0, 2 * M_PI);
                SetRgb(cr, e.under);
                cairo_fill(cr);
                cairo_arc(cr, 0, e.wingLength * 0.6, e.wingWidth * 0.15, 0, 2 * M_PI);
                SetRgb(cr, e.eye);
                cairo_fill(cr);
            } else {
                cairo_move_to(cr, 0, 2);
                cairo_line_to(cr, 0, e.wingLength - 2);
                SetRgb(cr, Darken(e.shell, 0.3), 0.6);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
    }
}

void Tail(cairo_t* cr, const EnemyLook& e, double phase) {
    if (e.tailSegments == 0) return;
    // The tail hangs from the abdomen, or from the thorax when there is no abdomen. Each segment
    // steps back by 1.35 of its width and then shrinks by 0.86: the grub's widths run 12, 10.3,
    // 8.9.
    const Segment& last = e.abdomen.rx > 0 ? e.abdomen : e.thorax;
    double y = last.y + last.ry * 0.7, x = 0;
    double width = e.tailWidth;
    for (int i = 0; i < e.tailSegments; ++i) {
        // x accumulates the sway, so later segments drift further out and the whole tail bends as
        // the phase moves.
        x += std::sin(phase + i * 0.8) * 1.6;
        y += width * 1.35;
        Ellipse(cr, x, y, width, width * 0.95);
        StrokeInk(cr, 2.6);
        Ellipse(cr, x, y, width, width * 0.95);
        FillDomePreserve(cr, x, y, width, i % 2 ? e.shell : Darken(e.shell, 0.12), 0.4);
        cairo_new_path(cr);
        width *= 0.86;
    }
    // The stinger starts at the last segment's centre and uses the already shrunk width, so its
    // size follows the tail tip; it is filled in the eye colour.
    if (e.stinger) {
        cairo_move_to(cr, x - width * 0.8, y + width * 0.5);
        cairo_line_to(cr, x, y + width * 3.2);
        cairo_line_to(cr, x + width * 0.8, y + width * 0.5);
        cairo_close_path(cr);
        FillInked(cr, e.eye, 2.4, 0);
    }
}

void Claw(cairo_t* cr, const EnemyLook& e, double phase) {
    const double hy = e.head.y - e.head.ry * 0.6;
    // The claws open and close by up to 0.15 radians with the phase. Each side's transform lives
    // inside its own save and restore, and the switch only builds the path; one fill below paints
    // it, so kNone paints nothing.
    const double open = 0.15 * std::sin(phase);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        switch (e.claws) {
            case Claws::kNone:
                break;
            case Claws::kMandibles:
                // Mandibles hinge at the front of the head, just inside its sides, and curve
                // inward towards the axis.
                cairo_translate(cr, side * e.head.rx * 0.45, hy);
                cairo_rotate(cr, side * (0.25 + open));
                cairo_move_to(cr, 0, 2);
                cairo_curve_to(cr, side * e.clawSize * 0.6, -e.clawSize * 0.4, side * 0.5,
                               -e.clawSize, -side * e.clawSize * 0.4, -e.clawSize * 1.1);
                cairo_curve_to(cr, side * 0.5, -e.clawSize * 0.5, 0, -1, -side * 1.5, 1);
                cairo_close_path(cr);
                break;
            case Claws::kPincers: {
                const double s = e.clawSize;
                // Pincers grow from the front corners of the thorax: an arm limb, then a palm
                // ellipse with two fingers, rotated by the opening angle.
                cairo_translate(cr, side * (e.thorax.rx * 0.8), e.thorax.y - e.thorax.ry * 0.5);
                Limb(cr, 0, 0, side * s * 0.5, -s * 0.6, side * s * 0.5, -s * 1.1, 4.5,
                     Darken(e.shell, 0.15));
                cairo_translate(cr, side * s * 0.5, -s * 1.3);
                cairo_rotate(cr, side * open);
                Ellipse(cr, 0, 0, s * 0.42, s * 0.5);
                cairo_move_to(cr, -s * 0.3, -s * 0.2);
                cairo_curve_to(cr, -s * 0.35, -s * 0.9, -s * 0.1, -s * 1.1, -s * 0.05, -s * 1.0);
                cairo_line_to(cr, -s * 0.05, -s * 0.35);
                cairo_close_path(cr);
                cairo_move_to(cr, s * 0.3, -s * 0.2);
                cairo_curve_to(cr, s * 0.4, -s * 0.8, s * 0.2, -s * 1.0, s * 0.1, -s * 0.95);
                cairo_line_to(cr, s * 0.08, -s * 0.35);
                cairo_close_path(cr);
                break;
            }
            case Claws::kScythes: {
                const double s = e.clawSize;
                // Scythes hinge at the thorax edge; the opening angle bends the elbow, and the
                // blade hooks back towards the axis.
                cairo_translate(cr, side * e.thorax.rx, e.thorax.y - e.thorax.ry * 0.7);
                Limb(cr, 0, 0, side * s * 0.55, -s * (0.45 + open), side * s * 0.3, -s * 1.05, 3.6,
                     e.shell);
                cairo_translate(cr, side * s * 0.3, -s * 1.05);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -side * s * 0.1, s * 0.3, -side * s * 0.5, s * 0.35,
                               -side * s * 0.6, s * 0.15);
                cairo_curve_to(cr, -side * s * 0.3, s * 0.15, -side * s * 0.1, s * 0.05, 0, 0);
                cairo_close_path(cr);
                break;
            }
        }
        if (e.claws != Claws::kNone) {
            // Mandibles are darker than the shell, so they stand apart from the head they overlap.
            FillInked(cr, e.claws == Claws::kMandibles ? Darken(e.shell, 0.3) : e.shell, 2.6, 0.4);
        }
        cairo_restore(cr);
    }
}

void Markings(cairo_t* cr, const EnemyLook& e) {
    const Segment& b = e.abdomen.rx > 0 ? e.abdomen : e.thorax;
    cairo_save(cr);
    // Marks are clipped to an ellipse 1.5 units inside the body, so they never cover its ink
    // outline.
    Ellipse(cr, 0, b.y, b.rx - 1.5, b.ry - 1.5);
    cairo_clip(cr);
    switch (e.pattern) {
        case Pattern::kNone:
            break;
        case Pattern::kStripes:
            for (int i = -2; i <= 2; ++i) {
                cairo_rectangle(cr, -b.rx, b.y + i * b.ry * 0.4 - 2, 2 * b.rx, b.ry * 0.18 + 1.5);
            }
            SetRgb(cr, e.under, 0.85);
            cairo_fill(cr);
            break;
        case Pattern::kSpots: {
            // The seed depends only on the body radii, so every frame of a kind draws the same
            // spots.
            Rng rng(static_cast<uint64_t>(b.rx * 131 + b.ry * 17));
            for (int i = 0; i < 6; ++i) {
                const double x = rng.Range(-b.rx * 0.6, b.rx * 0.6);
                const double y = b.y + rng.Range(-b.ry * 0.6, b.ry * 0.6);
                cairo_arc(cr, x, y, rng.Range(1.8, 3.2), 0, 2 * M_PI);
                SetRgb(cr, i % 2 ? e.under : Lighten(e.shell, 0.5), 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::kPlates:
            for (int i = -1; i <= 2; ++i) {
                const double y = b.y + i * b.ry * 0.42;
                cairo_move_to(cr, -b.rx, y - 3);
                cairo_curve_to(cr, -b.rx * 0.3, y + 2, b.rx * 0.3, y + 2, b.rx, y - 3);
            }
            SetRgb(cr, kInk, 0.65);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            [[fallthrough]];
        case Pattern::kRidge:
            cairo_move_to(cr, 0, b.y - b.ry);
            cairo_line_to(cr, 0, b.y + b.ry);
            SetRgb(cr, kInk, 0.55);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

void Spikes(cairo_t* cr, const EnemyLook& e) {
    const Segment& b = e.abdomen.rx > 0 ? e.abdomen : e.thorax;
    for (int i = 0; i < e.spikes; ++i) {
        // Spike pairs start half a radius ahead of the body centre and step back by half a radius,
        // so three pairs sit at -0.5, 0 and +0.5 ry. The 0.1 floor keeps a spike at the end of the
        // body about a third of the radius out instead of on the axis.
        const double y = b.y - b.ry * 0.5 + i * b.ry * 0.5;
        for (int side = -1; side <= 1; side += 2) {
            const double x =
                side * b.rx * std::sqrt(std::fmax(0.1, 1 - std::pow((y - b.y) / b.ry, 2)));
            cairo_move_to(cr, x - side * 1, y - 4);
            cairo_line_to(cr, x + side * 8, y + 1);
            cairo_line_to(cr, x - side * 1, y + 4);
            cairo_close_path(cr);
            // Crowned kinds get gold spikes to match their crown.
            FillInked(cr, e.crown ? kGold : Lighten(e.under, 0.6), 2.2, 0);
        }
    }
}

void Head(cairo_t* cr, const EnemyLook& e, double phase) {
    if (e.antennae) {
        // The antennae are drawn before the head blob, so their roots are hidden under it; their
        // tips sway further than their middles.
        const double sway = 0.12 * std::sin(phase);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 3, e.head.y - e.head.ry * 0.6);
            cairo_curve_to(cr, side * 8, e.head.y - e.head.ry - 8, side * (14 + sway * 20),
                           e.head.y - e.head.ry - 12, side * (16 + sway * 30),
                           e.head.y - e.head.ry - 18);
            SetRgb(cr, kInk);
            cairo_set_line_width(cr, 3.6);
            cairo_stroke_preserve(cr);
            SetRgb(cr, Darken(e.shell, 0.2));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    Blob(cr, e.head, Darken(e.shell, 0.1));
    for (int h = 0; h < e.horns; ++h) {
        // A single horn sits on the axis and is 14 long; a pair sits 4 either side, is 10 long and
        // has tips bent 3 outward.
        const double x = e.horns == 1 ? 0 : (h ? 4 : -4);
        const double len = e.horns == 1 ? 14 : 10;
        cairo_move_to(cr, x - 3.5, e.head.y - e.head.ry * 0.4);
        cairo_curve_to(cr, x - 2, e.head.y - e.head.ry - len * 0.5, x, e.head.y - e.head.ry - len,
                       x + (e.horns == 1 ? 0 : (h ? 3 : -3)), e.head.y - e.head.ry - len);
        cairo_line_to(cr, x + 3.5, e.head.y - e.head.ry * 0.4);
        cairo_close_path(cr);
        FillInked(cr, Lighten(e.under, 0.45), 2.4, 0.4);
    }
    if (e.crown) {
        const double y = e.head.y + 1;
        cairo_move_to(cr, -7, y);
        cairo_line_to(cr, -8, y - 8);
        cairo_line_to(cr, -4, y - 4);
        cairo_line_to(cr, 0, y - 10);
        cairo_line_to(cr, 4, y - 4);
        cairo_line_to(cr, 8, y - 8);
        cairo_line_to(cr, 7, y);
        cairo_close_path(cr);
        FillInked(cr, kGold, 2, 0.4);
    }
    // Eyes: bright, so the creature reads even at 40 px.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * e.head.rx * 0.5, y = e.head.y - e.head.ry * 0.25;
        // The eye radius follows head width but never drops below 2.2. It is drawn as an ink disc
        // 0.8 wider, then the iris, then a white highlight up and to the left.
        const double r = std::fmax(2.2, e.head.rx * 0.27);
        cairo_arc(cr, x, y, r + 0.8, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetRgb(cr, e.eye);
        cairo_fill(cr);
        cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.35, 0, 2 * M_PI);
        SetRgb(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
}

// The body around its pivot at the origin, unscaled.
void PaintBody(cairo_t* cr, const EnemyLook& e, double phase) {
    // Parts are drawn back to front. Legs, tail and claws come first so the body covers their
    // roots; then the abdomen with its markings and spikes, the thorax over the abdomen's front,
    // the wings over the thorax, and the head last.
    Legs(cr, e, phase);
    Tail(cr, e, phase);
    Claw(cr, e, phase);
    if (e.abdomen.rx > 0) Blob(cr, e.abdomen, e.shell);
    Markings(cr, e);
    Spikes(cr, e);
    Blob(cr, e.thorax, Lighten(e.shell, 0.05));
    Wings(cr, e, phase);
    Head(cr, e, phase);
}

// The largest distance of painted pixels from the pivot, over all frames.
double Reach(const EnemyLook& e) {
    // Reach starts at 1, so the scale division in PaintEnemy never sees zero.
    double reach = 1;
    for (int frame = 0; frame < 3; ++frame) {
        // A recording surface has no bounds, so nothing is clipped. Its ink extents give a box,
        // and reach takes the largest distance from the pivot to any of the box's four edges.
        cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(rec);
        // These are the same three phases PaintEnemy uses, so the measurement covers every frame
        // that is painted.
        PaintBody(cr, e, frame * 2 * M_PI / 3);
        cairo_destroy(cr);
        double x, y, w, h;
        cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
        cairo_surface_destroy(rec);
        reach = std::fmax(reach, std::fmax(std::fmax(-x, x + w), std::fmax(-y, y + h)));
    }
    return reach;
}

}  // namespace

void PaintEnemy(cairo_t* cr, int kind, int frame) {
    const EnemyLook& e = kEnemies[kind];
    // The pivot is the picture's centre, so the body may reach 48 px from it.
    const double reach = Reach(e);
    // The table size wins unless it would carry the body more than 48 units from the centre: with
    // reach 40 and size 1.25, 48 / 40 = 1.2 is used instead. kind must lie in 0..19.
    const double scale = std::fmin(kEnemySize[kind], 48 / reach);
    cairo_save(cr);
    // The pivot sits at 50, 50, the middle of the 100-pixel picture that AddCreatures asks for.
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, scale, scale);
    // The shadow is drawn first, offset down and to the right. Reach does not measure it.
    ShadowBlob(cr, 3, 4, e.thorax.rx + 12, reach * 0.7, 0.35);
    PaintBody(cr, e, frame * 2 * M_PI / 3);
    cairo_restore(cr);
}

namespace {

// Stones: a..e rocks of growing size and weight, f..h crystal clusters. They
// spin, so they are shaded round their own middle rather than from one side.
struct StoneLook {
    double radius;  // of the rock body in the 80 px picture
    // Lumps is also the vertex count, which RockBody keeps in arrays of 16.
    int lumps;      // outline irregularity
    Rgb colour;
    bool crystal;
    Rgb glow;
    int shards;
};

// Indices 0 to 4 are plain rocks whose radius grows from 13 to 29 in steps of 4. Indices 5 to 7
// are crystal bases of radius 20 with 5, 6 and 7 shards in their glow colour.
constexpr StoneLook kStones[8] = {
    {13, 7, Hex(0xa9a49a), false, {}, 0},           {17, 8, Hex(0x9a968c), false, {}, 0},
    {21, 9, Hex(0x8f8a80), false, {}, 0},           {25, 10, Hex(0x847e74), false, {}, 0},
    {29, 11, Hex(0x7a7468), false, {}, 0},          {20, 9, Hex(0x6a6a74), true, Hex(0x58c8ff), 5},
    {20, 9, Hex(0x6a6470), true, Hex(0x5aff9a), 6}, {20, 9, Hex(0x70645e), true, Hex(0xff6a4a), 7},
};

// A chiselled rock: an irregular polygon split into facets around a peak
// that leans towards the light; each facet is shaded by the way it faces.
void RockBody(cairo_t* cr, const StoneLook& s, uint64_t seed) {
    Rng rng(seed);
    const int n = s.lumps;
    double vx[16], vy[16];
    for (int i = 0; i < n; ++i) {
        // Vertices are spaced evenly around the circle, each shifted by up to a fifth of a step.
        // Their radii lie between 0.8 and 1.04 of the nominal radius.
        const double a = 2 * M_PI * (i + rng.Range(-0.2, 0.2)) / n;
        const double r = s.radius * rng.Range(0.8, 1.04);
        vx[i] = r * std::cos(a);
        vy[i] = r * std::sin(a);
    }
    // Every facet meets at this peak, 0.28 radii towards the light, so facets on the lit side come
    // out short.
    const double px = kLightX * s.radius * 0.28, py = kLightY * s.radius * 0.28;
    auto outline = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) cairo_line_to(cr, vx[i], vy[i]);
        cairo_close_path(cr);
    };
    outline();
    // Ink is stroked before the facets are filled, so only its outer half remains as the outline.
    StrokeInk(cr, 3);
    for (int i = 0; i < n; ++i) {
        const int k = (i + 1) % n;
        const double mx = (vx[i] + vx[k]) / 2, my = (vy[i] + vy[k]) / 2;
        const double len = std::hypot(mx, my);
        // Facing is the dot product of the light vector with the direction of the edge midpoint.
        // 0.5 + 0.5 * facing places each facet on the dark-to-light mix, and the length guard
        // avoids dividing by zero for a midpoint at the centre.
        const double facing = (mx * kLightX + my * kLightY) / (len > 0 ? len : 1);
        const Rgb c = Mix(Darken(s.colour, 0.4), Lighten(s.colour, 0.35), 0.5 + 0.5 * facing);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, vx[i], vy[i]);
        cairo_line_to(cr, vx[k], vy[k]);
        cairo_close_path(cr);
        // A small random pull back towards the base colour keeps neighbouring facets from matching
        // exactly.
        SetRgb(cr, Mix(c, s.colour, rng.Range(0, 0.25)));
        cairo_fill_preserve(cr);
        SetRgb(cr, Darken(s.colour, 0.5), 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The flat top catches the most light.
    RegularPolygon(cr, px, py, s.radius * 0.3, 5, rng.Range(0, 1));
    SetRgb(cr, Lighten(s.colour, 0.3), 0.8);
    cairo_fill(cr);
    // Grit.
    outline();
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3 + n; ++i) {
        cairo_arc(cr, rng.Range(-0.7, 0.7) * s.radius, rng.Range(-0.7, 0.7) * s.radius,
                  rng.Range(0.8, 1.8), 0, 2 * M_PI);
        SetRgb(cr, i % 2 ? Darken(s.colour, 0.45) : Lighten(s.colour, 0.45), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// Each stone is drawn around the centre of its 80-pixel picture, and the shadow reaches 8 units
// beyond the rock radius.
void PaintStone(cairo_t* cr, int index, int frame) {
    const StoneLook& s = kStones[index];
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ShadowBlob(cr, 0, 0, s.radius + 8, s.radius + 8, 0.45);
    // The seed depends only on the index, so the rock's shape is the same in every frame and only
    // the light marks move.
    RockBody(cr, s, 1000 + index * 31);
    if (s.crystal) {
        Rng rng(2000 + index * 17);
        for (int i = 0; i < s.shards; ++i) {
            // Shards fan out 0.75 radians apart around straight up. With five shards the offsets
            // are -2 to 2 steps, so the outer ones lean 1.5 radians either way.
            const double a = -M_PI / 2 + (i - (s.shards - 1) / 2.0) * 0.75 + rng.Range(-0.15, 0.15);
            const double len = rng.Range(17, 27), half = rng.Range(4, 6.5);
            // Roots start 4 units along the shard's direction and 6 down, so the cluster grows
            // from just below the centre; n is the perpendicular half-width.
            const double bx = std::cos(a) * 4, by = std::sin(a) * 4 + 6;
            const double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len;
            const double nx = -std::sin(a) * half, ny = std::cos(a) * half;
            auto shard = [&] {
                cairo_move_to(cr, bx + nx, by + ny);
                // The sides narrow only slightly, to 0.9, over three quarters of the length, then
                // meet at the tip. The gradient runs across the shard from one side to the other.
                cairo_line_to(cr, bx + nx * 0.9 + (tx - bx) * 0.75,
                              by + ny * 0.9 + (ty - by) * 0.75);
                cairo_line_to(cr, tx, ty);
                cairo_line_to(cr, bx - nx * 0.9 + (tx - bx) * 0.75,
                              by - ny * 0.9 + (ty - by) * 0.75);
                cairo_line_to(cr, bx - nx, by - ny);
                cairo_close_path(cr);
            };
            shard();
            StrokeInk(cr, 2.4);
            shard();
            cairo_pattern_t* p = cairo_pattern_create_linear(bx + nx, by + ny, bx - nx, by - ny);
            AddStop(p, 0, Lighten(s.glow, 0.55));
            AddStop(p, 0.5, s.glow);
            AddStop(p, 1, Darken(s.glow, 0.45));
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, tx, ty);
            SetRgb(cr, kWhite, 0.5);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // A glint that wanders over the shards from frame to frame.
        const double ga = -M_PI / 2 + (frame - 1) * 0.8;
        const double gx = std::cos(ga) * 14, gy = std::sin(ga) * 14 + 2;
        StarPath(cr, gx, gy, 7, 1.5, 4, 0);
        SetRgb(cr, kWhite, 0.95);
        cairo_fill(cr);
        Glow(cr, gx, gy, 6, kWhite, 0.7);
    } else {
        // Rocks catch a small fleck of light that moves with the frames.
        const double ga = frame * 2.1;
        Glow(cr, std::cos(ga) * s.radius * 0.45, std::sin(ga) * s.radius * 0.45, 4, kWhite, 0.5);
        // The number of moss patches equals the index, so the two largest rocks, 3 and 4, get 3
        // and 4 patches.
        if (index >= 3) {  // moss on the bigger ones
            Rng rng(3000 + index);
            for (int i = 0; i < index; ++i) {
                const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0.3, 0.75) * s.radius;
                cairo_arc(cr, d * std::cos(a), d * std::sin(a), rng.Range(2, 4), 0, 2 * M_PI);
                SetRgb(cr, Hex(0x6f8a3a), 0.85);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

void AddCreatures(AtlasBuilder& a) {
    // This adds 60 enemy pictures, named enemy_<kind>_<frame> with frames 0 to 2 at 100 by 100.
    // The lambdas capture k and f by value because the atlas paints only when it writes; they
    // ignore the size passed in and rely on the fixed picture size.
    for (int k = 0; k < 20; ++k) {
        for (int f = 0; f < 3; ++f) {
            a.Add("enemy_" + std::to_string(k) + "_" + std::to_string(f), 100, 100,
                  [k, f](cairo_t* cr, int, int) { PaintEnemy(cr, k, f); });
        }
    }
    // This adds 24 stone pictures, named stone_<letter>_<frame> with letters a to h and frames
    // counted from 1, at 80 by 80.
    for (int s = 0; s < 8; ++s) {
        for (int f = 1; f <= 3; ++f) {
            a.Add(std::string("stone_") + static_cast<char>('a' + s) + "_" + std::to_string(f), 80,
                  80, [s, f](cairo_t* cr, int, int) { PaintStone(cr, s, f); });
        }
    }
}

}  // namespace assets
