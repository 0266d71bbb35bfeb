#pragma once
// The game's one-shot sound effects: one entry per WAV file the game loads,
// apart from the music loop.
#include <string>
#include <vector>

#include "assets/sound/synth.h"

namespace assets::sound {

constexpr int kEffectRate = 22050;

struct Effect {
    std::string file;
    float peak;  // loudest sample, as a fraction of full scale
    std::vector<Layer> layers;
};

std::vector<Effect> Effects();

// The effect mixed down and levelled, at kEffectRate.
Samples RenderEffect(const Effect& effect);

}  // namespace assets::sound
