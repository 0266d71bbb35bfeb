#include "app/cc_game_app.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {
constexpr float kGetReadySeconds = 1.0f;
}

// The level is reset on every update of this second; the click flags are left
// alone, so a click made now reaches the first playing update.
void CCGameApp::UpdateGetReady(float dt) {
    ResetLevel();
    // This second, not the mission's first frames, waits for the driver.
    WarmPlayingStates();
    m_screenTimer += dt;
    if (m_screenTimer > kGetReadySeconds) {
        m_screenState = SCREEN_PLAYING;
        m_screenTimer = 0.0f;
    }
}

void CCGameApp::DrawGetReady() {
    BeginScreen();
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->SetLinearFilter(false);  // as the menus it is reached from
    m_world->m_menuBackPicture->Draw();
    renderer->DrawImage(m_world->m_loadingImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->Flush();
}
