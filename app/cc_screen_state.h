#pragma once

// The application's current screen. The numbers are fixed; the gaps are
// unused values, and a state without a screen updates and draws nothing.
enum CCScreenState {
    SCREEN_LOADING = 1,
    SCREEN_GET_READY = 2,
    SCREEN_MAIN_MENU = 4,
    SCREEN_MISSION_SELECT = 6,
    SCREEN_PLAYING = 9,
    SCREEN_HELP = 11,
    SCREEN_QUIT = 12,
};
