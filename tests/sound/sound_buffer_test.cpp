// Sound buffers on the audio output (the dummy driver under CTest): what a
// buffer accepts, how its position and status behave while it plays in real
// time, and the sound objects on top of them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/wave_sound.h"
#include "platform/dsound.h"
#include "sound_files.h"

using namespace soundtest;

namespace {

// Block align and byte rate follow from the other fields: 2 channels of 16 bits make a 4-byte
// block, and at 22050 Hz that is 88200 bytes a second.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX wf;
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = channels;
    wf.nSamplesPerSec = rate;
    wf.wBitsPerSample = bits;
    wf.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    wf.nAvgBytesPerSec = rate * wf.nBlockAlign;
    return wf;
}

// Requests volume control on every buffer, since the volume tests call SetVolume and GetVolume on
// it.
DSBUFFERDESC Desc(const WAVEFORMATEX* wf, DWORD bytes) {
    DSBUFFERDESC desc;
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = wf;
    return desc;
}

// Polls until `done` holds or two seconds pass.
template <typename F>
bool WaitFor(F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is checked before the deadline, so one that holds just as time runs out still
    // counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SoundBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        // A failing ASSERT in SetUp ends the test before any test body runs without a device.
        ASSERT_EQ(DirectSoundCreate(nullptr, &m_ds, nullptr), DS_OK)
            << "the tests need an audio output (SDL_AUDIODRIVER=dummy will do)";
        EXPECT_EQ(m_ds->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    }
    // Uses EXPECT because gtest's ASSERT macros only work in functions that return void; when
    // creation fails the returned pointer is null.
    std::unique_ptr<IDirectSoundBuffer> Make(const WAVEFORMATEX& wf, DWORD bytes) {
        std::unique_ptr<IDirectSoundBuffer> buffer;
        DSBUFFERDESC desc = Desc(&wf, bytes);
        EXPECT_EQ(m_ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        return buffer;
    }
    std::unique_ptr<IDirectSound> m_ds;
};

TEST_F(SoundBuffer, RefusesFormatsAndSizesItCannotPlay) {
    struct Case {
        const char* name;
        WAVEFORMATEX format;
        DWORD bytes;
        HRESULT expected;
    };
    // Takes a copy of a format, applies the lambda's one change to the copy, and returns it.
    auto with = [](WAVEFORMATEX wf, auto change) {
        change(wf);
        return wf;
    };
    // Each bad format comes with a size of whole frames, for example 120 bytes of 12-byte frames
    // for six channels and 99 bytes of 3-byte frames for 24 bits, so only the format is at fault;
    // the last three cases have good formats and bad sizes, and "smaller than a frame" has 3 bytes
    // against a 4-byte frame.
    const Case cases[] = {
        {"float samples", with(Pcm(1, 22050, 16), [](auto& f) { f.wFormatTag = 3; }), 100,
         DSERR_BADFORMAT},
        {"compressed", with(Pcm(1, 22050, 16), [](auto& f) { f.wFormatTag = 0x55; }), 100,
         DSERR_BADFORMAT},
        {"no channels", Pcm(0, 22050, 16), 100, DSERR_BADFORMAT},
        {"six channels", Pcm(6, 22050, 16), 120, DSERR_BADFORMAT},
        {"no rate", Pcm(1, 0, 16), 100, DSERR_BADFORMAT},
        {"24-bit", Pcm(1, 22050, 24), 99, DSERR_BADFORMAT},
        {"wrong block align", with(Pcm(2, 22050, 16), [](auto& f) { f.nBlockAlign = 3; }), 100,
         DSERR_BADFORMAT},
        {"too small", Pcm(1, 22050, 8), 3, DSERR_INVALIDPARAM},
        {"too large", Pcm(1, 22050, 8), DSBSIZE_MAX + 1, DSERR_INVALIDPARAM},
        {"smaller than a frame", Pcm(2, 22050, 16), 3, DSERR_INVALIDPARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IDirectSoundBuffer> buffer;
        DSBUFFERDESC desc = Desc(&c.format, c.bytes);
        EXPECT_EQ(m_ds->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected);
        // A refused buffer leaves the output pointer null.
        EXPECT_EQ(buffer, nullptr);
    }
    std::unique_ptr<IDirectSoundBuffer> buffer;
    EXPECT_EQ(m_ds->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
}

TEST_F(SoundBuffer, VolumeRangeIsCheckedAndKept) {
    auto buffer = Make(Pcm(1, 22050, 16), 200);
    // Set to 1 beforehand so the check proves GetVolume wrote the starting volume of 0.
    LONG volume = 1;
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(buffer->SetVolume(-1800), DS_OK);
    // Volumes outside -10000 to 0 are refused and leave the stored volume as it was, which stays
    // -1800 below.
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    buffer->GetVolume(&volume);
    EXPECT_EQ(volume, -1800);
}

TEST_F(SoundBuffer, LockGivesTheWholeBuffer) {
    auto buffer = Make(Pcm(2, 22050, 16), 400);
    void* p1 = nullptr;
    // The second pointer and count start out non-null and non-zero so the checks prove Lock
    // cleared them.
    void* p2 = reinterpret_cast<void*>(1);
    DWORD n1 = 0, n2 = 7;
    ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_NE(p1, nullptr);
    EXPECT_EQ(n1, 400u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(n2, 0u);
    // This second Lock fails and leaves the first lock in place: the next Unlock succeeds, and a
    // repeated Unlock is refused.
    EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
              DSERR_INVALIDCALL);
    EXPECT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
    EXPECT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DSERR_INVALIDCALL);
    // A lock that runs past the end wraps to the start.
    ASSERT_EQ(buffer->Lock(300, 200, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(n2, 100u);
    buffer->Unlock(p1, n1, p2, n2);
}

TEST_F(SoundBuffer, OneShotReportsAPositionWhilePlayingAndZeroOnceEnded) {
    // 50 ms of sound.
    auto buffer = Make(Pcm(1, 8000, 8), 400);
    // Start values other than zero show that both calls write their results.
    DWORD position = 1, status = 9;
    buffer->GetCurrentPosition(&position, nullptr);
    EXPECT_EQ(position, 0u);
    buffer->GetStatus(&status);
    EXPECT_EQ(status, 0u);

    buffer->Play(0, 0, 0);
    buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING);
    // Every sample of a playing buffer reports a position past 0.
    bool sawZero = false;
    ASSERT_TRUE(WaitFor([&] {
        buffer->GetStatus(&status);
        DWORD p = 0;
        buffer->GetCurrentPosition(&p, nullptr);
        DWORD after = 0;
        buffer->GetStatus(&after);
        // A zero position only counts when the status reads on both sides of it say playing, so a
        // buffer that ended between the reads is not mistaken for one still playing at 0.
        if (p == 0 && (status & after & DSBSTATUS_PLAYING)) sawZero = true;
        return (after & DSBSTATUS_PLAYING) == 0;
    }));
    EXPECT_FALSE(sawZero);
    buffer->GetCurrentPosition(&position, nullptr);
    EXPECT_EQ(position, 0u);
}

TEST_F(SoundBuffer, LoopingKeepsPlayingAndStopKeepsThePosition) {
    // 120 ms covers about 12 passes of the 10 ms loop, so a buffer still playing then must have
    // wrapped.
    auto buffer = Make(Pcm(1, 8000, 8), 80);  // 10 ms, looped
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    DWORD status = 0;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    buffer->Stop();
    DWORD stopped = 0, later = 0;
    buffer->GetCurrentPosition(&stopped, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    buffer->GetCurrentPosition(&later, nullptr);
    EXPECT_EQ(stopped, later);
    // The position can be set while stopped, and the new value is read back at once.
    buffer->SetCurrentPosition(0);
    buffer->GetCurrentPosition(&later, nullptr);
    EXPECT_EQ(later, 0u);
}

TEST(WaveSound, PlaysFromTheFileAndIsFreeAgainAtItsEnd) {
    auto dir = FreshDir("wave-sound");
    auto path = dir / "click.wav";
    // 11025 frames at 22050 Hz is half a second, long enough for the second Play to come while the
    // sound is still playing.
    WriteFile(path, ConstantWave({1, 1, 22050, 16}, 11025, 8000));  // 0.5 s
    CWaveSound sound;
    ASSERT_TRUE(sound.Load(path.c_str()));
    ASSERT_TRUE(sound.CreateBuffer(nullptr));
    EXPECT_EQ(sound.GetPlayPosition(), 0u);  // never played
    sound.SetVolume(-1000);
    sound.Play(0);
    DWORD first = sound.GetPlayPosition();
    EXPECT_GT(first, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    sound.Play(0);  // still playing: does not start over
    EXPECT_GE(sound.GetPlayPosition(), first);
    // A one-shot that has ended reads as position 0, the same value as one never played.
    EXPECT_TRUE(WaitFor([&] { return sound.GetPlayPosition() == 0; }));
    // Rewind and play again, as the game restarts a channel.
    sound.SetPlayPosition(0);
    sound.Play(0);
    EXPECT_GT(sound.GetPlayPosition(), 0u);
    sound.Close();
    // After Close the position reads 0, and the second Close runs on a sound that is already
    // closed.
    EXPECT_EQ(sound.GetPlayPosition(), 0u);
    sound.Close();
    std::filesystem::remove_all(dir);
}

TEST(WaveSound, FormatWithoutABufferStaysSilentWithoutABox) {
    auto dir = FreshDir("wave-format");
    struct Case {
        const char* name;
        Format format;
    };
    // Load accepts each of these formats; only CreateBuffer refuses them.
    for (Case c : {Case{"float", {3, 1, 22050, 32}}, Case{"compressed", {0x55, 1, 22050, 16}},
                   Case{"no channels", {1, 0, 22050, 16}}, Case{"no rate", {1, 1, 0, 16}}}) {
        SCOPED_TRACE(c.name);
        auto path = dir / "odd.wav";
        WriteFile(path, Riff({Chunk("fmt ", FmtPayload(c.format)),
                              Chunk("data", Pcm16({1, 2, 3, 4, 5, 6, 7, 8}))}));
        CWaveSound sound;
        ASSERT_TRUE(sound.Load(path.c_str()));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(sound.CreateBuffer(nullptr));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(err, "[box]"), 0) << err;
        // The refusal is reported as one line naming DSERR_BADFORMAT, with no box.
        EXPECT_EQ(Count(err, "DSERR_BADFORMAT"), 1) << err;
        // Without a buffer, playing does nothing and the position stays 0.
        sound.Play(DSBPLAY_LOOPING);
        EXPECT_EQ(sound.GetPlayPosition(), 0u);
    }
    std::filesystem::remove_all(dir);
}

// Without an audio output every sound fails to get a device: one box for the
// first, one line on standard error that says why, nothing for the others and
// nothing from the audio library. Runs in a fresh process, since the box is
// shown once per process.
TEST(WaveSoundDeathTest, NoAudioOutputShowsTheBoxOnce) {
    // The threadsafe style runs the death test in a newly started process, so the once-per-process
    // box has not been shown yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        // An unknown driver name keeps every sound from getting an audio output.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        // The box is written, not shown: one that cannot be shown says so on
        // a line of its own, and one that can waits for an answer.
        setenv("QUORVANE_UNATTENDED", "1", 1);
        auto dir = FreshDir("no-output");
        auto path = dir / "a.wav";
        WriteFile(path, ConstantWave({}, 100, 1000));
        ::testing::internal::CaptureStderr();
        CWaveSound sounds[3];
        bool any = false;
        for (CWaveSound& s : sounds) {
            s.Load(path.c_str());
            // CreateBuffer stands before `|| any` so it is called on every pass, even after an
            // earlier success.
            any = s.CreateBuffer(nullptr) || any;
            s.Play(0);
            any = s.GetPlayPosition() != 0 || any;
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        std::filesystem::remove_all(dir);
        // `boxes` counts only the whole box line, `mentions` counts every appearance of the
        // message, and `lines` counts newlines, so a second box or a stray line from the audio
        // library changes the result.
        int boxes = Count(err, "[box] 提示: 创建DirectSound不成功!\n");
        int mentions = Count(err, "创建DirectSound不成功!");
        int lines = Count(err, "\n");
        int reasons = Count(err, "audio: no audio output (");
        // The exit code packs the counts: one box gives 100, one mention 10, and exactly two lines
        // with one reason 1, for 111; any sound that got a buffer or a position instead exits with
        // 99.
        std::exit(any ? 99 : boxes * 100 + mentions * 10 + (lines == 2 && reasons == 1));
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(111), "");
}

}  // namespace
