// The playing screen draws turrets and other trimmed images as their trimmed
// part, except where a running ring may cover them: a ring blends by the
// alpha below it, which would enlarge the part's rounding differences, so
// there they are drawn whole.
#include <cmath>

#include "app/cc_world_lists.h"
#include "app_fixture.h"
#include "engine/draw_recorder.h"
#include "engine/renderer.h"
#include "towers/cc_pad_list.h"
#include "towers/cc_towers.h"

namespace apptest {
namespace {

class TrimmedDrawingTest : public AppTest {
protected:
    // The recorded quad of the turret on `pad`: drawn by the tower, centred
    // on the pad, from the turret texture.
    const CCDrawnQuad* TurretOf(const CCDrawRecorder& recorder, const CCPadRecord& pad) {
        const CCTexture* turrets = World().m_towerTurretImages[0][0][0]->m_texture;
        const CCImage* base = World().m_towerBaseImages[pad.m_kind];
        for (const CCDrawnQuad& quad : recorder.Quads()) {
            const float* c = quad.corners;
            const float cx = (c[0] + c[6]) / 2.0f, cy = (c[1] + c[7]) / 2.0f;
            if (quad.texture == turrets && quad.image != base && std::fabs(cx - pad.m_x) < 1.0f &&
                std::fabs(cy - pad.m_y) < 1.0f) {
                return &quad;
            }
        }
        return nullptr;
    }
    static bool Whole(const CCDrawnQuad& quad) {
        for (int i = 0; i < 8; ++i) {
            if (quad.shownCorners[i] != quad.corners[i]) return false;
        }
        return true;
    }
};

TEST_F(TrimmedDrawingTest, WhatARunningRingMayCoverIsDrawnWholeAndTheRestAsItsPart) {
    m_app->m_screenState = SCREEN_PLAYING;
    CCPadList& pads = CurrentPads(World());
    ASSERT_GE(pads.m_activePads.size(), 10u);
    // A gun under the ring of the pad drawn after it, and one far from it.
    CCPadRecord& near = *pads.m_activePads[0];
    CCPadRecord& ringPad = *pads.m_activePads[1];
    CCPadRecord* far = nullptr;
    for (CCPadRecord* pad : pads.m_activePads) {
        if (std::hypot(pad->m_x - ringPad.m_x, pad->m_y - ringPad.m_y) > 250.0f) {
            far = pad;
            break;
        }
    }
    ASSERT_NE(far, nullptr);
    ASSERT_LT(std::hypot(near.m_x - ringPad.m_x, near.m_y - ringPad.m_y), 80.0f);
    pads.RestoreTower(near.m_padId, TOWER_GUN, 0);
    pads.RestoreTower(far->m_padId, TOWER_GUN, 0);
    pads.RestoreTower(ringPad.m_padId, TOWER_FIRE, 0);
    auto* ring = dynamic_cast<CCTower_2*>(ringPad.CurrentTower());
    ASSERT_NE(ring, nullptr);

    CCRenderer* renderer = CCRenderer::GetInstance();
    for (const bool running : {true, false}) {
        ring->m_ringActive = running ? 1 : 0;
        ring->m_ringRadius = 60.0f;
        ring->m_ringDirection = 1;
        CCDrawRecorder recorder;
        renderer->SetRecorder(&recorder);
        m_app->Draw();
        renderer->SetRecorder(nullptr);
        const CCDrawnQuad* nearTurret = TurretOf(recorder, near);
        const CCDrawnQuad* farTurret = TurretOf(recorder, *far);
        ASSERT_NE(nearTurret, nullptr);
        ASSERT_NE(farTurret, nullptr);
        EXPECT_EQ(Whole(*nearTurret), running) << (running ? "ring running" : "ring at rest");
        EXPECT_FALSE(Whole(*farTurret)) << (running ? "ring running" : "ring at rest");
    }
    ring->m_ringActive = 0;
    m_app->ResetLevel();
}

}  // namespace
}  // namespace apptest
