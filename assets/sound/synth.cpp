/*
 * Synthesizes and processes the sample buffers that the music and effects are built from.
 * Layer::Render turns one layer's settings into samples: an oscillator or noise goes through an
 * optional state-variable filter, an envelope, tremolo and a crackle gate, with pitch and filter
 * updated once per 16-sample block. MixInto adds rendered parts into a mix, clipping or wrapping
 * at its ends, and Room and Echo run whole buffers through delay lines by way of RunEffect. Noise
 * and crackle draw on a caller-supplied Rng, so output depends on its seed and on the order of
 * renders.
 */
#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace assets::sound {
namespace {

constexpr float kTwoPi = 6.28318531f;

// Band-limited step correction for saw and square, so bright waves do not
// alias into metallic whistles at 22 kHz.
float PolyBlep(float phase, float step) {
    // In the step just after the wrap, t runs from 0 to 1 and the correction from −1 to 0; in the
    // step just before it, t runs from −1 to 0 and the correction from 0 to 1, rounding off the
    // jump.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator(Wave wave, float phase, float step, float phaseMod) {
    switch (wave) {
        case Wave::kSine:
            // Only the sine takes phase modulation; the other waves ignore phaseMod.
            return std::sin(kTwoPi * phase + phaseMod);
        case Wave::kTriangle:
            // Phase 0 gives −1, 0.5 gives 1, and phase 1 returns to −1.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::kSaw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, step);
        case Wave::kSquare: {
            float shifted = phase + 0.5f;
            if (shifted >= 1.0f) shifted -= 1.0f;
            // Corrections go at the rising edge (phase 0) and the falling edge (phase 0.5, reached
            // by shifting the phase half a cycle).
            return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step);
        }
        case Wave::kNoise:
            // Noise has no phase; Render draws it from the Rng instead.
            break;
    }
    return 0.0f;
}

void Advance(float& phase, float step) {
    // Render caps steps below 0.5, so the loop subtracts at most once there and the phase stays in
    // [0, 1).
    phase += step;
    while (phase >= 1.0f) phase -= 1.0f;
}

// Zero-delay-feedback state-variable filter: stable at any cutoff below Nyquist.
class StateVariableFilter {
public:
    void SetCutoff(float cutoffHz, float q, int rate) {
        // The cutoff is held between 20 Hz and 0.45 of the rate, where tan stays finite; q must be
        // non-zero, because k is its reciprocal.
        const float fc = std::clamp(cutoffHz, 20.0f, 0.45f * static_cast<float>(rate));
        const float g = std::tan(3.14159265f * fc / static_cast<float>(rate));
        m_k = 1.0f / q;
        m_a1 = 1.0f / (1.0f + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }

    float Process(float in, FilterKind kind) {
        // Two integrator states, m_ic1 and m_ic2, carry over between calls, so one filter must
        // process one signal in order.
        const float v3 = in - m_ic2;
        const float v1 = m_a1 * m_ic1 + m_a2 * v3;
        const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0f * v1 - m_ic1;
        m_ic2 = 2.0f * v2 - m_ic2;
        switch (kind) {
            case FilterKind::kLowPass:
                return v2;
            case FilterKind::kBandPass:
                return v1;
            case FilterKind::kHighPass:
                // High-pass is what is left of the input after the band and low parts are removed.
                return in - m_k * v1 - v2;
            case FilterKind::kNone:
                break;
        }
        return in;
    }

private:
    float m_k = 1.0f;
    float m_a1 = 0.0f;
    float m_a2 = 0.0f;
    float m_a3 = 0.0f;
    float m_ic1 = 0.0f;
    float m_ic2 = 0.0f;
};

// Random gate: opens in bursts of 2 to 14 ms at a mean rate per second.
class CrackleGate {
public:
    float Next(float burstsPerSecond, int rate, Rng& rng) {
        // A rate of zero or less leaves the gate open, so layers without crackle pass unchanged.
        if (burstsPerSecond <= 0.0f) return 1.0f;
        if (m_remaining > 0) {
            --m_remaining;
            return m_level;
        }
        // The chance per sample is the burst rate over the sample rate; at 22050 Hz a burst lasts
        // 44 to about 308 samples, and the opening sample itself still returns 0.
        if (rng.Uniform() < burstsPerSecond / static_cast<float>(rate)) {
            m_remaining = static_cast<int>((0.002f + 0.012f * rng.Uniform()) * rate);
            m_level = 0.5f + 0.5f * rng.Uniform();
        }
        // Between bursts the gate is closed.
        return 0.0f;
    }

private:
    int m_remaining = 0;
    float m_level = 0.0f;
};

// Runs `step` over the signal; a periodic signal is run round twice and the
// second turn kept, so the effect's state at the loop point is its steady state.
template <typename Step>
Samples RunEffect(const Samples& dry, bool periodic, Step step) {
    // The output is as long as the input; any tail past the end is cut off, or in periodic mode
    // has already been folded into the start by the warm-up turn.
    Samples wet(dry.size());
    if (periodic) {
        // Warm-up turn: its outputs are discarded, leaving delay lines and filters in the state
        // they have at the loop point.
        for (float x : dry) step(x);
    }
    for (size_t i = 0; i < dry.size(); ++i) wet[i] = step(dry[i]);
    return wet;
}

class DelayLine {
public:
    // The length is at least one sample.
    explicit DelayLine(int length) : m_buffer(std::max(length, 1), 0.0f) {}
    // Reading before writing returns the value written `length` samples earlier.
    float Read() const { return m_buffer[m_pos]; }
    void Write(float x) {
        m_buffer[m_pos] = x;
        if (++m_pos == m_buffer.size()) m_pos = 0;
    }

private:
    std::vector<float> m_buffer;
    size_t m_pos = 0;
};

}  // namespace

