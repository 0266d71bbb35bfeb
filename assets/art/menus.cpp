// The menu pictures: the main menu with its four painted buttons, the backdrop
// of the help, mission and get-ready screens, and the loading plate. Both
// screens show a battlefield seen from above, like the game itself.
#include <cmath>
#include <string>
#include <vector>

#include "app/cc_main_menu_buttons.h"
#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "assets/art/sprites.h"
#include "assets/art/text.h"
#include "assets/art/ui_kit.h"

namespace assets {
namespace {

using namespace palette;

// The game's main-menu buttons are areas of this picture: their boxes in the
// screen's centred pixels (y up), with the 1280 x 768 picture centred.
double PictureX(float screenX) {
    return kScreenW / 2.0 + screenX;
}
double PictureY(float screenY) {
    return kScreenH / 2.0 - screenY;
}

struct Placed {
    double x, y, angle;  // screen pixels (centred, y up); heading in degrees, 90 = up
    int kind, level;
};

void Darkened(cairo_t* cr, const Surface& ground, double dim) {
    if (ground) {
        cairo_set_source_surface(cr, ground.get(), 0, 0);
        cairo_paint(cr);
    }
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.06, dim);
    cairo_fill(cr);
}

void Vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* v = cairo_pattern_create_radial(kScreenW / 2.0, kScreenH / 2.0, 200,
                                                     kScreenW / 2.0, kScreenH / 2.0, 780);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, strength);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// A sprite drawn at a game position and heading, as the game would.
void PlaceSprite(cairo_t* cr, double sx, double sy, double heading, double scale, int w, int h,
                 void (*paint)(cairo_t*, int, int, bool), int a, int b, bool c) {
    cairo_save(cr);
    cairo_translate(cr, kScreenW / 2.0 + sx, kScreenH / 2.0 - sy);
    cairo_rotate(cr, -(heading - 90) * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    paint(cr, a, b, c);
    cairo_restore(cr);
}

void Walker(cairo_t* cr, const Placed& p, double scale) {
    PlaceSprite(
        cr, p.x, p.y, p.angle, scale, 100, 100,
        [](cairo_t* c, int kind, int frame, bool) { PaintEnemy(c, kind, frame); }, p.kind, p.level,
        false);
}

// Heroes of the field flanking the menu: towers on the left, a boss column
// marching down on the right, drawn large in the game's own top-down view.
void Flanks(cairo_t* cr) {
    const Placed towers[] = {
        {-430, 150, 20, 3, 4}, {-470, -60, -30, 5, 3}, {-400, -250, 10, 10, 4}};
    for (const Placed& t : towers) {
        PlaceSprite(
            cr, t.x, t.y, 90, 1.5, 80, 80,
            [](cairo_t* c, int kind, int, bool) { PaintBase(c, kind); }, t.kind, 0, false);
        PlaceSprite(
            cr, t.x, t.y, t.angle, 1.9, 64, 64,
            [](cairo_t* c, int kind, int level, bool f) { PaintTurret(c, kind, level, f); }, t.kind,
            t.level, t.kind == 5);
    }
    const Placed walkers[] = {{440, 230, -100, 19, 0},
                              {470, 40, -95, 15, 1},
                              {420, -150, -80, 9, 2},
                              {480, -300, -90, 7, 1}};
    for (const Placed& w : walkers) Walker(cr, w, w.kind == 7 ? 0.9 : 1.15);
}

}  // namespace

void AddMainMenu(AtlasBuilder& atlas, const std::vector<Surface>& backgrounds) {
    const Surface* ground = &backgrounds[0];
    atlas.Add("menu_1_1", kScreenW, kScreenH, [ground](cairo_t* cr, int w, int) {
        Darkened(cr, *ground, 0.45);
        Vignette(cr, 0.7);
        Flanks(cr);
        // Title.
        LabelStyle title;
        title.face = Face::kSerifBold;
        title.size = 92;
        title.top = Hex(0xfff2b8);
        title.bottom = Hex(0xd89a2a);
        title.outline = 7;
        title.shadow = 4;
        DrawLabel(cr, "QUORVANE", w / 2.0, 100, title);
        LabelStyle sub;
        sub.face = Face::kSerifBold;
        sub.size = 30;
        sub.outline = 4;
        DrawLabel(cr, "The Helmfirth", w / 2.0, 178, sub);
        // Four plates, each inside its button area.
        LabelStyle label;
        label.size = 40;
        label.outline = 5;
        label.shadow = 2;
        for (const CCMainMenuButton& b : kMainMenuButtons) {
            const double top = PictureY(b.hit.top), bottom = PictureY(b.hit.bottom);
            const double h = (bottom - top) - 26, cy = (top + bottom) / 2;
            const double cx = (PictureX(b.hit.left) + PictureX(b.hit.right)) / 2;
            Plate(cr, cx - 200, cy - h / 2, 400, h, 22, kSlatePlate);
            for (int side = -1; side <= 1; side += 2) {
                StarPath(cr, cx + side * 168, cy, 9, 4, 4, 0);
                SetRgb(cr, kGold);
                cairo_fill_preserve(cr);
                StrokeInk(cr, 1.5);
            }
            DrawLabel(cr, b.label, cx, cy, label);
        }
    });
}

void AddMenuBackdrop(AtlasBuilder& atlas, const std::vector<Surface>& backgrounds) {
    const Surface* ground = &backgrounds[3];
    atlas.Add("menubackimage_m7", kScreenW, kScreenH, [ground](cairo_t* cr, int w, int h) {
        Darkened(cr, *ground, 0.72);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0.05, 0.1, 0.22, 0.35);
        cairo_fill(cr);
        Vignette(cr, 0.8);
        // A calm panel where the help pages and the mission choice are drawn.
        RoundedRect(cr, w / 2.0 - 470, h / 2.0 - 340, 940, 680, 30);
        cairo_set_source_rgba(cr, 0.03, 0.05, 0.09, 0.5);
        cairo_fill_preserve(cr);
        SetRgb(cr, kGoldDark, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

void AddLoadingPlate(AtlasBuilder& atlas) {
    atlas.Add("loading_png", 512, 128, [](cairo_t* cr, int w, int h) {
        Plate(cr, 16, 20, w - 32, h - 40, 24, kSlatePlate);
        LabelStyle s;
        s.size = 40;
        s.outline = 5;
        s.shadow = 2;
        s.top = Hex(0xfff2b8);
        s.bottom = Hex(0xe0a83a);
        DrawLabel(cr, "Loading...", w / 2.0, h / 2.0, s);
    });
}

}  // namespace assets
