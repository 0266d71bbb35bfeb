#pragma once
// The sound files of the game folder, by what each sounds for. The application
// loads them into its 42 sound objects; the content generator writes one file
// for every name here, so that the two can never disagree.
#include "kinds/kind_ranges.h"

namespace sound_files {

// The backing track that loops under every screen.
inline constexpr const char* kMusicLoop = "backmusic0.wav";
// One fire sound per tower kind.
inline constexpr const char* kTowerFire[kTowerKindCount] = {
    "sound_action0.wav", "sound_action1.wav", "sound_action2.wav",  "sound_action3.wav",
    "sound_action4.wav", "sound_action5.wav", "sound_action6.wav",  "sound_action7.wav",
    "sound_action8.wav", "sound_action9.wav", "sound_action10.wav", "sound_action11.wav",
};
inline constexpr const char* kCoin = "sound_bi_3.wav";
inline constexpr const char* kSell = "sound_bi_4.wav";
inline constexpr const char* kClicks[4] = {
    "sound_click_1.wav",
    "sound_click_2.wav",
    "sound_click_3.wav",
    "sound_click_4.wav",
};
inline constexpr const char* kLevelCompleted = "sound_completedlevel.wav";
inline constexpr const char* kFailed = "sound_failed.wav";
inline constexpr const char* kBuild = "sound_createtower.wav";
inline constexpr const char* kEnemyFinish = "sound_enemyfinish.wav";
inline constexpr const char* kEnemyOut1 = "sound_enemyout1.wav";
inline constexpr const char* kEnemyOut3 = "sound_enemyout3.wav";
inline constexpr const char* kLogo = "sound_logo.wav";
inline constexpr const char* kSuperAction = "sound_superaction.wav";
inline constexpr const char* kUpgrade = "sound_upgradetower.wav";

}  // namespace sound_files
