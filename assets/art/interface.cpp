// Buttons, HUD, panels, pad menus and markers: slate panels with gold rims and
// cream symbols, lit from the top left like everything else.
#include <cmath>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "assets/art/text.h"
#include "assets/art/ui_kit.h"

namespace assets {

// A rounded plate: vertical body gradient, rim, a glint along the top edge.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r, const PlateLook& look,
           double alpha) {
    // The outline is built once and used three times: filled with the body gradient, then stroked
    // in ink. The rim and glint are built as new inset shapes rather than reusing it.
    RoundedRect(cr, x, y, w, h, r);
    // The body gradient runs straight down from the plate's top to its bottom, so every row of the
    // plate gets one colour from look.top to look.bottom, each scaled by alpha.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(body, 0, look.top, alpha);
    AddStop(body, 1, look.bottom, alpha);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // The ink stroke is centred on the outer edge and is 2 px wider than the rim, so half of it
    // lies outside the plate. For rimWidth 2.5 the ink reaches 2.25 px inward. The rim below
    // covers 0.5 to 3.0 px inward, so a dark line stays visible outside the rim.
    StrokeInk(cr, look.rimWidth + 2, alpha);
    // Insetting by half the rim width plus 0.5 keeps the whole rim stroke inside the body. Taking
    // the inset off the radius as well keeps the inner corners concentric with the outer ones.
    const double inset = look.rimWidth / 2 + 0.5;
    RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - inset);
    // The rim gradient runs diagonally from the top-left corner towards the bottom edge. The
    // lightened stop therefore lands top left and the darkened one bottom right, matching the
    // light direction.
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    AddStop(rim, 0, Lighten(look.rim, 0.45), alpha);
    AddStop(rim, 0.5, look.rim, alpha);
    AddStop(rim, 1, Darken(look.rim, 0.35), alpha);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, look.rimWidth);
    cairo_stroke(cr);
    // Glint: a soft light band under the top rim.
    RoundedRect(cr, x + inset + 3, y + inset + 2, w - 2 * inset - 6, std::fmin(h * 0.35, 14),
                r * 0.6);
    // The glint fades over at most 16 px, a little deeper than the band, which is at most 14 px,
    // so it reaches zero near the band's bottom. For a 50 px plate the band is 14 px and the fade
    // 16 px. For a 14 px panel body they are 4.9 and 5.6 px.
    cairo_pattern_t* glint = cairo_pattern_create_linear(0, y, 0, y + std::fmin(h * 0.4, 16));
    cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 1, 0.22 * alpha);
    cairo_pattern_add_color_stop_rgba(glint, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);
}

// The round HUD and menu button: a slate dome with a gold ring.
void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb face, Rgb rim) {
    // The shadow is offset down and right of the button, opposite the top-left light. Its radius
    // is one more than the button's, so it shows past the ink edge.
    ShadowBlob(cr, cx + 1.5, cy + 2, r + 1, r + 1, 0.45);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    StrokeInk(cr, 3);
    // The dome is one pixel smaller than the ink circle. Of the 3 px ink stroke centred on r, the
    // band from r - 1 to r + 1.5 stays visible.
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    FillDomePreserve(cr, cx, cy, r, face, 0.35);
    cairo_new_path(cr);
    // The ring at r - 2 with width 3 covers r - 3.5 to r - 0.5, lying over the dome's edge just
    // inside the ink. Its gradient spans the button's bounding square diagonally, so it is light
    // top left and dark bottom right.
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * M_PI);
    cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    AddStop(ring, 0, Lighten(rim, 0.5));
    AddStop(ring, 0.5, rim);
    AddStop(ring, 1, Darken(rim, 0.4));
    cairo_set_source(cr, ring);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);
}

