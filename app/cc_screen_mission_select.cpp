#include <cstdio>

#include "app/cc_button.h"
#include "app/cc_game_app.h"
#include "engine/bitmap_font.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {

constexpr CCButtonBox kBack{-400, -204, -328, -270};
constexpr CCButtonBox kEasy{-200, -3, -328, -270};
constexpr CCButtonBox kNormal{4, 198, -328, -270};
constexpr CCButtonBox kHard{203, 398, -328, -270};
constexpr CCButtonBox kLeftArrow{-424, -364, -40, 40};
constexpr CCButtonBox kRightArrow{362, 425, -40, 40};

}  // namespace

void CCGameApp::UpdateMissionSelect(float) {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;
    if (m_mouseClicked == 1) {
        const bool unlocked = world.m_unlockedMissions >= world.m_mission;
        // The difficulty that a click starts, or -1.
        int difficulty = -1;
        if (kBack.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_MAIN_MENU;
        } else if (unlocked && kEasy.Contains(m_cursorX, m_cursorY)) {
            difficulty = 0;
        } else if (unlocked && kNormal.Contains(m_cursorX, m_cursorY)) {
            difficulty = 1;
        } else if (unlocked && kHard.Contains(m_cursorX, m_cursorY)) {
            difficulty = 2;
        } else if (kLeftArrow.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            // A continued game may have left a map outside the campaign's
            // range; the arrows bring it back into 0 to 4.
            world.m_mission =
                world.m_mission <= world.m_firstMission || world.m_mission > world.m_lastMission
                    ? world.m_lastMission
                    : world.m_mission - 1;
        } else if (kRightArrow.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            world.m_mission =
                world.m_mission >= world.m_lastMission || world.m_mission < world.m_firstMission
                    ? world.m_firstMission
                    : world.m_mission + 1;
        }
        if (difficulty >= 0) {
            // Normal and Hard add the MP3 track to the looping WAV music.
            if (difficulty > 0) m_music.Play();
            flags[WF_MUSIC_RESTART] = 1;
            flags[WF_CLICK_SOUND] = 1;
            if (world.m_backgroundPicture) world.m_backgroundPicture->Reset();
            m_screenState = SCREEN_GET_READY;
            world.m_difficulty = difficulty;
        }
    }
    m_mouseClicked = 0;
}

void CCGameApp::DrawMissionSelect() {
    BeginScreen();
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->SetLinearFilter(false);
    CCGameWorld& world = *m_world;
    const bool unlocked = world.m_unlockedMissions >= world.m_mission;
    world.m_menuBackPicture->Draw();
    // Thumbnails exist for maps 0 to 19 only.
    const int m = world.m_mission;
    CCPicture* thumbnail = m >= 0 && m < 20 ? world.m_mapThumbnailPictures[m] : nullptr;
    if (thumbnail) {
        thumbnail->SetPlacement(0.0f, 0.0f, 1.0f, 1.0f);
        thumbnail->Draw();
    }
    if (!unlocked) world.m_fonts[4]->DrawText("Locked", -38.0f, 0.0f);
    renderer->DrawImage(world.m_frameImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->DrawImage(world.m_arrowHeadImages[0], -390.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->DrawImage(world.m_arrowHeadImages[1], 390.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->DrawImage(world.m_buttonImages[0], -300.0f, -300.0f, 0.0f, 1.0f, 1.0f);
    world.m_fonts[3]->DrawText("Back", -330.0f, -288.0f);
    if (unlocked) {
        const struct {
            float x;
            const char* text;
            float textX;
        } buttons[] = {
            {-100.0f, "Easy", -129.0f}, {100.0f, "Normal", 57.0f}, {300.0f, "Hard", 270.0f}};
        for (const auto& b : buttons) {
            renderer->DrawImage(world.m_buttonImages[0], b.x, -300.0f, 0.0f, 1.0f, 1.0f);
            world.m_fonts[3]->DrawText(b.text, b.textX, -288.0f);
        }
    } else {
        for (float x : {-100.0f, 100.0f, 300.0f})
            renderer->DrawImage(world.m_hudImages[10], x, -300.0f, 0.0f, 1.0f, 1.0f);
    }
    renderer->DrawImage(world.m_buttonImages[2], 10.0f, 287.0f, 0.0f, 1.0f, 1.0f);
    char title[32];
    std::snprintf(title, sizeof title, "Mission %d", world.m_mission + 1);
    world.m_fonts[3]->DrawText(title, -65.0f, 300.0f);
    EndScreen();
}
