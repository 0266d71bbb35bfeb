#pragma once
// The one SDL audio output of the process, shared by every sound buffer and
// the music stream, with the float mixer that feeds it. Opened by its first
// user and closed when the last one lets go. Only platform code includes this.
#include <SDL.h>

#include <memory>

#include "platform/mixer.h"

namespace platform {

class AudioDevice {
public:
    // The open device, opening it if nobody holds it; null when the machine
    // has no audio output (the reason is written to standard error, once:
    // after a failure no later call tries again).
    static std::shared_ptr<AudioDevice> Open();

    // Holds the device's lock: voices change only under it, and the audio
    // callback runs only outside it. The lock is recursive.
    class Guard {
    public:
        explicit Guard(AudioDevice& device);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        AudioDevice& m_device;
    };

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int Rate() const { return m_mixer.Rate(); }
    // The lock by hand, for holds that span two calls; prefer Guard.
    void Lock();
    void Unlock();
    // Take the lock themselves.
    void AddVoice(MixerVoice* voice);
    void RemoveVoice(MixerVoice* voice);

private:
    struct Token {};

public:
    // For Open alone (the token cannot be named outside).
    explicit AudioDevice(Token);

private:
    bool OpenOutput();
    static void Callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID m_id = 0;
    bool m_subsystem = false;
    Mixer m_mixer{0};
};

}  // namespace platform