namespace {

using namespace palette;

constexpr PlateLook kSlate = kSlatePlate;
// The pressed look runs from a darker top to a lighter bottom, the reverse of a normal plate, so
// the button reads as pushed in.
constexpr PlateLook kPressed{Hex(0x1d2734), Hex(0x33465c), kGoldDark, 2.5};
// Disabled buttons keep the same rim width, so swapping looks never shifts the body.
constexpr PlateLook kGreyed{Hex(0x5a5d62), Hex(0x333539), Hex(0x7c7c7c), 2.5};

// Fills the current path as a symbol: ink outline under a cream ramp.
void Symbol(cairo_t* cr, Rgb fill, double outline) {
    // The ink is stroked first and the fill covers the inner half of the stroke. Only half the
    // outline width shows as an ink edge, for example 1.5 px for an outline of 3. Round joins keep
    // sharp symbol corners from spiking.
    SetRgb(cr, kInk, 0.95);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillLitPreserve(cr, fill, 0.18);
    // Clearing the path is needed because the fill keeps it. Otherwise the next shape would be
    // drawn together with this symbol.
    cairo_new_path(cr);
}

// Points right: the flat side is at x, the tip at x + w and the height spans cy ± h/2. The play
// symbol starts 7 px left of centre with w 18, so its centroid (x + w/3 = 27) sits next to the 28
// px centre.
void Triangle(cairo_t* cr, double x, double cy, double w, double h) {
    cairo_move_to(cr, x, cy - h / 2);
    cairo_line_to(cr, x + w, cy);
    cairo_line_to(cr, x, cy + h / 2);
    cairo_close_path(cr);
}

// The speaker of the sound buttons, facing right.
void Speaker(cairo_t* cr, double cx, double cy) {
    // A 6 x 10 box from cx - 13 to cx - 7 flares into a cone 24 px tall at cx + 1. That leaves the
    // right half free for the sound waves or the mute cross.
    cairo_move_to(cr, cx - 13, cy - 5);
    cairo_line_to(cr, cx - 7, cy - 5);
    cairo_line_to(cr, cx + 1, cy - 12);
    cairo_line_to(cr, cx + 1, cy + 12);
    cairo_line_to(cr, cx - 7, cy + 5);
    cairo_line_to(cr, cx - 13, cy + 5);
    cairo_close_path(cr);
}

enum class HudSymbol { kMenu, kPause, kPlay, kFast, kSound, kMute };

void HudButton(cairo_t* cr, HudSymbol symbol, bool lit) {
    // 28 is the centre of the 56 x 56 cell. A 24 px button plus its shadow offset reaches about
    // 54.5 px, inside the cell.
    const double c = 28;
    const Rgb face = lit ? Hex(0x7a4a12) : Hex(0x2f4157);
    const Rgb rim = lit ? Hex(0xffc640) : kGold;
    if (lit) Glow(cr, c, c, 28, Hex(0xffb020), 0.6);
    RoundButton(cr, c, c, 24, face, rim);
    const Rgb ink = lit ? Hex(0xfff0b0) : kCream;
    switch (symbol) {
        case HudSymbol::kMenu:
            // The three bars are 22 x 5, centred 8 px apart at c - 8, c and c + 8.
            for (int i = -1; i <= 1; ++i) RoundedRect(cr, c - 11, c - 2.5 + i * 8, 22, 5, 2);
            break;
        case HudSymbol::kPause:
            RoundedRect(cr, c - 10, c - 11, 7, 22, 1.5);
            RoundedRect(cr, c + 3, c - 11, 7, 22, 1.5);
            break;
        case HudSymbol::kPlay:
            Triangle(cr, c - 7, c, 18, 22);
            break;
        case HudSymbol::kFast:
            // The two fast-forward triangles span c - 14 to c - 1 and c to c + 13, which centres
            // the pair on the button.
            Triangle(cr, c - 14, c, 13, 20);
            Triangle(cr, c, c, 13, 20);
            break;
        case HudSymbol::kSound:
        case HudSymbol::kMute:
            Speaker(cr, c, c);
            break;
    }
    // Symbol clears the path, so the extra strokes below start from nothing.
    Symbol(cr, ink, 3);
    if (symbol == HudSymbol::kSound) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 2; ++i) {
            const double r = 7 + i * 6;
            // The waves are centred at c + 2, just right of the cone mouth at c + 1, with radii 7
            // and 13 over ±0.8 rad. Each is drawn as 5.5 px of ink under 2.5 px of colour, leaving
            // 1.5 px of ink on each side.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + 2, c, r, -0.8, 0.8);
            SetRgb(cr, kInk);
            cairo_set_line_width(cr, 5.5);
            cairo_stroke_preserve(cr);
            SetRgb(cr, ink);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    } else if (symbol == HudSymbol::kMute) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The cross covers x from c + 5 to c + 15 and y within ±7. It uses the same
        // ink-under-colour stroke pair as the waves, in the bad colour.
        cairo_move_to(cr, c + 5, c - 7);
        cairo_line_to(cr, c + 15, c + 7);
        cairo_move_to(cr, c + 15, c - 7);
        cairo_line_to(cr, c + 5, c + 7);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        SetRgb(cr, kBad);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void DialogButton(cairo_t* cr, int w, int h, const PlateLook& look) {
    // Opaque body about 196 x 50, centred, with transparent margins: the
    // in-game menu stacks these 50 px apart at 95 % height.
    Plate(cr, (w - 196) / 2.0, (h - 50) / 2.0, 196, 50, 12, look);
}

void TitlePlate(cairo_t* cr, int w, int h) {
    // A ribbon: notched ends behind a plate.
    const double y0 = 12, y1 = h - 12;
    // The loop runs with side -1 for the left tail and +1 for the right. x is the outer end, 4 px
    // from the edge, and in is the end hidden under the plate, 30 px from the edge.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? 4 : w - 4;
        const double in = side < 0 ? 30 : w - 30;
        cairo_move_to(cr, in, y0 + 4);
        cairo_line_to(cr, x, y0 + 4);
        // Subtracting side times 10 moves the notch point inward: to 14 on the left and to w - 14
        // on the right. It sits 2 px below the middle of the tails.
        cairo_line_to(cr, x + side * -10, (y0 + y1) / 2 + 2);
        // The tails run from y0 + 4 to y1 + 4, which is 16 to 52 in a 60 px cell. Their bottom
        // meets the plate's bottom, since the plate spans 4 to 52.
        cairo_line_to(cr, x, y1 + 4);
        cairo_line_to(cr, in, y1 + 4);
        cairo_close_path(cr);
        SetRgb(cr, Hex(0x6d1f1f));
        cairo_fill_preserve(cr);
        StrokeInk(cr, 2);
    }
    // The plate is drawn last, from x = 18 to w - 18, so it covers the inner ends of both tails.
    // 14 px of each notched tail stays visible.
    Plate(cr, 18, 4, w - 36, h - 12, 10, PlateLook{Hex(0x8a2a2a), Hex(0x4a1214), kGold, 2.5});
}

