#pragma once
// The main menu's four buttons: areas of the menu picture, which shows them
// itself, so the drawing places none. One table, read by the menu's click
// test, by the content generator that paints the buttons into the picture and
// by the scripted player that clicks them.
#include "app/cc_button.h"

enum MainMenuButton {
    MAIN_MENU_NEW_GAME,
    MAIN_MENU_CONTINUE,
    MAIN_MENU_HELP,
    MAIN_MENU_QUIT,
    MAIN_MENU_BUTTON_COUNT
};

struct CCMainMenuButton {
    CCButtonBox hit;
    const char* label;  // what the picture shows on it
};

// All four span the same x.
inline constexpr float kMainMenuLeft = -242.0f;
inline constexpr float kMainMenuRight = 264.0f;

inline constexpr CCMainMenuButton kMainMenuButtons[MAIN_MENU_BUTTON_COUNT] = {
    {{kMainMenuLeft, kMainMenuRight, 40, 167}, "New Game"},
    {{kMainMenuLeft, kMainMenuRight, -92, 33}, "Continue"},
    {{kMainMenuLeft, kMainMenuRight, -225, -98}, "Help"},
    {{kMainMenuLeft, kMainMenuRight, -359, -230}, "Quit"},
};
