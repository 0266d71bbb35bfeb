// The launcher's pictures, painted like the game's own art: ink outlines,
// light from the top left, slate and gold for the title, the towers of the
// field beside the buttons. The bar and strips are light-blue glass, the panel
// a blue tufted cushion, the buttons grey glossy pills on the key colour.
#include "assets/launcher/launcher_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/art/paint.h"
#include "assets/art/sprites.h"
#include "assets/art/text.h"
#include "assets/art/ui_kit.h"

namespace assets {
namespace {

using namespace palette;

// The launcher stretches its pictures to their controls; the panel's
// 500 x 400 fills 552 x 471, so round things are painted squashed by the
// ratio of the two stretches to come out round.
constexpr double kPanelStretchX = 552.0 / 500.0;
constexpr double kPanelStretchY = 471.0 / 400.0;

// Light-blue glass, top to bottom (or outside to inside).
constexpr Rgb kGlassLight = Hex(0xd8f1ff);
constexpr Rgb kGlassUpper = Hex(0x98d3f6);
constexpr Rgb kGlassLower = Hex(0x58b0e8);
constexpr Rgb kGlassDeep = Hex(0x2c7dc2);

Surface Opaque(int w, int h, Rgb background) {
    Surface s = MakeSurface(w, h);
    if (!s) return s;
    Context cr = MakeContext(s.get());
    SetRgb(cr.get(), background);
    cairo_paint(cr.get());
    return s;
}

void GlassRamp(cairo_pattern_t* p) {
    AddStop(p, 0, kGlassLight);
    AddStop(p, 0.46, kGlassUpper);
    AddStop(p, 0.54, kGlassLower);
    AddStop(p, 1, kGlassDeep);
}

// The glossy bar across the top and the bottom of the window. Its last row is
// pure ink, the one colour the bottom bar (a transparent picture) leaves out,
// and it appears nowhere else in the bar.
Surface PaintBar() {
    constexpr int w = 500, h = 40;
    Surface s = Opaque(w, h, kInk);
    if (!s) return s;
    Context c = MakeContext(s.get());
    cairo_t* cr = c.get();
    cairo_rectangle(cr, 0, 0, w, 34);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 0, 0, 34);
    GlassRamp(glass);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // A bright lip along the top edge, and soft streaks in the glass.
    cairo_rectangle(cr, 0, 0, w, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    Rng rng(0x1a7c4);
    for (int i = 0; i < 7; ++i) {
        const double x = rng.Range(20, w - 60), len = rng.Range(30, 90);
        cairo_pattern_t* streak = cairo_pattern_create_linear(x, 0, x + len, 0);
        cairo_pattern_add_color_stop_rgba(streak, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(streak, 0.5, 1, 1, 1, 0.18);
        cairo_pattern_add_color_stop_rgba(streak, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, x, 4, len, 10);
        cairo_set_source(cr, streak);
        cairo_fill(cr);
        cairo_pattern_destroy(streak);
    }
    // Gold trim, then a dark edge.
    cairo_rectangle(cr, 0, 34, w, 2);
    SetRgb(cr, kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 36, w, 2);
    SetRgb(cr, kGoldDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 38, w, 1);
    SetRgb(cr, Lighten(kInk, 0.06));
    cairo_fill(cr);
    return s;
}

// The border strip down each side: glass lit across its width, inked edges.
Surface PaintStrip() {
    constexpr int w = 15, h = 500;
    Surface s = Opaque(w, h, kInk);
    if (!s) return s;
    Context c = MakeContext(s.get());
    cairo_t* cr = c.get();
    cairo_rectangle(cr, 1, 0, w - 2, h);
    cairo_pattern_t* glass = cairo_pattern_create_linear(1, 0, w - 1, 0);
    GlassRamp(glass);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    cairo_rectangle(cr, w - 3, 0, 2, h);
    SetRgb(cr, kGoldDark);
    cairo_fill(cr);
    return s;
}

// A tower of the field, standing on its base, drawn at panel position (x, y).
void Tower(cairo_t* cr, double x, double y, int kind, int level, double heading, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale * kPanelStretchX / kPanelStretchY);
    cairo_save(cr);
    cairo_translate(cr, -40, -40);
    PaintBase(cr, kind);
    cairo_restore(cr);
    cairo_rotate(cr, -(heading - 90) * M_PI / 180);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -32, -32);
    PaintTurret(cr, kind, level, false);
    cairo_restore(cr);
}

// A small gold four-pointed star with its ink edge, squashed like the towers.
void Star(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, kPanelStretchX / kPanelStretchY);
    StarPath(cr, 0, 0, r, r * 0.42, 4, 0);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    StrokeInk(cr, 1.4);
    cairo_restore(cr);
}

