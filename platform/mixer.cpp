/*
 * Implements the voices the mixer sums. SampleVoice plays 8- or 16-bit PCM held in memory.
 * StreamVoice drains a lock-free ring of float frames filled by a decoder thread. Both resample by
 * linear interpolation, stepping through source frames with a 32.32 fixed-point step from StepFor.
 * Mixer::Mix zeroes the block, has each registered voice add into it at m_rate and then clamps
 * every sample. Voices add rather than overwrite, so the order of m_voices does not change the
 * sum.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// With rates capped at 200000, the shift left by 32 in StepFor stays far inside 64 bits.
constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;

// Source frames per output frame in 32.32 fixed point.
std::uint64_t StepFor(int sourceRate, int outRate) {
    // An output rate of zero or less gives step 0, so a voice repeats its current frame instead of
    // dividing by zero.
    if (outRate <= 0) return 0;
    // For example, a 22050 source played at 44100 gives 0x80000000: half a source frame per output
    // frame.
    return (static_cast<std::uint64_t>(sourceRate) << 32) / static_cast<std::uint64_t>(outRate);
}

template <int Bits>
float SampleAt(const std::uint8_t* p) {
    if constexpr (Bits == 8) {
        // 8-bit samples are unsigned around 128: 0 maps to -1.0, 128 to 0 and 255 to about 0.992.
        return (static_cast<int>(p[0]) - 128) * (1.0f / 128.0f);
    } else {
        // The bytes are assembled as little-endian whatever the host's order is; 0x8000 maps to
        // -1.0.
        auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0]) |
                                               (static_cast<std::uint16_t>(p[1]) << 8));
        return value * (1.0f / 32768.0f);
    }
}

}  // namespace

bool PcmFormat::IsPlayable() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSec >= kMinRate && samplesPerSec <= kMaxRate;
}

float GainFromVolume(LONG volume) {
    if (volume <= -10000) return 0.0f;
    if (volume >= 0) return 1.0f;
    // For example, -2000 gives 0.1 and -6000 gives 0.001.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// ---------------------------------------------------------------- SampleVoice

SampleVoice::SampleVoice(PcmFormat format, std::vector<std::uint8_t> bytes)
    : m_format(format), m_bytes(std::move(bytes)) {
    int align = m_format.BlockAlign();
    // Trailing bytes short of a whole frame are never played: 10 bytes of 16-bit stereo (align 4)
    // make 2 frames.
    m_frames = align > 0 ? m_bytes.size() / static_cast<std::size_t>(align) : 0;
}

void SampleVoice::Play(bool looping) {
    m_looping = looping;
    // The looping choice is stored even for an empty voice, but that voice never starts; Play
    // leaves the position where it is.
    if (m_frames == 0) return;
    m_playing = true;
}

DWORD SampleVoice::PositionBytes() const {
    // Only the integer part of the phase is used, so the result is always a multiple of
    // BlockAlign.
    return static_cast<DWORD>((m_phase >> 32) * static_cast<std::uint64_t>(m_format.BlockAlign()));
}

void SampleVoice::SetPositionBytes(DWORD position) {
    // std::max guards against a zero BlockAlign; such a format has m_frames 0, so the position
    // becomes frame 0.
    std::uint64_t frame = position / static_cast<std::uint64_t>(std::max(1, m_format.BlockAlign()));
    if (m_frames == 0) {
        frame = 0;
    } else if (frame >= m_frames) {
        frame = m_frames - 1;
    }
    m_phase = frame << 32;
}

void SampleVoice::MixInto(float* out, int frames, int outRate) {
    if (!m_playing) return;
    const bool stereo = m_format.channels == 2;
    if (m_format.bitsPerSample == 8) {
        stereo ? MixFormat<8, 2>(out, frames, outRate) : MixFormat<8, 1>(out, frames, outRate);
    } else {
        stereo ? MixFormat<16, 2>(out, frames, outRate) : MixFormat<16, 1>(out, frames, outRate);
    }
}

template <int Bits, int Channels>
void SampleVoice::MixFormat(float* out, int frames, int outRate) {
    constexpr std::size_t kFrameBytes = Bits / 8 * Channels;
    constexpr std::size_t kSampleBytes = Bits / 8;
    const std::uint64_t step = StepFor(m_format.samplesPerSec, outRate);
    // The voice's total length in the same 32.32 units as m_phase.
    const std::uint64_t end = m_frames << 32;
    const std::uint8_t* data = m_bytes.data();
    const float gain = m_gain;
    for (int i = 0; i < frames; ++i) {
        std::uint64_t index = m_phase >> 32;
        std::uint64_t next = index + 1;
        // On the last frame, the frame to blend towards is frame 0 when looping and otherwise the
        // last frame itself, so the blend never reads past the data.
        if (next >= m_frames) next = m_looping ? 0 : index;
        const float t = static_cast<float>(m_phase & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        const std::uint8_t* a = data + index * kFrameBytes;
        const std::uint8_t* b = data + next * kFrameBytes;
        float left = SampleAt<Bits>(a);
        left += (SampleAt<Bits>(b) - left) * t;
        float right = left;
        if constexpr (Channels == 2) {
            right = SampleAt<Bits>(a + kSampleBytes);
            right += (SampleAt<Bits>(b + kSampleBytes) - right) * t;
        }
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        m_phase += step;
        if (m_phase >= end) {
            if (m_looping) {
                // The modulo keeps the overshoot past the end, so the loop carries on from the
                // matching point near the start without a gap.
                m_phase %= end;
            } else {
                // A finished one-shot rests at the start: position 0 is how
                // the game recognises a free channel.
                m_phase = 0;
                m_playing = false;
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- StreamVoice

StreamVoice::StreamVoice(int sourceRate, std::size_t capacityFrames)
    : m_sourceRate(sourceRate), m_ring(2 * (capacityFrames + 1)), m_capacity(capacityFrames + 1) {}

std::size_t StreamVoice::FreeFrames() const {
    std::size_t read = m_read.load(std::memory_order_acquire);
    std::size_t write = m_write.load(std::memory_order_relaxed);
    // One slot is always kept empty so that read == write means empty and not full; this is why
    // the constructor adds 1. For example, capacityFrames 4 gives m_capacity 5, and with read 0
    // and write 0 there are (0+5-0-1)%5 = 4 free frames.
    return (read + m_capacity - write - 1) % m_capacity;
}

std::size_t StreamVoice::Push(const float* stereoFrames, std::size_t frames) {
    std::size_t count = std::min(frames, FreeFrames());
    std::size_t write = m_write.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i) {
        m_ring[2 * write] = stereoFrames[2 * i];
        m_ring[2 * write + 1] = stereoFrames[2 * i + 1];
        write = (write + 1) % m_capacity;
    }
    // The release store makes the ring writes visible before the new index; it pairs with Pop's
    // acquire load of m_write.
    m_write.store(write, std::memory_order_release);
    return count;
}

bool StreamVoice::Pop(float& left, float& right) {
    std::size_t read = m_read.load(std::memory_order_relaxed);
    if (read == m_write.load(std::memory_order_acquire)) return false;
    left = m_ring[2 * read];
    right = m_ring[2 * read + 1];
    // Releasing the read index only after copying the frame stops the producer from overwriting
    // that slot while it is being read.
    m_read.store((read + 1) % m_capacity, std::memory_order_release);
    return true;
}

bool StreamVoice::Finished() const {
    // While m_primed is set, the last current and next frames are still being played, so the voice
    // is not yet finished.
    return m_ended.load() && m_read.load() == m_write.load() && !m_primed;
}

void StreamVoice::MixInto(float* out, int frames, int outRate) {
    if (!m_running) return;
    const std::uint64_t step = StepFor(m_sourceRate, outRate);
    std::uint64_t frac = m_frac;
    for (int i = 0; i < frames; ++i) {
        // Priming needs two frames to blend between; with only one available, it is used as both.
        if (!m_primed) {
            // Waiting for the decoder (start, or an underrun): play silence
            // rather than stall the other voices.
            if (!Pop(m_cur[0], m_cur[1])) break;
            if (!Pop(m_next[0], m_next[1])) {
                m_next[0] = m_cur[0];
                m_next[1] = m_cur[1];
            }
            m_primed = true;
            frac = 0;
        }
        const float t = static_cast<float>(frac & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        out[2 * i] += m_cur[0] + (m_next[0] - m_cur[0]) * t;
        out[2 * i + 1] += m_cur[1] + (m_next[1] - m_cur[1]) * t;
        frac += step;
        // A loop rather than an if: when the source rate is above the output rate, several source
        // frames are passed per output frame, and each one counts in m_played.
        while (frac >= (std::uint64_t{1} << 32)) {
            frac -= std::uint64_t{1} << 32;
            m_played.fetch_add(1, std::memory_order_relaxed);
            m_cur[0] = m_next[0];
            m_cur[1] = m_next[1];
            if (!Pop(m_next[0], m_next[1])) {
                // An underrun leaves only the inner loop; the next output frame tries to prime
                // again, and if that fails the rest of the block stays silent.
                m_primed = false;
                break;
            }
        }
    }
    // Only the fraction below one source frame is carried over to the next call.
    m_frac = static_cast<std::uint32_t>(frac);
}

// ---------------------------------------------------------------------- Mixer

void Mixer::Add(MixerVoice* voice) {
    // A voice added twice is kept once, so it is never mixed twice into the same block.
    if (std::find(m_voices.begin(), m_voices.end(), voice) == m_voices.end()) {
        m_voices.push_back(voice);
    }
}

void Mixer::Remove(MixerVoice* voice) {
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    for (MixerVoice* voice : m_voices) voice->MixInto(out, frames, m_rate);
    // Clamping happens after all voices are summed, so loud voices together clip once at ±1
    // instead of each being cut.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
