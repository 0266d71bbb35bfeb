#include <cstdio>
#include <vector>

#include "app/cc_game_app.h"
#include "app/cc_playing_buttons.h"
#include "app/cc_world_lists.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/bitmap_font.h"
#include "engine/renderer.h"
#include "kinds/kind_ranges.h"
#include "paths/cc_path_table.h"
#include "projectiles/cc_bullet_list.h"
#include "towers/cc_model2d_tower.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"
#include "world/cc_tower_kind.h"

namespace {

constexpr float kHudTextY = 360.0f;
constexpr float kHudButtonScale = 0.8f;
constexpr float kArrowScaleX = 0.4f;
constexpr float kArrowScaleY = 0.8f;

// The projectiles of one kind lie under the enemies, the others over them;
// the list of kFiresNoShot never holds one, since its tower fires none.
constexpr int kShotsUnderEnemies = TOWER_FIRE;
constexpr int kFiresNoShot = TOWER_FIRE_2;

void Image(CCImage* image, float x, float y, float scaleX = 1.0f, float scaleY = 1.0f,
           float angle = 0.0f) {
    CCRenderer::GetInstance()->DrawImage(image, x, y, angle, scaleX, scaleY);
}

// The picture of a button of the playing screen where its table places it.
void ButtonImage(CCImage* image, int button, float scaleX = 1.0f, float scaleY = 1.0f) {
    Image(image, kPlayingButtons[button].x, kPlayingButtons[button].y, scaleX, scaleY);
}

// A gate or arrow as drawn over the background.
struct GateImage {
    CCImage* image;
    float x, y;
    float scaleX = 1.0f, scaleY = 1.0f, angle = 0.0f;
};

// The window and its one OK button of the two end dialogs.
void DrawEndDialog(const CCGameWorld& world, CCBitmapFont* okFont, float okX, float okY,
                   const char* title, float titleX) {
    Image(world.m_hudImages[7], 0.0f, 0.0f);
    ButtonImage(world.m_hudImages[8], HUD_OK);
    okFont->DrawText("OK", okX, okY);
    world.m_fonts[4]->DrawText(title, titleX, 50.0f);
}

}  // namespace