// A gold rule from x0 to x1 that fades out towards `fadeX`.
void Rule(cairo_t* cr, double x0, double x1, double y, double fadeX) {
    cairo_pattern_t* p = cairo_pattern_create_linear(fadeX, 0, x0 + x1 - fadeX, 0);
    AddStop(p, 0, kGold, 0);
    AddStop(p, 1, kGold, 0.95);
    cairo_rectangle(cr, x0, y - 1, x1 - x0, 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The blue cushion behind everything: a puffed, tufted pillow with a slate
// plate for the title, gold rules beside the web address and a tower on each
// side of the buttons.
Surface PaintPanel() {
    constexpr int w = 500, h = 400;
    Surface s = Opaque(w, h, Hex(0x0c1f40));
    if (!s) return s;
    Context c = MakeContext(s.get());
    cairo_t* cr = c.get();

    RoundedRect(cr, 3, 3, w - 6, h - 6, 24);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(w * 0.45, h * 0.42, 10, w / 2.0, h / 2.0, 330);
    AddStop(body, 0, Hex(0x4b8edb));
    AddStop(body, 0.55, Hex(0x2b66b6));
    AddStop(body, 1, Hex(0x143771));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    cairo_clip(cr);

    // Tufting: seams on a diamond grid, each crossing pulled in by a button.
    constexpr double kCell = 56;
    cairo_set_line_width(cr, 1.6);
    for (double d = -h; d < w + h; d += kCell) {
        for (int side = 0; side < 2; ++side) {
            const double dir = side == 0 ? 1 : -1;
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + dir * h, h);
        }
    }
    cairo_set_source_rgba(cr, 0.02, 0.06, 0.16, 0.22);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    for (double d = -h; d < w + h; d += kCell) {
        for (int side = 0; side < 2; ++side) {
            const double dir = side == 0 ? 1 : -1;
            cairo_move_to(cr, d + 1.2, 0);
            cairo_line_to(cr, d + 1.2 + dir * h, h);
        }
    }
    cairo_set_source_rgba(cr, 0.8, 0.9, 1, 0.08);
    cairo_stroke(cr);
    for (double gy = 0; gy <= h; gy += kCell / 2) {
        const int row = static_cast<int>(std::lround(gy / (kCell / 2)));
        for (double gx = (row % 2) * kCell / 2; gx <= w; gx += kCell) {
            cairo_save(cr);
            cairo_translate(cr, gx, gy);
            cairo_scale(cr, 1, kPanelStretchX / kPanelStretchY);
            cairo_pattern_t* dimple = cairo_pattern_create_radial(0, 0, 0, 0, 0, 7);
            cairo_pattern_add_color_stop_rgba(dimple, 0, 0.01, 0.04, 0.12, 0.5);
            cairo_pattern_add_color_stop_rgba(dimple, 1, 0.01, 0.04, 0.12, 0);
            cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
            cairo_set_source(cr, dimple);
            cairo_fill(cr);
            cairo_pattern_destroy(dimple);
            cairo_arc(cr, -0.8, -0.8, 1.6, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.75, 0.85, 1, 0.35);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // Woven grain.
    cairo_surface_flush(s.get());
    {
        Noise noise(0x5eed);
        const int stride = cairo_image_surface_get_stride(s.get()) / 4;
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double n =
                    (noise.Fbm(x * 0.35, y * 0.35, 2) - 0.5) * 14 + ((x + y) % 3 == 0 ? 2.0 : 0.0);
                std::uint32_t& p = px[y * stride + x];
                auto shift = [n](std::uint32_t v) {
                    const double out = std::fmin(255.0, std::fmax(0.0, v + n));
                    return static_cast<std::uint32_t>(out);
                };
                p = 0xff000000u | (shift((p >> 16) & 0xff) << 16) | (shift((p >> 8) & 0xff) << 8) |
                    shift(p & 0xff);
            }
        }
    }
    cairo_surface_mark_dirty(s.get());
    cairo_restore(cr);

    // The puffed edge: light along the top left, shade along the bottom right.
    RoundedRect(cr, 7, 7, w - 14, h - 14, 21);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, w * 0.35, h);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 0.85, 0.95, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 0.6, 0.8, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0.02, 0.08, 0.55);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 24);
    StrokeInk(cr, 2.5);

    // The title's slate plate (the title label lies on it) and the rules
    // either side of the web address.
    Plate(cr, 16, 38, w - 32, 52, 14, kSlatePlate);
    const double addressY = 138;
    Rule(cr, 22, 68, addressY, 22);
    Rule(cr, w - 68, w - 22, addressY, w - 22);
    Star(cr, 74, addressY, 7);
    Star(cr, w - 74, addressY, 7);

    // Two towers guard the buttons, turned towards them.
    Tower(cr, 84, 262, 3, 4, 20, 1.25);
    Tower(cr, w - 84, 262, 10, 4, 160, 1.25);
    return s;
}

