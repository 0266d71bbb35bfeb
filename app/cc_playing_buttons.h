#pragma once
// The buttons of the playing screen, one table read by its update (the click
// tests) and by its drawing: the four HUD buttons on the top bar, the three
// plates of the in-game menu and the OK plate that both end dialogs share.
#include "app/cc_button.h"

// The line of the top bar, its images and its buttons.
inline constexpr float kHudY = 350.0f;

enum PlayingButton {
    HUD_PAUSE,
    HUD_SPEED,
    HUD_MENU,
    HUD_SOUND,
    HUD_RESUME,
    HUD_RESTART,
    HUD_QUIT,
    HUD_OK,
    HUD_BUTTON_COUNT
};

inline constexpr CCScreenButton kPlayingButtons[HUD_BUTTON_COUNT] = {
    {{-324, -280, 326, 372}, -300.0f, kHudY},
    {{-274, -230, 326, 372}, -250.0f, kHudY},
    {{-376, -330, 326, 372}, -350.0f, kHudY},
    {{-223, -179, 329, 370}, -200.0f, kHudY},
    {{-62, 63, 26, 74}, 0.0f, 40.0f, "Resume", -47.0f, 53.0f},
    {{-62, 63, -24, 21}, 0.0f, -10.0f, "Restart", -55.0f, 3.0f},
    {{-62, 63, -79, -30}, 0.0f, -60.0f, "Quit", -30.0f, -47.0f},
    {{-70, 75, -85, -19}, 0.0f, -60.0f},
};
