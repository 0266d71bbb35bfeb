// The renderer on a real GL context: where quads land, how the blend modes
// mix, how shared image colours tint, when the vertex batch is flushed, and
// what the statistics the benchmarks read count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "engine/draw_recorder.h"
#include "engine/state_warm_up.h"

namespace qvtest {
namespace {

constexpr float kQuarterTurn = 1.57079632679f;

class Renderer : public GLTest {
protected:
    // A solid-colour picture as one image covering all of it.
    CCImage* SolidImage(const std::string& base, int w, int h, unsigned char r, unsigned char g,
                        unsigned char b, unsigned char a) {
        const std::string name = Unique(base);
        EXPECT_TRUE(
            LoadPictureAtlas(base, SolidPicture(w, h, r, g, b, a),
                             {Sprite(name, 0, 0, static_cast<float>(w), static_cast<float>(h))}));
        return Manager().GetImage(name.c_str());
    }

    // A picture whose left half (or, upright, top half) is red and the other
    // half green.
    CCImage* TwoToneImage(const std::string& base, int w, int h, bool upright = false) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool first = upright ? y < h / 2 : x < w / 2;
                rgba.insert(rgba.end(), {static_cast<unsigned char>(first ? 255 : 0),
                                         static_cast<unsigned char>(first ? 0 : 255), 0, 255});
            }
        }
        const std::string name = Unique(base);
        EXPECT_TRUE(
            LoadPictureAtlas(base, RgbaPicture(w, h, rgba),
                             {Sprite(name, 0, 0, static_cast<float>(w), static_cast<float>(h))}));
        return Manager().GetImage(name.c_str());
    }

    static void ExpectPixel(int x, int y, int r, int g, int b, const char* what) {
        const Rgba got = ReadPixel(x, y);
        EXPECT_TRUE(Near(got, r, g, b))
            << what << " at (" << x << ", " << y << "): got " << got.r << " " << got.g << " "
            << got.b << ", expected " << r << " " << g << " " << b;
    }
    // The image drawn alone in a frame of its own, trimming on or off: the
    // `side` x `side` pixels around the origin, and the area the renderer
    // counted for it.
    std::vector<unsigned char> DrawnAlone(CCImage* image, float x, float y, float angle,
                                          float scale, bool linear, bool trimming, int side,
                                          double* area) {
        m_renderer->SetLinearFilter(linear);
        BeginFrame();
        m_renderer->SetTrimming(trimming);
        m_renderer->ResetStats();
        m_renderer->SetAreaCounting(true);
        m_renderer->DrawImage(image, x, y, angle, scale, scale);
        m_renderer->Flush();
        m_renderer->SetAreaCounting(false);
        m_renderer->SetTrimming(true);
        m_renderer->SetLinearFilter(true);
        *area = m_renderer->GetStats().area;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4);
        glReadPixels(kScreenWidth / 2 - side / 2, kScreenHeight / 2 - side / 2, side, side, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The most a channel differs between two readings, and how many
    // channels differ at all.
    static std::pair<int, int> Differences(const std::vector<unsigned char>& a,
                                           const std::vector<unsigned char>& b) {
        int most = 0, differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = std::abs(a[i] - b[i]);
            most = std::max(most, d);
            differing += d != 0;
        }
        return {most, differing};
    }

    static void ExpectRed(int x, int y, const char* what) { ExpectPixel(x, y, 255, 0, 0, what); }
    static void ExpectGreen(int x, int y, const char* what) { ExpectPixel(x, y, 0, 255, 0, what); }
    static void ExpectBlack(int x, int y, const char* what) { ExpectPixel(x, y, 0, 0, 0, what); }
};

