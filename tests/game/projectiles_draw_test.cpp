// Bolts and beams drawn with a live renderer into the offscreen framebuffer:
// the glow lies where the shot runs and nowhere else, and every drawer leaves
// normal blending and no lighting behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "drawing/gl_test_context.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "sim_world.h"

namespace {

using qvtest::ReadPixel;

// A pixel counts as lit when its three channels sum above 60 out of 765. Against the opaque black
// clear of SetUp, this means some glow landed there.
bool Lit(const qvtest::Rgba& p) {
    return p.r + p.g + p.b > 60;
}
// Dark allows a channel sum of at most 9, so a pixel the drawers never touched (0 after the black
// clear) passes, and any faint spill fails.
bool Dark(const qvtest::Rgba& p) {
    return p.r + p.g + p.b < 10;
}

// Each test needs a live GL context and is skipped with the context's failure message when none
// can be made. The fixture leaves normal blending set, a white image for the drawers, one spawned
// enemy as the target and a black framebuffer.
class ShotDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string& failure = qvtest::EnsureGLContext();
        if (!failure.empty()) {
            GTEST_SKIP() << failure;
        }
        renderer = CCRenderer::GetInstance();
        renderer->Begin2D();
        renderer->SetBlendMode(BLEND_NORMAL);
        // An opaque white picture in every slot the drawers take an image from.
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // 8 by 8 texels of RGBA, 256 bytes, all 255: every sample the drawers take is opaque
        // white.
        const std::vector<unsigned char> white(8 * 8 * 4, 255);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        texture = std::make_unique<CCTexture>(id, 8.0f, 8.0f);
        image = std::make_unique<CCImage>(texture.get(), 0.0f, 0.0f, 8.0f, 8.0f);
        image->SetColor(1.0f, 1.0f, 1.0f, 0.5f);
        // The world is built around this image, which is how the drawers come to sample the white
        // texture.
        sim = std::make_unique<SimWorld>(image.get());
        sim->enemies().Spawn(0, 1);
        target = sim->enemies().m_active.back();
        // The clear comes last, after everything SetUp draws from, so each test starts from a
        // black field in which any lit pixel was put there by the shot under test.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // SetUp chose BLEND_NORMAL, whose destination factor is GL_ONE_MINUS_SRC_ALPHA. A drawer that
    // switches blending or turns on lighting and leaves it that way fails here.
    void ExpectStateRestored() {
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_DST, &destination);
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    }

    CCRenderer* renderer = nullptr;
    std::unique_ptr<CCTexture> texture;
    std::unique_ptr<CCImage> image;
    std::unique_ptr<SimWorld> sim;
    CCEnemy_0* target = nullptr;
};

TEST_F(ShotDrawing, ABeamGlowsAlongItsHeadingAcrossTheField) {
    target->m_x = 60.0f;
    target->m_y = 0.0f;
    CCTower_5 tower(&sim->world);
    sim->bullet<CCBullet_5_List>(5).Fire(0, 0.0f, 0.0f, target, &tower);
    sim->bullets[5]->Draw();
    // Flushing before the checks makes the state queries and pixel reads see the renderer after
    // all of the beam's drawing.
    renderer->Flush();
    ExpectStateRestored();
    // With the target at (60, 0) and the beam fired from the origin, the heading is 0. Lit pixels
    // at x 200 and 500 show the beam runs past the target, while x -200 behind the tower and y
    // ±100 beside it stay dark.
    for (int x : {20, 200, 500}) {
        EXPECT_TRUE(Lit(ReadPixel(x, -5))) << x;  // beyond the target too
    }
    EXPECT_TRUE(Dark(ReadPixel(-200, 0)));
    EXPECT_TRUE(Dark(ReadPixel(200, 100)));
    EXPECT_TRUE(Dark(ReadPixel(200, -100)));
}

// The target is 150 straight above the tower, so (0, 75) lies midway along the bolt. The points
// beyond the target at y 250, behind the tower at y -100 and 80 to the side must stay unlit.
TEST_F(ShotDrawing, BoltsOfBothKindsJoinTheTowerToTheTargetOnly) {
    for (int kind : {4, 10}) {
        SCOPED_TRACE(kind);
        // The clear is repeated for each kind so that kind 10 is judged on its own glow, not on
        // what kind 4 left.
        glClear(GL_COLOR_BUFFER_BIT);
        target->m_x = 0.0f;
        target->m_y = 150.0f;
        CCTower_4 tower4(&sim->world);
        CCTower_10 tower10(&sim->world);
        if (kind == 4) {
            sim->bullet<CCBullet_4_List>(4).Fire(0, 0.0f, 0.0f, target, &tower4, 1);
        } else {
            sim->bullet<CCBullet_10_List>(10).Fire(0, 0.0f, 0.0f, target, &tower10, 1);
        }
        sim->bullets[kind]->Draw();
        renderer->Flush();
        ExpectStateRestored();
        EXPECT_TRUE(Lit(ReadPixel(0, 75)));
        EXPECT_TRUE(Dark(ReadPixel(0, 250)));
        EXPECT_TRUE(Dark(ReadPixel(0, -100)));
        EXPECT_TRUE(Dark(ReadPixel(80, 75)));
        // Clear followed by Update(1.0f) returns the bolt to its pool, as the level reset does.
        sim->bullets[kind]->Clear();
        sim->bullets[kind]->Update(1.0f);
    }
}

}  // namespace
