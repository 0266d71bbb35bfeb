// The generated sounds through the game's own readers: every WAV loads into a
// sound object without a message, and the music graph renders the MP3.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/wave_sound.h"
#include "platform/dshow.h"

namespace {

const char* const kWavFiles[] = {
    "backmusic0.wav",         "sound_action0.wav",        "sound_action1.wav",
    "sound_action2.wav",      "sound_action3.wav",        "sound_action4.wav",
    "sound_action5.wav",      "sound_action6.wav",        "sound_action7.wav",
    "sound_action8.wav",      "sound_action9.wav",        "sound_action10.wav",
    "sound_action11.wav",     "sound_bi_3.wav",           "sound_bi_4.wav",
    "sound_click_1.wav",      "sound_click_2.wav",        "sound_click_3.wav",
    "sound_click_4.wav",      "sound_completedlevel.wav", "sound_failed.wav",
    "sound_createtower.wav",  "sound_enemyfinish.wav",    "sound_enemyout1.wav",
    "sound_enemyout3.wav",    "sound_logo.wav",           "sound_superaction.wav",
    "sound_upgradetower.wav",
};

TEST(GameReaders, EveryWavLoadsWholeIntoItsSoundObject) {
    for (const char* name : kWavFiles) {
        SCOPED_TRACE(name);
        std::ifstream file(name, std::ios::binary | std::ios::ate);
        ASSERT_TRUE(file) << "missing";
        const auto fileSize = static_cast<size_t>(file.tellg());
        testing::internal::CaptureStderr();
        CWaveSound sound;
        const bool loaded = sound.Load(name);
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << messages;
        EXPECT_EQ(messages.find("[box]"), std::string::npos) << messages;
        // Header of 46 bytes (RIFF, 18-byte fmt, data), then nothing but samples.
        EXPECT_EQ(sound.DataSize(), fileSize - 46);
        const WAVEFORMATEX& format = sound.Format();
        EXPECT_EQ(format.wFormatTag, 1);
        EXPECT_EQ(format.cbSize, 0);
        EXPECT_EQ(format.nBlockAlign, format.nChannels * format.wBitsPerSample / 8);
    }
}

TEST(GameReaders, MusicGraphRendersTheOverTune) {
    std::unique_ptr<IGraphBuilder> graph;
    ASSERT_TRUE(SUCCEEDED(CreateFilterGraph(&graph)));
    ASSERT_TRUE(graph);
    const HRESULT rendered = graph->RenderFile("backmusic0.mp3", nullptr);
    EXPECT_TRUE(SUCCEEDED(rendered)) << std::hex << rendered;
}

}  // namespace
