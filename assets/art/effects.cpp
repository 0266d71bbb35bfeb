// Light and money: the white particle and strip images the game tints and
// stretches, the coins and the floating money markers.
#include <cmath>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "assets/art/text.h"

namespace assets {
namespace {

using namespace palette;

// Strip images: every quad of a bolt, beam or ring carries the whole picture,
// so nothing may change along a strip (y) that would repeat per quad. Across
// the strip (x) the alpha rises to the middle; along it a ring fades or
// brightens towards one end.
enum class Along { kFlat, kRimAtBottom, kRimAtTop };

struct StripLook {
    const char* name;
    double core;     // half-width of the fully lit middle, 0..1 of the half width
    double falloff;  // exponent of the edge fade; higher is softer
    Along along;
    double floor;  // rings: alpha at the faint end,
    double body;   // ... rising to this next to the rim,
    double rim;    // ... and the rim band itself
};

constexpr StripLook kStrips[] = {
    {"white", 0.25, 1.6, Along::kFlat, 1, 0, 0},
    {"white_4_1", 0.3, 1.4, Along::kFlat, 1, 0, 0},
    {"white_4_2", 0.15, 2.0, Along::kFlat, 1, 0, 0},
    {"white_4_3", 0.0, 2.4, Along::kFlat, 1, 0, 0},
    {"white_5_1", 0.35, 1.3, Along::kFlat, 1, 0, 0},
    {"white_5_2", 0.1, 2.0, Along::kFlat, 1, 0, 0},
    {"white_5_3", 0.0, 2.6, Along::kFlat, 1, 0, 0},
    {"white_10_a_1", 0.3, 1.4, Along::kFlat, 1, 0, 0},
    {"white_10_a_2", 0.15, 2.0, Along::kFlat, 1, 0, 0},
    {"white_10_a_3", 0.0, 2.4, Along::kFlat, 1, 0, 0},
    {"white_10_b_1", 0.3, 1.4, Along::kFlat, 1, 0, 0},
    {"white_10_b_2", 0.15, 2.0, Along::kFlat, 1, 0, 0},
    {"white_10_b_3", 0.0, 2.4, Along::kFlat, 1, 0, 0},
    {"white_11_a_1", 0.35, 1.3, Along::kFlat, 1, 0, 0},
    {"white_11_a_2", 0.2, 1.6, Along::kFlat, 1, 0, 0},
    {"white_11_b_1", 0.1, 2.0, Along::kFlat, 1, 0, 0},
    {"white_11_b_2", 0.05, 2.2, Along::kFlat, 1, 0, 0},
    {"white_11_c_1", 0.0, 2.6, Along::kFlat, 1, 0, 0},
    {"white_11_c_2", 0.0, 3.0, Along::kFlat, 1, 0, 0},
    // Ring of tower kind 2: wedges from the centre (top) to the rim (bottom).
    {"white2", 1.0, 1.0, Along::kRimAtBottom, 0.2, 0.6, 1.0},
    // Range disc: wedges again; faint inside, a clear rim.
    {"white3", 1.0, 1.0, Along::kRimAtBottom, 0.05, 0.2, 0.7},
    // Ring of tower kind 8: segments from the rim (top) to 20 px (bottom).
    {"white4", 0.2, 1.2, Along::kRimAtTop, 0.25, 0.6, 0.9},
    {"white5", 1.0, 1.0, Along::kRimAtTop, 0.2, 0.5, 0.9},
};

void Strip(cairo_t* cr, int w, int h, const StripLook& s) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    // Per-pixel: the picture is tiny and exact values matter more than paths.
    double ox = 0, oy = 0;
    cairo_user_to_device(cr, &ox, &oy);
    const int stride = cairo_image_surface_get_stride(target) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
    for (int y = 0; y < h; ++y) {
        const double v = (y + 0.5) / h;
        double along = 1;
        // Rings: a faint body that gathers towards a bright rim band.
        if (s.along == Along::kRimAtBottom) {
            along = v > 0.94 ? s.rim : s.floor + (s.body - s.floor) * std::pow(v / 0.94, 2.0);
        } else if (s.along == Along::kRimAtTop) {
            along = v < 0.06 ? s.rim : s.floor + (s.body - s.floor) * std::pow((1 - v) / 0.94, 2.0);
        }
        for (int x = 0; x < w; ++x) {
            const double u = std::fabs((x + 0.5) / w * 2 - 1);  // 0 middle, 1 edge
            double across = 1;
            if (u > s.core) across = std::pow(1 - (u - s.core) / (1 - s.core), s.falloff);
            const double a = across * along;
            const unsigned v8 = static_cast<unsigned>(std::lround(std::fmin(1.0, a) * 255));
            px[(static_cast<int>(oy) + y) * stride + static_cast<int>(ox) + x] =
                (v8 << 24) | (v8 << 16) | (v8 << 8) | v8;
        }
    }
    cairo_surface_mark_dirty(target);
}

// White particles, drawn additively in the colours the game picks.
void Particle(cairo_t* cr, int w, int kind) {
    const double c = w / 2.0;
    const Rgb white = kWhite;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    switch (kind) {
        case 1:  // soft round glow
            Glow(cr, c, c, 30, white, 1.0);
            break;
        case 2:  // four-point flare
            Glow(cr, c, c, 14, white, 1.0);
            StarPath(cr, c, c, 30, 4, 4, -M_PI / 2);
            SetRgb(cr, white, 0.8);
            cairo_fill(cr);
            break;
        case 3:  // cloudy puff
        case 10: {
            Rng rng(kind * 977);
            for (int i = 0; i < 9; ++i) {
                const double a = rng.Range(0, 2 * M_PI), r = rng.Range(2, kind == 3 ? 12 : 16);
                Glow(cr, c + r * std::cos(a), c + r * std::sin(a), rng.Range(10, 17), white, 0.35);
            }
            break;
        }
        case 4:  // hit flash: hot core and short rays
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4 + (i % 2) * 0.2;
                const double r = (i % 2) ? 14 : 23;
                cairo_move_to(cr, c + 3 * std::cos(a + 1.2), c + 3 * std::sin(a + 1.2));
                cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
                cairo_line_to(cr, c + 3 * std::cos(a - 1.2), c + 3 * std::sin(a - 1.2));
                cairo_close_path(cr);
            }
            SetRgb(cr, white, 0.5);
            cairo_fill(cr);
            Glow(cr, c, c, 13, white, 1.0);
            break;
        case 5:  // shock ring
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, c, c, 22, 0, 2 * M_PI);
                SetRgb(cr, white, 0.3);
                cairo_set_line_width(cr, 12 - i * 4);
                cairo_stroke(cr);
            }
            break;
        case 6:  // sparkle: thin cross
            Glow(cr, c, c, 10, white, 1.0);
            StarPath(cr, c, c, 28, 2, 4, 0);
            SetRgb(cr, white, 0.9);
            cairo_fill(cr);
            StarPath(cr, c, c, 14, 2, 4, M_PI / 4);
            SetRgb(cr, white, 0.6);
            cairo_fill(cr);
            break;
        case 7:  // spark at bolt and beam ends
            Glow(cr, c, c, 30, white, 0.7);
            Glow(cr, c, c, 12, white, 1.0);
            StarPath(cr, c, c, 26, 3, 6, 0.3);
            SetRgb(cr, white, 0.55);
            cairo_fill(cr);
            break;
        case 8:  // streak
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_scale(cr, 0.3, 1.0);
            Glow(cr, 0, 0, 30, white, 1.0);
            cairo_restore(cr);
            break;
        case 9:  // soft diamond
            RegularPolygon(cr, c, c, 22, 4, 0);
            SetRgb(cr, white, 0.35);
            cairo_fill(cr);
            Glow(cr, c, c, 16, white, 0.9);
            break;
    }
}

