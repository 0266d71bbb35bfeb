#include "platform/audio_device.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {
namespace {

constexpr int kPreferredRate = 44100;
// About 23 ms at 44.1 kHz: short enough for effects, long enough not to
// starve on a busy machine.
constexpr Uint16 kCallbackFrames = 1024;

std::weak_ptr<AudioDevice>& Current() {
    static std::weak_ptr<AudioDevice> current;
    return current;
}

// A machine without an audio output stays without one for the run: the
// failure is found, and said, once.
bool g_unavailable = false;

// The ALSA library prints every failed probe of a missing sound card to
// standard error on its own (hundreds of lines). SDL loads it at run time;
// loaded first here, its error handler is set to one that prints nothing, and
// SDL's own load then finds that same library.
void NoErrorOutput(const char*, int, const char*, int, const char*, ...) {}

void QuietAudioLibrary() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set != nullptr) set(&NoErrorOutput);
        return true;
    }();
    (void)done;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Open() {
    if (auto device = Current().lock()) return device;
    if (g_unavailable) return nullptr;
    auto device = std::make_shared<AudioDevice>(Token{});
    if (!device->OpenOutput()) {
        g_unavailable = true;
        return nullptr;
    }
    Current() = device;
    return device;
}

AudioDevice::AudioDevice(Token) {}

bool AudioDevice::OpenOutput() {
    QuietAudioLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio output (%s); the game runs silent\n", SDL_GetError());
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_id == 0) {
        std::fprintf(stderr, "audio: no audio output (%s); the game runs silent\n", SDL_GetError());
        return false;
    }
    m_mixer.SetRate(have.freq);
    SDL_PauseAudioDevice(m_id, 0);
    return true;
}

AudioDevice::~AudioDevice() {
    // Closing waits for a callback in progress, so `this` outlives it.
    if (m_id != 0) SDL_CloseAudioDevice(m_id);
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() {
    SDL_LockAudioDevice(m_id);
}
void AudioDevice::Unlock() {
    SDL_UnlockAudioDevice(m_id);
}

AudioDevice::Guard::Guard(AudioDevice& device) : m_device(device) {
    m_device.Lock();
}
AudioDevice::Guard::~Guard() {
    m_device.Unlock();
}

void AudioDevice::AddVoice(MixerVoice* voice) {
    Guard guard(*this);
    m_mixer.Add(voice);
}

void AudioDevice::RemoveVoice(MixerVoice* voice) {
    Guard guard(*this);
    m_mixer.Remove(voice);
}

void AudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    int frames = length / static_cast<int>(2 * sizeof(float));
    device->m_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
