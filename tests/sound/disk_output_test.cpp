// What actually reaches the audio output: a WAV at two volumes and the MP3
// track played through SDL's disk driver, whose file holds every sample the
// mixer produced.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/cmp3/cmp3.h"
#include "engine/wave_sound.h"
#include "platform/audio_device.h"
#include "platform/dshow.h"
#include "sound_files.h"

using namespace soundtest;

namespace {

// A half-open range [begin, end) of frame indices into an interleaved stereo buffer, so Length()
// is the number of frames it covers.
struct Segment {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t Length() const { return end - begin; }
};

// Stretches of sound, split where at least `gap` frames are silent.
std::vector<Segment> Segments(const std::vector<float>& lr, std::size_t gap) {
    std::vector<Segment> segments;
    const std::size_t frames = lr.size() / 2;
    // Starting at `gap` makes the very first loud frame open a segment, which also means
    // segments.back() below always has a segment to extend.
    std::size_t quiet = gap;
    for (std::size_t i = 0; i < frames; ++i) {
        // A frame counts as sound when either channel's magnitude exceeds 1e-3; frame i's left and
        // right samples sit at 2*i and 2*i+1.
        bool loud = std::fabs(lr[2 * i]) > 1e-3f || std::fabs(lr[2 * i + 1]) > 1e-3f;
        if (!loud) {
            ++quiet;
            continue;
        }
        // A new segment opens only after at least `gap` quiet frames: with gap 2000, a pause of
        // 1999 frames joins two sounds into one segment, while 2000 splits them.
        if (quiet >= gap) segments.push_back({i, i});
        segments.back().end = i + 1;
        quiet = 0;
    }
    return segments;
}

// Averages one channel (0 left, 1 right) over the segment; every segment that Segments returns
// holds at least one frame.
double Mean(const std::vector<float>& lr, const Segment& s, int channel) {
    double sum = 0;
    for (std::size_t i = s.begin; i < s.end; ++i) sum += lr[2 * i + channel];
    return sum / static_cast<double>(s.Length());
}

// Root mean square of the left channel over frames [from, to).
double Rms(const std::vector<float>& lr, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += lr[2 * i] * lr[2 * i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Gives up quietly after five seconds; a timeout shows up only through the checks on the output
// file later on.
template <typename F>
void WaitFor(F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// 150 ms of silence is 6615 frames at 44100 Hz, well over the 2000-frame gap that Segments needs
// to split the sounds apart.
void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

TEST(DiskOutput, WaveAtTwoVolumesThenTheMp3) {
    const auto home = std::filesystem::current_path();
    const auto dir = FreshDir("disk-output");
    const auto raw = dir / "output.raw";
    // The current driver setting is saved so it can be put back once the sounds are done.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string oldDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // Working in the fresh folder lets the relative names "level.wav" and "backmusic0.mp3" resolve
    // to the files written there.
    std::filesystem::current_path(dir);

    constexpr int kWaveFrames = 5512;  // 0.25 s at 22050 Hz
    // A constant sample of 16384 is half of 16-bit full scale, the 0.5 level checked below for the
    // full-volume segment.
    WriteFile("level.wav", ConstantWave({1, 1, 22050, 16}, kWaveFrames, 16384));
    WriteFile("backmusic0.mp3", Mp3Tone(0.5, 440.0, 0.3));
    int rate = 0;
    {
        CWaveSound quiet, full;
        ASSERT_TRUE(quiet.Load("level.wav"));
        ASSERT_TRUE(full.Load("level.wav"));
        ASSERT_TRUE(quiet.CreateBuffer(nullptr));
        ASSERT_TRUE(full.CreateBuffer(nullptr));
        // Taken after the buffers are created, so the device the sounds play on is already open.
        rate = platform::AudioDevice::Open()->Rate();
        // -600 hundredths of a decibel gives a gain of 10^(-600/2000), about 0.501; the level
        // ratio is checked against this below.
        quiet.SetVolume(-600);
        Pause();
        quiet.Play(0);
        // A one-shot reports position 0 once it has ended, so each wait lasts until that sound has
        // finished.
        WaitFor([&] { return quiet.GetPlayPosition() == 0; });
        Pause();
        full.Play(0);
        WaitFor([&] { return full.GetPlayPosition() == 0; });
        Pause();
        CMP3 music;
        music.Play();
        // The track counts as done when its graph has stopped running or no graph is left.
        WaitFor([] {
            auto graphs = platform::LiveGraphs();
            return graphs.empty() || !graphs[0].running;
        });
        Pause();
    }
    std::filesystem::current_path(home);
    setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");

    Bytes bytes = ReadFile(raw);
    std::filesystem::remove_all(dir);
    // The file holds interleaved stereo floats; integer division drops any trailing bytes that do
    // not make up a whole float.
    std::vector<float> lr(bytes.size() / sizeof(float));
    std::memcpy(lr.data(), bytes.data(), lr.size() * sizeof(float));
    // Checked only after the environment and working folder are restored, so a failure that
    // returns early leaves neither changed.
    ASSERT_EQ(rate, 44100);

    auto segments = Segments(lr, 2000);
    // In order: the quiet WAV, the full WAV, then the MP3 tone.
    ASSERT_EQ(segments.size(), 3u);
    // The WAV: 0.25 s at the output rate, its level scaled by the volume.
    for (int i = 0; i < 2; ++i) {
        // 5512 frames at 22050 Hz become 11024 frames at the 44100 Hz output, checked to within 2
        // frames.
        EXPECT_NEAR(static_cast<double>(segments[i].Length()), 2.0 * kWaveFrames, 2.0);
    }
    const double quietLevel = Mean(lr, segments[0], 0);
    const double fullLevel = Mean(lr, segments[1], 0);
    EXPECT_NEAR(fullLevel, 0.5, 1e-3);
    EXPECT_NEAR(Mean(lr, segments[1], 1), 0.5, 1e-3);
    // Expected ratio 10^(-0.3), about 0.501, the same gain the volume of -600 gives.
    EXPECT_NEAR(quietLevel / fullLevel, std::pow(10.0, -600 / 2000.0), 1e-3);
    // The MP3: half a second of a 0.3 sine, give or take the codec's padding.
    const Segment& tone = segments[2];
    EXPECT_NEAR(static_cast<double>(tone.Length()) / rate, 0.5, 0.06);
    // Only the middle half of the tone is measured, leaving out its edges; a sine of amplitude 0.3
    // has an RMS of 0.3/√2, about 0.212.
    const std::size_t quarter = tone.Length() / 4;
    EXPECT_NEAR(Rms(lr, tone.begin + quarter, tone.end - quarter), 0.3 / std::sqrt(2.0), 0.02);
}

}  // namespace
