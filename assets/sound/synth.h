#pragma once
// A small subtractive synthesiser: every sound and every note of the music is a
// sum of layers, each one oscillator (or noise) with a pitch sweep, a filter
// sweep and an envelope that ends exactly at zero, so no layer ever clicks.
#include <cstdint>
#include <vector>

namespace assets::sound {

using Samples = std::vector<float>;

// Fixed-seed generator for noise and crackle, so every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed ? seed : 1u) {}
    float Uniform();  // [0, 1)
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }

private:
    uint32_t m_state;
};

enum class Wave { kSine, kTriangle, kSaw, kSquare, kNoise };
enum class FilterKind { kNone, kLowPass, kBandPass, kHighPass };

// One voice of `lengthSeconds`, shaped with chained setters, e.g.
//   Layer(Wave::kSaw, 880, 0.12f).Sweep(220).LowPass(4000, 800).Gain(0.5f)
class Layer {
public:
    Layer(Wave wave, float pitchHz, float lengthSeconds)
        : m_wave(wave), m_pitch(pitchHz), m_pitchEnd(pitchHz), m_length(lengthSeconds) {}

    Layer& At(float seconds) {
        m_start = seconds;
        return *this;
    }
    // Exponential pitch glide from the start pitch to this one over the length.
    Layer& Sweep(float pitchEndHz) {
        m_pitchEnd = pitchEndHz;
        return *this;
    }
    Layer& Attack(float seconds) {
        m_attack = seconds;
        return *this;
    }
    // Body shape after the attack: 0 holds, 1 falls linearly, higher falls faster.
    Layer& Curve(float exponent) {
        m_curve = exponent;
        return *this;
    }
    Layer& Release(float seconds) {
        m_release = seconds;
        return *this;
    }
    Layer& Gain(float gain) {
        m_gain = gain;
        return *this;
    }
    Layer& LowPass(float hz, float endHz = 0) { return Filter(FilterKind::kLowPass, hz, endHz); }
    Layer& BandPass(float hz, float endHz = 0) { return Filter(FilterKind::kBandPass, hz, endHz); }
    Layer& HighPass(float hz, float endHz = 0) { return Filter(FilterKind::kHighPass, hz, endHz); }
    Layer& Resonance(float q) {
        m_q = q;
        return *this;
    }
    Layer& Vibrato(float hz, float semitones) {
        m_vibRate = hz;
        m_vibDepth = semitones;
        return *this;
    }
    Layer& Tremolo(float hz, float depth) {
        m_tremRate = hz;
        m_tremDepth = depth;
        return *this;
    }
    // Random on/off bursts of the given mean rate, for sparks and crackle.
    Layer& Crackle(float burstsPerSecond) {
        m_crackle = burstsPerSecond;
        return *this;
    }
    // Sine waves only: phase modulation by a sine at ratio x pitch, the index (in
    // radians) gliding to indexEnd over the length, for bells and reeds.
    Layer& Fm(float ratio, float index, float indexEnd = -1);
    // A second oscillator this many cents above, mixed in equally.
    Layer& Detune(float cents) {
        m_detune = cents;
        return *this;
    }

    float Start() const { return m_start; }
    float Duration() const { return m_length; }
    // The layer alone, from its own start, at the given rate.
    Samples Render(int rate, Rng& rng) const;

private:
    Layer& Filter(FilterKind kind, float hz, float endHz);
    float Envelope(float t) const;

    Wave m_wave;
    float m_pitch;
    float m_pitchEnd;
    float m_length;
    float m_start = 0.0f;
    float m_attack = 0.003f;
    float m_curve = 1.0f;
    float m_release = 0.004f;
    float m_gain = 1.0f;
    FilterKind m_filter = FilterKind::kNone;
    float m_cutoff = 0.0f;
    float m_cutoffEnd = 0.0f;
    float m_q = 0.707f;
    float m_vibRate = 0.0f;
    float m_vibDepth = 0.0f;
    float m_tremRate = 0.0f;
    float m_tremDepth = 0.0f;
    float m_crackle = 0.0f;
    float m_fmRatio = 0.0f;
    float m_fmIndex = 0.0f;
    float m_fmIndexEnd = 0.0f;
    float m_detune = 0.0f;
};

// Adds `part` into `mix` at sample `offset`, scaled by `gain`. A looping mix
// wraps the overhang round to its start, so tails carry across the loop point.
void MixInto(Samples& mix, const Samples& part, int64_t offset, float gain, bool wrap);

// Scales so that the largest magnitude equals `peak` (silence stays silent).
void Normalize(Samples& samples, float peak);

float Peak(const Samples& samples);

// Small room: parallel combs and series all-passes, mixed `wet` into the dry
// signal. With `periodic`, the signal is treated as one turn of an endless loop
// and the room's tail wraps round, so the loop stays seamless.
Samples Room(const Samples& dry, int rate, float wet, float size, bool periodic);

// Feedback echo of `delaySeconds`. `periodic` as for Room.
Samples Echo(const Samples& dry, int rate, float delaySeconds, float feedback, float wet,
             bool periodic);

float MidiToHz(float note);

}  // namespace assets::sound
