/*
 * Runs the main menu: its update turns a click inside one of the four boxes of the shared menu
 * button table into a screen change, and its drawing shows the menu picture, which carries the
 * buttons itself, then the cursor. A click outside every box is simply used up.
 */
#include "app/cc_game_app.h"
#include "app/cc_main_menu_buttons.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"

namespace {
// References into the shared table, so a change there moves the click areas as well.
constexpr const CCButtonBox& kNewGame = kMainMenuButtons[MAIN_MENU_NEW_GAME].hit;
constexpr const CCButtonBox& kContinue = kMainMenuButtons[MAIN_MENU_CONTINUE].hit;
constexpr const CCButtonBox& kHelp = kMainMenuButtons[MAIN_MENU_HELP].hit;
constexpr const CCButtonBox& kQuit = kMainMenuButtons[MAIN_MENU_QUIT].hit;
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
                // A save that exists but fails to load falls back to mission select with the
                // keep-level flag cleared, as New Game leaves it.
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
    // The click is spent on every frame, hit or not, so it never carries over to the next screen.
    m_mouseClicked = 0;
}

void CCGameApp::DrawMainMenu() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->Begin2D();
    // Sets up the frame as BeginScreen would, but also turns lighting off and uses nearest
    // filtering for the picture.
    renderer->SetLighting(0);
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->EnableVertexColors(true);
    renderer->SetLinearFilter(false);
    renderer->DrawImage(m_world->m_menuImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EndScreen();
}
