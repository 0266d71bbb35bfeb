/*
 * Bare file names of the generated sounds, resolved against the working folder just as the game
 * resolves them. The list holds every WAV the tests read and compare; the loop and the MP3 are
 * also named on their own so that tests can single them out.
 */
#pragma once
// Every WAV file the game loads into its 42 sound objects, and its MP3.

namespace sound_test {

// Twenty-eight names with no duplicates; the tests key a map by name and compare this list as a
// set.
inline const char* const kWavFiles[] = {
    "backmusic0.wav",         "sound_action0.wav",        "sound_action1.wav",
    "sound_action2.wav",      "sound_action3.wav",        "sound_action4.wav",
    "sound_action5.wav",      "sound_action6.wav",        "sound_action7.wav",
    "sound_action8.wav",      "sound_action9.wav",        "sound_action10.wav",
    "sound_action11.wav",     "sound_bi_3.wav",           "sound_bi_4.wav",
    "sound_click_1.wav",      "sound_click_2.wav",        "sound_click_3.wav",
    "sound_click_4.wav",      "sound_completedlevel.wav", "sound_failed.wav",
    "sound_createtower.wav",  "sound_enemyfinish.wav",    "sound_enemyout1.wav",
    "sound_enemyout3.wav",    "sound_logo.wav",           "sound_superaction.wav",
    "sound_upgradetower.wav",
};
// Also in the list above; the one WAV that repeats rather than plays once.
inline constexpr const char* kMusicLoop = "backmusic0.wav";
inline constexpr const char* kOverTune = "backmusic0.mp3";

}  // namespace sound_test
