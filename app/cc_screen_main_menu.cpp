#include "app/cc_button.h"
#include "app/cc_game_app.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"

namespace {
// Areas of the menu picture, which shows the four buttons itself (so the
// drawing places none of them); all four span the same x.
constexpr float kLeft = -242.0f;
constexpr float kRight = 264.0f;
constexpr CCButtonBox kNewGame{kLeft, kRight, 40, 167};
constexpr CCButtonBox kContinue{kLeft, kRight, -92, 33};
constexpr CCButtonBox kHelp{kLeft, kRight, -225, -98};
constexpr CCButtonBox kQuit{kLeft, kRight, -359, -230};
}  // namespace

void CCGameApp::UpdateMainMenu(float) {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;
    CCWaveManager* waves = world.m_waveManager;
    if (m_mouseClicked == 1) {
        if (kNewGame.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_MISSION_SELECT;
            flags[WF_KEEP_LEVEL] = 0;
            ResetLevel();
            world.m_unlockedMissions = waves->LoadUnlockedCount();
        } else if (kContinue.Contains(m_cursorX, m_cursorY)) {
            // Without a saved game the button does nothing, not even a sound.
            if (waves->SaveExists() == 1) {
                flags[WF_CLICK_SOUND] = 1;
                world.m_enemyList->Clear();
                world.m_enemyList->Update(1.0f);
                if (waves->LoadGame() == 1) {
                    m_screenState = SCREEN_GET_READY;
                    flags[WF_KEEP_LEVEL] = 1;
                    flags[WF_MUSIC_RESTART] = 1;
                } else {
                    m_screenState = SCREEN_MISSION_SELECT;
                    flags[WF_KEEP_LEVEL] = 0;
                }
                world.m_unlockedMissions = waves->LoadUnlockedCount();
            }
        } else if (kHelp.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_HELP;
        } else if (kQuit.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_QUIT;
        }
    }
    m_mouseClicked = 0;
}

void CCGameApp::DrawMainMenu() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->Begin2D();
    renderer->SetLighting(0);
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->EnableVertexColors(true);
    renderer->SetLinearFilter(false);
    renderer->DrawImage(m_world->m_menuImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EndScreen();
}