TEST_F(Renderer, ImagesLandWhereTheirAnchorRotationAndScalePutThem) {
    CCImage* block = SolidImage("block", 32, 16, 255, 0, 0, 255);
    CCImage* tone = TwoToneImage("tone", 40, 10);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(tone, nullptr);
    m_renderer->SetLinearFilter(false);

    // Anchor (0, 0): the quad hangs below and right of its point.
    BeginFrame();
    block->SetAnchor(0, 0);
    m_renderer->DrawImage(block, 10, 20, 0, 1, 1);
    m_renderer->Flush();
    ExpectRed(10, 4, "bottom-left pixel");
    ExpectRed(41, 19, "top-right pixel");
    ExpectBlack(9, 10, "left of the quad");
    ExpectBlack(42, 10, "right of the quad");
    ExpectBlack(20, 20, "above the quad");
    ExpectBlack(20, 3, "below the quad");

    // The picture's top row is drawn at the top: y is up on screen.
    CCImage* column = TwoToneImage("column", 10, 20, true);
    ASSERT_NE(column, nullptr);
    BeginFrame();
    column->SetAnchor(0, 0);
    m_renderer->DrawImage(column, 300, 200, 0, 1, 1);
    m_renderer->Flush();
    ExpectRed(305, 195, "upper half of the picture");
    ExpectGreen(305, 185, "lower half of the picture");

    // The frame's origin is the centre of the surface: the top-left corner
    // of the screen is (-512, 384).
    BeginFrame();
    m_renderer->DrawImage(block, -512, 384, 0, 1, 1);
    m_renderer->Flush();
    unsigned char corner[4] = {};
    glReadPixels(0, kScreenHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    EXPECT_EQ(corner[0], 255);
    glReadPixels(32, kScreenHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    EXPECT_EQ(corner[0], 0);

    // Centred anchor and scale 2: 64 x 32 about the point.
    BeginFrame();
    block->CenterAnchor();
    m_renderer->DrawImage(block, -200, 100, 0, 2, 2);
    // Anchor (4, 2) with scale (2, 3): left = x - 8, top = y + 6, 64 x 48.
    block->SetAnchor(4, 2);
    m_renderer->DrawImage(block, 200, -100, 0, 2, 3);
    m_renderer->Flush();
    ExpectRed(-232, 84, "scaled, bottom-left");
    ExpectRed(-169, 115, "scaled, top-right");
    ExpectBlack(-233, 100, "scaled, left of it");
    ExpectBlack(-168, 100, "scaled, right of it");
    ExpectBlack(-200, 116, "scaled, above it");
    ExpectRed(192, -142, "offset anchor, bottom-left");
    ExpectRed(255, -95, "offset anchor, top-right");
    ExpectBlack(191, -120, "offset anchor, left of it");
    ExpectBlack(220, -94, "offset anchor, above it");
    ExpectBlack(220, -143, "offset anchor, below it");

    // A quarter turn counter-clockwise about the centre: the right (green)
    // half points up, the picture stands 10 wide and 40 tall.
    BeginFrame();
    tone->CenterAnchor();
    m_renderer->DrawImage(tone, 0, -200, kQuarterTurn, 1, 1);
    m_renderer->Flush();
    ExpectGreen(0, -190, "turned, upper half");
    ExpectRed(0, -210, "turned, lower half");
    ExpectGreen(-5, -182, "turned, upper-left");
    ExpectBlack(-15, -200, "turned, where the left end was");
    ExpectBlack(15, -200, "turned, where the right end was");
    ExpectBlack(0, -178, "turned, above the top");

    // Half a turn with scale 2 mirrors both ways: green ends up on the left.
    BeginFrame();
    m_renderer->DrawImage(tone, 0, 0, 2 * kQuarterTurn, 2, 2);
    m_renderer->Flush();
    ExpectGreen(-30, 0, "half turn, left");
    ExpectRed(30, 0, "half turn, right");
    ExpectBlack(-41, 0, "half turn, beyond the scaled width");
}

TEST_F(Renderer, QuadCornersMapThePictureOntoAnyFourPoints) {
    CCImage* tone = TwoToneImage("quad", 40, 10);
    ASSERT_NE(tone, nullptr);
    BeginFrame();
    // Mirrored left to right: the picture's top-left lands on the right.
    const float mirrored[8] = {100, 50, 60, 50, 100, 10, 60, 10};
    m_renderer->DrawImageQuad(tone, mirrored);
    // Anchors, scales and rotations do not apply to corner quads.
    tone->SetAnchor(1000, 1000);
    const float upright[8] = {-100, 50, -60, 50, -100, 10, -60, 10};
    m_renderer->DrawImageQuad(tone, upright);
    m_renderer->Flush();
    ExpectRed(95, 30, "mirrored, right side");
    ExpectGreen(65, 30, "mirrored, left side");
    ExpectBlack(101, 30, "mirrored, outside");
    ExpectRed(-95, 30, "upright, left side");
    ExpectGreen(-65, 30, "upright, right side");
    ExpectBlack(-80, 51, "upright, above");
}

// Opaque pictures are drawn without blending and a covering one saves the
// clear: neither may show. Each frame starts over a red screen with a blue
// clear colour, so a missing clear leaves red and a missing blend shows the
// source unmixed.
TEST_F(Renderer, OpaquePicturesAndTheLeftOutClearLookAsBlendedAndCleared) {
    CCImage* opaque = SolidImage("opaque", 8, 8, 0, 255, 0, 255);
    CCImage* seeThrough = SolidImage("half", 8, 8, 255, 255, 255, 128);
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(seeThrough, nullptr);
    const float coverX = kScreenWidth / 8.0f, coverY = kScreenHeight / 8.0f;
    auto startOverRed = [&] {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 1, 1);
        BeginFrame();
    };

    // Covering and opaque: the whole screen is the picture; what follows
    // blends over it again.
    startOverRed();
    m_renderer->DrawImage(opaque, 0, 0, 0, coverX, coverY);
    m_renderer->DrawImage(seeThrough, 0, 0, 0, 1, 1);
    m_renderer->Flush();
    ExpectGreen(-kScreenWidth / 2, -kScreenHeight / 2, "covered corner");
    ExpectGreen(kScreenWidth / 2 - 1, kScreenHeight / 2 - 1, "covered corner");
    ExpectPixel(0, 0, 128, 255, 128, "half white blended over the green");

    // A first quad that leaves pixels uncovered, or that shows through, or
    // no quad at all: the clear happens.
    startOverRed();
    m_renderer->DrawImage(opaque, 0, 0, 0, 1, 1);
    m_renderer->Flush();
    ExpectPixel(-kScreenWidth / 2, -kScreenHeight / 2, 0, 0, 255, "beside a small quad");
    ExpectGreen(0, 0, "the small opaque quad");

    startOverRed();
    m_renderer->DrawImage(seeThrough, 0, 0, 0, coverX, coverY);
    m_renderer->Flush();
    ExpectPixel(100, 100, 128, 128, 255, "half white over the clear colour");

    opaque->SetColor(1, 1, 1, 0.5f);
    startOverRed();
    m_renderer->DrawImage(opaque, 0, 0, 0, coverX, coverY);
    m_renderer->Flush();
    opaque->SetColor(1, 1, 1, 1);
    ExpectPixel(100, 100, 0, 128, 128, "an opaque picture at half colour alpha blends");

    startOverRed();
    m_renderer->Flush();
    ExpectPixel(0, 0, 0, 0, 255, "an empty frame");
    glClearColor(0, 0, 0, 0);
}

// The clear is left out only under a first quad that is opaque and paints
// every pixel of the surface; a quad a pixel short of any edge, or one that
// lets what lies below show, would leave the last frame's pixels on screen
// (no frame of the game starts with such a quad, so only this shows it).
// Each frame starts over red with a blue clear colour, and neither the clear
// nor the quads hold any red: a pixel with red in it is the last frame's.
TEST_F(Renderer, TheClearIsLeftOutOnlyUnderAnOpaqueFirstQuadCoveringEveryPixel) {
    CCImage* opaque = SolidImage("covering", 8, 8, 0, 255, 0, 255);
    // Green, but for a clear block of 4 x 4 texels in the top-left corner.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool clear = x < 4 && y < 4;
            rgba.insert(rgba.end(), {0, static_cast<unsigned char>(clear ? 0 : 255), 0,
                                     static_cast<unsigned char>(clear ? 0 : 255)});
        }
    }
    const std::string name = Unique("holed");
    ASSERT_TRUE(LoadPictureAtlas("holed", RgbaPicture(8, 8, rgba), {Sprite(name, 0, 0, 8, 8)}));
    CCImage* holed = Manager().GetImage(name.c_str());
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(holed, nullptr);

    // The surface runs from (-512, -384) to (512, 384); a probe is the pixel
    // whose lower-left corner it names.
    struct Case {
        const char* name;
        CCImage* image;
        float left, top, right, bottom;
        float alpha;
        int probeX, probeY;
        int r, g, b;  // the probe as a cleared frame shows it
    };
    const Case cases[] = {
        {"covering exactly", opaque, -512, 384, 512, -384, 1, 0, 383, 0, 255, 0},
        {"a pixel short of the top", opaque, -512, 383, 512, -384, 1, 0, 383, 0, 0, 255},
        {"a pixel short of the bottom", opaque, -512, 384, 512, -383, 1, 0, -384, 0, 0, 255},
        {"a pixel short of the left", opaque, -511, 384, 512, -384, 1, -512, 0, 0, 0, 255},
        {"a pixel short of the right", opaque, -512, 384, 511, -384, 1, 511, 0, 0, 0, 255},
        {"at half colour alpha", opaque, -512, 384, 512, -384, 0.5f, 0, 0, 0, 128, 128},
        {"a texture with clear texels", holed, -512, 384, 512, -384, 1, -448, 336, 0, 0, 255},
    };
    std::vector<unsigned char> frame(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
    for (const Case& c : cases) {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 1, 1);
        BeginFrame();
        c.image->SetColor(1, 1, 1, c.alpha);
        const float corners[8] = {c.left, c.top,    c.right, c.top,
                                  c.left, c.bottom, c.right, c.bottom};
        m_renderer->DrawImageQuad(c.image, corners);
        m_renderer->Flush();
        c.image->SetColor(1, 1, 1, 1);
        glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        long lastFrames = 0;
        for (std::size_t i = 0; i < frame.size(); i += 4) {
            lastFrames += frame[i] != 0;
        }
        EXPECT_EQ(lastFrames, 0) << c.name << ": pixels of the last frame left on screen";
        ExpectPixel(c.probeX, c.probeY, c.r, c.g, c.b, c.name);
    }
    glClearColor(0, 0, 0, 0);
}