struct ButtonLook {
    const char* suffix;
    Rgb top, bottom;  // body gradient
    Rgb rim;
    double rimWidth;
    bool raised;
};

// Hover darkens the rim; pressed is lighter and stands up off its shadow.
constexpr ButtonLook kLooks[] = {
    {"normal", Hex(0xcdd2d9), Hex(0x7b8390), Hex(0xbac1ca), 3, false},
    {"hover", Hex(0xcdd2d9), Hex(0x7b8390), Hex(0x2c333e), 3.5, false},
    {"pressed", Hex(0xf3f6f9), Hex(0xb3bbc6), Hex(0xd3d9e0), 3, true},
};

struct ButtonCaption {
    const char* name;
    const char* text;
};

constexpr ButtonCaption kCaptions[] = {
    {"start_game", "Start Game"},
    {"other_games", "Other Games"},
    {"exit", "Exit"},
};

// White italics with an inked edge and a dark drop shadow.
void Caption(cairo_t* cr, const char* text, double cx, double cy) {
    constexpr double size = 18;
    cairo_set_font_face(cr, GetFace(Face::kSansBold));
    cairo_matrix_t m;
    cairo_matrix_init(&m, size * 0.96, 0, -0.2 * size, size, 0, 0);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double x = cx - e.x_advance / 2, baseline = cy + size * 0.73 / 2;
    cairo_move_to(cr, x + 1.6, baseline + 1.8);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0.03, 0.04, 0.07, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    SetRgb(cr, kInk, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    SetRgb(cr, kWhite);
    cairo_fill(cr);
}

void PaintButton(cairo_t* cr, const ButtonLook& look, const char* text) {
    constexpr double w = 190;
    const double lift = look.raised ? -1.5 : 0;
    if (look.raised) {  // the shadow it stands up from
        RoundedRect(cr, 1, 2, w - 2, 37.5, 18.75);
        SetRgb(cr, Hex(0x2a2f37));
        cairo_fill(cr);
    }
    RoundedRect(cr, 1, 1 + lift, w - 2, 38, 19);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    RoundedRect(cr, 2.5, 2.5 + lift, w - 5, 35, 17.5);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 2.5 + lift, 0, 37.5 + lift);
    AddStop(body, 0, look.top);
    AddStop(body, 1, look.bottom);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    const double inset = 2.5 + look.rimWidth / 2;
    RoundedRect(cr, inset, inset + lift, w - 2 * inset, 40 - 2 * inset, 20 - inset);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, inset + lift, 0, 40 - inset + lift);
    AddStop(rim, 0, Lighten(look.rim, 0.15));
    AddStop(rim, 1, Darken(look.rim, 0.15));
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, look.rimWidth);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // Gloss over the upper half of the face, inside the rim.
    RoundedRect(cr, 9, 6.5 + lift, w - 18, 11, 5.5);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 6.5 + lift, 0, 17.5 + lift);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.06);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    Caption(cr, text, w / 2, 20 + lift);
}

// Paints on a clear surface, then makes every pixel opaque: the mostly
// covered ones keep their colour, the rest become the key colour. The pill's
// edge stays clean, with no half-key pixels for the launcher to show.
Surface KeyedButton(const ButtonLook& look, const char* text) {
    constexpr int w = 190, h = 40;
    Surface s = MakeSurface(w, h);
    if (!s) return s;
    {
        Context c = MakeContext(s.get());
        PaintButton(c.get(), look, text);
    }
    cairo_surface_flush(s.get());
    const std::uint32_t key =
        0xff000000u | (kLauncherKeyRed << 16) | (kLauncherKeyGreen << 8) | kLauncherKeyBlue;
    const int stride = cairo_image_surface_get_stride(s.get()) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = px[y * stride + x];
            const unsigned a = p >> 24;
            if (a < 128) {
                p = key;
                continue;
            }
            auto straight = [a](unsigned v) { return std::min(255u, (v * 255 + a / 2) / a); };
            std::uint32_t out = 0xff000000u | (straight((p >> 16) & 0xff) << 16) |
                                (straight((p >> 8) & 0xff) << 8) | straight(p & 0xff);
            // A painted pixel never takes the key colour itself.
            if (out == key) out ^= 1;
            p = out;
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

}  // namespace

std::vector<LauncherPicture> PaintLauncherPictures() {
    std::vector<LauncherPicture> pictures;
    pictures.push_back({"bar", PaintBar()});
    pictures.push_back({"strip", PaintStrip()});
    pictures.push_back({"panel", PaintPanel()});
    for (const ButtonCaption& caption : kCaptions) {
        for (const ButtonLook& look : kLooks) {
            pictures.push_back(
                {std::string(caption.name) + "_" + look.suffix, KeyedButton(look, caption.text)});
        }
    }
    for (const LauncherPicture& p : pictures) {
        if (!p.surface) return {};
    }
    return pictures;
}

}  // namespace assets