void Arrowhead(cairo_t* cr, int w, int h, bool left) {
    // The save and restore undo the mirror. For the left arrow, x becomes w - x, so every
    // coordinate below is written for the right-pointing shape.
    cairo_save(cr);
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    ShadowBlob(cr, w / 2.0 + 2, h / 2.0 + 3, 26, 34, 0.4);
    // A right-pointing arrow plate.
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, w - 6, h / 2.0);
    cairo_line_to(cr, 8, h - 8);
    cairo_line_to(cr, 18, h / 2.0);
    cairo_close_path(cr);
    StrokeInk(cr, 5);
    // The same outline is built again for the gold fill, which covers the inner half of the ink
    // stroke.
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, w - 6, h / 2.0);
    cairo_line_to(cr, 8, h - 8);
    cairo_line_to(cr, 18, h / 2.0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h - 8);
    AddStop(p, 0, Lighten(kGold, 0.5));
    AddStop(p, 0.5, kGold);
    AddStop(p, 1, kGoldDark);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Inner face.
    cairo_move_to(cr, 16, 18);
    cairo_line_to(cr, w - 20, h / 2.0);
    cairo_line_to(cr, 16, h - 18);
    cairo_line_to(cr, 24, h / 2.0);
    cairo_close_path(cr);
    FillLitPreserve(cr, Hex(0x2f4157), 0.3);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The frame around the mission thumbnail; its inside stays transparent.