void CCGameApp::DrawPlaying() {
    BeginScreen();
    CCGameWorld& world = *m_world;
    const int* flags = world.m_flags;
    const int m = world.m_mission;
    CCPadList& pads = CurrentPads(world);
    CCPadList& pads2 = CurrentPads2(world);

    // The path table has gates for maps 0 to 19 only.
    const CCPathTable* paths = world.m_pathTable;
    std::vector<GateImage> gates;
    if (paths && m >= 0 && m < CCPathTable::kGateMaps) {
        gates = {
            {world.m_gateImages[m_hudAnim[0].frame], paths->m_startX[m], paths->m_startY[m]},
            {world.m_arrowImages[m_hudAnim[2].frame], paths->m_startArrowX[m],
             paths->m_startArrowY[m], kArrowScaleX, kArrowScaleY, paths->m_startArrowAngle[m]},
            {world.m_gateImages[m_hudAnim[1].frame], paths->m_endX[m], paths->m_endY[m]},
            {world.m_arrowImages[m_hudAnim[3].frame], paths->m_endArrowX[m], paths->m_endArrowY[m],
             kArrowScaleX, kArrowScaleY, paths->m_endArrowAngle[m]},
        };
    }
    // Between the still layer and the pads the frame draws the gates and
    // arrows, then the coins: the layer is handed the box of every one of
    // them, so that it holds no pad that any of them may touch.
    std::vector<CCScreenBox> drawnBeforePads;
    for (const GateImage& g : gates) {
        if (g.image && g.image->m_texture) {
            float corners[8];
            CCRenderer::ImageCorners(*g.image, g.x, g.y, g.angle, g.scaleX, g.scaleY, corners);
            drawnBeforePads.push_back(CCScreenBox::OfCorners(corners));
        }
    }
    world.m_rewardList->AddDrawnBoxes(drawnBeforePads);

    // The rings running now blend by the alpha below them: what they may
    // cover is drawn untrimmed, as exactly as ever.
    std::vector<CCScreenBox> ringBoxes;
    for (CCPadList* list : {&pads, &pads2}) {
        for (const CCPadRecord* pad : list->m_activePads) {
            const CCModel2DTower* tower = pad->m_state == PAD_BUILT ? pad->CurrentTower() : nullptr;
            if (tower && tower->IsRingActive()) ringBoxes.push_back(tower->DrawnBox());
        }
    }
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->SetWholeDrawingBoxes(std::move(ringBoxes));

    // The background, empty pads and tower bases, from the still layer's copy.
    m_stillLayer.Draw(world, drawnBeforePads, pads, pads2);
    for (const GateImage& g : gates) Image(g.image, g.x, g.y, g.scaleX, g.scaleY, g.angle);
    world.m_rewardList->Draw();
    pads.DrawPads(&m_stillLayer.Held(0));
    pads2.DrawPads(&m_stillLayer.Held(1));
    renderer->SetWholeDrawingBoxes({});
    BulletList(world, kShotsUnderEnemies).Draw();
    if (world.m_enemyList) world.m_enemyList->Draw();
    pads.Draw();  // open pad menus
    pads2.Draw();
    pads.DrawLevelMarks();
    pads2.DrawLevelMarks();
    for (int kind = 0; kind < kTowerKindCount; ++kind) {
        if (kind != kShotsUnderEnemies && kind != kFiresNoShot) BulletList(world, kind).Draw();
    }
    world.m_addMoneyList->Draw();
    world.m_explosionManager->Draw();

    char text[64];
    Image(world.m_barImages[1], -90.0f, kHudY);
    std::snprintf(text, sizeof text, "$ %ld", static_cast<long>(world.m_money));
    world.m_fonts[1]->DrawText(text, -130.0f, kHudTextY);
    Image(world.m_barImages[2], 92.0f, kHudY);
    std::snprintf(text, sizeof text, "Wave:%2d/%2d", world.m_wave, world.m_lastWave);
    world.m_fonts[1]->DrawText(text, 24.0f, kHudTextY);
    Image(world.m_barImages[1], 275.0f, kHudY);
    std::snprintf(text, sizeof text, "Lives:%d", world.m_lives);
    world.m_fonts[1]->DrawText(text, 220.0f, kHudTextY);

    const float s = kHudButtonScale;
    ButtonImage(world.m_hudImages[6], HUD_MENU, s, s);
    ButtonImage(world.m_hudImages[flags[WF_PAUSED] == 1 ? 0 : 3], HUD_PAUSE, s, s);
    ButtonImage(world.m_hudImages[flags[WF_FAST_MODE] == 1 ? 2 : 1], HUD_SPEED, s, s);
    ButtonImage(world.m_hudImages[flags[WF_SOUND_MUTED] == 1 ? 5 : 4], HUD_SOUND, s, s);

    if (flags[WF_MENU_OPEN] == 1) {
        constexpr int kMenuPlates[] = {HUD_RESUME, HUD_RESTART, HUD_QUIT};
        Image(world.m_hudImages[7], 0.0f, 0.0f);
        for (int b : kMenuPlates) ButtonImage(world.m_hudImages[8], b, 1.0f, 0.95f);
        for (int b : kMenuPlates) {
            const CCScreenButton& plate = kPlayingButtons[b];
            world.m_fonts[3]->DrawText(plate.label, plate.labelX, plate.labelY);
        }
    }
    if (flags[WF_GAME_OVER] == 1) {
        DrawEndDialog(world, world.m_fonts[3], -12.0f, -47.0f, "Game Over", -72.0f);
    }
    if (flags[WF_LEVEL_COMPLETED] == 1) {
        DrawEndDialog(world, world.m_fonts[2], -15.0f, -50.0f, "Congratulations!", -125.0f);
    }
    EndScreen();
}