TEST_F(Renderer, EachBlendModeWeighsTheDestinationByItsFactorAndAnUnknownOneAsNormal) {
    // Source texel (255, 128, 0) at alpha 128 over a destination of
    // (51, 102, 153) whose alpha is 64.
    CCImage* texel = SolidImage("texel", 8, 8, 255, 128, 0, 128);
    ASSERT_NE(texel, nullptr);
    const float sa = 128.0f / 255;
    const float src[3] = {255, 128, 0};
    const float dst[3] = {51, 102, 153};
    const float da = 64.0f / 255;
    struct Mode {
        int mode;
        float destinationFactor;
        const char* name;
    };
    const Mode modes[] = {{BLEND_ADDITIVE, 1.0f, "additive"},
                          {BLEND_NORMAL, 1.0f - sa, "normal"},
                          {BLEND_DEST_ALPHA, da, "destination alpha"},
                          {7, 1.0f - sa, "unknown value, as normal"}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        glClearColor(dst[0] / 255, dst[1] / 255, dst[2] / 255, da);
        BeginFrame();
        glClearColor(0, 0, 0, 0);
        m_renderer->SetBlendMode(m.mode);
        m_renderer->DrawImage(texel, 0, 0, 0, 1, 1);
        m_renderer->Flush();
        int expected[3];
        for (int i = 0; i < 3; ++i) {
            expected[i] = static_cast<int>(
                std::lround(std::fmin(255.0f, src[i] * sa + dst[i] * m.destinationFactor)));
        }
        ExpectPixel(0, 0, expected[0], expected[1], expected[2], m.name);
    }
}

TEST_F(Renderer, AColourSetOnASharedImageTintsEveryLaterDraw) {
    CCImage* mine = SolidImage("white", 8, 8, 255, 255, 255, 255);
    ASSERT_NE(mine, nullptr);
    CCImage* theirs = Manager().GetImage(Unique("white").c_str());
    ASSERT_EQ(mine, theirs) << "one image per name";
    mine->SetAnchor(0, 0);

    BeginFrame();
    mine->SetColor(1, 0, 0, 1);
    m_renderer->DrawImage(theirs, -100, 0, 0, 1, 1);
    m_renderer->DrawImage(theirs, 100, 0, 0, 1, 1);
    mine->SetColor(0, 0, 1, 0.5f);
    m_renderer->DrawImage(theirs, 0, 100, 0, 1, 1);
    mine->SetColor(1, 1, 1, 1);
    m_renderer->DrawImage(theirs, 0, -100, 0, 1, 1);
    m_renderer->Flush();
    ExpectRed(-96, -4, "first holder's draw");
    ExpectRed(104, -4, "second draw");
    ExpectPixel(4, 96, 0, 0, 128, "half-transparent blue");
    ExpectPixel(4, -104, 255, 255, 255, "set back to white");

    // Vertex colours off: the queued draw keeps its tint, later draws use
    // GL's current colour, and switching back on tints only later draws.
    BeginFrame();
    mine->SetColor(1, 0, 0, 1);
    m_renderer->DrawImage(mine, -100, 0, 0, 1, 1);
    m_renderer->EnableVertexColors(false);
    glColor4f(0, 1, 0, 1);
    m_renderer->DrawImage(mine, 0, 0, 0, 1, 1);
    m_renderer->EnableVertexColors(true);
    m_renderer->DrawImage(mine, 100, 0, 0, 1, 1);
    m_renderer->Flush();
    mine->SetColor(1, 1, 1, 1);
    ExpectRed(-96, -4, "queued before colours went off");
    ExpectGreen(4, -4, "drawn while colours were off");
    ExpectRed(104, -4, "drawn after colours came back");
}

