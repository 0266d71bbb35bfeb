#pragma once
// The game's music: a looping backing track ("backmusic0.wav") and a tune that
// plays once over it ("backmusic0.mp3", started together with the loop on the
// harder difficulties). Both follow one chord chart in A minor at 120 beats a
// minute, so the tune fits the loop when they start together, and the tune
// keeps to soft attacks and no drums so a small offset between them stays
// unnoticed.
#include "assets/sound/synth.h"

namespace assets::sound {

constexpr int kLoopRate = 22050;
constexpr int kTuneRate = 44100;
constexpr float kBeatSeconds = 0.5f;
constexpr int kBeatsPerBar = 4;
constexpr int kLoopBars = 16;

// Exactly kLoopBars bars, mono; its last sample runs on into its first.
Samples MakeMusicLoop();

struct StereoSamples {
    Samples left;
    Samples right;
};

// The over-tune, about a minute long, ending in silence.
StereoSamples MakeOverTune();

}  // namespace assets::sound
