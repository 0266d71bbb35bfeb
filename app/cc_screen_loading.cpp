#include "app/cc_game_app.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"

// The first update only counts, so that the loading picture is on screen
// before the long load of the second update.
void CCGameApp::UpdateLoading(float) {
    if (m_loadingStep < 2) ++m_loadingStep;
    if (m_loadingStep != 2) return;
    // Closing the window or SIGTERM during the load ends the game at once,
    // as they do on any screen: the load looks for them between atlases and
    // while each one loads.
    m_world->m_stopLoading = [this] { return CloseRequested(); };
    const bool loaded = m_world->LoadAll();
    m_world->m_stopLoading = nullptr;
    // A world that could not be built has said why; the game cannot go on.
    if (loaded) {
        m_stillLayer.Prepare();
        m_screenState = SCREEN_MAIN_MENU;
    } else if (m_world->LoadingStopped()) {
        m_screenState = SCREEN_QUIT;
    } else {
        m_screenState = SCREEN_QUIT;
        SetExitCode(1);
    }
    m_world->m_gameMode = 1;
    m_loadingStep = 3;
}

// These two images are all the world holds before loading; no cursor yet.
void CCGameApp::DrawLoading() {
    BeginScreen();
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->DrawImage(m_world->m_menuBackImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->DrawImage(m_world->m_loadingImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    renderer->Flush();
}
