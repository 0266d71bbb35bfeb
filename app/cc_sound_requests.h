#pragma once
// The sound-request player: game code raises sound and music requests as
// world flags, and the application plays them at the start of the next update.
// Written over any sound type with the wave sound's five operations, so that
// the rules (two channels, free-channel test, mute) can be exercised without
// an audio device.
#include <cstdint>

#include "kinds/kind_ranges.h"
#include "world/cc_world_flag.h"

template <class Sound>
struct CCSoundChannels {
    Sound* backgroundMusic = nullptr;
    Sound* towerA[kTowerKindCount] = {};
    Sound* towerB[kTowerKindCount] = {};
    Sound* levelCompleted = nullptr;
    Sound* failed = nullptr;
    Sound* logo = nullptr;
    Sound* enemyOut[2] = {};
    Sound* enemyOut3 = nullptr;
    Sound* enemyFinish[2] = {};
    Sound* click1 = nullptr;
    Sound* click = nullptr;
    Sound* click3 = nullptr;
    Sound* click4 = nullptr;
    Sound* coin = nullptr;
    Sound* sell = nullptr;
    Sound* upgrade = nullptr;
    Sound* build = nullptr;
};

namespace sound_requests {

inline constexpr std::uint32_t kPlayOnce = 0;
inline constexpr std::uint32_t kPlayLooping = 1;

template <class Sound>
void PlayOnce(Sound* sound) {
    if (sound) sound->Play(kPlayOnce);
}

template <class Sound>
void LoopFromStart(Sound* sound) {
    if (!sound) return;
    sound->SetPlayPosition(0);
    sound->Play(kPlayLooping);
}

template <class Sound>
void Stop(Sound* sound) {
    if (sound) sound->Stop();
}

// A channel whose play position is 0 has never played or has run to its end.
template <class Sound>
bool IsFree(Sound* sound) {
    return sound && sound->GetPlayPosition() == 0;
}

// The first free one of two channels plays; with both sounding, nothing does.
template <class Sound>
void PlayOnFreeChannel(Sound* a, Sound* b) {
    if (IsFree(a)) {
        PlayOnce(a);
    } else if (IsFree(b)) {
        PlayOnce(b);
    }
}

// Acts on one request: when raised, runs the action and clears the flag.
template <class Action>
void Consume(int* flags, int flag, Action action) {
    if (flags[flag] != 1) return;
    action();
    flags[flag] = 0;
}

}  // namespace sound_requests

template <class Sound>
void PlaySoundRequests(int* flags, const CCSoundChannels<Sound>& s) {
    using namespace sound_requests;
    Consume(flags, WF_MUTE_REQUEST, [&] {
        Stop(s.backgroundMusic);
        flags[WF_SOUND_MUTED] = 1;
    });
    Consume(flags, WF_UNMUTE_REQUEST, [&] {
        LoopFromStart(s.backgroundMusic);
        flags[WF_SOUND_MUTED] = 0;
    });
    // Muted: every other request waits and plays at the unmute.
    if (flags[WF_SOUND_MUTED] == 1) return;

    Consume(flags, WF_MUSIC_RESTART, [&] { LoopFromStart(s.backgroundMusic); });
    Consume(flags, WF_MUSIC_STOP, [&] { Stop(s.backgroundMusic); });
    for (int kind = 0; kind < kTowerKindCount; ++kind) {
        Consume(flags, WF_TOWER_FIRE_SOUND_0 + kind,
                [&] { PlayOnFreeChannel(s.towerA[kind], s.towerB[kind]); });
    }
    const struct {
        int flag;
        Sound* sound;
    } singles[] = {
        {WF_LEVEL_COMPLETED_SOUND, s.levelCompleted},
        {WF_FAILED_SOUND, s.failed},
        {WF_LOGO_SOUND, s.logo},
    };
    for (const auto& single : singles) Consume(flags, single.flag, [&] { PlayOnce(single.sound); });
    Consume(flags, WF_ENEMY_OUT_SOUND, [&] { PlayOnFreeChannel(s.enemyOut[0], s.enemyOut[1]); });
    Consume(flags, WF_ENEMY_OUT3_SOUND, [&] { PlayOnce(s.enemyOut3); });
    Consume(flags, WF_ENEMY_FINISH_SOUND,
            [&] { PlayOnFreeChannel(s.enemyFinish[0], s.enemyFinish[1]); });
    const struct {
        int flag;
        Sound* sound;
    } effects[] = {
        {WF_CLICK1_SOUND, s.click1},   {WF_CLICK_SOUND, s.click}, {WF_CLICK3_SOUND, s.click3},
        {WF_CLICK4_SOUND, s.click4},   {WF_COIN_SOUND, s.coin},   {WF_SELL_SOUND, s.sell},
        {WF_UPGRADE_SOUND, s.upgrade}, {WF_BUILD_SOUND, s.build},
    };
    for (const auto& effect : effects) Consume(flags, effect.flag, [&] { PlayOnce(effect.sound); });
}