TEST_F(Renderer, AFullBatchFlushesAndEverythingIsStillDrawn) {
    CCImage* dot = SolidImage("dot", 4, 4, 255, 0, 0, 255);
    ASSERT_NE(dot, nullptr);
    dot->SetAnchor(0, 0);
    BeginFrame();
    constexpr int kQuads = 400;
    auto cell = [](int i, int* x, int* y) {
        *x = -400 + (i % 40) * 20;
        *y = 300 - (i / 40) * 20;
    };
    for (int i = 0; i < kQuads; ++i) {
        int x = 0, y = 0;
        cell(i, &x, &y);
        m_renderer->DrawImage(dot, static_cast<float>(x), static_cast<float>(y), 0, 1, 1);
        if (i == 339) {
            EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 2040);
        } else if (i == 340) {
            EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 2046) << "below the mark: no flush";
        } else if (i == 341) {
            EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 6) << "at the mark: flushed first";
        }
        ASSERT_LE(m_renderer->GetQueuedVertexCount(), CCRenderer::kBatchVertices - 1);
    }
    m_renderer->Flush();
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0);
    int drawn = 0;
    for (int i = 0; i < kQuads; ++i) {
        int x = 0, y = 0;
        cell(i, &x, &y);
        drawn += Near(ReadPixel(x + 1, y - 2), 255, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(drawn, kQuads);
}

TEST_F(Renderer, ATextureChangeFlushesWhatWasQueuedFirst) {
    CCImage* red = SolidImage("red", 8, 8, 255, 0, 0, 255);
    CCImage* green = SolidImage("green", 8, 8, 0, 255, 0, 255);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    BeginFrame();
    m_renderer->DrawImage(red, -100, 0, 0, 1, 1);
    m_renderer->DrawImage(red, -50, 0, 0, 1, 1);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 12) << "same texture: one batch";
    m_renderer->DrawImage(green, 100, 0, 0, 1, 1);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 6) << "new texture: flushed first";
    m_renderer->Flush();
    // Flushed before the bind, the red quads kept their own texture.
    ExpectRed(-100, 0, "first quad");
    ExpectRed(-50, 0, "second quad");
    ExpectGreen(100, 0, "quad of the other texture");
}

TEST_F(Renderer, StateSwitchesFlushAndTheFilterAppliesOnTheNextBind) {
    // Two texels, red then green, stretched 16 times.
    CCImage* pair = TwoToneImage("pair", 2, 1);
    ASSERT_NE(pair, nullptr);
    pair->SetAnchor(0, 0);
    BeginFrame();

    struct Switch {
        const char* name;
        void (*apply)(CCRenderer*);
    };
    const Switch switches[] = {
        {"blend mode", [](CCRenderer* r) { r->SetBlendMode(BLEND_ADDITIVE); }},
        {"blend mode back", [](CCRenderer* r) { r->SetBlendMode(BLEND_NORMAL); }},
        {"vertex colours", [](CCRenderer* r) { r->EnableVertexColors(true); }},
        {"lighting 2 only flushes", [](CCRenderer* r) { r->SetLighting(2); }},
        {"lighting off", [](CCRenderer* r) { r->SetLighting(0); }},
    };
    for (const Switch& s : switches) {
        m_renderer->DrawImage(pair, 0, 0, 0, 1, 1);
        ASSERT_GT(m_renderer->GetQueuedVertexCount(), 0);
        s.apply(m_renderer);
        EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0) << s.name;
    }
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    m_renderer->SetLighting(1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_EQ(diffuse[0] + diffuse[1] + diffuse[2] + diffuse[3], 4.0f);
    m_renderer->SetLighting(2);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "2 changes nothing";
    m_renderer->SetLighting(0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    // The same filter again: no flush, no rebind.
    m_renderer->DrawImage(pair, -40, 0, 0, 16, 16);
    m_renderer->SetLinearFilter(true);
    m_renderer->DrawImage(pair, -40, 0, 0, 16, 16);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 12);
    // The other filter: still no flush until the next draw rebinds the same
    // texture with both filters set.
    m_renderer->SetLinearFilter(false);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 12);
    m_renderer->DrawImage(pair, 40, 0, 0, 16, 16);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 6);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);
    m_renderer->Flush();

    // Nearest keeps the left texel pure up to the seam; linear blends there.
    // (The linear quads were drawn with the linear filter: flushed before the
    // rebind.)
    ExpectRed(55, -8, "nearest, just left of the seam");
    ExpectGreen(56, -8, "nearest, just right of the seam");
    const Rgba blended = ReadPixel(-25, -8);
    EXPECT_GT(blended.g, 20) << "linear filtering blends towards green near the seam";
    EXPECT_GT(blended.r, 20);
}

