// The bitmap font: glyph names by size, the fixed advance of each size, and
// text that skips characters outside the glyph set without stopping.
#include "engine/bitmap_font.h"

#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"

namespace qvtest {
namespace {

// The 75 codes that have glyphs.
bool InGlyphSet(int code) {
    return code == 32 || code == 33 || code == 36 || code == 37 || (code >= 42 && code <= 58) ||
           code == 61 || code == 63 || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}

struct SizeCase {
    float size;
    int truncated;
    const char* pattern;
    float advance;
    int glyphWidth;
    int glyphHeight;
};

// Glyph boxes narrower than the advance, so each glyph shows as its own run.
const SizeCase kSizes[] = {
    {16.0f, 16, "s_%d", 8, 6, 8},  {20.0f, 20, "%d", 14, 10, 12}, {30.0f, 30, "b_%d", 17, 12, 20},
    {24.0f, 24, "%d", 14, 10, 12}, {16.9f, 16, "s_%d", 8, 6, 8},
};

std::string GlyphName(const char* pattern, int code) {
    char name[16];
    std::snprintf(name, sizeof(name), pattern, code);
    return name;
}

constexpr int kMissingCode = '%';  // left out of the size-30 glyphs

class Font : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (!HasFatalFailure()) {
            LoadGlyphAtlasOnce();
        }
    }

    // Every glyph of sizes 16, 20 and 30 (but '%' of size 30) cut from one
    // picture: white boxes, and a transparent space.
    void LoadGlyphAtlasOnce() {
        static bool loaded = false;
        if (loaded) {
            return;
        }
        std::vector<std::string> sprites;
        for (const SizeCase& s : {kSizes[0], kSizes[1], kSizes[2]}) {
            for (int code = 0; code < 256; ++code) {
                if (!InGlyphSet(code) || (s.truncated == 30 && code == kMissingCode)) {
                    continue;
                }
                const float x = code == ' ' ? 32.0f : 0.0f;
                sprites.push_back(Sprite(GlyphName(s.pattern, code), x, 0,
                                         static_cast<float>(s.glyphWidth),
                                         static_cast<float>(s.glyphHeight)));
            }
        }
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const unsigned char v = x < 32 ? 255 : 0;
                rgba.insert(rgba.end(), {v, v, v, v});
            }
        }
        // Kept for the rest of the process: the glyph names are global.
        const std::string png = "font_test_glyphs.png";
        const std::string xml = "font_test_glyphs.xml";
        ASSERT_TRUE(WritePng(png, RgbaPicture(64, 32, rgba)));
        WriteText(xml, AtlasText(png, sprites));
        ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
        loaded = true;
    }

    // Left edges of the lit runs of the pixel row just below y, from x on.
    static std::vector<int> RunStarts(int x, int y, int width) {
        std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
        glReadPixels(x + kScreenWidth / 2, y + kScreenHeight / 2, width, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, row.data());
        std::vector<int> starts;
        bool lit = false;
        for (int i = 0; i < width; ++i) {
            const bool now = row[i * 4] > 128;
            if (now && !lit) {
                starts.push_back(x + i);
            }
            lit = now;
        }
        return starts;
    }

    // Draws text and returns the run starts along the row one pixel under y.
    std::vector<int> Draw(const CCBitmapFont& font, const char* text, float x, float y) {
        BeginFrame();
        font.DrawText(text, x, y);
        m_renderer->Flush();
        return RunStarts(static_cast<int>(x) - 20, static_cast<int>(y) - 1, 400);
    }
};

TEST_F(Font, GlyphNamesAndAdvancesFollowTheSize) {
    for (const SizeCase& s : kSizes) {
        SCOPED_TRACE("size " + std::to_string(s.size));
        const CCBitmapFont font(s.size);
        EXPECT_EQ(font.GetSize(), s.truncated);
        EXPECT_EQ(font.GetAdvance(), s.advance);
        int glyphs = 0;
        for (int code = 0; code < 256; ++code) {
            CCImage* glyph = font.GetGlyph(static_cast<unsigned char>(code));
            if (!InGlyphSet(code)) {
                EXPECT_EQ(glyph, nullptr) << "code " << code << " is outside the set";
                continue;
            }
            if (s.truncated == 30 && code == kMissingCode) {
                EXPECT_EQ(glyph, nullptr) << "a glyph missing from the atlases";
                continue;
            }
            ASSERT_EQ(glyph, Manager().GetImage(GlyphName(s.pattern, code).c_str()))
                << "code " << code;
            EXPECT_EQ(glyph->m_anchorX, 0.0f);
            EXPECT_EQ(glyph->m_anchorY, 0.0f);
            ++glyphs;
        }
        EXPECT_EQ(glyphs, s.truncated == 30 ? 74 : 75);
    }
    EXPECT_NE(CCBitmapFont(16).GetGlyph('Z'), nullptr);
    EXPECT_EQ(CCBitmapFont(16).GetGlyph('Z'), Manager().GetImage("s_90"));
    EXPECT_EQ(CCBitmapFont(20).GetGlyph('0'), Manager().GetImage("48"));
    EXPECT_EQ(CCBitmapFont(30).GetGlyph('?'), Manager().GetImage("b_63"));
}

TEST_F(Font, TextAdvancesByTheFixedStepAndSkipsUnknownCharacters) {
    struct TextCase {
        const char* text;
        std::vector<int> litColumns;  // character positions that show a glyph
    };
    // '(' and ')' are outside the set, bytes of 128 and above too; space is
    // a transparent glyph.
    const TextCase texts[] = {
        {"$ 300", {0, 2, 3, 4}},
        {"A(b)z", {0, 2, 4}},
        {"Z\x80\xC3\xA9\xFFz!", {0, 5, 6}},
        {"1%2", {0, 1, 2}},
    };
    for (const SizeCase& s : kSizes) {
        const CCBitmapFont font(s.size);
        for (const TextCase& t : texts) {
            SCOPED_TRACE("size " + std::to_string(s.size) + ", text \"" + t.text + "\"");
            std::vector<int> expected;
            for (int column : t.litColumns) {
                if (s.truncated == 30 && t.text[column] == kMissingCode) {
                    continue;  // no glyph, but the pen still moves on
                }
                expected.push_back(100 + static_cast<int>(column * s.advance));
            }
            EXPECT_EQ(Draw(font, t.text, 100, 50), expected);
        }
    }
}

TEST_F(Font, GlyphsHangFromTheirTopLeftCorner) {
    const CCBitmapFont font(20);
    BeginFrame();
    font.DrawText("H", -30, -40);
    m_renderer->Flush();
    EXPECT_TRUE(Near(ReadPixel(-30, -41), 255, 255, 255)) << "top-left pixel";
    EXPECT_TRUE(Near(ReadPixel(-21, -52), 255, 255, 255)) << "bottom-right pixel";
    EXPECT_TRUE(Near(ReadPixel(-30, -40), 0, 0, 0)) << "above the glyph";
    EXPECT_TRUE(Near(ReadPixel(-31, -41), 0, 0, 0)) << "left of the glyph";
    EXPECT_TRUE(Near(ReadPixel(-30, -53), 0, 0, 0)) << "below the glyph";

    EXPECT_TRUE(Draw(font, "", 0, 0).empty());
    EXPECT_TRUE(Draw(font, nullptr, 0, 0).empty());
}

}  // namespace
}  // namespace qvtest