void ThumbnailFrame(cairo_t* cr, int w, int h) {
    // b is the border width. In the 544 x 416 cell the hole is 512 x 384, starting at (16, 16).
    const double b = 16;
    // Everything stays on the border: the game draws the thumbnail through the hole.
    cairo_save(cr);
    // With the even-odd rule, the two rectangles together clip to the ring between them. Nothing
    // drawn below can reach the hole. The restore at the end removes both the clip and the rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, b, b, w - 2 * b, h - 2 * b);
    cairo_clip(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w * 0.3, h);
    AddStop(p, 0, Lighten(kGold, 0.4));
    AddStop(p, 0.4, kGold);
    AddStop(p, 0.7, kGoldDark);
    AddStop(p, 1, Darken(kGold, 0.2));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    StrokeInk(cr, 2);
    // A groove in the middle of the border.
    RoundedRect(cr, 7, 7, w - 14, h - 14, 6);
    SetRgb(cr, kGoldDark, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The inside edge gets a dark lip so the thumbnail reads as set in.
    cairo_rectangle(cr, b, b, w - 2 * b, h - 2 * b);
    StrokeInk(cr, 4);
    // Corner studs.
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the right edge and bit 1 the bottom. Each stud sits at the middle of
        // the border, b/2 = 8 px in from both edges.
        const double x = (i % 2) ? w - b / 2 : b / 2, y = (i / 2) ? h - b / 2 : b / 2;
        StarPath(cr, x, y, 8, 3.5, 4, M_PI / 4);
        StrokeInk(cr, 2);
        StarPath(cr, x, y, 8, 3.5, 4, M_PI / 4);
        FillDomePreserve(cr, x, y, 7, Hex(0xb8d8ff), 0.5);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void Window(cairo_t* cr, int w, int h) {
    // The shadow is an ellipse as large as the whole cell, shifted 3 px right and 5 px down.
    ShadowBlob(cr, w / 2.0 + 3, h / 2.0 + 5, w / 2.0, h / 2.0, 0.5);
    Plate(cr, 6, 6, w - 12, h - 12, 18, PlateLook{Hex(0x2c3c51), Hex(0x121922), kGold, 3.5});
    // A recessed inner field.
    RoundedRect(cr, 22, 22, w - 44, h - 44, 10);
    SetRgb(cr, Hex(0x0c1118), 0.45);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The studs sit 14 px in from each corner, halfway between the plate edge at 6 px and the
    // inner field at 22 px.
    for (int i = 0; i < 4; ++i) {
        const double x = (i % 2) ? w - 14 : 14, y = (i / 2) ? h - 14 : 14;
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        StrokeInk(cr, 2);
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        FillDomePreserve(cr, x, y, 5, kGold, 0.5);
        cairo_new_path(cr);
    }
}

void Panel(cairo_t* cr, int w, int h) {
    // A radius of half the body height makes the ends full semicircles. The 42 x 18 money bar
    // becomes a 38 x 14 pill with radius 7.
    Plate(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0, PlateLook{Hex(0x2b3a4e), Hex(0x0f151d), kGold, 2});
}

void Cursor(cairo_t* cr) {
    // The tip sits on the picture's centre, which the game puts on the mouse.
    cairo_save(cr);
    // Shifting the origin to (16, 16) puts the pointer tip, drawn at (0, 0), on the centre of the
    // 32 px cell.
    cairo_translate(cr, 16, 16);
    // The outline lives in a lambda so that the ink stroke and the gradient fill get identical
    // paths.
    auto outline = [cr] {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 14.5);
        cairo_line_to(cr, 3.6, 11.2);
        cairo_line_to(cr, 6.2, 16.2);
        cairo_line_to(cr, 8.6, 15.0);
        cairo_line_to(cr, 6.1, 10.1);
        cairo_line_to(cr, 10.8, 10.1);
        cairo_close_path(cr);
    };
    outline();
    StrokeInk(cr, 2.4);
    outline();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 8, 14);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, Hex(0xe8c66a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void PickMarker(cairo_t* cr, int w) {
    const double m = 3, l = 13;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        // sx and sy point each bracket's legs into the square. i = 0 is the top-left corner at (3,
        // 3), with legs running right and down. i = 3 is (w - 3, w - 3), with legs running left
        // and up. Each leg is 13 px.
        const double sx = (i % 2) ? -1 : 1, sy = (i / 2) ? -1 : 1;
        // The 3 px margin keeps the 5 px ink stroke inside the cell, since half of it is 2.5 px.
        const double x = (i % 2) ? w - m : m, y = (i / 2) ? w - m : m;
        cairo_move_to(cr, x, y + sy * l);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + sx * l, y);
    }
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0xff5a3c));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Empty pads, seen at 35 % over the ground: light faces with dark structure.
void PadFamilyA(cairo_t* cr, int w) {
    const double c = w / 2.0;
    // In the 80 px cell the outer face spans 6 to 74. The inner frame spans 16 to 64.
    RoundedRect(cr, 6, 6, w - 12, w - 12, 8);
    FillLitPreserve(cr, Hex(0xc9c2e6), 0.35);
    StrokeInk(cr, 4);
    RoundedRect(cr, 16, 16, w - 32, w - 32, 4);
    SetRgb(cr, Hex(0x3d3266));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The rivets sit 13 px from the cell corners, between the outer edge at 6 and the inner
        // frame at 16.
        const double x = (i % 2) ? w - 13 : 13, y = (i / 2) ? w - 13 : 13;
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, c - 8, c);
    cairo_line_to(cr, c + 8, c);
    cairo_move_to(cr, c, c - 8);
    cairo_line_to(cr, c, c + 8);
    SetRgb(cr, Hex(0x3d3266));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PadFamilyB(cairo_t* cr, int w) {
    const double c = w / 2.0;
    // The hexagon's radius is w/2 - 3, 37 px here. The π/6 turn gives flat top and bottom edges.
    RegularPolygon(cr, c, c, w / 2.0 - 3, 6, M_PI / 6);
    FillLitPreserve(cr, Hex(0xbfeef0), 0.35);
    StrokeInk(cr, 4);
    cairo_arc(cr, c, c, w * 0.27, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x14615e));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The three dots sit 120 degrees apart on the 0.27 w circle, starting at the top (-π/2).
        // In an 80 px cell that circle has a radius of 21.6 px.
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        cairo_arc(cr, c + std::cos(a) * w * 0.27, c + std::sin(a) * w * 0.27, 4.5, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, 5, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x14615e));
    cairo_fill(cr);
}

