// The float mixer: volume to gain, sample conversion, resampling, the end of a
// one-shot, looping, and clipping of the sum.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound_files.h"

using platform::GainFromVolume;
using platform::Mixer;
using platform::PcmFormat;
using platform::SampleVoice;
using soundtest::Bytes;

namespace {

// Mix fills `frames` interleaved stereo float frames, so the vector holds two floats per frame.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

// Concatenates `count` copies of one frame's bytes.
Bytes Repeat(const Bytes& frame, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

TEST(MixerGain, VolumeInHundredthsOfADecibel) {
    struct Case {
        LONG volume;
        float gain;
    };
    // Gain is 10^(volume/2000): -2000 gives 0.1, and -9999 gives 10^-4.9995, about 1.0012e-5;
    // -10000 and anything below it give exact silence, and a positive volume is held at 1.
    for (Case c : {Case{0, 1.0f}, Case{-600, 0.501187f}, Case{-1000, 0.316228f}, Case{-2000, 0.1f},
                   Case{-6000, 0.001f}, Case{-9999, 1.001152e-5f}, Case{-10000, 0.0f},
                   Case{-20000, 0.0f}, Case{500, 1.0f}}) {
        SCOPED_TRACE(c.volume);
        // The 1e-9 term gives the zero-gain cases a tolerance above zero, since the relative part
        // alone would be 0.
        EXPECT_NEAR(GainFromVolume(c.volume), c.gain, c.gain * 1e-4f + 1e-9f);
    }
}

TEST(MixerVoice, ConvertsEightAndSixteenBitMonoAndStereo) {
    struct Case {
        const char* name;
        PcmFormat format;
        Bytes frame;
        float left, right;
    };
    // 8-bit samples are unsigned around 0x80, so 0xC0 is (192-128)/128 = 0.5 and 0x40 is -0.5;
    // 16-bit samples are signed little-endian, so bytes 00 C0 are -16384, or -0.5, and 00 80 is
    // -32768, or -1.0; a mono sample goes to both channels.
    const Case cases[] = {
        {"8-bit mono", {1, 8, 1000}, {0xC0}, 0.5f, 0.5f},
        {"8-bit stereo", {2, 8, 1000}, {0x40, 0x80}, -0.5f, 0.0f},
        {"16-bit mono", {1, 16, 1000}, {0x00, 0xC0}, -0.5f, -0.5f},
        {"16-bit stereo", {2, 16, 1000}, {0x00, 0x40, 0x00, 0x80}, 0.5f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleVoice voice(c.format, Repeat(c.frame, 8));
        Mixer mixer(1000);
        mixer.Add(&voice);
        voice.Play(false);
        auto out = MixFrames(mixer, 4);
        EXPECT_FLOAT_EQ(out[2], c.left);
        EXPECT_FLOAT_EQ(out[3], c.right);
    }
}

TEST(MixerVoice, OneShotEndsAtPositionZeroAfterItsLengthAtTheOutputRate) {
    // 100 frames at 22050 Hz last 200 frames of 44100 Hz output.
    SampleVoice voice({1, 16, 22050}, soundtest::Pcm16(std::vector<int>(100, 16384)));
    Mixer mixer(44100);
    mixer.Add(&voice);
    voice.Play(false);
    // At twice the voice's rate, 150 output frames use up 75 input frames of 2 bytes each, 150
    // bytes.
    auto out = MixFrames(mixer, 150);
    EXPECT_TRUE(voice.Playing());
    EXPECT_EQ(voice.PositionBytes(), 75u * 2);
    out = MixFrames(mixer, 100);
    EXPECT_FALSE(voice.Playing());
    EXPECT_EQ(voice.PositionBytes(), 0u);
    // Sound for the remaining 50 frames, then silence.
    EXPECT_FLOAT_EQ(out[2 * 49], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.0f);
    // Once ended it stays silent until played again, and then starts over.
    out = MixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    voice.Play(false);
    MixFrames(mixer, 20);
    // After the restart, 20 output frames use up 10 input frames from position 0, which is 20
    // bytes.
    EXPECT_EQ(voice.PositionBytes(), 10u * 2);
}

TEST(MixerVoice, LoopingWrapsAndKeepsPlaying) {
    // 100 stereo 8-bit frames of 0xA0 and 0x60, which convert to 0.25 and -0.25.
    SampleVoice voice({2, 8, 8000}, Repeat({0xA0, 0x60}, 100));
    Mixer mixer(8000);
    mixer.Add(&voice);
    voice.Play(true);
    auto out = MixFrames(mixer, 250);
    EXPECT_TRUE(voice.Playing());
    // At the same rate, 250 frames through a 100-frame loop end 50 frames in, at byte 100.
    EXPECT_EQ(voice.PositionBytes(), 50u * 2);
    EXPECT_FLOAT_EQ(out[2 * 249], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 249 + 1], -0.25f);
    // Stopping keeps the place; playing on resumes from it.
    voice.Stop();
    // While stopped, mixing does not move the position.
    MixFrames(mixer, 30);
    EXPECT_EQ(voice.PositionBytes(), 50u * 2);
}

TEST(MixerVoice, PlayWhilePlayingDoesNotRestart) {
    SampleVoice voice({1, 8, 1000}, Bytes(100, 0x90));
    Mixer mixer(1000);
    mixer.Add(&voice);
    voice.Play(false);
    MixFrames(mixer, 40);
    voice.Play(false);
    MixFrames(mixer, 1);
    // 41 one-byte frames have been mixed in all, so the second Play kept the voice's place instead
    // of starting over.
    EXPECT_EQ(voice.PositionBytes(), 41u);
}

TEST(MixerVoice, PositionIsKeptToWholeFramesInsideTheBuffer) {
    // Positions round down to a frame start and are clamped inside the buffer: 9 becomes 8, and
    // 1000 becomes 36, the start of the last 4-byte frame.
    SampleVoice voice({2, 16, 1000}, Bytes(40, 0));  // 10 frames of 4 bytes
    voice.SetPositionBytes(9);
    EXPECT_EQ(voice.PositionBytes(), 8u);
    voice.SetPositionBytes(1000);
    EXPECT_EQ(voice.PositionBytes(), 36u);
}

TEST(Mixer, GainScalesAndTheSumIsClipped) {
    // 26214/32768 is about 0.8; the two voices add up to 1.6, which the mixer clips to 1.0.
    SampleVoice a({1, 16, 1000}, soundtest::Pcm16(std::vector<int>(10, 26214)));  // 0.8
    SampleVoice b({1, 16, 1000}, soundtest::Pcm16(std::vector<int>(10, 26214)));
    Mixer mixer(1000);
    mixer.Add(&a);
    mixer.Add(&b);
    a.Play(true);
    b.Play(true);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f);
    // A volume of -10000 silences b completely, so only a remains, scaled by 0.501187.
    b.SetGain(GainFromVolume(-10000));
    a.SetGain(GainFromVolume(-600));
    EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.8f * 0.501187f, 1e-4f);
    mixer.Remove(&a);
    mixer.Remove(&b);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // With no voices left, the mixer writes silence.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.0f);
}

