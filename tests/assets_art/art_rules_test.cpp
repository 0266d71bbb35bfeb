// Rules the pictures themselves must keep for the game to draw them right:
// sizes its layout needs, neutral art where it tints, transparent holes where
// it draws through, strips that may repeat, and backgrounds whose road lies
// along the way-points, with the pad sites left plain, and runs out of the
// picture's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/art/map_layouts.h"
#include "assets_art/atlas_files.h"
#include "assets_art/game_names.h"
#include "paths/cc_path_table.h"

namespace art_test {
namespace {

struct Picture {
    Rect rect;
    const Pixels* pixels = nullptr;
    const unsigned char* At(int x, int y) const {
        return pixels->At(static_cast<unsigned>(rect.x + x), static_cast<unsigned>(rect.y + y));
    }
};

// Every image of the fixed atlases, with its PNG decoded once for all tests.
class Pictures : public ::testing::Test {
protected:
    static Picture Get(const std::string& name) {
        static const Store store;
        Picture p;
        auto it = store.rects.find(name);
        if (it == store.rects.end()) return p;
        p.rect = it->second.second;
        p.pixels = &store.pngs.at(it->second.first);
        if (p.pixels->rgba.empty()) p.pixels = nullptr;
        return p;
    }

private:
    struct Store {
        std::map<std::string, Pixels> pngs;
        std::map<std::string, std::pair<std::string, Rect>> rects;
        Store() {
            for (const std::string& xml : FixedAtlases()) {
                const AtlasFile a = LoadAtlas(xml);
                if (!pngs.count(a.imagePath)) pngs[a.imagePath] = ReadPng(a.imagePath);
                for (const Rect& r : a.rects) rects[r.name] = {a.imagePath, r};
            }
        }
    };
};

TEST_F(Pictures, LayoutSizesMatchWhereTheGameDrawsThem) {
    struct Want {
        const char* name;
        int minW, minH, maxW, maxH;
    };
    const Want wants[] = {
        {"menu_1_1", 1024, 768, 2048, 2048},  // the whole main menu at scale 1
        {"menubackimage_m7", 1024, 768, 2048, 2048},
        {"bullet5_1_laser4", 20, 480, 20, 480},  // its anchor is set to (10, 480)
        {"biankuang", 514, 386, 700, 520},       // frames a 512 x 384 thumbnail
        {"bk0_small", 256, 192, 700, 510},       // between the arrows and the buttons
        {"bloodbar_1", 30, 4, 30, 4},            // 30 px from x - 15
        {"bloodbar_2", 30, 4, 30, 4},
        {"bloodbar_1_e", 30, 4, 30, 4},
        {"bloodbar_2_e", 30, 4, 30, 4},
        {"moneybar", 32, 12, 44, 24},        // build buttons stand 45 px apart
        {"displaybar_2", 172, 24, 240, 48},  // "Wave:%2d/%2d" is 154 px from x 24
        {"menu_window", 300, 190, 500, 400},
        {"box", 140, 124, 180, 150},               // six 40 px buttons 45 and 60 apart
        {"towergroup_di_back_1", 80, 80, 80, 80},  // drawn at 0.5 over a 40 px pad
        {"enemy_0_0", 100, 100, 100, 100},         // walkers at 0.4 fill the 40 px pick box
    };
    for (const Want& w : wants) {
        const Picture p = Get(w.name);
        ASSERT_NE(p.pixels, nullptr) << w.name;
        EXPECT_GE(p.rect.w, w.minW) << w.name;
        EXPECT_GE(p.rect.h, w.minH) << w.name;
        EXPECT_LE(p.rect.w, w.maxW) << w.name;
        EXPECT_LE(p.rect.h, w.maxH) << w.name;
    }
}

TEST_F(Pictures, TintedImagesAreNeutral) {
    // The game multiplies these by its own colours; any hue of their own
    // would shift every tint.
    std::vector<std::string> names = EffectNames();
    names.push_back("bullet0_1");
    names.push_back("bullet1_1");
    for (int i = 1; i <= 10; ++i) names.push_back("explosion_" + std::to_string(i));
    for (int k = 0; k < 12; ++k) names.push_back("tower" + std::to_string(k) + "_di");
    for (const std::string& name : names) {
        const Picture p = Get(name);
        ASSERT_NE(p.pixels, nullptr) << name;
        int coloured = 0, painted = 0;
        for (int y = 0; y < p.rect.h; ++y) {
            for (int x = 0; x < p.rect.w; ++x) {
                const unsigned char* c = p.At(x, y);
                if (c[3] < 16) continue;
                ++painted;
                const int spread = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
                if (spread > 24) ++coloured;
            }
        }
        EXPECT_GT(painted, 0) << name;
        EXPECT_EQ(coloured, 0) << name;
    }
}

TEST_F(Pictures, StripImagesDoNotChangeAlongTheirLength) {
    // Every quad of a bolt or beam carries the whole picture along its length,
    // so anything that varies along it would repeat every few pixels.
    for (const char* name :
         {"white", "white_4_1", "white_4_3", "white_5_1", "white_5_2", "white_5_3", "white_10_a_1",
          "white_10_a_3", "white_11_a_1", "white_11_a_2", "white_11_b_1", "white_11_b_2",
          "white_11_c_1", "white_11_c_2"}) {
        const Picture p = Get(name);
        ASSERT_NE(p.pixels, nullptr) << name;
        for (int x = 0; x < p.rect.w; ++x) {
            for (int y = 1; y < p.rect.h; ++y) {
                ASSERT_EQ(p.At(x, y)[3], p.At(x, 0)[3]) << name << " column " << x;
            }
        }
        // ...and it fades towards both sides of the strip.
        EXPECT_LT(p.At(0, 0)[3], p.At(p.rect.w / 2, 0)[3]) << name;
        EXPECT_LT(p.At(p.rect.w - 1, 0)[3], p.At(p.rect.w / 2, 0)[3]) << name;
    }
}

TEST_F(Pictures, HolesTheGameDrawsThroughAreTransparent) {
    // The frame is drawn after the thumbnail and the "Locked" text.
    const Picture frame = Get("biankuang");
    ASSERT_NE(frame.pixels, nullptr);
    const int bx = (frame.rect.w - 512) / 2, by = (frame.rect.h - 384) / 2;
    int opaque = 0;
    for (int y = by; y < by + 384; ++y) {
        for (int x = bx; x < bx + 512; ++x) opaque += frame.At(x, y)[3] != 0;
    }
    EXPECT_EQ(opaque, 0);
    // The three spaces of the font are empty cells.
    for (int size : {16, 20, 30}) {
        const Picture space = Get(GlyphName(size, 32));
        ASSERT_NE(space.pixels, nullptr);
        for (int y = 0; y < space.rect.h; ++y) {
            for (int x = 0; x < space.rect.w; ++x) ASSERT_EQ(space.At(x, y)[3], 0) << size;
        }
    }
}

TEST_F(Pictures, CursorPointsFromTheCentre) {
    // The game puts the picture's centre on the mouse position.
    const Picture mouse = Get("mouse");
    ASSERT_NE(mouse.pixels, nullptr);
    const int cx = mouse.rect.w / 2, cy = mouse.rect.h / 2;
    EXPECT_GT(mouse.At(cx, cy)[3], 100);
    // Nothing up or left of the tip: the arrow hangs down and right from it.
    int before = 0;
    for (int y = 0; y < cy - 2; ++y) {
        for (int x = 0; x < mouse.rect.w; ++x) before += mouse.At(x, y)[3] != 0;
    }
    EXPECT_EQ(before, 0);
}

TEST_F(Pictures, EveryGlyphButTheSpaceIsPainted) {
    for (int size : {16, 20, 30}) {
        for (int code : GlyphCodes()) {
            if (code == 32) continue;
            const Picture g = Get(GlyphName(size, code));
            ASSERT_NE(g.pixels, nullptr) << GlyphName(size, code);
            int painted = 0;
            for (int y = 0; y < g.rect.h; ++y) {
                for (int x = 0; x < g.rect.w; ++x) painted += g.At(x, y)[3] > 128;
            }
            EXPECT_GT(painted, 3) << GlyphName(size, code);
        }
    }
}

double Luma(const unsigned char* c) {
    return (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) / 255;
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

TEST(Backgrounds, ShowTheRoadAlongTheWayPointsAndLeavePadSitesPlain) {
    const CCPathTable paths;
    for (int map = 0; map < 20; ++map) {
        const std::string png = "bk" + std::to_string(map) + "_image.png";
        const Pixels px = ReadPng(png);
        ASSERT_FALSE(px.rgba.empty()) << png;
        auto at = [&](double sx, double sy) {
            return px.At(static_cast<unsigned>(px.width / 2.0 + sx),
                         static_cast<unsigned>(px.height / 2.0 - sy));
        };
        // The road: sampled along every segment of the path, away from the
        // paved plazas under the two gates.
        const auto& path = paths.m_paths[map];
        ASSERT_GE(path.size(), 2u);
        const CCPosition& first = *path.front();
        const CCPosition& last = *path.back();
        std::vector<double> road;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            for (double t = 0.1; t < 1; t += 0.2) {
                const double x = path[i]->m_x + (path[i + 1]->m_x - path[i]->m_x) * t;
                const double y = path[i]->m_y + (path[i + 1]->m_y - path[i]->m_y) * t;
                if (std::hypot(x - first.m_x, y - first.m_y) < 40) continue;
                if (std::hypot(x - last.m_x, y - last.m_y) < 40) continue;
                // A 5 x 5 mean, so the road's grit does not count as a change of surface.
                double sum = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) sum += Luma(at(x + dx, y + dy));
                }
                road.push_back(sum / 25);
            }
        }
        // The ground at the pad centres, and how busy each pad site is.
        const std::vector<assets::PadSite> pads = assets::PadSites(map);
        ASSERT_FALSE(pads.empty());
        std::vector<double> ground;
        for (const assets::PadSite& s : pads) {
            ground.push_back(Luma(at(s.x, s.y)));
            std::vector<double> site;
            for (int dy = -18; dy <= 18; dy += 2) {
                for (int dx = -18; dx <= 18; dx += 2) site.push_back(Luma(at(s.x + dx, s.y + dy)));
            }
            std::sort(site.begin(), site.end());
            const double median = site[site.size() / 2];
            const auto busy = std::count_if(site.begin(), site.end(),
                                            [&](double v) { return std::fabs(v - median) > 0.22; });
            EXPECT_LT(busy, static_cast<long>(site.size() / 25))
                << "map " << map << " pad at " << s.x << "," << s.y << " is not plain";
        }
        std::sort(road.begin(), road.end());
        std::sort(ground.begin(), ground.end());
        const double roadMedian = road[road.size() / 2], groundMedian = ground[ground.size() / 2];
        EXPECT_GT(std::fabs(roadMedian - groundMedian), 0.06)
            << "map " << map << ": the road does not stand out from the ground";
        // The road is one surface: most samples lie close to its median.
        const auto off = std::count_if(road.begin(), road.end(),
                                       [&](double v) { return std::fabs(v - roadMedian) > 0.12; });
        EXPECT_LT(off, static_cast<long>(road.size() / 10)) << "map " << map;
    }
}