float Rng::Uniform() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits divided by 2^24 give a value in [0, 1).
    return static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f);
}

Layer& Layer::Fm(float ratio, float index, float indexEnd) {
    m_fmRatio = ratio;
    m_fmIndex = index;
    // A negative indexEnd keeps the index constant across the layer.
    m_fmIndexEnd = indexEnd < 0.0f ? index : indexEnd;
    return *this;
}

Layer& Layer::Filter(FilterKind kind, float hz, float endHz) {
    m_filter = kind;
    m_cutoff = hz;
    // An endHz of zero or less keeps the cutoff fixed.
    m_cutoffEnd = endHz > 0.0f ? endHz : hz;
    return *this;
}

float Layer::Envelope(float t) const {
    // A linear fade-in over m_attack; the body falls as (1 − t/length)^curve to 0 at the end, or
    // stays 1 when curve is not positive; the release fades linearly over the last m_release
    // seconds. For length 2.3 s and release 0.5 s, the release factor at t = 2.05 s is 0.5.
    const float attack = t < m_attack ? t / m_attack : 1.0f;
    const float body =
        m_curve <= 0.0f ? 1.0f : std::pow(std::max(0.0f, 1.0f - t / m_length), m_curve);
    const float release = std::min(1.0f, std::max(0.0f, m_length - t) / m_release);
    return attack * body * release;
}

Samples Layer::Render(int rate, Rng& rng) const {
    // At least one sample, even when the length is zero.
    const int count = std::max(1, static_cast<int>(std::lround(m_length * rate)));
    Samples out(count);
    StateVariableFilter filter;
    CrackleGate gate;
    const float fRate = static_cast<float>(rate);
    // m_pitch must be non-zero. The glide is exponential in u: from 140 Hz to 42 Hz, the halfway
    // point u = 0.5 gives 140 × √0.3 ≈ 76.7 Hz.
    const float pitchRatio = m_pitchEnd / m_pitch;
    const float cutoffRatio = m_cutoff > 0.0f ? m_cutoffEnd / m_cutoff : 1.0f;
    // Detune is in cents, with 1200 to the octave, so 9 cents raises the second oscillator by a
    // factor of about 1.0052.
    const float detuneFactor = std::exp2(m_detune / 1200.0f);
    float phase = 0.0f;
    float phase2 = 0.25f;  // offset so the pair never starts in step
    float fmPhase = 0.0f;
    // Pitch, filter, envelope and tremolo move at a control rate of one value
    // per block; the envelope is interpolated across the block.
    constexpr int kBlock = 16;
    // level is envelope times gain, moved linearly from each block's start value to the next
    // block's.
    float level = Envelope(0.0f) * m_gain;
    for (int first = 0; first < count; first += kBlock) {
        const int last = std::min(count, first + kBlock);
        const float t = static_cast<float>(first) / fRate;
        const float u = static_cast<float>(first) / static_cast<float>(count);
        float hz = pitchRatio == 1.0f ? m_pitch : m_pitch * std::pow(pitchRatio, u);
        // Vibrato depth is in semitones, so a depth of 0.12 swings the pitch by ±0.12 semitone.
        if (m_vibDepth != 0.0f)
            hz *= std::exp2(m_vibDepth * std::sin(kTwoPi * m_vibRate * t) / 12.0f);
        // Capping at 0.49 cycles per sample keeps the wave below the Nyquist frequency and each
        // phase wrap to a single subtraction.
        const float step = std::min(hz / fRate, 0.49f);
        const float step2 = std::min(step * detuneFactor, 0.49f);
        const float fmStep = step * m_fmRatio;
        const float index = m_fmIndex + (m_fmIndexEnd - m_fmIndex) * u;
        if (m_filter != FilterKind::kNone)
            filter.SetCutoff(m_cutoff * std::pow(cutoffRatio, u), m_q, rate);
        float tremolo = 1.0f;
        // Tremolo lowers the level by up to m_tremDepth and never raises it above 1.
        if (m_tremDepth != 0.0f)
            tremolo = 1.0f - m_tremDepth * (0.5f + 0.5f * std::sin(kTwoPi * m_tremRate * t));
        const float nextLevel = Envelope(static_cast<float>(last) / fRate) * m_gain;
        const float levelStep = (nextLevel - level) / static_cast<float>(last - first);
        for (int i = first; i < last; ++i) {
            float value;
            if (m_wave == Wave::kNoise) {
                // Noise draws from the shared Rng on every sample.
                value = rng.Bipolar();
            } else {
                const float phaseMod = m_fmRatio > 0.0f ? index * std::sin(kTwoPi * fmPhase) : 0.0f;
                value = Oscillator(m_wave, phase, step, phaseMod);
                Advance(phase, step);
                if (m_fmRatio > 0.0f) Advance(fmPhase, fmStep);
                if (m_detune != 0.0f) {
                    // The detuned copy is averaged with the first oscillator, so adding it does
                    // not raise the level.
                    value = 0.5f * (value + Oscillator(m_wave, phase2, step2, phaseMod));
                    Advance(phase2, step2);
                }
            }
            if (m_filter != FilterKind::kNone) value = filter.Process(value, m_filter);
            // The gate draws from the Rng only while crackle is positive.
            out[i] = value * level * tremolo * gate.Next(m_crackle, rate, rng);
            level += levelStep;
        }
        // Setting level to nextLevel keeps rounding error from building up across blocks.
        level = nextLevel;
    }
    return out;
}

