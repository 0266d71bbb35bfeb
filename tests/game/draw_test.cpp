// Drawing the playing screen's lists with a live renderer: every list draws
// what it holds, with or without images, and leaves normal blending behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "drawing/gl_test_context.h"
#include "engine/draw_recorder.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "sim_world.h"

namespace {

// Something of every kind that the lists draw: walkers, a boss and a stone
// with health bars and slow icons, a picked enemy, built and empty pads with
// both menus open, coins, markers, particles and projectiles.
void Populate(SimWorld& sim) {
    CCGameWorld& w = sim.world;
    for (int kind : {0, 5, 104}) {
        sim.enemies().Spawn(kind, 1);
    }
    sim.enemies().SpawnStone(252, 0, 0, 100);
    for (CCEnemy_0* e : sim.enemies().m_active) {
        e->m_hp *= 0.5f;
        e->m_hitBarVisible = 1;
        e->m_slowLevel = 2;
    }
    sim.pads().AddPad(1, 0, 0, 0, 0, 40, 40);
    sim.pads().AddPad(2, 0, 0, 100, 0, 40, 40);
    sim.pads2().AddPad(3, 0, 0, 200, 0, 40, 40);
    sim.pads2().AddPad(4, 0, 0, 300, 0, 40, 40);
    sim.pads().RestoreTower(1, TOWER_FIRE, 2);
    sim.pads2().RestoreTower(3, TOWER_FIRE_2, 4);
    sim.pads().m_mouseX = 0;
    sim.pads().m_mouseY = 0;
    sim.world.m_combatManager->PickFocusTarget(0);
    std::fill(std::begin(w.m_towerAvailable[0]), std::end(w.m_towerAvailable[0]), 1);
    sim.pads().m_mouseX = 100;
    sim.pads().OnMousePress(0);  // build menu of pad 2
    sim.pads2().m_mouseX = 200;
    sim.pads2().OnMousePress(0);  // tower menu of pad 3
    sim.coins().Add(0, 10, 10);
    sim.markers().Add(50, 10, 10);
    sim.explosions().AddKillBurst(0, 0);
    sim.explosions().AddSmokePuff(0, 0);
    sim.explosions().Add(0, 0, 505, 3);
    CCEnemy_0* target = sim.enemies().m_active[0];
    sim.bullet<CCBullet_0_List>(0).Fire(1, 0, 0, target);
    sim.bullet<CCBullet_1_List>(1).Fire(2, 0, 0, target);
    sim.bullet<CCBullet_3_List>(3).Fire(0, 0, 0, target);
    sim.bullet<CCBullet_7_List>(7).Fire(1, 0, 0, target);
}

// In the order of the playing screen.
void DrawAll(SimWorld& sim) {
    sim.coins().Draw();
    sim.pads().DrawPads();
    sim.pads2().DrawPads();
    sim.bullets[2]->Draw();
    sim.enemies().Draw();
    sim.pads().Draw();
    sim.pads2().Draw();
    sim.pads().DrawLevelMarks();
    sim.pads2().DrawLevelMarks();
    for (int k : {0, 1, 3, 4, 5, 6, 7, 9, 10, 11}) {
        sim.bullets[k]->Draw();
    }
    sim.markers().Draw();
    sim.explosions().Draw();
}

GLint BlendDestination() {
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST, &destination);
    return destination;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string& failure = qvtest::EnsureGLContext();
        if (!failure.empty()) {
            GTEST_SKIP() << failure;
        }
        renderer = CCRenderer::GetInstance();
        renderer->Begin2D();
        renderer->SetBlendMode(BLEND_NORMAL);
    }

    CCRenderer* renderer = nullptr;
};

TEST_F(Drawing, WithoutImagesNothingIsQueuedAndNothingBreaks) {
    SimWorld sim;
    Populate(sim);
    renderer->Flush();
    DrawAll(sim);
    EXPECT_EQ(renderer->GetQueuedVertexCount(), 0);
    EXPECT_EQ(BlendDestination(), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(Drawing, WithImagesEveryListQueuesItsQuads) {
    CCTexture texture(0, 64, 64);
    CCImage image(&texture, 0, 0, 8, 8);
    SimWorld sim(&image);
    Populate(sim);
    renderer->Flush();
    // Counted as asked for: the renderer leaves out quads off the surface.
    CCDrawRecorder recorder;
    renderer->SetRecorder(&recorder);
    sim.enemies().Draw();
    // Four bodies, the marker, four bars of two images and four slow icons.
    EXPECT_EQ(recorder.Quads().size(), 4u + 1 + 8 + 4);
    recorder.Clear();
    sim.pads().Draw();  // build menu: box, six buttons of base, icon and label
    EXPECT_EQ(recorder.Quads().size(), 1u + 6 * 3);
    renderer->SetRecorder(nullptr);
    renderer->Flush();
    DrawAll(sim);
    EXPECT_EQ(BlendDestination(), GL_ONE_MINUS_SRC_ALPHA);
    // The explosions are drawn in the colour of each particle.
    sim.explosions().m_list->m_active.back()->SetColor(0.25f, 0.5f, 0.75f, 1.0f);
    sim.explosions().Draw();
    EXPECT_EQ(image.m_color.r, 0.25f);
    renderer->Flush();
}

}  // namespace
