// Every screen's drawing on a real GL context: each draws a full frame in
// every state it can be in, maps without gates or background included, the
// quit state draws nothing at all, and the help text keeps clear of the
// arrows.
#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/cc_help_text.h"
#include "app_fixture.h"
#include "drawing/drawn_quads.h"
#include "world/cc_picture.h"

namespace apptest {
namespace {

class ScreenDrawingTest : public AppTest {
protected:
    // Clears to a colour that no screen draws, then draws the current screen.
    qvtest::Rgba DrawOverSentinel(int x = 0, int y = 0) {
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_app->Draw();
        return qvtest::ReadPixel(x, y);
    }
    static bool IsSentinel(const qvtest::Rgba& p) { return qvtest::Near(p, 255, 0, 255); }

    // Draws the help screen's two tower pages at either window width and
    // hands each page's draws to `check`; the window's own size comes back
    // after.
    void ForEachTowerPage(
        const std::function<void(int page, const qvtest::RecordedDraws& draws)>& check) {
        m_app->m_screenState = SCREEN_HELP;
        for (int width : {1024, 1280}) {
            m_app->Reshape(width, 768);
            for (int page : {2, 3}) {
                SCOPED_TRACE("page " + std::to_string(page + 1) + ", " + std::to_string(width) +
                             " wide");
                m_app->m_helpPage = page;
                qvtest::RecordedDraws draws;
                m_app->Draw();
                check(page, draws);
            }
        }
        m_app->Reshape(qvtest::kScreenWidth, qvtest::kScreenHeight);
    }
};

TEST_F(ScreenDrawingTest, EveryScreenDrawsAWholeFrame) {
    const int screens[] = {SCREEN_LOADING, SCREEN_MAIN_MENU, SCREEN_MISSION_SELECT,
                           SCREEN_GET_READY, SCREEN_PLAYING};
    for (int screen : screens) {
        m_app->m_screenState = screen;
        const qvtest::Rgba centre = DrawOverSentinel();
        EXPECT_FALSE(IsSentinel(centre)) << "screen " << screen;
        EXPECT_FALSE(qvtest::Near(centre, 0, 0, 0)) << "screen " << screen << " only cleared";
        EXPECT_EQ(CCRenderer::GetInstance()->GetQueuedVertexCount(), 0) << "ends with Flush";
    }
    m_app->m_screenState = SCREEN_HELP;
    for (int page = 0; page < 4; ++page) {
        m_app->m_helpPage = page;
        const qvtest::Rgba centre = DrawOverSentinel();
        EXPECT_FALSE(IsSentinel(centre) || qvtest::Near(centre, 0, 0, 0)) << "help page " << page;
    }
}

TEST_F(ScreenDrawingTest, QuitAndUnusedStatesDrawNothing) {
    for (int screen : {static_cast<int>(SCREEN_QUIT), 0, 3, 7, 10}) {
        m_app->m_screenState = screen;
        EXPECT_TRUE(IsSentinel(DrawOverSentinel())) << "screen " << screen;
    }
}

TEST_F(ScreenDrawingTest, PlayingWithEveryDialogAndButtonState) {
    m_app->m_screenState = SCREEN_PLAYING;
    const qvtest::Rgba plain = DrawOverSentinel(-300, 350);
    Flag(WF_PAUSED) = 1;
    EXPECT_FALSE(qvtest::Near(DrawOverSentinel(-300, 350), plain.r, plain.g, plain.b, 0))
        << "the pause button shows the paused image";
    for (int dialog : {WF_MENU_OPEN, WF_GAME_OVER, WF_LEVEL_COMPLETED}) Flag(dialog) = 1;
    Flag(WF_FAST_MODE) = 1;
    Flag(WF_SOUND_MUTED) = 1;
    EXPECT_FALSE(IsSentinel(DrawOverSentinel()));
    for (int& flag : World().m_flags) flag = 0;
}

// A saved game may name any of the 30 maps; maps 50 to 59 have neither gates
// nor a background, and no thumbnail.
TEST_F(ScreenDrawingTest, MapsBeyondTheCampaignDrawSafely) {
    World().m_mission = 55;
    m_app->ResetLevel();
    EXPECT_EQ(World().m_backgroundPicture, nullptr);
    m_app->m_screenState = SCREEN_PLAYING;
    DrawOverSentinel();
    m_app->m_screenState = SCREEN_MISSION_SELECT;
    DrawOverSentinel();
    World().m_mission = 0;
    m_app->ResetLevel();
}

struct Box {
    float left, right, bottom, top;
};

Box BoxOf(const CCDrawnQuad& quad) {
    Box box{quad.corners[0], quad.corners[0], quad.corners[1], quad.corners[1]};
    for (int i = 0; i < 4; ++i) {
        box.left = std::min(box.left, quad.corners[2 * i]);
        box.right = std::max(box.right, quad.corners[2 * i]);
        box.bottom = std::min(box.bottom, quad.corners[2 * i + 1]);
        box.top = std::max(box.top, quad.corners[2 * i + 1]);
    }
    return box;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The tower pages' descriptions keep clear of both arrows, of the pictures
// drawn and of the boxes a click must fall in (x -335 to -254 and 246 to 336,
// y -42 to 44), whichever the window's width; and no character goes missing.
TEST_F(ScreenDrawingTest, HelpTowerLinesKeepClearOfTheArrows) {
    CCGameWorld& world = World();
    const CCBitmapFont& font = *world.m_fonts[0];
    std::set<const CCImage*> glyphs;
    for (int code = 0; code < CCBitmapFont::kGlyphCodes; ++code) {
        if (code != ' ' && font.GetGlyph(static_cast<unsigned char>(code)) != nullptr) {
            glyphs.insert(font.GetGlyph(static_cast<unsigned char>(code)));
        }
    }
    ForEachTowerPage([&](int page, const qvtest::RecordedDraws& draws) {
        std::vector<Box> arrows = {{-335, -254, -42, 44}, {246, 336, -42, 44}};
        for (const CCImage* arrow : world.m_arrowHeadImages) {
            ASSERT_EQ(draws.Of(arrow).size(), 1u);
            arrows.push_back(BoxOf(draws.Of(arrow)[0]));
        }
        std::size_t drawn = 0;
        for (const CCDrawnQuad& quad : draws.Quads()) {
            if (glyphs.count(quad.image) == 0) continue;
            ++drawn;
            const Box glyph = BoxOf(quad);
            for (const Box& arrow : arrows) {
                EXPECT_FALSE(Overlap(glyph, arrow))
                    << "a glyph at (" << glyph.left << ", " << glyph.top << ")";
            }
        }
        std::size_t characters = 0;
        for (int kind = page * 6 - 12; kind < page * 6 - 6; ++kind) {
            const std::string line = kHelpTowerLines[kind];
            characters += line.size() - std::count(line.begin(), line.end(), ' ');
        }
        EXPECT_EQ(drawn, characters);
    });
}

// One text line of the help page as its glyphs drew it, spaces included.
struct DrawnLine {
    float top;
    std::string text;
    std::vector<float> lefts;  // of each character
};

// The lines a font drew, top to bottom, each left to right.
std::vector<DrawnLine> LinesOf(const qvtest::RecordedDraws& draws, const CCBitmapFont& font) {
    std::map<const CCImage*, char> codes;
    for (int code = 0; code < CCBitmapFont::kGlyphCodes; ++code) {
        if (const CCImage* glyph = font.GetGlyph(static_cast<unsigned char>(code))) {
            codes[glyph] = static_cast<char>(code);
        }
    }
    std::map<float, std::map<float, char>, std::greater<float>> byTop;
    for (const CCDrawnQuad& quad : draws.Quads()) {
        const auto code = codes.find(quad.image);
        if (code == codes.end()) continue;
        const Box box = BoxOf(quad);
        byTop[box.top][box.left] = code->second;
    }
    std::vector<DrawnLine> lines;
    for (const auto& [top, glyphs] : byTop) {
        DrawnLine line{top, "", {}};
        for (const auto& [left, code] : glyphs) {
            line.text += code;
            line.lefts.push_back(left);
        }
        lines.push_back(line);
    }
    return lines;
}

// Where the rest of a wrapped tower description goes: on the text lines
// right below its first, each starting under the first line's description
// (the first character after the blanks that follow the tower's name), in
// order, so that the lines of one description read as the whole of it and
// overlap neither each other nor the next description; at either width.
TEST_F(ScreenDrawingTest, HelpTowerLinesWrapUnderTheirOwnDescription) {
    CCGameWorld& world = World();
    const CCBitmapFont& font = *world.m_fonts[0];
    const float height = static_cast<float>(font.GetSize());
    ForEachTowerPage([&](int page, const qvtest::RecordedDraws& draws) {
        const std::vector<DrawnLine> lines = LinesOf(draws, font);
        // Each description: its first line (the one with the tower's
        // name and colon) and the lines under it up to the next one.
        std::vector<std::vector<DrawnLine>> descriptions;
        for (const DrawnLine& line : lines) {
            if (line.text.find(':') != std::string::npos) {
                descriptions.push_back({line});
            } else {
                ASSERT_FALSE(descriptions.empty()) << "'" << line.text << "' above every name";
                descriptions.back().push_back(line);
            }
        }
        ASSERT_EQ(descriptions.size(), 6u);
        int wrapped = 0;
        for (size_t d = 0; d < descriptions.size(); ++d) {
            const std::vector<DrawnLine>& parts = descriptions[d];
            const DrawnLine& first = parts[0];
            const size_t start = first.text.find_first_not_of(' ', first.text.find(':') + 1);
            ASSERT_NE(start, std::string::npos) << first.text;
            std::string whole = first.text;
            for (size_t i = 1; i < parts.size(); ++i) {
                const DrawnLine& rest = parts[i];
                SCOPED_TRACE("'" + rest.text + "' under '" + first.text + "'");
                EXPECT_NE(rest.text[0], ' ');
                EXPECT_FLOAT_EQ(rest.lefts[0], first.lefts[start]);
                EXPECT_LE(rest.top, parts[i - 1].top - height) << "below the line before";
                EXPECT_GT(rest.top, parts[i - 1].top - 2.0f * height) << "right below it";
                whole += " " + rest.text;
            }
            if (d + 1 < descriptions.size()) {
                EXPECT_GE(parts.back().top - height, descriptions[d + 1][0].top)
                    << "'" << parts.back().text << "' over the next description";
            }
            const int kind = (page - 2) * 6 + static_cast<int>(d);
            EXPECT_EQ(whole, kHelpTowerLines[kind]);
            wrapped += parts.size() > 1 ? 1 : 0;
        }
        EXPECT_GT(wrapped, 0) << "no description passes beside the arrow";
    });
}

}  // namespace
}  // namespace apptest
