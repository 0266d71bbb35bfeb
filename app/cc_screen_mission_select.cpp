/*
 * Runs the mission select screen: the arrows step the shown mission through the campaign's range,
 * wrapping at both ends, Back returns to the main menu, and a difficulty plate on an unlocked
 * mission starts it through the get ready screen. One button table drives both the click test and
 * the drawing. The drawing shows the mission's thumbnail, and a Locked label with closed plates
 * when the mission lies past the unlocked count.
 */
#include <cstdio>

#include "app/cc_button.h"
#include "app/cc_game_app.h"
#include "engine/bitmap_font.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {

// The labels' line on the plates.
constexpr float kLabelY = -288.0f;

// Indices into kButtons below; the two orders must match.
enum { BUTTON_BACK, BUTTON_EASY, BUTTON_NORMAL, BUTTON_HARD, BUTTON_LEFT, BUTTON_RIGHT };

// Every button of the screen, read by the click test and by the drawing; the
// four plates carry a label.
constexpr CCScreenButton kButtons[] = {
    {{-400, -204, -328, -270}, -300.0f, -300.0f, "Back", -330.0f, kLabelY},
    {{-200, -3, -328, -270}, -100.0f, -300.0f, "Easy", -129.0f, kLabelY},
    {{4, 198, -328, -270}, 100.0f, -300.0f, "Normal", 57.0f, kLabelY},
    {{203, 398, -328, -270}, 300.0f, -300.0f, "Hard", 270.0f, kLabelY},
    {{-424, -364, -40, 40}, -390.0f, 0.0f},
    {{362, 425, -40, 40}, 390.0f, 0.0f},
};

}  // namespace

void CCGameApp::UpdateMissionSelect(float) {
    CCGameWorld& world = *m_world;
    int* flags = world.m_flags;
    if (m_mouseClicked == 1) {
        // A mission can start when its number does not exceed the unlocked count: with 2 unlocked,
        // missions 0 to 2 can start.
        const bool unlocked = world.m_unlockedMissions >= world.m_mission;
        // The difficulty that a click starts, or -1.
        int difficulty = -1;
        // The tests form one chain, so a click reaches at most one button; a click on a locked
        // mission's plate falls through to the arrow tests, which do not contain it, and does
        // nothing.
        if (kButtons[BUTTON_BACK].hit.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            m_screenState = SCREEN_MAIN_MENU;
        } else if (unlocked && kButtons[BUTTON_EASY].hit.Contains(m_cursorX, m_cursorY)) {
            difficulty = 0;
        } else if (unlocked && kButtons[BUTTON_NORMAL].hit.Contains(m_cursorX, m_cursorY)) {
            difficulty = 1;
        } else if (unlocked && kButtons[BUTTON_HARD].hit.Contains(m_cursorX, m_cursorY)) {
            difficulty = 2;
        } else if (kButtons[BUTTON_LEFT].hit.Contains(m_cursorX, m_cursorY)) {
            // Left from the first mission, or from any mission past the last, goes to the last:
            // with a range of 0 to 4, mission 0 goes to 4 and mission 7 goes to 4.
            flags[WF_CLICK_SOUND] = 1;
            // A continued game may have left a map outside the campaign's
            // range; the arrows bring it back into 0 to 4.
            world.m_mission =
                world.m_mission <= world.m_firstMission || world.m_mission > world.m_lastMission
                    ? world.m_lastMission
                    : world.m_mission - 1;
        } else if (kButtons[BUTTON_RIGHT].hit.Contains(m_cursorX, m_cursorY)) {
            flags[WF_CLICK_SOUND] = 1;
            // Right mirrors it: from 4, or from any mission below the first, it goes to the first.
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
    // Every click is consumed here, whether or not it hit a button.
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
    // Drawn over the thumbnail and under the frame image.
    if (!unlocked) world.m_fonts[4]->DrawText("Locked", -38.0f, 0.0f);
    renderer->DrawImage(world.m_frameImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    const auto drawAt = [renderer](CCImage* image, const CCScreenButton& b) {
        renderer->DrawImage(image, b.x, b.y, 0.0f, 1.0f, 1.0f);
    };
    const auto plate = [&](const CCScreenButton& b) {
        drawAt(world.m_buttonImages[0], b);
        world.m_fonts[3]->DrawText(b.label, b.labelX, b.labelY);
    };
    drawAt(world.m_arrowHeadImages[0], kButtons[BUTTON_LEFT]);
    drawAt(world.m_arrowHeadImages[1], kButtons[BUTTON_RIGHT]);
    plate(kButtons[BUTTON_BACK]);
    for (int button = BUTTON_EASY; button <= BUTTON_HARD; ++button) {
        // A locked mission shows its difficulties as closed plates.
        if (unlocked) {
            plate(kButtons[button]);
        } else {
            drawAt(world.m_hudImages[10], kButtons[button]);
        }
    }
    // The plate behind the mission title drawn below.
    renderer->DrawImage(world.m_buttonImages[2], 10.0f, 287.0f, 0.0f, 1.0f, 1.0f);
    char title[32];
    // Missions count from 0 inside, so mission 0 shows as Mission 1; the 32-byte buffer holds the
    // text for any int.
    std::snprintf(title, sizeof title, "Mission %d", world.m_mission + 1);
    world.m_fonts[3]->DrawText(title, -65.0f, 300.0f);
    EndScreen();
}