// The wide window shows the whole picture, so there the road must run out of
// the picture's left edge as it runs out of the 1024-pixel field's, not end in
// a cap inside it. The margins darken road and ground alike, so the road is
// told by its colour against the ground beside it, channel by channel: at the
// picture's edge as at the field's.
TEST(Backgrounds, RoadRunsOutOfTheWholePictureAtItsLeftEdge) {
    const CCPathTable paths;
    for (int map = 0; map < 20; ++map) {
        const std::string png = "bk" + std::to_string(map) + "_image.png";
        const Pixels px = ReadPng(png);
        ASSERT_FALSE(px.rgba.empty()) << png;
        const auto& path = paths.m_paths[map];
        ASSERT_GE(path.size(), 2u);
        const CCPosition& gate = *path[0];
        const CCPosition& next = *path[1];
        ASSERT_LT(gate.m_x, next.m_x) << "map " << map << ": the road comes in from the left";
        // Picture row of the road's first stretch, carried on to picture column x.
        const auto rowAt = [&](double x) {
            const double sx = x - px.width / 2.0;
            const double sy =
                gate.m_y + (next.m_y - gate.m_y) * (sx - gate.m_x) / (next.m_x - gate.m_x);
            return px.height / 2.0 - sy;
        };
        const auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        // The road's colour over the ground's, per channel, in six columns from x.
        const auto relative = [&](unsigned x) {
            const double centre = rowAt(x);
            std::vector<double> r(3);
            for (int c = 0; c < 3; ++c) {
                std::vector<double> road, ground;
                for (unsigned i = x; i < x + 6; ++i) {
                    for (int dy = -16; dy <= 16; ++dy) {
                        road.push_back(px.At(i, static_cast<unsigned>(centre + dy))[c]);
                    }
                    for (int dy = 52; dy < 70; ++dy) {
                        for (int side : {-1, 1}) {
                            ground.push_back(
                                px.At(i, static_cast<unsigned>(centre + side * dy))[c]);
                        }
                    }
                }
                r[c] = median(road) / median(ground);
            }
            return r;
        };
        const auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
            return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        };
        const std::vector<double> atPicture = relative(0);
        const std::vector<double> atField = relative(128);
        EXPECT_LT(distance(atPicture, atField), 0.45 * distance(atField, {1, 1, 1}))
            << "map " << map << ": no road at the picture's left edge";
    }
}

}  // namespace
}  // namespace art_test
