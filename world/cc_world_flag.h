#pragma once
// Indices of CCGameWorld::m_flags. Game code and the screens raise requests
// (sounds, music, speed changes) by storing 1 at a request's index, and
// CCGameApp serves the request and stores 0; the states (paused, fast mode, an
// open dialog) stay 1 until a button or the game clears them. Indices without a
// name (3 to 7, 11, 30, 40, 48, 49) are never set or read.
enum CCWorldFlag {
    WF_PAUSED = 0,
    WF_FAST_MODE = 1,
    WF_LEVEL_COMPLETED = 2,
    WF_SOUND_MUTED = 8,
    WF_MUTE_REQUEST = 9,
    WF_UNMUTE_REQUEST = 10,
    WF_FAST_ON_REQUEST = 12,
    WF_FAST_OFF_REQUEST = 13,
    WF_GAME_OVER = 14,
    WF_MENU_OPEN = 15,
    WF_KEEP_LEVEL = 16,
    // The fire sound of tower kind k is WF_TOWER_FIRE_SOUND_0 + k.
    WF_TOWER_FIRE_SOUND_0 = 17,
    WF_TOWER_FIRE_SOUND_1 = 18,
    WF_TOWER_FIRE_SOUND_2 = 19,
    WF_TOWER_FIRE_SOUND_3 = 20,
    WF_TOWER_FIRE_SOUND_4 = 21,
    WF_TOWER_FIRE_SOUND_5 = 22,
    WF_TOWER_FIRE_SOUND_6 = 23,
    WF_TOWER_FIRE_SOUND_7 = 24,
    WF_TOWER_FIRE_SOUND_8 = 25,
    WF_TOWER_FIRE_SOUND_9 = 26,
    WF_TOWER_FIRE_SOUND_10 = 27,
    WF_TOWER_FIRE_SOUND_11 = 28,
    WF_ENEMY_OUT_SOUND = 29,
    WF_ENEMY_OUT3_SOUND = 31,
    WF_CLICK1_SOUND = 32,
    WF_CLICK_SOUND = 33,
    WF_CLICK3_SOUND = 34,
    WF_CLICK4_SOUND = 35,
    WF_COIN_SOUND = 36,
    WF_SELL_SOUND = 37,
    WF_UPGRADE_SOUND = 38,
    WF_BUILD_SOUND = 39,
    WF_ENEMY_FINISH_SOUND = 41,
    WF_LEVEL_COMPLETED_SOUND = 42,
    WF_FAILED_SOUND = 43,
    // Armed once when the world is created, so that only the first game over of
    // a run plays the failure sound.
    WF_FAILED_SOUND_PENDING = 44,
    WF_LOGO_SOUND = 45,
    WF_MUSIC_RESTART = 46,
    WF_MUSIC_STOP = 47,
};

// Size of CCGameWorld::m_flags.
inline constexpr int kWorldFlagCount = 50;