TEST_F(Renderer, AQuadOfOneTexelPerPixelIsDrawnNearestAndLooksAsLinear) {
    // Two texels, red then green; and a plate of 20 x 20 texels, which
    // shrinks to whole pixels (as the in-game menu's plates are drawn at 95 %
    // of their height).
    CCImage* pair = TwoToneImage("pair", 2, 1);
    CCImage* plate = TwoToneImage("plate", 20, 20, true);
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(plate, nullptr);
    pair->SetAnchor(0, 0);
    plate->SetAnchor(0, 0);
    struct Case {
        const char* name;
        CCImage* image;
        float x, y, angle, scaleX, scaleY;
        bool nearest;
    };
    const Case cases[] = {
        {"one texel per pixel", pair, 10, 20, 0, 1, 1, true},
        {"on the surface's left edge", pair, -512, 384, 0, 1, 1, true},
        {"half a pixel to the right", pair, 10.5f, 20, 0, 1, 1, false},
        {"half a pixel up", pair, 10, 20.5f, 0, 1, 1, false},
        {"scaled twice", pair, 10, 20, 0, 2, 1, false},
        {"scaled half", pair, 10, 20, 0, 1, 0.5f, false},
        {"mirrored", pair, 10, 20, 0, -1, 1, false},
        {"a quarter turn", pair, 10, 20, kQuarterTurn, 1, 1, false},
        {"a plate at one texel per pixel", plate, 10, 20, 0, 1, 1, true},
        {"a plate stretched across only", plate, 10, 20, 0, 2, 1, false},
        {"a plate stretched up and down only", plate, 10, 20, 0, 1, 2, false},
        {"a plate shrunk across only, to 19 pixels", plate, 10, 20, 0, 0.95f, 1, false},
        {"a plate shrunk up and down only, to 19 pixels", plate, 10, 20, 0, 1, 0.95f, false},
    };
    // Off, every quad is sampled by the filter set.
    for (const bool shortcut : {true, false}) {
        m_renderer->SetNearestAtTexelPerPixel(shortcut);
        for (const Case& c : cases) {
            BeginFrame();
            m_renderer->DrawImage(c.image, c.x, c.y, c.angle, c.scaleX, c.scaleY);
            GLint filter = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
            EXPECT_EQ(filter, c.nearest && shortcut ? GL_NEAREST : GL_LINEAR)
                << c.name << (shortcut ? "" : ", the shortcut off");
            m_renderer->Flush();
        }
    }
    m_renderer->SetNearestAtTexelPerPixel(true);

    // Drawn nearest, the texels land whole, as linear filtering gives them
    // there; half a pixel off, linear filtering blends them.
    for (const bool shortcut : {true, false}) {
        SCOPED_TRACE(shortcut ? "drawn nearest" : "drawn linear");
        m_renderer->SetNearestAtTexelPerPixel(shortcut);
        BeginFrame();
        m_renderer->DrawImage(pair, 10, 20, 0, 1, 1);
        m_renderer->DrawImage(pair, 40.5f, 20, 0, 1, 1);
        m_renderer->Flush();
        EXPECT_TRUE(Near(ReadPixel(10, 19), 255, 0, 0, 0));
        EXPECT_TRUE(Near(ReadPixel(11, 19), 0, 255, 0, 0));
        ExpectPixel(41, 19, 128, 128, 0, "half a pixel off, between the texels");
    }
    m_renderer->SetNearestAtTexelPerPixel(true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Renderer, QuadsThatCannotChangeAPixelAreRecordedButNotDrawn) {
    CCImage* block = SolidImage("edge", 32, 16, 255, 0, 0, 255);
    ASSERT_NE(block, nullptr);
    block->SetAnchor(0, 0);
    struct Case {
        const char* name;
        float x, y, alpha;
        bool vertexColours, drawn;
    };
    const Case cases[] = {
        {"colour alpha 0", 0, 0, 0, true, false},
        {"colour alpha just above 0", 0, 0, 0.01f, true, true},
        {"alpha 0 without vertex colours (GL's colour)", 0, 0, 0, false, true},
        {"left of the surface", -600, 0, 1, true, false},
        {"ending on the surface's left edge", -544, 0, 1, true, false},
        {"one pixel column on the surface", -543, 0, 1, true, true},
        {"right of the surface", 512, 0, 1, true, false},
        {"above the surface", 0, 400, 1, true, false},
        {"starting on the surface's bottom edge", 0, -384, 1, true, false},
        {"one pixel row on the surface", 0, -383, 1, true, true},
    };
    CCDrawRecorder recorder;
    for (const Case& c : cases) {
        BeginFrame();
        m_renderer->EnableVertexColors(c.vertexColours);
        block->SetColor(1, 1, 1, c.alpha);
        recorder.Clear();
        m_renderer->SetRecorder(&recorder);
        m_renderer->DrawImage(block, c.x, c.y, 0, 1, 1);
        m_renderer->SetRecorder(nullptr);
        EXPECT_EQ(recorder.Quads().size(), 1u) << c.name;
        EXPECT_EQ(m_renderer->GetQueuedVertexCount(), c.drawn ? 6 : 0) << c.name;
        m_renderer->Flush();
    }
    block->SetColor(1, 1, 1, 1);
    BeginFrame();
    m_renderer->DrawImage(block, -543, -383, 0, 1, 1);
    m_renderer->Flush();
    ExpectRed(-512, -384, "the one pixel of the corner that lies on the surface");
}

TEST_F(Renderer, WithoutPixelOutputAFrameIsRecordedAndLeavesEveryPixel) {
    CCImage* red = SolidImage("kept", 32, 32, 255, 0, 0, 255);
    CCImage* green = SolidImage("unseen", 32, 32, 0, 255, 0, 255);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    red->SetAnchor(0, 0);
    green->SetAnchor(0, 0);
    BeginFrame();
    m_renderer->DrawImage(red, 0, 0, 0, 1, 1);
    m_renderer->DrawImage(red, 100, 0, 0, 1, 1);
    m_renderer->Flush();

    // Off: the frame's clear, its quad over the first red one and its flush
    // reach no pixel; the quad is recorded.
    m_renderer->SetPixelOutput(false);
    CCDrawRecorder recorder;
    m_renderer->SetRecorder(&recorder);
    BeginFrame();
    m_renderer->DrawImage(green, 0, 0, 0, 1, 1);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0);
    m_renderer->Flush();
    m_renderer->SetRecorder(nullptr);
    m_renderer->SetPixelOutput(true);
    ASSERT_EQ(recorder.Quads().size(), 1u);
    EXPECT_EQ(recorder.Quads()[0].image, green);
    ExpectRed(10, -10, "under the quad of the frame without pixels");
    ExpectRed(110, -10, "beside it (no clear)");

    // On again, the next frame is drawn as ever.
    BeginFrame();
    m_renderer->DrawImage(green, 0, 0, 0, 1, 1);
    m_renderer->Flush();
    ExpectGreen(10, -10, "the quad of the next frame");
    ExpectBlack(110, -10, "cleared");
}