void MixInto(Samples& mix, const Samples& part, int64_t offset, float gain, bool wrap) {
    const int64_t size = static_cast<int64_t>(mix.size());
    if (size == 0) return;
    for (size_t i = 0; i < part.size(); ++i) {
        int64_t at = offset + static_cast<int64_t>(i);
        if (wrap) {
            // With wrap, size 100, offset 95 and 10 samples fill indices 95–99 and then 0–4; a
            // negative remainder is moved up by size.
            at %= size;
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        mix[at] += part[i] * gain;
    }
}

float Peak(const Samples& samples) {
    float peak = 0.0f;
    // Returns 0 for an empty or silent buffer.
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

void Normalize(Samples& samples, float peak) {
    const float current = Peak(samples);
    // A silent buffer is left unchanged.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& x : samples) x *= scale;
}

Samples Room(const Samples& dry, int rate, float wet, float size, bool periodic) {
    // Comb and all-pass lengths in samples at 44.1 kHz, mutually prime.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int kAllPasses[] = {556, 441, 341};
    // Delay lengths scale with rate and size: 1116 at 22050 Hz and size 1 becomes 558.
    const float scale = size * static_cast<float>(rate) / 44100.0f;
    std::vector<DelayLine> combs;
    std::vector<float> damped(std::size(kCombs), 0.0f);
    for (int length : kCombs) combs.emplace_back(static_cast<int>(length * scale));
    std::vector<DelayLine> allPasses;
    for (int length : kAllPasses) allPasses.emplace_back(static_cast<int>(length * scale));
    constexpr float kFeedback = 0.8f;
    constexpr float kDamping = 0.3f;
    return RunEffect(dry, periodic, [&](float in) {
        float sum = 0.0f;
        for (size_t c = 0; c < combs.size(); ++c) {
            const float delayed = combs[c].Read();
            // A one-pole low-pass in each comb's feedback dulls the high end of the tail.
            damped[c] = delayed * (1.0f - kDamping) + damped[c] * kDamping;
            // Input enters the combs at 0.1 of its level, and feedback 0.8 sets how long the tail
            // rings.
            combs[c].Write(in * 0.1f + damped[c] * kFeedback);
            sum += delayed;
        }
        for (DelayLine& allPass : allPasses) {
            const float delayed = allPass.Read();
            // Three all-passes in series, each with gain 0.5, spread out the summed comb echoes.
            allPass.Write(sum + delayed * 0.5f);
            sum = delayed - sum * 0.5f;
        }
        // The dry signal passes at full level, with the reverb added on top at `wet`.
        return in + wet * sum;
    });
}

Samples Echo(const Samples& dry, int rate, float delaySeconds, float feedback, float wet,
             bool periodic) {
    // 0.375 s at 44100 Hz rounds to 16538 samples.
    DelayLine line(static_cast<int>(std::lround(delaySeconds * rate)));
    float tone = 0.0f;  // darkens each repeat a little
    return RunEffect(dry, periodic, [&](float in) {
        const float delayed = line.Read();
        // tone follows the delayed signal through a one-pole low-pass; that darker signal is both
        // fed back and heard, so each repeat is duller than the one before.
        tone += 0.35f * (delayed - tone);
        line.Write(in + tone * feedback);
        return in + wet * tone;
    });
}

float MidiToHz(float note) {
    // MIDI note 69 is 440 Hz, and every 12 notes double the frequency, so 81 is 880 Hz and 57 is
    // 220 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

}  // namespace assets::sound
