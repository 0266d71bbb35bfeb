// The generated atlases against the names the game looks up and the rules its
// loaders rely on: which atlas a name must be in, one definition per name,
// the background atlases' single image, the glyph cells, the PNG format.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets_art/atlas_files.h"
#include "assets_art/game_names.h"
#include "engine/bitmap_font.h"

namespace art_test {
namespace {

// Counts, per name, how often a set of atlases defines it.
std::map<std::string, int> NameCounts(const std::vector<std::string>& atlases) {
    std::map<std::string, int> counts;
    for (const std::string& xml : atlases) {
        const AtlasFile a = LoadAtlas(xml);
        EXPECT_TRUE(a.loaded) << xml;
        for (const Rect& r : a.rects) ++counts[r.name];
    }
    return counts;
}

std::vector<std::string> AllAtlases() {
    std::vector<std::string> all = FixedAtlases();
    for (int n = 0; n < 20; ++n) all.push_back(BackgroundAtlas(n));
    return all;
}

TEST(AtlasNames, StartupAtlasesHoldBothLoadingScreenImages) {
    // Only these two are loaded before the loading screen draws.
    const auto counts = NameCounts({"z4.xml", "568_menubackimage.xml"});
    for (const std::string& name : StartupNames()) {
        EXPECT_EQ(counts.count(name) ? counts.at(name) : 0, 1) << name;
    }
}

TEST(AtlasNames, LoadingPassFindsEveryNameExactlyOnce) {
    const std::vector<std::string>& fixed = FixedAtlases();
    const auto counts = NameCounts(fixed);  // all seven are loaded by then
    const std::vector<std::string> expected = LoadingPassNames();
    EXPECT_EQ(expected.size(), 585u);
    for (const std::string& name : expected) {
        EXPECT_EQ(counts.count(name) ? counts.at(name) : 0, 1) << name;
    }
}

TEST(AtlasNames, NoNameIsDefinedTwiceAndNothingIsUnknown) {
    // A repeated name is silently dropped by the game, so a second definition
    // is always a mistake; an unknown name is dead weight in a texture.
    const auto counts = NameCounts(AllAtlases());
    std::set<std::string> known;
    for (const std::string& n : StartupNames()) known.insert(n);
    for (const std::string& n : LoadingPassNames()) known.insert(n);
    for (int n = 0; n < 20; ++n) known.insert("bk" + std::to_string(n));
    EXPECT_EQ(known.size(), 607u);
    for (const auto& [name, count] : counts) {
        EXPECT_EQ(count, 1) << name;
        EXPECT_TRUE(known.count(name)) << "unexpected image " << name;
    }
    EXPECT_EQ(counts.size(), known.size());
}

TEST(BackgroundAtlases, EachHoldsExactlyItsOneImageFromItsOwnPng) {
    // The level reset removes the texture "bk{N}_image.png" and the image
    // "bk{N}" and reloads the atlas: anything else in it would dangle.
    for (int n = 0; n < 20; ++n) {
        const AtlasFile a = LoadAtlas(BackgroundAtlas(n));
        ASSERT_TRUE(a.loaded) << BackgroundAtlas(n);
        EXPECT_EQ(a.imagePath, "bk" + std::to_string(n) + "_image.png");
        ASSERT_EQ(a.rects.size(), 1u) << BackgroundAtlas(n);
        EXPECT_EQ(a.rects[0].name, "bk" + std::to_string(n));
        // The play field is drawn centred at scale 1.
        EXPECT_GE(a.rects[0].w, 1024);
        EXPECT_GE(a.rects[0].h, 768);
    }
    for (const std::string& xml : FixedAtlases()) {
        EXPECT_EQ(LoadAtlas(xml).imagePath.rfind("bk", 0), std::string::npos)
            << xml << " cuts from a background picture";
    }
}

// The font's tables are what the generator paints from; held here against the
// codes and names the game is known to use, they cannot drift from them.
TEST(Font, TheFontTablesAreTheGameCodesAndNames) {
    std::vector<int> codes;
    for (const CCGlyphRange& range : kGlyphSet) {
        for (int code = range.first; code <= range.last; ++code) codes.push_back(code);
    }
    EXPECT_EQ(codes, GlyphCodes());
    ASSERT_EQ(std::size(kGlyphStyles), 3u);
    const int advances[] = {8, 14, 17};
    for (std::size_t i = 0; i < std::size(kGlyphStyles); ++i) {
        const CCGlyphStyle& style = kGlyphStyles[i];
        EXPECT_EQ(style.prefix + std::to_string(65), GlyphName(style.size, 65));
        EXPECT_EQ(style.advance, advances[i]) << "size " << style.size;
    }
}

TEST(Font, EverySizeHasAllCodesInCellsOfItsAdvance) {
    std::map<std::string, Rect> byName;
    for (const std::string& xml : FixedAtlases()) {
        for (const Rect& r : LoadAtlas(xml).rects) byName[r.name] = r;
    }
    struct Size {
        int size, advance;
    };
    for (const Size s : {Size{16, 8}, Size{20, 14}, Size{30, 17}}) {
        int height = -1;
        for (int code : GlyphCodes()) {
            const std::string name = GlyphName(s.size, code);
            ASSERT_TRUE(byName.count(name)) << name;
            const Rect& r = byName[name];
            // One cell per size: glyphs hang from the pen and share a baseline.
            EXPECT_EQ(r.w, s.advance) << name;
            if (height < 0) height = r.h;
            EXPECT_EQ(r.h, height) << name;
        }
        EXPECT_GE(height, s.size) << "size " << s.size;
    }
}

TEST(Pngs, AreEightBitRgbaNonInterlacedAndHoldEveryRectangle) {
    for (const std::string& xml : AllAtlases()) {
        const AtlasFile a = LoadAtlas(xml);
        ASSERT_TRUE(a.loaded) << xml;
        const PngHeader h = ReadPngHeader(a.imagePath);
        ASSERT_TRUE(h.read) << a.imagePath;
        // The game's reader copies four bytes per pixel.
        EXPECT_EQ(h.bitDepth, 8) << a.imagePath;
        EXPECT_EQ(h.colourType, 6) << a.imagePath;
        EXPECT_EQ(h.interlace, 0) << a.imagePath;
        EXPECT_LE(h.width, 2048u) << a.imagePath;
        EXPECT_LE(h.height, 2048u) << a.imagePath;
        for (const Rect& r : a.rects) {
            EXPECT_GT(r.w, 0) << r.name;
            EXPECT_GT(r.h, 0) << r.name;
            EXPECT_GE(r.x, 0) << r.name;
            EXPECT_GE(r.y, 0) << r.name;
            EXPECT_LE(static_cast<unsigned>(r.x + r.w), h.width) << r.name;
            EXPECT_LE(static_cast<unsigned>(r.y + r.h), h.height) << r.name;
        }
    }
}

TEST(Pngs, RectanglesOfOnePictureKeepTransparentGutters) {
    // Linear filtering reads one texel beyond a rectangle; neighbours must
    // stand at least 2 px apart and the gap must be transparent.
    for (const std::string& xml : FixedAtlases()) {
        const AtlasFile a = LoadAtlas(xml);
        if (a.rects.size() < 2) continue;
        for (size_t i = 0; i < a.rects.size(); ++i) {
            for (size_t j = i + 1; j < a.rects.size(); ++j) {
                const Rect& p = a.rects[i];
                const Rect& q = a.rects[j];
                const bool apart = p.x + p.w + 2 <= q.x || q.x + q.w + 2 <= p.x ||
                                   p.y + p.h + 2 <= q.y || q.y + q.h + 2 <= p.y;
                EXPECT_TRUE(apart) << p.name << " and " << q.name << " in " << xml;
            }
        }
        const Pixels px = ReadPng(a.imagePath);
        ASSERT_FALSE(px.rgba.empty()) << a.imagePath;
        std::vector<unsigned char> covered(static_cast<size_t>(px.width) * px.height, 0);
        for (const Rect& r : a.rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                std::fill_n(covered.begin() + static_cast<size_t>(y) * px.width + r.x, r.w, 1);
            }
        }
        int painted = 0;
        for (unsigned y = 0; y < px.height; ++y) {
            for (unsigned x = 0; x < px.width; ++x) {
                if (!covered[static_cast<size_t>(y) * px.width + x] && px.At(x, y)[3] != 0)
                    ++painted;
            }
        }
        EXPECT_EQ(painted, 0) << "pixels painted outside the rectangles of " << a.imagePath;
    }
}

TEST(Pngs, ATrimmedPartHoldsEveryTexelThatFilteringCanShow) {
    // Linear filtering weighs the texels within one and a half texels of a
    // sample, those beyond the rectangle's edge included: every texel with
    // alpha in and around the rectangle must lie a texel inside the part,
    // where the part does not reach the rectangle's edge.
    int trimmed = 0;
    for (const std::string& xml : AllAtlases()) {
        const AtlasFile a = LoadAtlas(xml);
        ASSERT_TRUE(a.loaded) << xml;
        const Pixels px = ReadPng(a.imagePath);
        ASSERT_FALSE(px.rgba.empty()) << a.imagePath;
        for (const Rect& r : a.rects) {
            if (!r.trimmed) continue;
            ++trimmed;
            ASSERT_TRUE(r.tx >= 0 && r.ty >= 0 && r.tw >= 0 && r.th >= 0 && r.tx + r.tw <= r.w &&
                        r.ty + r.th <= r.h)
                << r.name << ": the part lies outside the rectangle";
            // The game draws a part of less than a texel whole, and says so.
            EXPECT_TRUE(r.tw >= 1 && r.th >= 1)
                << r.name << " in " << xml << ": a part of no texel";
            // Only a part that leaves a tenth or more of the rectangle out.
            EXPECT_LE(10 * r.tw * r.th, 9 * r.w * r.h) << r.name;
            int outside = 0;
            for (int y = -1; y <= r.h; ++y) {
                for (int x = -1; x <= r.w; ++x) {
                    const unsigned u = static_cast<unsigned>(r.x + x + px.width) % px.width;
                    const unsigned v = static_cast<unsigned>(r.y + y + px.height) % px.height;
                    if (px.At(u, v)[3] == 0) continue;
                    const bool inX = (r.tx == 0 || x >= r.tx + 1) &&
                                     (r.tx + r.tw == r.w || x <= r.tx + r.tw - 2);
                    const bool inY = (r.ty == 0 || y >= r.ty + 1) &&
                                     (r.ty + r.th == r.h || y <= r.ty + r.th - 2);
                    outside += !(inX && inY);
                }
            }
            EXPECT_EQ(outside, 0) << r.name << " in " << xml << ": texels beyond its part";
        }
    }
    // The sprite frames are mostly clear around their figures.
    EXPECT_GT(trimmed, 100);
}

}  // namespace
}  // namespace art_test
