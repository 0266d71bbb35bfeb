/*
 * Implements the sound-buffer objects on platform::AudioDevice. DirectSoundCreate opens the
 * default output, CreateSoundBuffer checks the description and wraps a SampleVoice that holds the
 * samples, and each buffer adds its voice to the device when made and removes it when destroyed.
 * Methods that read or change a voice's play state take the device's Guard, so the mixer never
 * sees a half-made change; Lock instead holds the device lock until Unlock, while the game writes
 * samples.
 */
#include "platform/dsound.h"

#include <new>
#include <utility>
#include <vector>

#include "platform/audio_device.h"
#include "platform/mixer.h"

IDirectSoundBuffer::IDirectSoundBuffer(std::shared_ptr<platform::AudioDevice> device,
                                       std::unique_ptr<platform::SampleVoice> voice)
    : m_device(std::move(device)), m_voice(std::move(voice)) {
    // The voice is in the mix from here on but stays silent until Play.
    m_device->AddVoice(m_voice.get());
}

IDirectSoundBuffer::~IDirectSoundBuffer() {
    // A buffer destroyed while locked first releases the device lock, which would otherwise stay
    // held.
    if (m_locked) Unlock(nullptr, 0, nullptr, 0);
    m_device->RemoveVoice(m_voice.get());
}

HRESULT IDirectSoundBuffer::Play(DWORD /*reserved*/, DWORD /*priority*/, DWORD flags) {
    platform::AudioDevice::Guard guard(*m_device);
    m_voice->Play((flags & DSBPLAY_LOOPING) != 0);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
    platform::AudioDevice::Guard guard(*m_device);
    m_voice->Stop();
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) {
    platform::AudioDevice::Guard guard(*m_device);
    DWORD position = m_voice->PositionBytes();
    // The mixer has taken the first frame the moment a buffer plays, so a
    // playing buffer is always past 0: callers read 0 as "free to use".
    if (m_voice->Playing() && position == 0) {
        // For 16-bit stereo the block is 4 bytes, so a buffer playing at 0 reports 4.
        position = static_cast<DWORD>(m_voice->Format().BlockAlign());
    }
    if (playCursor) *playCursor = position;
    if (writeCursor) *writeCursor = position;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    platform::AudioDevice::Guard guard(*m_device);
    m_voice->SetPositionBytes(position);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
    // Checked before the guard; m_volume keeps the value as given, so GetVolume returns it rather
    // than one derived from the gain.
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    platform::AudioDevice::Guard guard(*m_device);
    m_volume = volume;
    m_voice->SetGain(platform::GainFromVolume(volume));
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
    if (!volume) return DSERR_INVALIDPARAM;
    *volume = m_volume;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
    if (!status) return DSERR_INVALIDPARAM;
    platform::AudioDevice::Guard guard(*m_device);
    *status = 0;
    if (m_voice->Playing()) {
        *status |= DSBSTATUS_PLAYING;
        if (m_voice->Looping()) *status |= DSBSTATUS_LOOPING;
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1,
                                 void** part2, DWORD* bytes2, DWORD flags) {
    if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
    if (m_locked) return DSERR_INVALIDCALL;
    const DWORD size = m_voice->Bytes();
    // The write cursor is the play position, so this locks from where the mixer is.
    if (flags & DSBLOCK_FROMWRITECURSOR) offset = m_voice->PositionBytes();
    if (flags & DSBLOCK_ENTIREBUFFER) {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    // The lock wraps around the end: size 1000, offset 800 and 300 bytes give 200 bytes at 800 and
    // 100 from the start.
    const DWORD first = bytes < size - offset ? bytes : size - offset;
    // Taken only after every check, so a rejected Lock leaves nothing held.
    m_device->Lock();
    m_locked = true;
    *part1 = m_voice->Data() + offset;
    *bytes1 = first;
    const DWORD rest = bytes - first;
    if (part2) *part2 = rest > 0 ? m_voice->Data() : nullptr;
    if (bytes2) *bytes2 = rest;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* /*part1*/, DWORD /*bytes1*/, void* /*part2*/,
                                   DWORD /*bytes2*/) {
    // The part pointers are ignored; only the held lock is released.
    if (!m_locked) return DSERR_INVALIDCALL;
    m_locked = false;
    m_device->Unlock();
    return DS_OK;
}

IDirectSound::IDirectSound(std::shared_ptr<platform::AudioDevice> device)
    : m_device(std::move(device)) {}

IDirectSound::~IDirectSound() = default;

HRESULT IDirectSound::SetCooperativeLevel(HWND /*window*/, DWORD level) {
    // Every sound shares the one mixed output; only the normal level exists.
    return level == DSSCL_NORMAL ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc,
                                        std::unique_ptr<IDirectSoundBuffer>* buffer, void* outer) {
    if (!buffer) return DSERR_INVALIDPARAM;
    // Cleared first, so every failing call leaves the output empty.
    buffer->reset();
    if (outer) return DSERR_NOAGGREGATION;
    if (!desc || desc->dwSize != sizeof(DSBUFFERDESC) || !desc->lpwfxFormat) {
        return DSERR_INVALIDPARAM;
    }
    const WAVEFORMATEX& wf = *desc->lpwfxFormat;
    platform::PcmFormat format{wf.nChannels, wf.wBitsPerSample,
                               static_cast<int>(wf.nSamplesPerSec)};
    // The stated block size must match the one derived from channels and bits, e.g. 4 for 16-bit
    // stereo.
    if (wf.wFormatTag != WAVE_FORMAT_PCM || !format.IsPlayable() ||
        wf.nBlockAlign != format.BlockAlign()) {
        return DSERR_BADFORMAT;
    }
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
        desc->dwBufferBytes < wf.nBlockAlign) {
        return DSERR_INVALIDPARAM;
    }
    // Whole frames only; a trailing partial frame could never be played.
    DWORD bytes = desc->dwBufferBytes - desc->dwBufferBytes % wf.nBlockAlign;
    // Trimming to whole frames turns 1001 bytes at a block size of 4 into 1000.
    try {
        // Starts as silence, as the mixer reads it.
        std::vector<std::uint8_t> samples(bytes, format.bitsPerSample == 8 ? 0x80 : 0x00);
        auto voice = std::make_unique<platform::SampleVoice>(format, std::move(samples));
        *buffer = std::make_unique<IDirectSoundBuffer>(m_device, std::move(voice));
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    return DS_OK;
}

HRESULT DirectSoundCreate(const void* device, std::unique_ptr<IDirectSound>* directSound,
                          void* outer) {
    if (!directSound) return DSERR_INVALIDPARAM;
    // Cleared first, so every failure leaves the output empty.
    directSound->reset();
    if (outer) return DSERR_NOAGGREGATION;
    if (device) return DSERR_NODRIVER;  // only the default output exists
    auto output = platform::AudioDevice::Open();
    // Open returns null when the machine has no audio output.
    if (!output) return DSERR_NODRIVER;
    *directSound = std::make_unique<IDirectSound>(std::move(output));
    return DS_OK;
}
