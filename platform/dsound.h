#pragma once
// The sound-buffer interface the game's sounds are written against: a device
// object and secondary buffers with volume control, mixed by the platform's
// own float mixer on the one audio output.
#include <cstdint>
#include <memory>

#include "platform/error_names.h"
#include "platform/win_types.h"

using WORD = std::uint16_t;

inline constexpr WORD WAVE_FORMAT_PCM = 1;

// The sample format as a RIFF WAVE file stores it (18 bytes on disk).
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

inline constexpr DWORD DSSCL_NORMAL = 1;

inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;

inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr DWORD DSBPLAY_LOOPING = 1;

inline constexpr DWORD DSBSTATUS_PLAYING = 1;
inline constexpr DWORD DSBSTATUS_LOOPING = 4;

inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 1;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 2;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;

struct DSBUFFERDESC {
    DWORD dwSize = 0;  // sizeof(DSBUFFERDESC)
    DWORD dwFlags = 0;
    DWORD dwBufferBytes = 0;
    DWORD dwReserved = 0;
    const WAVEFORMATEX* lpwfxFormat = nullptr;
};

namespace platform {
class AudioDevice;
class SampleVoice;
}  // namespace platform

// One sound's buffer: its own samples, play position, looping and volume.
// Plays 8- or 16-bit PCM, mono or stereo, at any rate from 100 to 200000 Hz.
class IDirectSoundBuffer {
public:
    IDirectSoundBuffer(std::shared_ptr<platform::AudioDevice> device,
                       std::unique_ptr<platform::SampleVoice> voice);
    ~IDirectSoundBuffer();
    IDirectSoundBuffer(const IDirectSoundBuffer&) = delete;
    IDirectSoundBuffer& operator=(const IDirectSoundBuffer&) = delete;

    // Plays from the current position, once or (DSBPLAY_LOOPING) for ever. A
    // buffer already playing goes on where it is.
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    // Keeps the position.
    HRESULT Stop();
    // Play position in bytes. A playing buffer never reports 0; one that has
    // played to its end (not looping) is stopped at 0.
    HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor);
    HRESULT SetCurrentPosition(DWORD position);
    // Hundredths of a decibel, DSBVOLUME_MIN (silent) to DSBVOLUME_MAX (full).
    HRESULT SetVolume(LONG volume);
    HRESULT GetVolume(LONG* volume);
    HRESULT GetStatus(DWORD* status);
    // Gives write access to the samples. The mixer waits from Lock to Unlock,
    // so the copy never races a playing buffer; keep the two close together.
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                 DWORD* bytes2, DWORD flags);
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);

private:
    std::shared_ptr<platform::AudioDevice> m_device;
    std::unique_ptr<platform::SampleVoice> m_voice;
    LONG m_volume = DSBVOLUME_MAX;
    bool m_locked = false;
};

// A device object on the audio output; it makes the buffers.
class IDirectSound {
public:
    explicit IDirectSound(std::shared_ptr<platform::AudioDevice> device);
    ~IDirectSound();
    IDirectSound(const IDirectSound&) = delete;
    IDirectSound& operator=(const IDirectSound&) = delete;

    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    // DSERR_BADFORMAT for a format the mixer cannot play (not PCM, no
    // channels, no rate ...), DSERR_INVALIDPARAM for a bad size or description.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, std::unique_ptr<IDirectSoundBuffer>* buffer,
                              void* outer);

private:
    std::shared_ptr<platform::AudioDevice> m_device;
};

// Creates a device object on the default output (`device` must be null).
// DSERR_NODRIVER when the machine has no audio output.
HRESULT DirectSoundCreate(const void* device, std::unique_ptr<IDirectSound>* directSound,
                          void* outer);
