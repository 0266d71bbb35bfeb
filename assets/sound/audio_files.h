#pragma once
// Writers for the two audio formats the game reads.
#include <string>

#include "assets/sound/synth.h"

namespace assets::sound {

// Mono 16-bit PCM RIFF WAVE with an 18-byte "fmt " chunk (extra size 0) ahead of
// "data": the game reads exactly 18 format bytes, so a 16-byte chunk would hand
// it two bytes of the next chunk header. Samples are clamped to [-1, 1].
bool WriteWav(const std::string& path, const Samples& samples, int rate);

// Constant-bit-rate stereo MPEG-1 Layer III, no tags, so any decoder renders it.
bool WriteMp3(const std::string& path, const Samples& left, const Samples& right, int rate,
              int kbps);

}  // namespace assets::sound
