// The renderer's recorder: each queued quad with its image, corners, colour,
// blend mode, filter and lighting, as the renderer was asked to draw it, and
// nothing while no recorder is set.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "drawn_quads.h"
#include "engine/texture.h"

namespace qvtest {
namespace {

// Every test starts from BeginFrame, so blending is normal and vertex colours are on. The image is
// the 20 x 10 region at (8, 16) of a 64 x 64 texture. The second texture exists only to force a
// new bind.
class DrawRecorder : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        BeginFrame();
    }
    CCTexture texture{0, 64, 64};
    CCTexture other{0, 64, 64};
    CCImage image{&texture, 8, 16, 20, 10};
};

TEST_F(DrawRecorder, RecordsNothingWhileNoRecorderIsSet) {
    // No recorder is set yet, so this quad must not show up in any record made later.
    m_renderer->DrawImage(&image, 0, 0, 0, 1, 1);
    {
        // The recorder is set only while this object lives; its destructor sets the renderer's
        // recorder back to null.
        RecordedDraws draws;
        m_renderer->DrawImage(&image, 0, 0, 0, 1, 1);
        EXPECT_EQ(draws.size(), 1u);
    }
    RecordedDraws later;
    // Flushing the quads already queued adds nothing to a new record, because a quad is recorded
    // when it is queued, not when it is drawn.
    m_renderer->Flush();
    EXPECT_EQ(later.size(), 0u);
}

TEST_F(DrawRecorder, AnImageDrawHasItsAnchorOnThePointItsScaleAndItsTurn) {
    RecordedDraws draws;
    image.SetAnchor(5, 2);
    m_renderer->DrawImage(&image, 100, 50, 0, 2, 3);
    // Counter-clockwise a quarter turn about the point.
    m_renderer->DrawImage(&image, 0, 0, 90 * kDegree, 1, 1);
    ASSERT_EQ(draws.size(), 2u);
    // Anchor (5, 2) scaled by (2, 3) puts the left edge at 100 - 10 = 90 and the top at 50 + 6 =
    // 56. The 20 x 10 size scaled to 40 x 30 gives the right edge at 130 and the bottom at 26.
    const float placed[8] = {90, 56, 130, 56, 90, 26, 130, 26};
    EXPECT_TRUE(SameCorners(draws[0], placed));
    // Unturned, the corners are (-5, 2), (15, 2), (-5, -8) and (15, -8); a quarter turn maps (x,
    // y) to (-y, x).
    const float turned[8] = {-2, -5, -2, 15, 8, -5, 8, 15};
    EXPECT_TRUE(SameCorners(draws[1], turned));
    EXPECT_TRUE(IsDraw(draws[1], {&image, 0, 0, 90 * kDegree, 1, 1}));
    // The same image and place without the turn must not match, so IsDraw really compares the
    // angle.
    EXPECT_FALSE(IsDraw(draws[1], {&image, 0, 0, 0, 1, 1}));
    EXPECT_EQ(draws[0].image, &image);
    EXPECT_EQ(draws[0].texture, &texture);
    // uMin is the region's x over the texture width, 8 / 64; vMax is its bottom, (16 + 10) / 64.
    EXPECT_FLOAT_EQ(draws[0].uMin, 8.0f / 64);
    EXPECT_FLOAT_EQ(draws[0].vMax, 26.0f / 64);
}

TEST_F(DrawRecorder, EachQuadKeepsTheColourAndStateItWasQueuedIn) {
    RecordedDraws draws;
    image.SetColor(0.5f, 0.8f, 1.0f, 0.25f);
    m_renderer->SetBlendMode(BLEND_ADDITIVE);
    m_renderer->SetLinearFilter(false);
    // Corners in the order top-left, top-right, bottom-left, bottom-right, the same order
    // CornersOf produces.
    const float corners[8] = {0, 10, 10, 10, 0, 0, 10, 0};
    m_renderer->DrawImageQuad(&image, corners);
    // These changes come after the first quad is queued and must not reach it, since each quad
    // keeps a copy of the state it was queued in.
    image.SetColor(1, 1, 1, 1);
    m_renderer->SetLighting(1);
    m_renderer->SetBlendMode(BLEND_DEST_ALPHA);
    m_renderer->DrawImage(&image, 0, 0, 0, 1, 1);
    // The filter applies at the next bind: a second texture binds linear.
    m_renderer->SetLinearFilter(true);
    m_renderer->SetLighting(0);
    // 7 names no blend mode.
    m_renderer->SetBlendMode(7);
    CCImage second{&other, 0, 0, 4, 4};
    m_renderer->DrawImage(&second, 0, 0, 0, 1, 1);
    ASSERT_EQ(draws.size(), 3u);

    EXPECT_TRUE(SameCorners(draws[0], corners));
    EXPECT_TRUE(HasColour(draws[0], 0.5f, 0.8f, 1.0f, 0.25f));
    EXPECT_EQ(draws[0].blendMode, BLEND_ADDITIVE);
    EXPECT_FALSE(draws[0].linearFilter);
    EXPECT_FALSE(draws[0].lighting);
    EXPECT_TRUE(draws[0].vertexColors);

    EXPECT_TRUE(HasColour(draws[1], 1, 1, 1, 1));
    EXPECT_EQ(draws[1].blendMode, BLEND_DEST_ALPHA);
    EXPECT_TRUE(draws[1].lighting);

    EXPECT_EQ(draws[2].blendMode, BLEND_NORMAL) << "any other mode blends normally";
    EXPECT_TRUE(draws[2].linearFilter);
    EXPECT_FALSE(draws[2].lighting);

    // A new screen starts in normal blending without lighting.
    m_renderer->SetBlendMode(BLEND_ADDITIVE);
    m_renderer->SetLighting(1);
    // BeginFrame resets only blending and vertex colours, so the lighting reset must come from
    // Begin2D.
    BeginFrame();
    // Drops the earlier quads so that index 0 is the draw that follows.
    draws.Clear();
    m_renderer->DrawImage(&image, 0, 0, 0, 1, 1);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blendMode, BLEND_NORMAL);
    EXPECT_FALSE(draws[0].lighting);
}

}  // namespace
}  // namespace qvtest
