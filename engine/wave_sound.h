#pragma once
// One sound effect or music track: a RIFF WAVE file read whole into memory and
// copied into a sound buffer of its own, played once or looping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dsound.h"
#include "platform/win_types.h"

class CWaveSound {
public:
    CWaveSound();
    ~CWaveSound();
    CWaveSound(const CWaveSound&) = delete;
    CWaveSound& operator=(const CWaveSound&) = delete;

    // Reads the file; on failure shows why (caption "提示") and returns false.
    bool Load(const char* path);
    // Makes the sound's buffer and fills it; false when not loaded or when no
    // buffer could be made.
    bool CreateBuffer(HWND window);
    // 0 plays once, DSBPLAY_LOOPING loops; from the current position.
    bool Play(DWORD flags);
    // Keeps the position.
    void Stop();
    // Hundredths of a decibel: 0 full, -10000 silent.
    void SetVolume(long volume);
    // Bytes; 0 when there is no buffer or the sound is free (not playing and
    // rewound or played to its end).
    DWORD GetPlayPosition();
    void SetPlayPosition(DWORD position);
    // Releases the buffer and the samples; safe to call again.
    void Close();

    bool IsLoaded() const { return m_loaded; }
    DWORD DataSize() const { return m_dataSize; }
    const WAVEFORMATEX& Format() const { return m_format; }

private:
    bool Fail(const char* text, const std::string& detail = std::string());

    bool m_loaded = false;
    DWORD m_dataSize = 0;
    // The samples as read, kept for the sound's life.
    std::vector<std::uint8_t> m_samples;
    WAVEFORMATEX m_format{};
    // Each sound has its own device object; it lives as long as the buffer.
    std::unique_ptr<IDirectSound> m_directSound;
    std::unique_ptr<IDirectSoundBuffer> m_buffer;
    // For the messages on standard error.
    std::string m_path;
};
