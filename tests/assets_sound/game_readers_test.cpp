// The generated sounds through the game's own readers: every WAV loads into a
// sound object without a message, and the music graph renders the MP3.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/wave_sound.h"
#include "game_sound_files.h"
#include "platform/dshow.h"

namespace {

using sound_test::kWavFiles;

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
    const HRESULT rendered = graph->RenderFile(sound_test::kOverTune, nullptr);
    EXPECT_TRUE(SUCCEEDED(rendered)) << std::hex << rendered;
}

}  // namespace
