/*
 * Runs one update of the playing screen: the gate and arrow animations advance, HUD clicks become
 * world flags, speed requests reach the lists, the simulation steps unless paused, under the menu
 * or at a level's end, and the dialog buttons act last. A pending click is used up by TakeClick,
 * so at most one button acts on it, and whatever remains is dropped at the end. Sounds and music
 * are only raised as flags for PlaySoundRequests. ResetLevel brings back the mission's starting
 * state unless WF_KEEP_LEVEL is raised.
 */
#include "app/cc_game_app.h"
#include "app/cc_playing_buttons.h"
#include "app/cc_world_lists.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "kinds/kind_ranges.h"
#include "projectiles/cc_bullet_list.h"
#include "towers/cc_combat_manager.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {

// Seconds per frame of m_hudAnim: 0 and 1 are the start and end gates, 2 and 3 their arrows. With
// dt 0.016 a gate moves on after 7 updates (0.112 > 0.1) and an arrow after 26 (0.416 > 0.4).
constexpr float kHudAnimPeriods[4] = {0.1f, 0.1f, 0.4f, 0.4f};

}  // namespace

// A click in the box is used up by it.
bool CCGameApp::TakeClick(const CCButtonBox& box) {
    // Clearing the click makes every later TakeClick in this update fail, so of two overlapping
    // boxes only the first one checked fires.
    if (m_mouseClicked != 1 || !box.Contains(m_cursorX, m_cursorY)) return false;
    m_mouseClicked = 0;
    return true;
}

void CCGameApp::UpdatePlaying(float dt) {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;

    // The gates and arrows move on while paused and under the dialogs.
    for (int i = 0; i < 4; ++i) {
        m_hudAnim[i].timer += dt;
        if (m_hudAnim[i].timer > kHudAnimPeriods[i]) {
            // Frames cycle 0, 1, 2; the timer restarts at zero, so the time beyond the period is
            // lost and a frame moves on at most once per update.
            m_hudAnim[i].frame = (m_hudAnim[i].frame + 1) % 3;
            m_hudAnim[i].timer = 0.0f;
        }
    }
    // Checked only here, so lives lost inside this update's simulation step raise game over in the
    // next update.
    if (world.m_lives < 1) flags[WF_GAME_OVER] = 1;
    // Only the resets on the way in keep a continued level; a later restart
    // starts it afresh.
    if (flags[WF_KEEP_LEVEL] == 1) flags[WF_KEEP_LEVEL] = 0;

    // Before the blocked test, so the pause button still works while paused and the dialogs stay
    // over the HUD.
    UpdateHudButtons();

    // The requests come from the speed and menu buttons and from the game-over dialog; one raised
    // by UpdateDialogs is applied at the next update.
    if (flags[WF_FAST_ON_REQUEST] == 1) {
        SwitchListSpeed(world, true);
        flags[WF_FAST_ON_REQUEST] = 0;
    }
    if (flags[WF_FAST_OFF_REQUEST] == 1) {
        SwitchListSpeed(world, false);
        flags[WF_FAST_OFF_REQUEST] = 0;
    }

    const bool blocked = flags[WF_PAUSED] == 1 || flags[WF_MENU_OPEN] == 1 ||
                         flags[WF_GAME_OVER] == 1 || flags[WF_LEVEL_COMPLETED] == 1;
    // While blocked nothing moves, and the press flag is left as it is.
    if (!blocked) RunSimulationStep(dt);

    UpdateDialogs();
    // The step that uses up a click on the field does not run while paused or
    // under a dialog; a click left over would fire whichever button the
    // pointer moves onto later.
    m_mouseClicked = 0;
}

void CCGameApp::UpdateHudButtons() {
    int* flags = m_world->m_flags;
    if (TakeClick(kPlayingButtons[HUD_PAUSE].hit)) {
        flags[WF_CLICK_SOUND] = 1;
        flags[WF_PAUSED] = flags[WF_PAUSED] == 1 ? 0 : 1;
    }
    if (TakeClick(kPlayingButtons[HUD_SPEED].hit)) {
        flags[WF_CLICK_SOUND] = 1;
        if (flags[WF_FAST_MODE] == 1) {
            flags[WF_FAST_MODE] = 0;
            flags[WF_FAST_OFF_REQUEST] = 1;
        } else {
            flags[WF_FAST_MODE] = 1;
            flags[WF_FAST_ON_REQUEST] = 1;
        }
    }
    if (TakeClick(kPlayingButtons[HUD_MENU].hit)) {
        flags[WF_CLICK_SOUND] = 1;
        flags[WF_MENU_OPEN] = 1;
        if (flags[WF_FAST_MODE] == 1) {
            flags[WF_FAST_MODE] = 0;
            flags[WF_FAST_OFF_REQUEST] = 1;
        }
    }
    // No click sound is raised here, and the muted flag changes only when PlaySoundRequests takes
    // the request.
    if (TakeClick(kPlayingButtons[HUD_SOUND].hit)) {
        if (flags[WF_SOUND_MUTED] == 0) {
            flags[WF_MUTE_REQUEST] = 1;
        } else {
            flags[WF_UNMUTE_REQUEST] = 1;
        }
    }
}

