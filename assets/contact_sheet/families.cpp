// Family pages: towers as a kind-by-level table, enemies and stones at the
// picture's size and at the sizes the game draws them, over the ground.
#include "assets/contact_sheet/families.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/contact_sheet/atlas_set.h"

namespace sheet {
namespace {

// Draws 13 px light text with its baseline starting at (x, y). The font face, size and source
// colour stay set on the context afterwards.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Level-0 ground, stretched over the area, to stand the sprites on.
void Ground(cairo_t* cr, const AtlasSet& set, double x, double y, double w, double h) {
    // The background is scaled by the larger of the two ratios so it covers the whole area, and
    // the clip trims the overflow. For a 1248 x 1248 area and a 2048 x 768 image the ratios are
    // 0.61 and 1.625, so s = 1.625 and the sides are cropped. With no "bk0" image the area is
    // painted flat green instead.
    const Image* bk = set.Find("bk0");
    // The save and restore keep the clip from outliving this call and cutting off labels drawn
    // later.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (bk) {
        const double s = std::max(w / bk->w, h / bk->h);
        DrawImage(cr, *bk, x + w / 2, y + h / 2, 0, s, s);
    } else {
        cairo_set_source_rgb(cr, 0.35, 0.5, 0.3);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Takes ownership of the page: the surface is destroyed whether or not the PNG was written, so the
// caller must not touch it afterwards. Each page gets a "wrote" or "FAILED" line on stdout.
bool Write(cairo_surface_t* page, const std::string& path) {
    const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    cairo_surface_destroy(page);
    return ok;
}

// One base tint per tower kind 0 to 11, indexed by the kind. scene.cpp keeps a separate table with
// the same values, so the two pages only agree while both are edited together.
constexpr Tint kBaseTint[12] = {{0.5, 0.8, 1, 0.9}, {0.2, 0.9, 1, 0.9}, {0.1, 0.7, 0.9, 0.9},
                                {0.2, 0.6, 1, 0.9}, {0.3, 0.8, 1, 0.9}, {0.6, 0.9, 1, 0.9},
                                {0.1, 0.9, 1, 0.9}, {0.3, 0.7, 1, 0.9}, {0.5, 0.9, 1, 0.9},
                                {0.1, 0.7, 1, 0.9}, {0.4, 0.9, 1, 0.9}, {0.4, 0.8, 0.9, 0.9}};

}  // namespace

// There is one row per kind. Columns 0 to 9 hold levels 1 to 5, each as frame 1 then frame 2, at
// 1.5x. Column 10 holds the tinted base with the level-5 turret turned 0.5 rad. Column 11 holds
// the disabled base and level-1 turret.
bool TowerPage(const AtlasSet& set, const std::string& out) {
    const double cell = 104, zoom = 1.5;
    const int cols = 12;
    // The page is 12 * 104 + 120 = 1368 px wide, leaving a 120 px margin for the row labels. It is
    // 12 * 104 + 40 = 1288 px tall, leaving 30 px above for the caption.
    cairo_surface_t* page = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(cols * cell + 120), static_cast<int>(12 * cell + 40));
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    Ground(cr, set, 120, 30, cols * cell, 12 * cell);
    Label(cr, 120, 20,
          "L1 idle, L1 fire, ... L5 fire at 1.5x; then on its tinted base at game scale");
    for (int k = 0; k < 12; ++k) {
        const double y = 30 + k * cell + cell / 2;
        Label(cr, 10, y, "tower" + std::to_string(k));
        // c / 2 + 1 gives the level and c % 2 + 1 the frame, so c = 7 names "towerK_tai_4_2".
        // Missing images are skipped and leave their cell empty.
        for (int c = 0; c < 10; ++c) {
            const std::string name = "tower" + std::to_string(k) + "_tai_" +
                                     std::to_string(c / 2 + 1) + "_" + std::to_string(c % 2 + 1);
            if (const Image* im = set.Find(name)) {
                DrawImage(cr, *im, 120 + c * cell + cell / 2, y, 0, zoom, zoom);
            }
        }
        const double x = 120 + 10 * cell + cell / 2;
        // Kinds 0 to 2 have their base drawn at 0.6 and the rest at 0.5, as Playing in scene.cpp
        // does.
        const double base = k < 3 ? 0.6 : 0.5;
        if (const Image* im = set.Find("tower" + std::to_string(k) + "_di")) {
            DrawImage(cr, *im, x, y, 0, base, base, kBaseTint[k]);
        }
        if (const Image* im = set.Find("tower" + std::to_string(k) + "_tai_5_1")) {
            DrawImage(cr, *im, x, y, 0.5, 0.75, 0.75);
        }
        // The twelfth column, one cell right of the tinted base, which fills out cols = 12.
        const double x2 = x + cell;
        if (const Image* im = set.Find("tower" + std::to_string(k) + "_di_disable")) {
            DrawImage(cr, *im, x2, y, 0, 0.5, 0.5, {1, 1, 1, 0.7});
        }
        if (const Image* im = set.Find("tower" + std::to_string(k) + "_tai_1_1_disable")) {
            DrawImage(cr, *im, x2, y, 0, 0.7, 0.7);
        }
    }
    cairo_destroy(cr);
    return Write(page, out + "/sheet_towers.png");
}

// Writes two pages. The enemy page has twenty enemies: k / 10 picks the left or right half (x0 0
// or 950) and k % 10 the row. Each of the three frames is drawn at full size, then at 0.4 turned
// 0.4 rad per frame, then at 0.6 turned -0.5 rad per frame.
bool CreaturePage(const AtlasSet& set, const std::string& out) {
    const double cell = 110;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1900, 1180);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    Ground(cr, set, 0, 0, 1900, 1180);
    // Two columns of ten enemies: three frames at full size, then walker and boss size.
    for (int k = 0; k < 20; ++k) {
        const double x0 = (k / 10) * 950, y = 10 + (k % 10) * cell + cell / 2;
        Label(cr, x0 + 8, y, std::to_string(k));
        for (int f = 0; f < 3; ++f) {
            if (const Image* im =
                    set.Find("enemy_" + std::to_string(k) + "_" + std::to_string(f))) {
                DrawImage(cr, *im, x0 + 80 + f * cell, y, 0, 1, 1, {1, 1, 1, 0.8});
                DrawImage(cr, *im, x0 + 440 + f * 50, y, 0.4 * f, 0.4, 0.4, {1, 1, 1, 0.8});
                DrawImage(cr, *im, x0 + 620 + f * 70, y, -0.5 * f, 0.6, 0.6, {1, 1, 1, 0.8});
            }
        }
    }
    cairo_destroy(cr);
    // The enemy page's result is kept so the stone page is still made when the enemy page fails.
    bool ok = Write(page, out + "/sheet_enemies.png");