void Coin(cairo_t* cr, int w, bool gold) {
    const double c = w / 2.0;
    const Rgb face = gold ? Hex(0xf0c040) : Hex(0xc9d2dc);
    const Rgb edge = gold ? Hex(0x9a6a10) : Hex(0x6f7a86);
    ShadowBlob(cr, c + 2, c + 3, 16, 14, 0.45);
    cairo_arc(cr, c, c, 16, 0, 2 * M_PI);
    StrokeInk(cr, 3);
    cairo_arc(cr, c, c, 16, 0, 2 * M_PI);
    SetRgb(cr, edge);
    cairo_fill(cr);
    cairo_arc(cr, c - 0.5, c - 0.5, 13, 0, 2 * M_PI);
    FillDomePreserve(cr, c, c, 13, face, 0.4);
    cairo_new_path(cr);
    if (gold) {
        RegularPolygon(cr, c, c, 7.5, 6, M_PI / 6);
        StrokeInk(cr, 2);
        RegularPolygon(cr, c, c, 7.5, 6, M_PI / 6);
        FillDomePreserve(cr, c, c, 7.5, Hex(0xff4a6a), 0.5);
        cairo_new_path(cr);
    } else {
        StarPath(cr, c, c, 8, 3.5, 5, -M_PI / 2);
        SetRgb(cr, edge);
        cairo_fill(cr);
    }
    cairo_arc(cr, c - 5, c - 6, 3, 0, 2 * M_PI);
    SetRgb(cr, kWhite, 0.7);
    cairo_fill(cr);
}

struct Marker {
    int amount;
    Rgb top, bottom;
};

constexpr Marker kMarkers[] = {
    {3, Hex(0xf4f6ff), Hex(0xb8c4d4)},  {5, Hex(0xfff6c8), Hex(0xf0c850)},
    {10, Hex(0xfff0a0), Hex(0xf0b020)}, {20, Hex(0xffe08a), Hex(0xf59a20)},
    {50, Hex(0xffd080), Hex(0xf07a28)}, {80, Hex(0xffc0a0), Hex(0xf04a3a)},
};

}  // namespace

void AddEffects(AtlasBuilder& a) {
    for (int i = 1; i <= 10; ++i) {
        a.Add("explosion_" + std::to_string(i), 64, 64,
              [i](cairo_t* cr, int w, int) { Particle(cr, w, i); });
    }
    for (const StripLook& s : kStrips) {
        a.Add(s.name, 32, 32, [s](cairo_t* cr, int w, int h) { Strip(cr, w, h, s); });
    }
    a.Add("bi2", 40, 40, [](cairo_t* cr, int w, int) { Coin(cr, w, false); });
    a.Add("bi5", 40, 40, [](cairo_t* cr, int w, int) { Coin(cr, w, true); });
    for (const Marker& m : kMarkers) {
        a.Add("pic_add_" + std::to_string(m.amount), 48, 24, [m](cairo_t* cr, int w, int h) {
            LabelStyle s;
            s.size = 19;
            s.top = m.top;
            s.bottom = m.bottom;
            s.outline = 3.5;
            s.shadow = 1;
            DrawLabel(cr, "+" + std::to_string(m.amount), w / 2.0, h / 2.0, s);
        });
    }
}

}  // namespace assets
