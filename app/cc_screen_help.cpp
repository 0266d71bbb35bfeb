#include <limits>

#include "app/cc_button.h"
#include "app/cc_game_app.h"
#include "app/cc_help_text.h"
#include "engine/bitmap_font.h"
#include "engine/renderer.h"
#include "kinds/kind_ranges.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {

enum { BUTTON_BACK, BUTTON_LEFT, BUTTON_RIGHT };

// The screen's buttons, read by the click test and by the drawing: the BACK
// plate with its label and the two arrows.
constexpr CCScreenButton kButtons[] = {
    {{-103, 96, -230, -169}, 0.0f, -200.0f, "BACK", -23.0f, -193.0f},
    {{-335, -254, -42, 44}, -292.0f, 0.0f},
    {{246, 336, -42, 44}, 292.0f, 0.0f},
};
constexpr int kPages = 4;
constexpr float kFrameStep = 0.1f;
// A wrapped description's next text line starts this far below the last.
constexpr float kHelpLineGap = 2.0f;

// Draws a tower's description from (x, top). A text line that passes beside
// the right arrow is wrapped so that it ends before the arrow's box.
void DrawHelpLine(const CCBitmapFont& font, const char* line, float x, float top) {
    const CCButtonBox& arrow = kButtons[BUTTON_RIGHT].hit;
    const float advance = font.GetAdvance();
    const float lineStep = static_cast<float>(font.GetSize()) + kHelpLineGap;
    const float bottom = top - static_cast<float>(font.GetSize());
    const bool besideArrow = top > arrow.bottom && bottom < arrow.top;
    const int columns = besideArrow ? static_cast<int>((arrow.left - x) / advance)
                                    : std::numeric_limits<int>::max();
    for (const CCHelpTextPiece& piece : LayOutHelpLine(line, columns)) {
        font.DrawText(piece.text.c_str(), x + advance * static_cast<float>(piece.column),
                      top - lineStep * static_cast<float>(piece.row));
    }
}

}  // namespace

void CCGameApp::UpdateHelp(float dt) {
    m_screenTimer += dt;
    if (m_screenTimer > kFrameStep) {
        m_helpFrame = (m_helpFrame + 1) % 3;
        m_screenTimer = 0.0f;
    }
    int* flags = m_world->m_flags;
    // BACK sounds on the press and leaves on the click; the arrows swallow
    // the press and act, with their sound, on the click.
    if (kButtons[BUTTON_BACK].hit.Contains(m_cursorX, m_cursorY)) {
        if (m_mousePressed == 1) {
            flags[WF_CLICK_SOUND] = 1;
            m_mousePressed = 0;
        }
        if (m_mouseClicked == 1) m_screenState = SCREEN_MAIN_MENU;
    }
    if (kButtons[BUTTON_LEFT].hit.Contains(m_cursorX, m_cursorY)) {
        if (m_mousePressed == 1) m_mousePressed = 0;
        if (m_mouseClicked == 1) {
            flags[WF_CLICK_SOUND] = 1;
            m_helpPage = m_helpPage == 0 ? kPages - 1 : m_helpPage - 1;
        }
    }
    if (kButtons[BUTTON_RIGHT].hit.Contains(m_cursorX, m_cursorY)) {
        if (m_mousePressed == 1) m_mousePressed = 0;
        if (m_mouseClicked == 1) {
            flags[WF_CLICK_SOUND] = 1;
            m_helpPage = m_helpPage == kPages - 1 ? 0 : m_helpPage + 1;
        }
    }
    m_mouseClicked = 0;
}

void CCGameApp::DrawHelp() {
    BeginScreen();
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->SetLinearFilter(false);  // as the main menu it is opened from
    CCGameWorld& world = *m_world;
    world.m_menuBackPicture->Draw();
    const auto drawAt = [renderer](CCImage* image, const CCScreenButton& b) {
        renderer->DrawImage(image, b.x, b.y, 0.0f, 1.0f, 1.0f);
    };
    const CCScreenButton& back = kButtons[BUTTON_BACK];
    drawAt(world.m_buttonImages[0], back);
    world.m_fonts[2]->DrawText(back.label, back.labelX, back.labelY);
    drawAt(world.m_arrowHeadImages[0], kButtons[BUTTON_LEFT]);
    drawAt(world.m_arrowHeadImages[1], kButtons[BUTTON_RIGHT]);
    renderer->DrawImage(world.m_buttonImages[2], 8.0f, 186.0f, 0.0f, 1.0f, 1.0f);
    if (m_helpPage <= 1) {
        world.m_fonts[3]->DrawText("Enemy", -30.0f, 200.0f);
        const int firstKind = m_helpPage * 10;
        for (int i = 0; i < 10; ++i) {
            const float x = -200.0f + 100.0f * (i % 5);
            const float y = i < 5 ? 70.0f : -70.0f;
            renderer->DrawImage(world.m_enemyImages[firstKind + i][0][m_helpFrame], x, y, 0.0f,
                                0.8f, 0.8f);
        }
    } else {
        world.m_fonts[3]->DrawText("Tower", -30.0f, 200.0f);
        const int firstKind = (m_helpPage - 2) * kTowersPerFamily;
        for (int i = 0; i < kTowersPerFamily; ++i) {
            const int kind = firstKind + i;
            const float y = 120.0f - 50.0f * i;
            renderer->DrawImage(world.m_towerBaseImages[kind], -210.0f, y, 0.0f, 0.5f, 0.5f);
            renderer->DrawImage(world.m_towerTurretImages[kind][0][0], -210.0f, y, 0.0f, 0.7f,
                                0.7f);
            DrawHelpLine(*world.m_fonts[0], kHelpTowerLines[kind], -180.0f, y + 10.0f);
        }
    }
    EndScreen();
}
