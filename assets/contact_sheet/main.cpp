// Contact sheet of the generated content: every atlas's images on a labelled
// grid, the backgrounds of maps 0 to 4 with their way-points and pad sites
// drawn over them, and a few scenes put together the way the playing screen
// layers them, for judging the art at the game's own scale.
//
//   qv_contact_sheet GAME_FOLDER OUTPUT_FOLDER
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/art/map_layouts.h"
#include "assets/contact_sheet/atlas_set.h"
#include "assets/contact_sheet/families.h"
#include "assets/contact_sheet/scene.h"
#include "paths/cc_path_table.h"

namespace sheet {
namespace {

// Atlas pages have a fixed width. A page is closed before any cell would reach kMaxPageH below its
// top.
constexpr int kPageW = 2048;
constexpr int kMaxPageH = 2400;

const char* const kFixedAtlases[] = {"z4.xml",         "568_menubackimage.xml",  "smallmap_1.xml",
                                     "smallmap_2.xml", "568_menu_1_1_image.xml", "z.xml",
                                     "z2.xml"};

// Lays an 8 px grey checkerboard under an image so its transparent parts show. Squares are laid
// until they pass w and h, and the clip trims the last partial ones.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = 0; i * 8 < w; ++i) {
            const double v = (i + j) % 2 ? 0.36 : 0.44;
            cairo_set_source_rgb(cr, v, v, v + 0.02);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void Text(cairo_t* cr, double x, double y, double size, const std::string& text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

struct Cell {
    const Image* image;
    double scale;
    double x, y, w, h;  // cell box on the page
};

// Unlike Write in families.cpp, this does not destroy the page; each caller destroys it after the
// call.
bool WritePage(cairo_surface_t* page, const std::string& path) {
    const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// Flows every image of the atlas left to right in wrapping rows, then cuts the rows into pages.
// Images whose longer side is over 300 px are shrunk to 300, those of 40 px or less are doubled,
// and the rest stay at 1. So 600 x 200 becomes 300 x 100, and 32 x 16 becomes 64 x 32.
bool AtlasPages(const Atlas& atlas, const std::string& out) {
    std::vector<Cell> cells;
    double x = 10, y = 60, row = 0;
    for (const Image& image : atlas.images) {
        const int big = std::max(image.w, image.h);
        const double scale = big > 300 ? 300.0 / big : big <= 40 ? 2.0 : 1.0;
        // A cell is at least 96 + 10 px wide so its label fits, and has 26 px under the image for
        // the label. The 32 x 16 example gives a 106 x 58 cell.
        const double w = std::max(image.w * scale, 96.0) + 10, h = image.h * scale + 26;
        // A cell that would cross the right margin starts a new row, 8 px below the tallest cell
        // of the row just ended.
        if (x + w > kPageW - 10) {
            x = 10;
            y += row + 8;
            row = 0;
        }
        cells.push_back(Cell{&image, scale, x, y, w, h});
        x += w + 6;
        row = std::max(row, h);
    }
    // Split into pages by height.
    bool ok = true;
    size_t first = 0;
    int pageIndex = 0;
    while (first < cells.size()) {
        // Subtracting top moves the page's first cell to y 60, just under the title.
        const double top = cells[first].y - 60;
        size_t last = first;
        double bottom = 0;
        // Cells are taken in order while their bottom stays under kMaxPageH from top. Cells of one
        // row share y but not height, so a page can end inside a row; the next page then starts at
        // that same row.
        while (last < cells.size() && cells[last].y + cells[last].h - top < kMaxPageH) {
            bottom = std::max(bottom, cells[last].y + cells[last].h - top);
            ++last;
        }
        // Forces at least one cell onto each page so the loop always advances.
        if (last == first) ++last;
        cairo_surface_t* page =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageW, static_cast<int>(bottom) + 20);
        cairo_t* cr = cairo_create(page);
        cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
        cairo_paint(cr);
        char title[256];
        std::snprintf(title, sizeof title, "%s  (%s %d x %d, %zu images)  page %d",
                      atlas.xml.c_str(), atlas.png.c_str(), atlas.width, atlas.height,
                      atlas.images.size(), pageIndex + 1);
        Text(cr, 10, 34, 24, title);
        for (size_t i = first; i < last; ++i) {
            const Cell& c = cells[i];
            const double cy = c.y - top;
            const double iw = c.image->w * c.scale, ih = c.image->h * c.scale;
            Checker(cr, c.x, cy, iw, ih);
            DrawImage(cr, *c.image, c.x + iw / 2, cy + ih / 2, 0, c.scale, c.scale);
            char label[160];
            std::snprintf(label, sizeof label, "%s %dx%d", c.image->name.c_str(), c.image->w,
                          c.image->h);
            Text(cr, c.x, cy + ih + 15, 11, label);
        }
        cairo_destroy(cr);
        // Drops the last four characters, the ".xml" extension, so "z4.xml" yields
        // "sheet_z4_1.png" and so on.
        std::string base = atlas.xml.substr(0, atlas.xml.size() - 4);
        // WritePage comes before && ok so every page is written even after a failure.
        ok = WritePage(page,
                       out + "/sheet_" + base + "_" + std::to_string(pageIndex + 1) + ".png") &&
             ok;
        cairo_surface_destroy(page);
        first = last;
        ++pageIndex;
    }
    return ok;
}

// The background of a map with its way-points, gates and pad sites drawn over.
bool BackgroundPage(const AtlasSet& set, const CCPathTable& paths, int map,
                    const std::string& out) {
    // A map with no "bk<map>" image yields no page and counts as a failure in main.
    const Image* bk = set.Find("bk" + std::to_string(map));
    if (!bk) return false;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bk->w, bk->h);
    cairo_t* cr = cairo_create(page);
    DrawImage(cr, *bk, bk->w / 2.0, bk->h / 2.0, 0, 1, 1);
    // Game coordinates are centred and y-up, page coordinates top-left and y-down. With a 2048 x
    // 768 background, game (100, 50) lands at page (1124, 334).
    auto toPage = [&](double sx, double sy, double& px, double& py) {
        px = bk->w / 2.0 + sx;
        py = bk->h / 2.0 - sy;
    };
    for (const assets::PadSite& s : assets::PadSites(map)) {
        double px, py;
        toPage(s.x, s.y, px, py);
        cairo_rectangle(cr, px - 20, py - 20, 40, 40);
        // Pads of list 1 are outlined magenta, all others cyan.
        if (s.list == 1) {
            cairo_set_source_rgba(cr, 0.85, 0.4, 1, 0.9);
        } else {
            cairo_set_source_rgba(cr, 0.3, 0.95, 1, 0.9);
        }
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const auto& path = paths.m_paths[map];
    // All way-points are joined into one polyline and stroked once in red.
    for (size_t i = 0; i < path.size(); ++i) {
        double px, py;
        toPage(path[i]->m_x, path[i]->m_y, px, py);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_set_source_rgba(cr, 1, 0.2, 0.1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (size_t i = 0; i < path.size(); ++i) {
        double px, py;
        toPage(path[i]->m_x, path[i]->m_y, px, py);
        // Text leaves a current point at the end of the label. Without a new sub-path, the arc
        // would begin with a line from that point.
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, 4, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 0.9, 0.2);
        cairo_fill(cr);
        Text(cr, px + 5, py - 5, 12, std::to_string(i));
    }
    // end 0 rings the start gate and end 1 the end gate, each with a 32 px circle.
    for (int end = 0; end < 2; ++end) {
        double px, py;
        toPage(end ? paths.m_endX[map] : paths.m_startX[map],
               end ? paths.m_endY[map] : paths.m_startY[map], px, py);
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, 32, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The 1024 x 768 window.
    cairo_rectangle(cr, bk->w / 2.0 - 512, 0, 1024, bk->h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Text(cr, bk->w / 2.0 - 500, 30, 20, "map " + std::to_string(map) + ": way-points and pads");
    cairo_destroy(cr);
    const bool ok = WritePage(page, out + "/sheet_map" + std::to_string(map) + "_paths.png");
    cairo_surface_destroy(page);
    return ok;
}

}  // namespace
}  // namespace sheet

// Exits with 2 on bad usage. Otherwise every load and page is attempted, and the exit code is 1 if
// any of them failed, else 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1], out = argv[2];
    sheet::AtlasSet set(folder);
    bool ok = true;
    // Load is called before && ok so a failed atlas does not stop the remaining loads.
    for (const char* xml : sheet::kFixedAtlases) ok = set.Load(xml) && ok;
    // Background atlases 0 to 19 are all tried; any that fails to load makes the exit code 1.
    for (int n = 0; n < 20; ++n) ok = set.Load("568_bk" + std::to_string(n) + "_image.xml") && ok;
    for (const sheet::Atlas& atlas : set.Atlases()) {
        // rfind with position 0 is a prefix test for names starting "568_bk".
        if (atlas.xml.rfind("568_bk", 0) == 0) continue;  // shown below instead
        ok = sheet::AtlasPages(atlas, out) && ok;
    }
    ok = sheet::TowerPage(set, out) && ok;
    ok = sheet::CreaturePage(set, out) && ok;
    ok = sheet::MenuPage(set, out) && ok;
    // The path table is default-constructed; maps 0 to 4 each get a path page and a scene page
    // from it.
    const CCPathTable paths;
    for (int map = 0; map <= 4; ++map) {
        ok = sheet::BackgroundPage(set, paths, map, out) && ok;
        ok = sheet::ScenePage(set, paths, map, out) && ok;
    }
    return ok ? 0 : 1;
}