void CCGameApp::RunSimulationStep(float dt) {
    CCGameWorld& world = *m_world;
    CCPadList& pads = CurrentPads(world);
    CCPadList& pads2 = CurrentPads2(world);
    CCEnemy_0_List* enemies = world.m_enemyList;
    // Combat and pads move before input, so a press acts on this step's positions; enemies,
    // bullets and effects move after it.
    world.m_combatManager->Update(dt);
    pads.Update(dt);
    pads2.Update(dt);
    if (m_mousePressed == 1) {
        StorePadCursor(pads, pads2);
        // An open pad menu takes the press; else an enemy under the cursor;
        // else the pads of both lists.
        if (pads.m_menuState != MENU_NONE) {
            pads.OnMousePress(dt);
        } else if (pads2.m_menuState != MENU_NONE) {
            pads2.OnMousePress(dt);
        } else if (world.m_combatManager->PickFocusTarget(dt) != 1) {
            pads.OnMousePress(dt);
            pads2.OnMousePress(dt);
        }
        m_mousePressed = 0;
    }
    if (m_mouseClicked == 1) {
        // The pads do nothing with a click; it is used up here.
        StorePadCursor(pads, pads2);
        pads.OnMouseClick(dt);
        pads2.OnMouseClick(dt);
        m_mouseClicked = 0;
    }
    // The wave manager steps only while an enemy list exists.
    if (enemies) {
        enemies->Update(dt);
        world.m_waveManager->Update(dt);
    }
    world.m_explosionManager->Update(dt);
    for (int kind = 0; kind < kTowerKindCount; ++kind) BulletList(world, kind).Update(dt);
    world.m_rewardList->Update(dt);
    world.m_addMoneyList->Update(dt);
}

void CCGameApp::StorePadCursor(CCPadList& pads, CCPadList& pads2) const {
    pads.m_mouseX = m_cursorX;
    pads.m_mouseY = m_cursorY;
    pads2.m_mouseX = m_cursorX;
    pads2.m_mouseY = m_cursorY;
}

void CCGameApp::UpdateDialogs() {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;
    if (flags[WF_MENU_OPEN] == 1) {
        // The else-if chain lets one menu button act per update.
        if (TakeClick(kPlayingButtons[HUD_RESUME].hit)) {
            flags[WF_CLICK_SOUND] = 1;
            flags[WF_MENU_OPEN] = 0;
        } else if (TakeClick(kPlayingButtons[HUD_RESTART].hit)) {
            flags[WF_CLICK_SOUND] = 1;
            ResetLevel();
            flags[WF_MENU_OPEN] = 0;
        } else if (TakeClick(kPlayingButtons[HUD_QUIT].hit)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_MAIN_MENU;
            flags[WF_MUSIC_STOP] = 1;
            ResetLevel();
            flags[WF_MENU_OPEN] = 0;
        }
    }
    if (flags[WF_GAME_OVER] == 1) {
        if (flags[WF_FAILED_SOUND_PENDING] == 1) {
            flags[WF_FAILED_SOUND] = 1;
            flags[WF_FAILED_SOUND_PENDING] = 0;
        }
        // Fast mode is turned off on every update while game over is raised, not only once.
        if (flags[WF_FAST_MODE] == 1) {
            flags[WF_FAST_MODE] = 0;
            flags[WF_FAST_OFF_REQUEST] = 1;
        }
        // Game over is checked before level completion; with both raised, the OK click goes to
        // game over.
        if (TakeClick(kPlayingButtons[HUD_OK].hit)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_MISSION_SELECT;
            flags[WF_MUSIC_STOP] = 1;
            ResetLevel();
            flags[WF_GAME_OVER] = 0;
        }
    }
    if (flags[WF_LEVEL_COMPLETED] == 1 && TakeClick(kPlayingButtons[HUD_OK].hit)) {
        flags[WF_CLICK_SOUND] = 1;
        m_screenState = SCREEN_MISSION_SELECT;
        flags[WF_MUSIC_STOP] = 1;
        ResetLevel();
        // In game mode 1, finishing mission 3 with 3 missions unlocked saves 4, while finishing it
        // with 5 unlocked saves nothing; the count is then read back from storage.
        if (world.m_gameMode == 1) {
            CCWaveManager& waves = *world.m_waveManager;
            if (world.m_mission >= waves.LoadUnlockedCount()) {
                waves.SaveUnlockedCount(world.m_mission + 1);
                world.m_unlockedMissions = waves.LoadUnlockedCount();
            }
        }
        flags[WF_LEVEL_COMPLETED] = 0;
    }
}

void CCGameApp::ResetLevel() {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;
    const int m = world.m_mission;
    // The wave manager, effect lists, background, last wave and pause are reset even for a kept
    // level.
    world.m_waveManager->Reset();
    // A continued game keeps its wave, money, lives, towers and stones.
    if (flags[WF_KEEP_LEVEL] != 1) {
        if (world.m_enemyList) {
            world.m_enemyList->Clear();
            world.m_enemyList->Update(1.0f);
        }
        world.PlaceStones(m);
        CurrentPads(world).ResetLevel();
        CurrentPads2(world).ResetLevel();
        world.m_wave = 1;
        world.SetMoney(world.m_startMoney[m]);
        world.m_lives = world.m_startLives[m];
    }
    ClearEffectLists(world);
    world.LoadBackground(m);
    if (world.m_backgroundPicture) world.m_backgroundPicture->Reset();
    world.m_lastWave = world.m_waveCount[m];
    flags[WF_PAUSED] = 0;
}