    // The stone page is 1060 x 470. It gets no separate paint because Ground fills all of it,
    // either with bk0 or flat green.
    page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8 * 130 + 20, 3 * 100 + 170);
    cr = cairo_create(page);
    Ground(cr, set, 0, 0, 8 * 130 + 20, 3 * 100 + 170);
    for (int s = 0; s < 8; ++s) {
        for (int f = 1; f <= 3; ++f) {
            // 'a' + s gives letters a to h. Frames 1 to 3 sit in rows at y 60, 160 and 260.
            const std::string name =
                std::string("stone_") + static_cast<char>('a' + s) + "_" + std::to_string(f);
            if (const Image* im = set.Find(name)) {
                DrawImage(cr, *im, 60 + s * 130, f * 100 - 40, 0, 1, 1, {1, 1, 1, 0.8});
                // Frame 1 is drawn three more times at half size, turned 0, 1.1 and 2.2 rad, along
                // y 380.
                if (f == 1) {
                    for (int r = 0; r < 3; ++r) {
                        DrawImage(cr, *im, 30 + s * 130 + r * 30, 380, r * 1.1, 0.5, 0.5,
                                  {1, 1, 1, 0.8});
                    }
                }
            }
        }
        Label(cr, 50 + s * 130, 440, std::string(1, static_cast<char>('a' + s)));
    }
    cairo_destroy(cr);
    // Write is evaluated before && ok, so the stone page is written even after an earlier failure.
    return Write(page, out + "/sheet_stones.png") && ok;
}

}  // namespace sheet