TEST_F(Renderer, ATrimmedImageShadesOnlyItsPartAndShowsWhatTheWholeShows) {
    // 40 x 40, clear but for a figure in texels 12 to 27 across and 8 to 31
    // down whose colour and alpha change from texel to texel, so that any
    // shift of the sampling shows.
    constexpr int kSide = 40;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool figure = x >= 12 && x <= 27 && y >= 8 && y <= 31;
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(figure ? 40 + x * 5 : 0),
                         static_cast<unsigned char>(figure ? 250 - y * 6 : 0),
                         static_cast<unsigned char>(figure ? (x * 37 + y * 11) % 256 : 0),
                         static_cast<unsigned char>(figure ? 60 + (x + y) * 3 : 0)});
        }
    }
    const std::string name = Unique("figure");
    ASSERT_TRUE(LoadPictureAtlas("figure", RgbaPicture(kSide, kSide, rgba),
                                 {Sprite(name, 0, 0, kSide, kSide)}));
    CCImage* figure = Manager().GetImage(name.c_str());
    ASSERT_NE(figure, nullptr);
    // A texel more on every side of the figure (as the content generator
    // writes it).
    figure->SetTrim(11, 7, 18, 26);

    struct Case {
        const char* name;
        float x, y, angle, scale;
        bool linear;
        bool trimmed;  // drawn as its part
        int levels;    // the most a channel may differ
    };
    const Case cases[] = {
        {"one texel per pixel", 0, 0, 0, 1, true, true, 0},
        {"one texel per pixel, nearest", 0, 0, 0, 1, false, true, 0},
        {"turned and scaled", 0.3f, -0.7f, 0.7f, 1.37f, true, true, 2},
        {"scaled down", 0.25f, 0.5f, 0, 0.61f, true, true, 2},
        {"scaled, nearest", 0.3f, 0, 0, 1.37f, false, false, 0},
    };
    constexpr int kRead = 64;  // the pixels around the origin
    for (const Case& c : cases) {
        double wholeArea = 0.0, partArea = 0.0;
        const std::vector<unsigned char> whole =
            DrawnAlone(figure, c.x, c.y, c.angle, c.scale, c.linear, false, kRead, &wholeArea);
        const std::vector<unsigned char> part =
            DrawnAlone(figure, c.x, c.y, c.angle, c.scale, c.linear, true, kRead, &partArea);
        const double expectedPart = c.trimmed ? 18.0 * 26.0 / (40.0 * 40.0) : 1.0;
        EXPECT_NEAR(partArea / wholeArea, expectedPart, 1e-3) << c.name;
        const auto [most, differing] = Differences(whole, part);
        EXPECT_LE(most, c.levels) << c.name;
        EXPECT_LE(differing, 40) << c.name;
    }

    // Near a box where images are drawn whole, the image is drawn whole;
    // the next frame forgets the box.
    double area[3] = {};
    for (int frame = 0; frame < 3; ++frame) {
        BeginFrame();
        if (frame == 1) m_renderer->SetWholeDrawingBoxes({CCScreenBox::AroundPoint(30, 0, 15)});
        m_renderer->ResetStats();
        m_renderer->SetAreaCounting(true);
        m_renderer->DrawImage(figure, 0, 0, 0, 1, 1);
        m_renderer->SetAreaCounting(false);
        m_renderer->Flush();
        area[frame] = m_renderer->GetStats().area;
    }
    EXPECT_EQ(area[0], 18.0 * 26.0);
    EXPECT_EQ(area[1], 40.0 * 40.0);
    EXPECT_EQ(area[2], 18.0 * 26.0);

    // Over a part drawn before it in the frame, a part's differences could
    // add to the other's: the second is drawn whole, beside it as its part.
    // Parts of one texel per pixel differ in nothing and may lie anywhere.
    struct Pair {
        const char* name;
        float secondX, scale;
        double area;
    };
    const Pair pairs[] = {
        {"overlapping", 10.25f, 1.37f, (18.0 * 26.0 + 40.0 * 40.0) * 1.37 * 1.37},
        {"apart", 80.25f, 1.37f, 2 * 18.0 * 26.0 * 1.37 * 1.37},
        {"overlapping, one texel per pixel", 10, 1, 2 * 18.0 * 26.0},
    };
    for (const Pair& pair : pairs) {
        BeginFrame();
        m_renderer->ResetStats();
        m_renderer->SetAreaCounting(true);
        m_renderer->DrawImage(figure, 0, 0, 0, pair.scale, pair.scale);
        m_renderer->DrawImage(figure, pair.secondX, 0, 0, pair.scale, pair.scale);
        m_renderer->SetAreaCounting(false);
        m_renderer->Flush();
        EXPECT_NEAR(m_renderer->GetStats().area, pair.area, 0.01) << pair.name;
    }

    // The recorder sees the whole image where it was asked for, and the part
    // that was shown.
    CCDrawRecorder recorder;
    BeginFrame();
    m_renderer->SetRecorder(&recorder);
    figure->SetAnchor(0, 0);
    m_renderer->DrawImage(figure, 100, 200, 0, 1, 1);
    m_renderer->DrawImage(figure, 700, 200, 0, 1, 1);  // off the surface
    m_renderer->SetRecorder(nullptr);
    m_renderer->Flush();
    figure->CenterAnchor();
    ASSERT_EQ(recorder.Quads().size(), 2u);
    const CCDrawnQuad& drawn = recorder.Quads()[0];
    const float whole[8] = {100, 200, 140, 200, 100, 160, 140, 160};
    const float part[8] = {111, 193, 129, 193, 111, 167, 129, 167};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(drawn.corners[i], whole[i]) << i;
        EXPECT_FLOAT_EQ(drawn.shownCorners[i], part[i]) << i;
    }
    EXPECT_TRUE(drawn.shown);
    EXPECT_FLOAT_EQ(drawn.uMin, 0.0f);
    EXPECT_FLOAT_EQ(drawn.shownUMin, 11.0f / 40.0f);
    EXPECT_FLOAT_EQ(drawn.shownVMax, 33.0f / 40.0f);
    EXPECT_FALSE(recorder.Quads()[1].shown);
}