void PlainPad(cairo_t* cr, int w) {
    RoundedRect(cr, 6, 6, w - 12, w - 12, 10);
    FillLitPreserve(cr, Hex(0xd8d4c8), 0.3);
    StrokeInk(cr, 4);
}

// Rank chevrons over a built tower, 1 to 5.
void LevelMark(cairo_t* cr, int w, int level) {
    const double c = w / 2.0;
    const double pitch = 4.4;
    // Each chevron is 3 px tall, so the stack spans top to top + (level - 1) * pitch + 3. Its
    // middle is always at c - 0.5. For level 3 in 24 px: top 5.6, chevrons at 5.6, 10.0 and 14.4,
    // ending at 17.4, with the middle at 11.5.
    const double top = c - (level - 1) * pitch / 2 - 2;
    const Rgb fill = level == 5 ? Hex(0xff8a3a) : kGold;
    // The path is rebuilt by this lambda, once for the wide ink stroke and once for the narrower
    // colour stroke on top.
    auto chevrons = [&] {
        for (int i = 0; i < level; ++i) {
            const double y = top + i * pitch;
            cairo_move_to(cr, c - 6, y + 3);
            cairo_line_to(cr, c, y);
            cairo_line_to(cr, c + 6, y + 3);
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    chevrons();
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke(cr);
    chevrons();
    SetRgb(cr, fill);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// The gate: a rune ring with three spiral arms, turned 40 degrees a frame
// (its arms repeat every 120, so three frames loop smoothly).
void Gate(cairo_t* cr, int w, int frame) {
    const double c = w / 2.0;
    Glow(cr, c, c, 30, Hex(0xffa040), 0.9);
    cairo_arc(cr, c, c, 24, 0, 2 * M_PI);
    SetRgb(cr, kInk, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 24, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xffd070));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // turn is 2π/9 per frame, the 40 degrees the type comment names.
    const double turn = frame * 2 * M_PI / 9;
    for (int arm = 0; arm < 3; ++arm) {
        const double a0 = turn + arm * 2 * M_PI / 3;
        cairo_move_to(cr, c + 4 * std::cos(a0), c + 4 * std::sin(a0));
        for (int i = 1; i <= 12; ++i) {
            const double t = i / 12.0;
            // Each arm is 12 straight segments. It spirals out from radius 4 to 21 while sweeping
            // 2.2 rad, so it stays inside the 24 px ring.
            const double a = a0 + t * 2.2, r = 4 + t * 17;
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetRgb(cr, kInk, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        SetRgb(cr, Hex(0xfff0c0));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // The six runes turn by -turn, against the arms. Three frames turn them 120 degrees, a
        // multiple of their 60 degree spacing, so they loop too.
        const double a = turn * -1 + i * M_PI / 3;
        RegularPolygon(cr, c + 24 * std::cos(a), c + 24 * std::sin(a), 4, 4, a);
        SetRgb(cr, Hex(0xfff0c0));
        cairo_fill_preserve(cr);
        StrokeInk(cr, 1.5);
    }
}

// Three chevrons pointing up; the lit one climbs frame by frame.
void PathArrow(cairo_t* cr, int w, int frame) {
    const double c = w / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The chevrons sit at y = 46, 31 and 16, each spanning y - 8 to y + 12. i = 0 is the
        // bottom one, so frame 0 lights it and frame 2 lights the top.
        const double y = 46 - i * 15;
        cairo_move_to(cr, c - 22, y + 12);
        cairo_line_to(cr, c, y - 8);
        cairo_line_to(cr, c + 22, y + 12);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        const bool lit = i == frame;
        SetRgb(cr, lit ? kWhite : Hex(0xf2c45a));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// Slowed: three arrow arcs circling, turned 40 degrees a frame.
void SlowIcon(cairo_t* cr, int w, int frame) {
    const double c = w / 2.0;
    for (int i = 0; i < 3; ++i) {
        // The three arcs are 1.4 rad long and 120 degrees apart, and they rotate 40 degrees per
        // frame like the gate.
        const double a0 = frame * 2 * M_PI / 9 + i * 2 * M_PI / 3;
        // The new sub-path stops cairo_arc from joining a line from the previous arrowhead's end
        // point to this arc's start.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 11, a0, a0 + 1.4);
        const double ax = c + 11 * std::cos(a0 + 1.4), ay = c + 11 * std::sin(a0 + 1.4);
        // (tx, ty) is the unit tangent in the direction of increasing angle. (ty, -tx) points
        // radially outward. The tip lies 5 px ahead along the tangent, and the two barbs lie 4 px
        // inside and outside the arc's end.
        const double tx = -std::sin(a0 + 1.4), ty = std::cos(a0 + 1.4);
        cairo_move_to(cr, ax + tx * 5, ay + ty * 5);
        cairo_line_to(cr, ax - ty * 4, ay + tx * 4);
        cairo_move_to(cr, ax + tx * 5, ay + ty * 5);
        cairo_line_to(cr, ax + ty * 4, ay - tx * 4);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetRgb(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0x9fd8ff));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void HealthBar(cairo_t* cr, int w, int h, Rgb fill, bool back) {
    cairo_rectangle(cr, 0, 0, w, h);
    // The background variant ignores fill and is a flat dark rectangle. The early return skips the
    // gradient.
    if (back) {
        SetRgb(cr, Hex(0x1a0c0a));
        cairo_fill(cr);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(p, 0, Lighten(fill, 0.45));
    AddStop(p, 0.5, fill);
    AddStop(p, 1, Darken(fill, 0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void MenuButton(cairo_t* cr, int w, bool upgrade, bool enabled) {
    const double c = w / 2.0;
    // Disabled takes priority: a disabled upgrade or sell button both get the same grey face.
    const Rgb face = !enabled ? Hex(0x55585c) : upgrade ? Hex(0x2f8a3a) : Hex(0xa8741c);
    const Rgb rim = enabled ? kGold : Hex(0x8a8a8a);
    RoundButton(cr, c, c, 17, face, rim);
    const Rgb ink = enabled ? kCream : Hex(0xb0b0b0);
    if (upgrade) {
        // The upgrade arrow has its tip at c - 11 and a head 18 px wide. Its 8 px shaft ends at c
        // + 10.
        cairo_move_to(cr, c, c - 11);
        cairo_line_to(cr, c + 9, c - 1);
        cairo_line_to(cr, c + 4, c - 1);
        cairo_line_to(cr, c + 4, c + 10);
        cairo_line_to(cr, c - 4, c + 10);
        cairo_line_to(cr, c - 4, c - 1);
        cairo_line_to(cr, c - 9, c - 1);
        cairo_close_path(cr);
        Symbol(cr, ink, 2.5);
    } else {
        LabelStyle s;
        s.size = 22;
        s.top = ink;
        s.bottom = enabled ? Hex(0xf0d890) : Hex(0x909090);
        s.outline = 3;
        s.shadow = 0;
        DrawLabel(cr, "$", c, c + 0.5, s);
    }
}

void BuildBox(cairo_t* cr, int w, int h) {
    Plate(cr, 2, 2, w - 4, h - 4, 14, PlateLook{Hex(0x2b3a4e), Hex(0x0f151d), kGold, 2});
    // Sockets under the six build buttons (45 px apart, 30 above and below).
    for (int i = 0; i < 6; ++i) {
        // i % 3 - 1 gives columns -1, 0 and 1, which are 30, 75 and 120 in the 150 px box. i / 3
        // picks rows 35 and 95. Sockets of radius 19 are 38 px wide, which leaves 7 px between
        // neighbours.
        const double x = w / 2.0 + (i % 3 - 1) * 45, y = h / 2.0 + (i / 3 ? 30 : -30);
        cairo_arc(cr, x, y, 19, 0, 2 * M_PI);
        SetRgb(cr, Hex(0x05080c), 0.55);
        cairo_fill_preserve(cr);
        SetRgb(cr, kGoldDark, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

}  // namespace

void AddInterface(AtlasBuilder& a) {
    // Each entry gives a name, the cell width and height, and a painter that receives the cell
    // size. Painters whose signature already matches, such as TitlePlate, are passed directly.
    a.Add("button_1", 200, 60, [](cairo_t* cr, int w, int h) { DialogButton(cr, w, h, kSlate); });
    a.Add("button_2", 200, 60, [](cairo_t* cr, int w, int h) { DialogButton(cr, w, h, kPressed); });
    a.Add("button_3", 240, 60, TitlePlate);
    a.Add("button_disable", 200, 60,
          [](cairo_t* cr, int w, int h) { DialogButton(cr, w, h, kGreyed); });
    a.Add("menu_window", 360, 260, Window);
    a.Add("mouse", 32, 32, [](cairo_t* cr, int, int) { Cursor(cr); });

    a.Add("moneybar", 42, 18, Panel);
    a.Add("displaybar", 130, 36, Panel);
    a.Add("displaybar_2", 180, 36, Panel);
    a.Add("adbar", 130, 36, Panel);

    a.Add("box", 150, 130, BuildBox);
    a.Add("menu_upgrade", 40, 40, [](cairo_t* cr, int w, int) { MenuButton(cr, w, true, true); });
    a.Add("menu_upgrade_disable", 40, 40,
          [](cairo_t* cr, int w, int) { MenuButton(cr, w, true, false); });
    a.Add("menu_sell", 40, 40, [](cairo_t* cr, int w, int) { MenuButton(cr, w, false, true); });
    a.Add("menu_sell_disable", 40, 40,
          [](cairo_t* cr, int w, int) { MenuButton(cr, w, false, false); });

    struct Hud {
        const char* name;
        HudSymbol symbol;
        bool lit;
    };
    const Hud huds[] = {
        {"pic_continue", HudSymbol::kPlay, false},
        {"pic_doublecontinue", HudSymbol::kFast, false},
        {"pic_doublecontinuenow", HudSymbol::kFast, true},
        {"pic_stop", HudSymbol::kPause, false},
        {"pic_sound", HudSymbol::kSound, false},
        {"pic_notsound", HudSymbol::kMute, false},
        {"pic_option", HudSymbol::kMenu, false},
    };
    // The lambda copies hud by value, so the painter does not depend on the local array after this
    // loop.
    for (const Hud& hud : huds) {
        a.Add(hud.name, 56, 56,
              [hud](cairo_t* cr, int, int) { HudButton(cr, hud.symbol, hud.lit); });
    }

    for (int level = 1; level <= 5; ++level) {
        a.Add("pic_towerlevel_" + std::to_string(level), 24, 24,
              [level](cairo_t* cr, int w, int) { LevelMark(cr, w, level); });
    }
    a.Add("tower_dizuo", 80, 80, [](cairo_t* cr, int w, int) { PlainPad(cr, w); });
    a.Add("towergroup_di_back_1", 80, 80, [](cairo_t* cr, int w, int) { PadFamilyA(cr, w); });
    a.Add("towergroup_di_back_2", 80, 80, [](cairo_t* cr, int w, int) { PadFamilyB(cr, w); });
    a.Add("clickenemybian", 48, 48, [](cairo_t* cr, int w, int) { PickMarker(cr, w); });

    // Fire and arrow frames are named from 1 to 3, speeddown frames from 0 to 2. Each painter gets
    // f from 0 to 2.
    for (int f = 0; f < 3; ++f) {
        a.Add("pic_fire" + std::to_string(f + 1), 64, 64,
              [f](cairo_t* cr, int w, int) { Gate(cr, w, f); });
        a.Add("pic_arrow_" + std::to_string(f + 1), 64, 64,
              [f](cairo_t* cr, int w, int) { PathArrow(cr, w, f); });
        a.Add("speeddown" + std::to_string(f), 32, 32,
              [f](cairo_t* cr, int w, int) { SlowIcon(cr, w, f); });
    }
    a.Add("enemy_shadow", 64, 32, [](cairo_t* cr, int w, int h) {
        ShadowBlob(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2, 0.8);
    });
    a.Add("biankuang", 544, 416, ThumbnailFrame);
    a.Add("pic_arrowheadleft", 64, 80,
          [](cairo_t* cr, int w, int h) { Arrowhead(cr, w, h, true); });
    a.Add("pic_arrowheadright", 64, 80,
          [](cairo_t* cr, int w, int h) { Arrowhead(cr, w, h, false); });

    // The back bars pass an empty colour because HealthBar ignores fill when back is true. Each
    // pair differs only in the fill colour: green for the plain names, orange for the _e names.
    a.Add("bloodbar_1", 30, 4, [](cairo_t* cr, int w, int h) { HealthBar(cr, w, h, Rgb{}, true); });
    a.Add("bloodbar_2", 30, 4,
          [](cairo_t* cr, int w, int h) { HealthBar(cr, w, h, Hex(0x4fd23c), false); });
    a.Add("bloodbar_1_e", 30, 4,
          [](cairo_t* cr, int w, int h) { HealthBar(cr, w, h, Rgb{}, true); });
    a.Add("bloodbar_2_e", 30, 4,
          [](cairo_t* cr, int w, int h) { HealthBar(cr, w, h, Hex(0xf0a030), false); });
}

}  // namespace assets
