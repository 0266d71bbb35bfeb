// Mixing cost with every one of the game's 42 sounds playing at once: one
// iteration mixes 10 ms of output (441 frames at 44.1 kHz).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace {

constexpr int kOutputRate = 44100;
constexpr int kFramesPer10Ms = kOutputRate / 100;
constexpr int kSounds = 42;

std::vector<std::uint8_t> Noise(std::size_t bytes, unsigned seed) {
    std::vector<std::uint8_t> data(bytes);
    for (auto& b : data) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    return data;
}

// A mix of the formats a game's effects come in: 8- and 16-bit, mono and
// stereo, 11025 to 48000 Hz, every voice looping so that none falls silent.
void BM_Mix42Sounds10ms(benchmark::State& state) {
    const platform::PcmFormat formats[] = {
        {1, 16, 22050}, {2, 16, 44100}, {1, 8, 11025},
        {2, 16, 48000}, {1, 16, 44100}, {2, 8, 22050},
    };
    platform::Mixer mixer(kOutputRate);
    std::vector<std::unique_ptr<platform::SampleVoice>> voices;
    for (int i = 0; i < kSounds; ++i) {
        const platform::PcmFormat& f = formats[i % 6];
        std::size_t bytes = static_cast<std::size_t>(f.samplesPerSec) * f.BlockAlign();  // 1 s
        voices.push_back(std::make_unique<platform::SampleVoice>(f, Noise(bytes, 7u + i)));
        voices.back()->SetGain(platform::GainFromVolume(-(i % 4) * 500));
        voices.back()->Play(true);
        mixer.Add(voices.back().get());
    }
    std::vector<float> out(2 * kFramesPer10Ms);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFramesPer10Ms);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mix42Sounds10ms)->Unit(benchmark::kMicrosecond);

}  // namespace