// Most of the game's trimmed images are not square (glyphs, shadows, coin
// markers, arrowheads), and they share their atlas with others: a part whose
// width and height were mixed up, in its place or in its texture
// coordinates, would cut the image short or show its neighbours in the
// atlas. An atlas wider than tall holds an image wider than tall and one
// taller than wide, each with clear margins of its own, a clear gutter
// around it and opaque texels beyond.
TEST_F(Renderer, ATrimmedImageWiderThanTallOrTallerThanWideShowsWhatTheWholeShows) {
    constexpr int kAtlasWidth = 96, kAtlasHeight = 64, kGutter = 2;
    struct Rect {
        int x, y, width, height;
    };
    struct Shape {
        const char* name;
        Rect place;     // in the atlas
        Rect trim;      // a texel more than the figure on every side
        float part[8];  // the part's corners when drawn at (100, 200)
        float uv[4];    // its texture rectangle: u and v min, u and v max
    };
    const Shape shapes[] = {
        {"wider than tall",
         {4, 4, 48, 20},
         {5, 2, 34, 14},
         {105, 198, 139, 198, 105, 184, 139, 184},
         {9.0f / 96, 6.0f / 64, 43.0f / 96, 20.0f / 64}},
        {"taller than wide",
         {60, 4, 20, 48},
         {2, 5, 14, 34},
         {102, 195, 116, 195, 102, 161, 116, 161},
         {62.0f / 96, 9.0f / 64, 76.0f / 96, 43.0f / 64}},
    };
    auto inside = [](int x, int y, int left, int top, int width, int height) {
        return x >= left && x < left + width && y >= top && y < top + height;
    };
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kAtlasHeight; ++y) {
        for (int x = 0; x < kAtlasWidth; ++x) {
            bool figure = false, clear = false;
            for (const Shape& s : shapes) {
                const Rect& p = s.place;
                figure = figure || inside(x, y, p.x + s.trim.x + 1, p.y + s.trim.y + 1,
                                          s.trim.width - 2, s.trim.height - 2);
                clear = clear || inside(x, y, p.x - kGutter, p.y - kGutter, p.width + 2 * kGutter,
                                        p.height + 2 * kGutter);
            }
            // Figure and the texels beyond change from texel to texel, so
            // that any shift of the sampling shows.
            if (figure) {
                rgba.insert(rgba.end(), {static_cast<unsigned char>(30 + x * 2),
                                         static_cast<unsigned char>(250 - y * 3),
                                         static_cast<unsigned char>((x * 37 + y * 11) % 256),
                                         static_cast<unsigned char>(80 + (x + y) % 160)});
            } else if (clear) {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
            } else {
                rgba.insert(rgba.end(), {static_cast<unsigned char>(255 - x),
                                         static_cast<unsigned char>(y * 4), 200, 255});
            }
        }
    }
    std::vector<std::string> sprites;
    for (const Shape& s : shapes) {
        sprites.push_back(
            Sprite(Unique(s.name), s.place.x, s.place.y, s.place.width, s.place.height));
    }
    ASSERT_TRUE(LoadPictureAtlas("shapes", RgbaPicture(kAtlasWidth, kAtlasHeight, rgba), sprites));

    struct Drawing {
        const char* name;
        float x, y, angle, scale;
        bool linear;
        int levels;  // the most a channel may differ
    };
    const Drawing drawings[] = {
        {"one texel per pixel", 0, 0, 0, 1, true, 0},
        {"one texel per pixel, nearest", 0, 0, 0, 1, false, 0},
        {"turned and scaled", 0.3f, -0.7f, 0.7f, 1.37f, true, 2},
        {"scaled down", 0.25f, 0.5f, 0, 0.61f, true, 2},
    };
    constexpr int kRead = 96;  // the pixels around the origin, all of either image
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        CCImage* image = Manager().GetImage(Unique(s.name).c_str());
        ASSERT_NE(image, nullptr);
        image->SetTrim(s.trim.x, s.trim.y, s.trim.width, s.trim.height);
        for (const Drawing& d : drawings) {
            double wholeArea = 0.0, partArea = 0.0;
            const std::vector<unsigned char> whole =
                DrawnAlone(image, d.x, d.y, d.angle, d.scale, d.linear, false, kRead, &wholeArea);
            const std::vector<unsigned char> part =
                DrawnAlone(image, d.x, d.y, d.angle, d.scale, d.linear, true, kRead, &partArea);
            EXPECT_NEAR(partArea / wholeArea,
                        static_cast<double>(s.trim.width * s.trim.height) /
                            (s.place.width * s.place.height),
                        1e-3)
                << d.name;
            const auto [most, differing] = Differences(whole, part);
            EXPECT_LE(most, d.levels) << d.name;
            EXPECT_LE(differing, 40) << d.name;
        }

        // Where the part lands and what of the atlas it shows.
        CCDrawRecorder recorder;
        BeginFrame();
        m_renderer->SetRecorder(&recorder);
        image->SetAnchor(0, 0);
        m_renderer->DrawImage(image, 100, 200, 0, 1, 1);
        m_renderer->SetRecorder(nullptr);
        m_renderer->Flush();
        ASSERT_EQ(recorder.Quads().size(), 1u);
        const CCDrawnQuad& drawn = recorder.Quads()[0];
        ASSERT_TRUE(drawn.shown);
        for (int i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(drawn.shownCorners[i], s.part[i]) << "corner value " << i;
        }
        EXPECT_FLOAT_EQ(drawn.shownUMin, s.uv[0]);
        EXPECT_FLOAT_EQ(drawn.shownVMin, s.uv[1]);
        EXPECT_FLOAT_EQ(drawn.shownUMax, s.uv[2]);
        EXPECT_FLOAT_EQ(drawn.shownVMax, s.uv[3]);
    }
}

// A box's pixels and cells come from floats that may lie far beyond int's
// range (a part scaled or placed so): they are clamped first, so that such a
// part claims the cells of the surface it covers, and a float's conversion
// never leaves its defined range.
TEST(ClampedToInt, ClampsHugeNegativeAndNotANumberIntoItsRange) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        float v;
        int lo, hi, expected;
    };
    const Case cases[] = {
        {3.0f, 0, 10, 3},
        {0.0f, 0, 10, 0},
        {10.0f, 0, 10, 10},
        {-5.0f, -10, 10, -5},
        {-2.0f, 0, 10, 0},
        {12.0f, 0, 10, 10},
        {1e37f, 0, 256, 256},
        {-3.75e37f, 0, 256, 0},
        {3e38f, -1, 1025, 1025},
        {-3e38f, -1, 1025, -1},
        {std::numeric_limits<float>::infinity(), 0, 7, 7},
        {-std::numeric_limits<float>::infinity(), 0, 7, 0},
        {std::numeric_limits<float>::quiet_NaN(), -1, 5, -1},
        {2147483520.0f, kMin, kMax, 2147483520},
        {2147483648.0f, kMin, kMax, kMax},
        {-2147483648.0f, kMin, kMax, kMin},
        {-3e9f, kMin, kMax, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedToInt(c.v, c.lo, c.hi), c.expected)
            << c.v << " in [" << c.lo << ", " << c.hi << "]";
    }
}