TEST(MixerStream, PlaysPushedFramesAtTheOutputRateAndCountsThem) {
    // The stream holds 64 frames: 40 fit on the first push, and the second is cut to the 24 frames
    // still free.
    platform::StreamVoice stream(1000, 64);
    std::vector<float> frames(2 * 40);
    for (int i = 0; i < 40; ++i) {
        frames[2 * static_cast<std::size_t>(i)] = 0.25f;
        frames[2 * static_cast<std::size_t>(i) + 1] = -0.25f;
    }
    EXPECT_EQ(stream.Push(frames.data(), 40), 40u);
    EXPECT_EQ(stream.Push(frames.data(), 40), 24u);  // the rest does not fit
    Mixer mixer(2000);
    mixer.Add(&stream);
    auto silent = MixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(silent[0], 0.0f);  // not running yet
    stream.SetRunning(true);
    // At the mixer's 2000 Hz, 20 output frames take 10 stream frames at 1000 Hz; nothing was taken
    // while the stream was not running, so the count is exactly 10.
    auto out = MixFrames(mixer, 20);
    EXPECT_FLOAT_EQ(out[2 * 19], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 19 + 1], -0.25f);
    EXPECT_EQ(stream.PlayedFrames(), 10u);
    stream.MarkEnded();
    // 200 output frames would take 100 stream frames, more than the 54 left, so the stream empties
    // and, being marked ended, reports finished.
    MixFrames(mixer, 200);
    EXPECT_TRUE(stream.Finished());
}

}  // namespace
