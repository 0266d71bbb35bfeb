/*
 * Loads a RIFF WAVE file into memory and plays it through a sound buffer of its own. Load walks
 * the file's chunks through MmioFile: first the WAVE form, then the fmt chunk, whose bytes
 * ParseFormat turns into m_format, then the data chunk, which is read whole into m_samples.
 * CreateBuffer needs a successful Load first: it makes a device and a buffer of m_dataSize bytes
 * in that format and copies the samples in. Play, Stop, SetVolume and the position calls act on
 * that buffer, and without one they do nothing or return 0. Close undoes both stages and runs at
 * the start of Load and in the destructor.
 */
#include "engine/wave_sound.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/error_names.h"
#include "platform/message_box.h"
#include "platform/mmio.h"

namespace {

// The caption of every box this file shows, both for load failures and for the missing device.
constexpr const char* kCaption = "提示";
constexpr LONG kFormatBytes = 18;

// With no audio output every one of the game's sounds would fail alike: the
// box is shown for the first, and the audio device's one line says why.
bool g_noDeviceBoxShown = false;

// Little-endian, byte by byte, so the result does not depend on the host's byte order or on
// alignment: bytes 0x10, 0x00 give 16.
WORD Word(const unsigned char* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
// Little-endian as in Word: bytes 0x44, 0xAC, 0x00, 0x00 give 0xAC44, which is 44100.
DWORD Dword(const unsigned char* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Takes the fields at their offsets in the file's fmt layout (tag 0, channels 2, rate 4, average
// rate 8, block align 12, bits 14, extra size 16), so the struct's own padding never matters.
WAVEFORMATEX ParseFormat(const unsigned char* p) {
    WAVEFORMATEX format;
    format.wFormatTag = Word(p);
    format.nChannels = Word(p + 2);
    format.nSamplesPerSec = Dword(p + 4);
    format.nAvgBytesPerSec = Dword(p + 8);
    format.nBlockAlign = Word(p + 12);
    format.wBitsPerSample = Word(p + 14);
    format.cbSize = Word(p + 16);
    return format;
}

}  // namespace

CWaveSound::CWaveSound() = default;

CWaveSound::~CWaveSound() {
    Close();
}

// Writes the path and text to standard error, with detail in parentheses only when it is given,
// then shows the box; it returns false so that each failing step can end with return Fail(...).
bool CWaveSound::Fail(const char* text, const std::string& detail) {
    if (detail.empty()) {
        std::fprintf(stderr, "sound \"%s\": %s\n", m_path.c_str(), text);
    } else {
        std::fprintf(stderr, "sound \"%s\": %s (%s)\n", m_path.c_str(), text, detail.c_str());
    }
    MessageBox(nullptr, text, kCaption, MB_OK);
    return false;
}

bool CWaveSound::Load(const char* path) {
    // Runs first so that a load which fails partway leaves the object empty and not loaded, rather
    // than holding an earlier sound's samples.
    Close();
    // Stored before any check so that every Fail message names the file, even when the open fails.
    m_path = path ? path : "";
    MmioFile file;
    if (!path || !file.Open(path)) return Fail("文件没有打开！", file.OpenError());

    MMCKINFO riff;
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (file.Descend(&riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
        return Fail("非波形音频文件！");
    }
    MMCKINFO chunk;
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (file.Descend(&chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return Fail("波形音频文件中无FMT子块！");
    }
    // 18 bytes whatever the chunk's size: a 16-byte PCM chunk lends its last
    // two to whatever follows, which only the extra-size field receives.
    unsigned char format[kFormatBytes];
    if (file.Read(format, kFormatBytes) != kFormatBytes) return Fail("读取FMT子块失败！");
    m_format = ParseFormat(format);

    // Leaves the fmt chunk so that the data chunk is then looked for inside the same RIFF parent.
    file.Ascend(&chunk);
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (file.Descend(&chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return Fail("波形音频文件中无Data子块！");
    }
    m_dataSize = chunk.cksize;
    // A data chunk of zero bytes is refused, so a loaded sound always has at least one sample byte
    // to give CreateBuffer.
    if (m_dataSize == 0) return Fail("数据块中不包含数据！");
    // A declared size beyond the end of the file could never be read in full;
    // refusing it here also keeps a hostile size from being allocated.
    if (static_cast<std::uint64_t>(chunk.dwDataOffset) + m_dataSize > file.Size() ||
        m_dataSize > 0x7FFFFFFFu) {
        // The cap also keeps the size positive once it is cast to LONG for Read below. For
        // example, an offset of 44 with a declared size of 1000 in a 1000-byte file gives 1044,
        // which is larger than the file, so it is refused.
        return Fail("读取Data子块失败！");
    }
    try {
        m_samples.resize(m_dataSize);
    } catch (const std::bad_alloc&) {
        return Fail("读取数据块失败！");
    }
    if (file.Read(m_samples.data(), static_cast<LONG>(m_dataSize)) !=
        static_cast<LONG>(m_dataSize)) {
        return Fail("读取Data子块失败！");
    }
    file.Close();
    // Set only after every step has succeeded; CreateBuffer checks it before doing anything.
    m_loaded = true;
    return true;
}

bool CWaveSound::CreateBuffer(HWND window) {
    if (!m_loaded) return false;
    // The buffer is released before the device that made it, and both go before a new device is
    // made, so calling this again replaces them.
    m_buffer.reset();
    m_directSound.reset();
    HRESULT hr = DirectSoundCreate(nullptr, &m_directSound, nullptr);
    if (FAILED(hr)) {
        // The box says it for the first; the others stay silent with it.
        if (!g_noDeviceBoxShown) {
            // Set before the box is shown; the flag belongs to the whole process, so later sounds
            // skip the box even while the first box is still open.
            g_noDeviceBoxShown = true;
            MessageBox(nullptr, "创建DirectSound不成功!", kCaption, MB_OK);
        }
        return false;
    }
    m_directSound->SetCooperativeLevel(window, DSSCL_NORMAL);

    DSBUFFERDESC desc;
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    // The buffer is exactly as large as the data chunk, so one lock covers every sample.
    desc.dwBufferBytes = m_dataSize;
    desc.dwReserved = 0;
    desc.lpwfxFormat = &m_format;
    hr = m_directSound->CreateSoundBuffer(&desc, &m_buffer, nullptr);
    if (FAILED(hr)) {
        std::fprintf(stderr,
                     "sound \"%s\": no buffer for this sample format (%s: tag %u, %u channels, "
                     "%u Hz, %u bits); it stays silent\n",
                     m_path.c_str(), DXGetErrorString(hr), m_format.wFormatTag, m_format.nChannels,
                     m_format.nSamplesPerSec, m_format.wBitsPerSample);
        // Both pointers are cleared so that the play calls see no buffer and stay silent.
        m_buffer.reset();
        m_directSound.reset();
        return false;
    }

    void* data = nullptr;
    DWORD length = 0;
    if (SUCCEEDED(m_buffer->Lock(0, m_dataSize, &data, &length, nullptr, nullptr,
                                 DSBLOCK_ENTIREBUFFER))) {
        // Copies the smaller of what the lock gave and the data size, so neither the buffer nor
        // m_samples is overrun.
        std::memcpy(data, m_samples.data(), length < m_dataSize ? length : m_dataSize);
        m_buffer->Unlock(data, length, nullptr, 0);
    }
    // Starts at full volume (0 hundredths of a decibel).
    m_buffer->SetVolume(0);
    return true;
}

bool CWaveSound::Play(DWORD flags) {
    if (m_buffer) m_buffer->Play(0, 0, flags);
    return true;
}

void CWaveSound::Stop() {
    if (m_buffer) m_buffer->Stop();
}

void CWaveSound::SetVolume(long volume) {
    if (m_buffer) m_buffer->SetVolume(static_cast<LONG>(volume));
}

// Returns 0 both when there is no buffer and when the position query fails.
DWORD CWaveSound::GetPlayPosition() {
    if (!m_buffer) return 0;
    DWORD play = 0;
    if (FAILED(m_buffer->GetCurrentPosition(&play, nullptr))) return 0;
    return play;
}

void CWaveSound::SetPlayPosition(DWORD position) {
    if (m_buffer) m_buffer->SetCurrentPosition(position);
}

void CWaveSound::Close() {
    m_buffer.reset();
    m_directSound.reset();
    m_samples.clear();
    // clear alone keeps the capacity; this gives back the sample memory as well.
    m_samples.shrink_to_fit();
    m_loaded = false;
    m_dataSize = 0;
    // Zeroes every format field, so Format() after Close matches a new object.
    m_format = WAVEFORMATEX{};
}
