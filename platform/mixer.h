#pragma once
// The float mixer behind the sound buffers and the music stream. Every voice
// adds itself into one interleaved stereo float block at the output rate; the
// mixer sums the voices and clips. Nothing here allocates or frees while
// mixing: voices are added and removed by the game thread under the audio
// device's lock, never by the audio callback.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// Integer PCM as stored in a sound buffer: 8-bit unsigned or 16-bit signed
// little-endian, one or two channels, interleaved.
struct PcmFormat {
    int channels = 0;
    int bitsPerSample = 0;
    int samplesPerSec = 0;
    int BlockAlign() const { return channels * bitsPerSample / 8; }
    // 8 or 16 bits, mono or stereo, a rate the resampler can step through.
    bool IsPlayable() const;
};

// Linear gain of a volume in hundredths of a decibel: 0 is full, -10000 (or
// lower) is silence, 10^(v / 2000) between.
float GainFromVolume(LONG volume);

class MixerVoice {
public:
    virtual ~MixerVoice() = default;
    // Adds the next `frames` stereo frames into `out` for an output running at
    // `outRate` frames a second.
    virtual void MixInto(float* out, int frames, int outRate) = 0;
};

// One sound buffer's samples and play state: played once or looping from a
// byte position, resampled linearly to the output rate.
class SampleVoice : public MixerVoice {
public:
    SampleVoice(PcmFormat format, std::vector<std::uint8_t> bytes);

    std::uint8_t* Data() { return m_bytes.data(); }
    DWORD Bytes() const { return static_cast<DWORD>(m_bytes.size()); }
    const PcmFormat& Format() const { return m_format; }

    // Starts from the current position; a voice already playing only takes
    // the new looping choice.
    void Play(bool looping);
    void Stop() { m_playing = false; }
    bool Playing() const { return m_playing; }
    bool Looping() const { return m_looping; }
    // Byte offset of the next frame to play, a whole frame.
    DWORD PositionBytes() const;
    // Offsets beyond the end are cut to the last frame.
    void SetPositionBytes(DWORD position);
    void SetGain(float gain) { m_gain = gain; }

    void MixInto(float* out, int frames, int outRate) override;

private:
    template <int Bits, int Channels>
    void MixFormat(float* out, int frames, int outRate);

    PcmFormat m_format;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_frames;
    // Play position in frames, 32.32 fixed point.
    std::uint64_t m_phase = 0;
    float m_gain = 1.0f;
    bool m_playing = false;
    bool m_looping = false;
};

// A stream of stereo float frames at the source's own rate, filled by a
// decoder thread and drained by the mixer. Single producer, single consumer,
// no locks: the indices are atomics and the storage is fixed at construction.
class StreamVoice : public MixerVoice {
public:
    StreamVoice(int sourceRate, std::size_t capacityFrames);

    // Producer side. Returns how many frames fitted.
    std::size_t Push(const float* stereoFrames, std::size_t frames);
    std::size_t FreeFrames() const;
    // No more frames will come: the voice ends once it has played the rest.
    void MarkEnded() { m_ended.store(true); }

    // Consumer side, under the device lock.
    void SetRunning(bool running) { m_running = running; }
    bool Running() const { return m_running; }
    bool Finished() const;
    // Source frames played so far.
    std::uint64_t PlayedFrames() const { return m_played.load(); }

    void MixInto(float* out, int frames, int outRate) override;

private:
    bool Pop(float& left, float& right);

    int m_sourceRate;
    std::vector<float> m_ring;
    std::size_t m_capacity;
    std::atomic<std::size_t> m_read{0};
    std::atomic<std::size_t> m_write{0};
    std::atomic<bool> m_ended{false};
    std::atomic<std::uint64_t> m_played{0};
    bool m_running = false;
    bool m_primed = false;
    float m_cur[2] = {0, 0};
    float m_next[2] = {0, 0};
    std::uint32_t m_frac = 0;
};

// Sums its voices into stereo float output. Add, Remove and Mix must not run
// at the same time: the audio device serialises them with its lock.
class Mixer {
public:
    explicit Mixer(int outputRate) : m_rate(outputRate) {}
    int Rate() const { return m_rate; }
    void SetRate(int outputRate) { m_rate = outputRate; }
    void Add(MixerVoice* voice);
    void Remove(MixerVoice* voice);
    std::size_t VoiceCount() const { return m_voices.size(); }
    // Writes `frames` stereo frames (2 * frames floats), clipped to [-1, 1].
    void Mix(float* out, int frames);

private:
    int m_rate;
    std::vector<MixerVoice*> m_voices;
};

}  // namespace platform
