// The rings and the range disc on a real frame: where they light the screen,
// and that they leave normal blending behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "drawing/drawing_fixture.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "sim_world.h"

namespace {

using qvtest::ReadPixel;

// A pixel counts as lit when its red, green and blue channels add up to more than 60, so the
// cleared background reads as unlit.
bool Lit(const qvtest::Rgba& p) {
    return p.r + p.g + p.b > 60;
}

// Reads the current destination blend factor; each test checks it against GL_ONE_MINUS_SRC_ALPHA
// after drawing to show normal blending was left in place.
GLint BlendDestination() {
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST, &destination);
    return destination;
}

class TowerDrawing : public qvtest::GLTest {
protected:
    void SetUp() override {
        qvtest::GLTest::SetUp();
        BeginFrame();
    }

    // Images without a texture draw in their own colour.
    CCTexture texture{0, 64, 64};
    CCImage image{&texture, 0, 0, 8, 8};
    SimWorld sim{&image};
};

TEST_F(TowerDrawing, ThePulseRingLightsADiscTwentyPixelsBeyondItsRadius) {
    // One pad with id 1 at the origin, 40 by 40; RestoreTower then builds the ring tower on it at
    // level 4.
    sim.pads().AddPad(1, 0, 0, 0, 0, 40, 40);
    sim.pads().RestoreTower(1, TOWER_FIRE, 4);
    auto& ring = *static_cast<CCTower_2*>(sim.pads().m_activePads[0]->CurrentTower());
    ring.DrawRing();  // no ring running: nothing
    m_renderer->Flush();
    EXPECT_FALSE(Lit(ReadPixel(30, 10)));

    ring.m_ringActive = 1;
    ring.m_ringPhase = RING_HOLD;
    ring.m_ringRadius = 40;
    ring.DrawRing();
    m_renderer->Flush();
    // With radius 40 the disc reaches 60: (30, 10) lies about 31.6 from the centre and (-10, -55)
    // about 55.9, both inside.
    EXPECT_TRUE(Lit(ReadPixel(30, 10)));
    EXPECT_TRUE(Lit(ReadPixel(-10, -55)));
    // (65, 0) lies 65 out and (-50, -50) about 70.7, both beyond the 60 edge.
    EXPECT_FALSE(Lit(ReadPixel(65, 0)));
    EXPECT_FALSE(Lit(ReadPixel(-50, -50)));
    EXPECT_EQ(BlendDestination(), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(TowerDrawing, TheFieldRingLightsTheBandFromRadiusTwentyToTheRangeInItsLevelsColour) {
    sim.pads2().AddPad(1, 0, 0, 0, 0, 40, 40);
    sim.pads2().RestoreTower(1, TOWER_FIRE_2, 1);
    auto& ring = *static_cast<CCTower_8*>(sim.pads2().m_activePads[0]->CurrentTower());
    float range = sim.world.m_towerRange[TOWER_FIRE_2][1];
    ring.m_ringActive = 1;
    ring.m_ringAlpha = 0.4f;
    ring.DrawRing();
    m_renderer->Flush();
    // A point 15 pixels inside the range, near the x axis, lies in the band between radius 20 and
    // the range.
    qvtest::Rgba band = ReadPixel(static_cast<int>(range) - 15, 3);
    EXPECT_TRUE(Lit(band));
    // Level 1 draws red from the fourth table, green and blue from the second
    // and third: 0.6 against 0.9.
    EXPECT_LT(band.r, band.g);
    // (5, 5) lies about 7.1 from the centre, inside the unlit hole of radius 20.
    EXPECT_FALSE(Lit(ReadPixel(5, 5)));
    EXPECT_FALSE(Lit(ReadPixel(static_cast<int>(range) + 5, 0)));
    EXPECT_EQ(BlendDestination(), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(TowerDrawing, TheTowerMenuShowsTheRangeDiscOfTheSelectedTower) {
    CCActiveTower_2_List& list = sim.pads2();
    list.AddPad(1, 0, 0, 0, 0, 40, 40);
    list.RestoreTower(1, TOWER_GUN_2, 4);
    list.m_mouseX = 0;
    list.m_mouseY = 0;
    // A press on the built pad opens its tower menu, which the assert confirms before the disc is
    // drawn.
    list.OnMousePress(0);
    ASSERT_EQ(list.m_menuState, MENU_TOWER);
    float range = sim.world.m_towerRange[TOWER_GUN_2][4];
    list.DrawRangeDisc(0, 0, range);
    m_renderer->Flush();
    EXPECT_TRUE(Lit(ReadPixel(static_cast<int>(range) - 5, -2)));
    EXPECT_FALSE(Lit(ReadPixel(static_cast<int>(range) + 5, 0)));
    EXPECT_EQ(BlendDestination(), GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace
