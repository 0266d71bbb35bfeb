/*
 * Builds whole game screens out of atlas images and writes them as PNG pages. A Screen wraps the
 * cairo context for one 1024 x 768 box at a horizontal offset: it clips to the box and turns the
 * game's centred, y-up coordinates into page pixels. Playing, MissionSelect and Help each compose
 * one screen through a Screen, and paint in call order, so later images cover earlier ones.
 * MenuPage and ScenePage place one or two screens side by side, 16 px apart, in scoped blocks.
 * Each Screen is therefore destroyed, restoring the context, before the next Screen or
 * cairo_destroy.
 */
#include "assets/contact_sheet/scene.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cc_help_text.h"
#include "assets/art/map_layouts.h"

namespace sheet {
namespace {

// The game's screen size; every Screen box and scene page is built from it.
constexpr int kW = 1024, kH = 768;

// Tower base tints and turret scales, by kind, as the game sets them.
constexpr Tint kBaseTint[12] = {{0.5, 0.8, 1, 0.9}, {0.2, 0.9, 1, 0.9}, {0.1, 0.7, 0.9, 0.9},
                                {0.2, 0.6, 1, 0.9}, {0.3, 0.8, 1, 0.9}, {0.6, 0.9, 1, 0.9},
                                {0.1, 0.9, 1, 0.9}, {0.3, 0.7, 1, 0.9}, {0.5, 0.9, 1, 0.9},
                                {0.1, 0.7, 1, 0.9}, {0.4, 0.9, 1, 0.9}, {0.4, 0.8, 0.9, 0.9}};
// Scale of the turret on a built tower, by kind; Playing applies it to each built tower.
constexpr double kTurretScale[12] = {0.7, 0.65, 0.8, 0.7, 0.8, 0.8, 0.7, 0.7, 0.8, 0.7, 0.8, 0.8};

// A 1024 x 768 screen in the game's centred, y-up coordinates.
class Screen {
public:
    // Everything drawn through the screen stays inside its 1024 x 768 box.
    Screen(cairo_t* cr, const AtlasSet& set, double ox) : m_cr(cr), m_set(set), m_ox(ox) {
        // The clip set here lasts until the destructor's restore. A later Screen's clip would
        // intersect this one, so a Screen must be destroyed before the next is made beside it.
        cairo_save(cr);
        cairo_rectangle(cr, ox, 0, kW, kH);
        cairo_clip(cr);
    }
    ~Screen() { cairo_restore(m_cr); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Maps game (x, y) to the page as (m_ox + 512 + x, 384 - y). With m_ox 1040, (-90, 350) lands
    // at (1462, 34). topLeft passes anchor (0, 0) so the image hangs from the point instead of
    // being centred on it. A missing image is reported on stderr and skipped.
    void Img(const std::string& name, double x, double y, double angle = 0, double sx = 1,
             double sy = 1, Tint tint = {}, bool topLeft = false) {
        const Image* image = m_set.Find(name);
        if (!image) {
            std::fprintf(stderr, "contact sheet: no image %s\n", name.c_str());
            return;
        }
        DrawImage(m_cr, *image, m_ox + kW / 2.0 + x, kH / 2.0 - y, angle, sx, sy, tint,
                  topLeft ? 0 : -1, topLeft ? 0 : -1);
    }

    // DrawWedgeDisc receives the target surface rather than the context, so the context's clip and
    // operator are not handed to it. A missing image is skipped without a message.
    void Disc(const std::string& name, double x, double y, double inner, double outer, Tint t) {
        const Image* image = m_set.Find(name);
        if (!image) return;
        cairo_surface_t* page = cairo_get_target(m_cr);
        DrawWedgeDisc(page, *image, m_ox + kW / 2.0 + x, kH / 2.0 - y, inner, outer, t);
    }

    // The operator stays switched for everything drawn until it is switched back; Playing brackets
    // its beams and sparks with it.
    void Additive(bool on) {
        cairo_set_operator(m_cr, on ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    }

    // The bitmap font: glyphs hang from the pen, which steps by the advance.
    void Text(int size, const std::string& text, double x, double y) {
        // Size 16 uses "s_" glyphs with an 8 px advance, 30 uses "b_" with 17, and any other size,
        // such as 20, uses unprefixed glyphs with 14. Glyph names are the prefix plus the decimal
        // character code, so 'A' at size 16 is "s_65". A missing glyph is skipped while the pen
        // still advances, which keeps Img's stderr message out.
        const char* prefix = size == 16 ? "s_" : size == 30 ? "b_" : "";
        const double advance = size == 16 ? 8 : size == 30 ? 17 : 14;
        for (char c : text) {
            if (m_set.Find(prefix + std::to_string(static_cast<int>(c)))) {
                Img(prefix + std::to_string(static_cast<int>(c)), x, y, 0, 1, 1, {}, true);
            }
            x += advance;
        }
    }

    // The image is drawn at its own size, centred on the box, so a background wider or taller than
    // 1024 x 768 is cropped to the box.
    void Background(const std::string& name) {
        const Image* image = m_set.Find(name);
        if (!image) return;
        cairo_save(m_cr);
        cairo_rectangle(m_cr, m_ox, 0, kW, kH);
        cairo_clip(m_cr);
        DrawImage(m_cr, *image, m_ox + kW / 2.0, kH / 2.0, 0, 1, 1);
        cairo_restore(m_cr);
    }

private:
    cairo_t* m_cr;
    const AtlasSet& m_set;
    double m_ox;
};

// Degrees counter-clockwise from +x in the game's y-up coordinates; callers subtract 90 and
// convert to radians.
double Heading(const CCPosition* a, const CCPosition* b) {
    return std::atan2(b->m_y - a->m_y, b->m_x - a->m_x) * 180 / M_PI;
}

// Layers one playing screen in order. The background goes first, then the faint gates, then the
// pad bases and towers. Stones, enemies and the build menu come next, then range discs and level
// badges. Shots and sparks follow, and the HUD goes on top.
void Playing(Screen& s, const CCPathTable& paths, int map) {
    s.Background("bk" + std::to_string(map));
    const Tint marker{1, 1, 1, 0.4};
    s.Img("pic_fire1", paths.m_startX[map], paths.m_startY[map], 0, 1, 1, marker);
    s.Img("pic_arrow_2", paths.m_startArrowX[map], paths.m_startArrowY[map],
          paths.m_startArrowAngle[map], 0.4, 0.8, marker);
    s.Img("pic_fire2", paths.m_endX[map], paths.m_endY[map], 0, 1, 1, marker);
    s.Img("pic_arrow_1", paths.m_endArrowX[map], paths.m_endArrowY[map], paths.m_endArrowAngle[map],
          0.4, 0.8, marker);

    // Pads: stones on theirs, towers on every few free ones, one menu open.
    const std::vector<assets::PadSite> pads = assets::PadSites(map);
    struct Built {
        double x, y;
        int kind, level;
    };
    std::vector<Built> built;
    const assets::PadSite* menuPad = nullptr;
    int free = 0;
    for (const assets::PadSite& p : pads) {
        // free++ is post-increment, so free pads 0, 3, 6 and so on get towers. List-1 pads take
        // kinds 0 to 5, others 6 to 11. For the first free pad on map 2, free becomes 1, the kind
        // offset is (5 + 2) % 6 = 1 and the level is (1 + 2) % 5 = 3, drawn as "_tai_4_".
        if (!p.stone && free++ % 3 == 0) {
            const int kind = (p.list == 1 ? 0 : 6) + (free * 5 + map) % 6;
            built.push_back(Built{p.x, p.y, kind, (free + map) % 5});
        } else if (!p.stone && !menuPad && p.y < 150 && p.y > -150) {
            menuPad = &p;
        } else {
            s.Img(p.list == 1 ? "towergroup_di_back_1" : "towergroup_di_back_2", p.x, p.y, 0,
                  p.list == 1 ? 0.5 : 0.48, p.list == 1 ? 0.5 : 0.48, {1, 1, 1, 0.35});
        }
    }
    s.Img("bi2", -20, -45, 0, 0.8, 0.8);
    s.Img("bi5", 20, -45, 0, 0.8, 0.8);
    const auto& path = paths.m_paths[map];
    for (size_t i = 0; i < built.size(); ++i) {
        const Built& b = built[i];
        const double base = b.kind < 3 ? 0.6 : 0.5;
        s.Img("tower" + std::to_string(b.kind) + "_di", b.x, b.y, 0, base, base, kBaseTint[b.kind]);
        // Aim at the nearest way-point.
        double best = 1e9, angle = 0;
        for (const CCPosition* p : path) {
            const double d = std::hypot(p->m_x - b.x, p->m_y - b.y);
            if (d < best) {
                best = d;
                angle = std::atan2(p->m_y - b.y, p->m_x - b.x) * 180 / M_PI;
            }
        }
        const double sc = kTurretScale[b.kind];
        // Every third built tower (i % 3 == 0) shows frame 2, the rest frame 1. The turn of the
        // heading less 90 degrees makes an image pointing up at zero turn point at the way-point.
        s.Img("tower" + std::to_string(b.kind) + "_tai_" + std::to_string(b.level + 1) + "_" +
                  std::to_string(1 + static_cast<int>(i % 3 == 0)),
              b.x, b.y, (angle - 90) * M_PI / 180, sc, sc);
    }
    // Stones, then walkers and a boss along the road.
    int stoneCount = 0;
    for (const assets::PadSite& p : pads) {
        if (!p.stone) continue;
        // Letters step by 7 modulo 8, so all eight come round. Stone 2 on map 1 gives (14 + 1) % 8
        // = 7, which is 'h', with frame 3.
        const char letter = static_cast<char>('a' + (stoneCount * 7 + map) % 8);
        s.Img(std::string("stone_") + letter + "_" + std::to_string(1 + stoneCount % 3), p.x, p.y,
              stoneCount * 0.7, 0.5, 0.5, {1, 1, 1, 0.8});
        // Stones 4, 13, 22 and so on get a faint health bar.
        if (stoneCount % 9 == 4) {
            s.Img("bloodbar_1_e", p.x - 15, p.y + 25, 0, 1, 1, {1, 1, 1, 0.4}, true);
            s.Img("bloodbar_2_e", p.x - 15, p.y + 25, 0, 0.6, 1, {1, 1, 1, 0.4}, true);
        }
        ++stoneCount;
    }
    int kind = map * 4;
    // Enemies stand at the midpoints of way-point pairs (1, 2), (3, 4) and so on. Their kinds
    // start at map * 4 and wrap at 20. The pair starting at i = 5 is the boss: larger, with its
    // bar 10 px higher.
    for (size_t i = 1; i + 1 < path.size(); i += 2) {
        const CCPosition* a = path[i];
        const CCPosition* b = path[i + 1];
        const double x = (a->m_x + b->m_x) / 2, y = (a->m_y + b->m_y) / 2;
        const double h = Heading(a, b);
        const bool boss = i == 5;
        const int k = kind++ % 20;
        s.Img("enemy_" + std::to_string(k) + "_" + std::to_string(i % 3), x, y,
              (h - 90) * M_PI / 180, boss ? 0.6 : 0.4, boss ? 0.6 : 0.4, {1, 1, 1, 0.8});
        const double barY = y + (boss ? 35 : 25);
        s.Img("bloodbar_1", x - 15, barY, 0, 1, 1, {1, 1, 1, 0.6}, true);
        // The fill is stretched by 0.3 + 0.1 * (i % 7), 0.4 for i = 1 and 0.8 for i = 5. It is
        // anchored at its left end, so it shortens from the right.
        s.Img("bloodbar_2", x - 15, barY, 0, 0.3 + 0.1 * (i % 7), 1, {1, 1, 1, 0.6}, true);
        if (i == 3) s.Img("speeddown1", x, y, 0, 0.9, 0.9, {1, 1, 1, 0.4});
        if (i == 7) s.Img("clickenemybian", x, y, 0, 1, 1, {1, 1, 1, 0.7});
    }
    // The build menu of a free pad.
    if (menuPad) {
        // Six slots in two rows of three, 45 px apart across and 30 px above and below the pad.
        // The first four are affordable, the last two disabled, with prices 50 to 175 in steps of
        // 25.
        const double x = menuPad->x, y = menuPad->y;
        const int family = menuPad->list == 1 ? 0 : 6;
        s.Img("box", x, y, 0, 1, 1, {1, 1, 1, 0.6});
        const double offsets[6][2] = {{-45, 30},  {0, 30},  {45, 30},
                                      {-45, -30}, {0, -30}, {45, -30}};
        for (int i = 0; i < 6; ++i) {
            const int k = family + i;
            const double bx = x + offsets[i][0], by = y + offsets[i][1];
            const bool afford = i < 4;
            if (afford) {
                s.Img("tower" + std::to_string(k) + "_di", bx, by, 0, 0.5, 0.5, kBaseTint[k]);
                s.Img("tower" + std::to_string(k) + "_tai_1_1", bx, by, 0, 0.7, 0.7);
            } else {
                s.Img("tower" + std::to_string(k) + "_di_disable", bx, by, 0, 0.5, 0.5,
                      {1, 1, 1, 0.7});
                s.Img("tower" + std::to_string(k) + "_tai_1_1_disable", bx, by, 0, 0.7, 0.7);
            }
            s.Img("moneybar", bx, by - 26, 0, 1, 1);
            s.Text(16, "$" + std::to_string(50 + 25 * i), bx - 16, by - 19);
        }
    }
    // A range disc over one built tower of each family, a pulse ring and a
    // field ring on others.
    for (size_t i = 0; i < built.size() && i < 4; ++i) {
        // Only the first three built towers get a ring, though the loop allows four. The range
        // disc has radius 110 and is tinted by family; the pulse ring is 90. The field ring runs
        // from 105 at the top of each wedge to 20 at the bottom.
        const Built& b = built[i];
        const Tint disc = b.kind < 6 ? Tint{0.6, 0.5, 0.9, 1} : Tint{0.5, 0.8, 1, 1};
        if (i == 0) s.Disc("white3", b.x, b.y, 0, 110, disc);
        if (i == 1) s.Disc("white2", b.x, b.y, 0, 90, {1, 1, 1, 0.4});
        if (i == 2) s.Disc("white5", b.x, b.y, 105, 20, {0.6, 0.9, 0.9, 0.4});
    }
    for (size_t i = 0; i < built.size(); ++i) {
        s.Img("pic_towerlevel_" + std::to_string(built[i].level + 1), built[i].x - 7, built[i].y);
    }
    // Shots, money and sparks.
    if (path.size() > 4) {
        // Effects cluster around way-point 3, which needs more than four points on the path.
        const double x = path[3]->m_x, y = path[3]->m_y;
        s.Img("bullet0_1", x + 30, y + 10, 0, 0.8, 0.8, {1, 0, 0, 0.5});
        s.Img("bullet0_1", x + 30, y + 10, 0, 0.4, 0.4, {1, 0.6, 0.6, 1});
        s.Img("bullet1_1", x - 30, y + 20, 0, 1.5, 1.5, {1, 1, 1, 0.5});
        s.Img("bullet1_1", x - 30, y + 20, 0, 1.0, 1.0);
        s.Img("bullet3_1_missile", x + 10, y - 40, 0.6, 0.8, 0.8);
        s.Img("bullet6_1", x - 10, y - 60, -0.4, 1, 1);
        s.Img("bullet7_1", x + 40, y - 60, 0.9, 1, 1);
        s.Img("pic_add_5", x, y + 40);
        s.Img("pic_add_50", x + 60, y + 60);
        s.Additive(true);
        // A kind-5 beam and a kind-4 bolt as straight strips: each strip image
        // stretched across its width and along the length, in the game's tints.
        struct Strip {
            const char* name;
            double width;
            Tint tint;
        };
        const Strip beam[] = {{"white_5_3", 80, {0, 0, 1, 0.25}},
                              {"white_5_2", 50, {1, 0, 0, 0.25}},
                              {"white_5_1", 20, {1, 1, 1, 0.25}}};
        const Strip bolt[] = {{"white_4_3", 50, {0, 0, 1, 0.5}}, {"white_4_1", 10, {1, 1, 1, 0.4}}};
        for (const Strip& st : beam) {
            // Each strip is scaled by width / 32 across and length / 32 along, so the 80 px beam
            // layer gets 2.5 by 6.25. The turn of pi/2 - 0.3 lays its length mostly sideways.
            s.Img(st.name, x - 150, y - 120, M_PI / 2 - 0.3, st.width / 32, 200.0 / 32, st.tint);
        }
        for (const Strip& st : bolt) {
            s.Img(st.name, x + 150, y - 120, M_PI / 2 + 0.5, st.width / 32, 140.0 / 32, st.tint);
        }
        s.Img("explosion_7", x + 150, y - 120, 0, 0.5, 0.5);
        s.Img("explosion_3", x + 14, y - 28, 0.3, 0.6, 0.6, {0.6, 0.6, 0.6, 0.6});
        s.Img("explosion_4", x, y, 0, 0.8, 0.8, {1, 1, 1, 0.5});
        for (int i = 0; i < 8; ++i) {
            // Eight sparks sit on a 12 px circle at angle i radians. Their frames run 1, 1, 3, 4,
            // 5, 6, 7, 8. Red rises from 0.3 to 0.93 as green falls from 0.9 to 0.2.
            s.Img("explosion_" + std::to_string(i == 1 ? 1 : i + 1), x + 80 + 12 * std::cos(i),
                  y - 30 + 12 * std::sin(i), i, 0.9, 0.9, {0.3 + 0.09 * i, 0.9 - 0.1 * i, 0.5, 1});
        }
        s.Additive(false);
    }
    // HUD.
    const Tint bar{1, 1, 1, 0.7};
    // The HUD sits near the top at y 350. Its size-20 text uses the unprefixed glyphs.
    s.Img("displaybar", -90, 350, 0, 1, 1, bar);
    s.Text(20, "$ 1250", -130, 360);
    s.Img("displaybar_2", 92, 350, 0, 1, 1, bar);
    s.Text(20, "Wave: 3/20", 24, 360);
    s.Img("displaybar", 275, 350, 0, 1, 1, bar);
    s.Text(20, "Lives:20", 220, 360);
    s.Img("pic_option", -350, 350, 0, 0.8, 0.8);
    // Odd maps show the alternate state of each control button.
    s.Img(map % 2 ? "pic_continue" : "pic_stop", -300, 350, 0, 0.8, 0.8);
    s.Img(map % 2 ? "pic_doublecontinuenow" : "pic_doublecontinue", -250, 350, 0, 0.8, 0.8);
    s.Img(map % 2 ? "pic_notsound" : "pic_sound", -200, 350, 0, 0.8, 0.8);
    // Map 1 adds the pause menu and map 2 the victory box.
    if (map == 1) {
        s.Img("menu_window", 0, 0);
        for (double y : {40.0, -10.0, -60.0}) s.Img("button_1", 0, y, 0, 1, 0.95);
        s.Text(30, "Resume", -47, 53);
        s.Text(30, "Restart", -55, 3);
        s.Text(30, "Quit", -30, -47);
    } else if (map == 2) {
        s.Img("menu_window", 0, 0);
        s.Img("button_1", 0, -60);
        s.Text(20, "OK", -15, -50);
        s.Text(30, "Congratulations!", -125, 50);
    }
    s.Img("mouse", 130, -160);
}

// A locked mission hides the difficulty labels and shows disabled buttons in their place. The
// title shows mission + 1, so mission 3 reads "Mission 4".
void MissionSelect(Screen& s, int mission, bool locked) {
    s.Img("menubackimage_m7", 0, 0);
    s.Img("bk" + std::to_string(mission) + "_small", 0, 0);
    if (locked) s.Text(30, "Locked", -38, 0);
    s.Img("biankuang", 0, 0);
    s.Img("pic_arrowheadleft", -390, 0);
    s.Img("pic_arrowheadright", 390, 0);
    s.Img("button_1", -300, -300);
    s.Text(30, "Back", -330, -288);
    if (!locked) {
        s.Img("button_1", -100, -300);
        s.Text(30, "Easy", -129, -288);
        s.Img("button_1", 100, -300);
        s.Text(30, "Normal", 57, -288);
        s.Img("button_1", 300, -300);
        s.Text(30, "Hard", 270, -288);
    } else {
        for (double x : {-100.0, 100.0, 300.0}) s.Img("button_disable", x, -300);
    }
    s.Img("button_3", 10, 287);
    s.Text(30, "Mission " + std::to_string(mission + 1), -65, 300);
    s.Img("mouse", 200, -300);
}

void Help(Screen& s, int page) {
    s.Img("menubackimage_m7", 0, 0);
    s.Img("button_1", 0, -200);
    s.Text(20, "BACK", -23, -193);
    s.Img("pic_arrowheadleft", -292, 0);
    s.Img("pic_arrowheadright", 292, 0);
    s.Img("button_3", 8, 186);
    // Pages 0 and 1 show ten enemies each in two rows of five. Later pages show six towers each:
    // page 2 kinds 0 to 5, page 3 kinds 6 to 11.
    if (page < 2) {
        s.Text(30, "Enemy", -30, 200);
        for (int k = 0; k < 10; ++k) {
            s.Img("enemy_" + std::to_string(page * 10 + k) + "_0", -200 + (k % 5) * 100,
                  k < 5 ? 70 : -70, 0, 0.8, 0.8);
        }
    } else {
        s.Text(30, "Tower", -30, 200);
        for (int i = 0; i < 6; ++i) {
            const int k = (page - 2) * 6 + i;
            const double y = 120 - 50 * i;
            s.Img("tower" + std::to_string(k) + "_di", -210, y, 0, 0.5, 0.5, kBaseTint[k]);
            s.Img("tower" + std::to_string(k) + "_tai_1_1", -210, y, 0, 0.7, 0.7);
            // Wrapped as the game wraps a line that passes beside the right
            // arrow, whose box starts at x 246 and runs from y -42 to 44.
            const double top = y + 10;
            // A line whose 16 px glyph band from top - 16 to top overlaps the arrow's y range
            // wraps at (246 + 180) / 8 = 53 columns, because text starts at x -180 and steps 8 px.
            // Other lines get 1000 columns. Tower 2 has y 20 and top 30, which overlaps, so it
            // wraps at 53.
            const int columns = top > -42 && top - 16 < 44 ? (246 + 180) / 8 : 1000;
            for (const CCHelpTextPiece& piece : LayOutHelpLine(kHelpTowerLines[k], columns)) {
                // Pieces are placed by column at 8 px and by row at 18 px below the first line.
                s.Text(16, piece.text, -180 + 8 * piece.column, top - 18 * piece.row);
            }
        }
    }
    s.Img("mouse", 250, -150);
}

}  // namespace

bool MenuPage(const AtlasSet& set, const std::string& out) {
    // The page is 2 * 1024 + 16 = 2064 px wide: the main menu on the left and the loading screen
    // on the right.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kW + 16, kH);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        Screen menu(cr, set, 0);
        menu.Img("menu_1_1", 0, 0);
        menu.Img("mouse", 40, -160);
        // The game's hit boxes of New Game, Continue, Help and Quit.
        const double boxes[4][2] = {{40, 167}, {-92, 33}, {-225, -98}, {-359, -230}};
        for (const auto& b : boxes) {
            // Each pair is a game y range from b[0] up to b[1]. It becomes page y from 384 - b[1],
            // with height b[1] - b[0], and x from 270 for 506 px. New Game, 40 to 167, spans page
            // y 217 to 344. These are drawn straight on the context, still inside the menu
            // Screen's clip.
            cairo_rectangle(cr, kW / 2.0 - 242, kH / 2.0 - b[1], 506, b[1] - b[0]);
            cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    {
        Screen loading(cr, set, kW + 16);
        loading.Img("menubackimage_m7", 0, 0);
        loading.Img("loading_png", 0, 0);
    }
    cairo_destroy(cr);
    const std::string path = out + "/sheet_menus.png";
    const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    cairo_surface_destroy(page);
    return ok;
}

bool ScenePage(const AtlasSet& set, const CCPathTable& paths, int map, const std::string& out) {
    // Map 0 gets only the playing screen. Maps 1 to 4 add a second screen: mission 1 unlocked,
    // mission 4 locked, help page 0 (enemies) and help page 2 (towers).
    const int screens = map == 0 ? 1 : 2;
    cairo_surface_t* page =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW * screens + 16 * (screens - 1), kH);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        // The block ends this Screen's clip before the second screen is made; the two boxes do not
        // overlap, so an intersected clip would hide all of the second screen.
        Screen play(cr, set, 0);
        Playing(play, paths, map);
    }
    if (screens == 2) {
        Screen other(cr, set, kW + 16);
        switch (map) {
            case 1:
                MissionSelect(other, 0, false);
                break;
            case 2:
                MissionSelect(other, 3, true);
                break;
            case 3:
                Help(other, 0);
                break;
            default:
                Help(other, 2);
                break;
        }
    }
    cairo_destroy(cr);
    const std::string path = out + "/sheet_map" + std::to_string(map) + "_scene.png";
    const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    cairo_surface_destroy(page);
    return ok;
}

}  // namespace sheet