TEST_F(Renderer, ATrimmedPartBeyondIntsRangeClaimsTheCellsOfTheSurfaceItCovers) {
    CCImage* figure = SolidImage("beyond", 40, 40, 200, 100, 50, 255);
    ASSERT_NE(figure, nullptr);
    figure->SetTrim(11, 7, 18, 26);
    struct Case {
        const char* name;
        bool before;  // a part drawn before in the frame, at:
        float x, scale;
        float secondX;  // the second part, scaled by 1.37
        bool secondWhole;
    };
    const Case cases[] = {
        {"nothing before it", false, 0, 1, 0.3f, false},
        {"a part scaled over the whole surface", true, 0, 1e36f, 0.3f, true},
        {"a part far past the right edge, beside the second", true, 3e38f, 1, 500, true},
        {"a part far past the left edge, beside the second", true, -3e38f, 1, -500, true},
        {"a part far past the right edge, away from the second", true, 3e38f, 1, 0.3f, false},
    };
    for (const Case& c : cases) {
        BeginFrame();
        if (c.before) m_renderer->DrawImage(figure, c.x, 0, 0, c.scale, c.scale);
        CCDrawRecorder recorder;
        m_renderer->SetRecorder(&recorder);
        m_renderer->DrawImage(figure, c.secondX, 0, 0, 1.37f, 1.37f);
        m_renderer->SetRecorder(nullptr);
        m_renderer->Flush();
        ASSERT_EQ(recorder.Quads().size(), 1u) << c.name;
        const CCDrawnQuad& second = recorder.Quads()[0];
        ASSERT_TRUE(second.shown) << c.name;
        EXPECT_EQ(std::equal(std::begin(second.corners), std::end(second.corners),
                             std::begin(second.shownCorners)),
                  c.secondWhole)
            << c.name;
    }
}

TEST_F(Renderer, WarmingTheDriverLeavesNothingASceneCouldSee) {
    using Shape = CCWarmTexture;
    // Ending lit, added and nearest.
    const CCWarmState states[] = {
        {Shape::kNotPowerOfTwo, BLEND_NORMAL, false, true, false},
        {Shape::kPowerOfTwo, BLEND_NORMAL, true, false, false},
        {Shape::kNotPowerOfTwo, BLEND_DEST_ALPHA, false, false, false},
        {Shape::kPowerOfTwo, BLEND_ADDITIVE, false, false, true},
    };
    CCImage* half = TwoToneImage("tone", 8, 8);
    ASSERT_NE(half, nullptr);
    half->SetColor(1, 1, 1, 0.7f);
    // A turned, scaled, blended image over a known clear; `screenStart` sets
    // what every screen sets first, else only Begin2D runs.
    auto frame = [&](bool screenStart) {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        if (screenStart) {
            BeginFrame();
        } else {
            m_renderer->Begin2D();
        }
        m_renderer->DrawImage(half, 0.5f, 0, 0.3f, 3, 3);
        m_renderer->Flush();
        glClearColor(0, 0, 0, 0);
        std::vector<unsigned char> pixels(64 * 64 * 4);
        glReadPixels(kScreenWidth / 2 - 32, kScreenHeight / 2 - 32, 64, 64, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const std::vector<unsigned char> asAScreenDraws = frame(true);

    CCDrawRecorder recorder;
    m_renderer->SetRecorder(&recorder);
    m_renderer->SetBlendMode(BLEND_ADDITIVE);
    m_renderer->EnableVertexColors(false);
    m_renderer->SetLinearFilter(false);
    WarmDriverStates(states, 4);
    m_renderer->SetRecorder(nullptr);
    EXPECT_TRUE(recorder.Quads().empty()) << "warm-up quads reached a test's recorder";
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    // Normal blending, vertex colours and linear filtering are set again.
    EXPECT_EQ(frame(false), asAScreenDraws);
    half->SetColor(1, 1, 1, 1);
}

TEST_F(Renderer, TheStatisticsCountWhatReachesTheSurface) {
    // 10 x 10 pictures, anchored at their centre.
    CCImage* opaque = SolidImage("counted_opaque", 10, 10, 0, 255, 0, 255);
    CCImage* half = SolidImage("counted_half", 10, 10, 255, 255, 255, 128);
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(half, nullptr);
    BeginFrame();
    m_renderer->ResetStats();
    if (!m_renderer->SetPixelCounting(true)) GTEST_SKIP() << "no occlusion queries";
    m_renderer->SetAreaCounting(true);
    // 100 opaque pixels; 20 x 20 blended ones on the top-left corner, a
    // quarter of them on the surface; a quad beside the surface, which
    // reaches none.
    m_renderer->DrawImage(opaque, 0, 0, 0, 1, 1);
    m_renderer->DrawImage(half, -kScreenWidth / 2.0f, kScreenHeight / 2.0f, 0, 2, 2);
    m_renderer->DrawImage(half, kScreenWidth, 0, 0, 1, 1);
    m_renderer->Flush();
    CCRenderer::Stats stats = m_renderer->GetStats();
    EXPECT_EQ(stats.quads, 2);
    EXPECT_DOUBLE_EQ(stats.area, 100.0 + 100.0);
    EXPECT_EQ(stats.opaquePixels, 100);
    EXPECT_EQ(stats.blendedPixels, 100);
    EXPECT_EQ(stats.drawCalls, 2) << "one batch opaque, one blended";
    EXPECT_EQ(stats.flushes, 1);

    // A copy written over the surface counts as one opaque quad covering it.
    m_renderer->CoverSurfaceDirectly(opaque);
    m_renderer->SetPixelCounting(false);
    m_renderer->SetAreaCounting(false);
    stats = m_renderer->GetStats();
    EXPECT_EQ(stats.quads, 3);
    EXPECT_DOUBLE_EQ(stats.area, 200.0 + kScreenWidth * kScreenHeight);
    EXPECT_EQ(stats.opaquePixels, 100 + kScreenWidth * kScreenHeight);
    m_renderer->ResetStats();
    EXPECT_EQ(m_renderer->GetStats().quads, 0);
}

TEST_F(Renderer, FlushOnAnEmptyBatchAndNullImagesAreHarmless) {
    BeginFrame();
    m_renderer->Flush();
    m_renderer->Flush();
    m_renderer->DrawImage(nullptr, 0, 0, 1, 1, 1);
    m_renderer->DrawImageQuad(nullptr, nullptr);
    m_renderer->BindTexture(nullptr);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace qvtest
