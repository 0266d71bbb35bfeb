// The MP3 track: playing, restarting, releasing, and files that cannot be
// played (reported, and the game goes on silent).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/cmp3/cmp3.h"
#include "platform/dshow.h"
#include "sound_files.h"

using namespace soundtest;

namespace {

// Runs each test in a folder of its own that holds the test's
// "backmusic0.mp3", never the game folder's.
class Mp3 : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = std::filesystem::current_path();
        m_dir = FreshDir("mp3");
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override {
        std::filesystem::current_path(m_home);
        std::filesystem::remove_all(m_dir);
    }
    static void WriteTrack(const Bytes& bytes) { WriteFile("backmusic0.mp3", bytes); }
    static double Played() {
        auto graphs = platform::LiveGraphs();
        return graphs.size() == 1 ? graphs[0].playedSeconds : -1.0;
    }

    std::filesystem::path m_home;
    std::filesystem::path m_dir;
};

TEST_F(Mp3, SecondPlayRestartsTheTrackAndLeavesOneGraph) {
    WriteTrack(Mp3Tone(2.0, 440.0, 0.3));
    CMP3 music;
    ASSERT_TRUE(music.Play());
    ASSERT_EQ(platform::LiveGraphs().size(), 1u);
    EXPECT_EQ(platform::LiveGraphs()[0].file, "backmusic0.mp3");
    EXPECT_TRUE(platform::LiveGraphs()[0].running);
    // A loaded machine may starve the audio thread for a while: wait for the
    // track to get well into its first second rather than for the clock.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Played() <= 0.2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    double before = Played();
    EXPECT_GT(before, 0.2);
    ASSERT_TRUE(music.Play());
    ASSERT_EQ(platform::LiveGraphs().size(), 1u);
    EXPECT_LT(Played(), 0.1);
    EXPECT_TRUE(platform::LiveGraphs()[0].running);
}

TEST_F(Mp3, PlaysOnceToTheEndAndRests) {
    WriteTrack(Mp3Tone(0.3, 440.0, 0.3));
    CMP3 music;
    music.Play();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (platform::LiveGraphs().at(0).running && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto graphs = platform::LiveGraphs();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_FALSE(graphs[0].running);
    // The tone and the encoder's padding at both ends, about 50 ms.
    EXPECT_GE(graphs[0].playedSeconds, 0.3) << graphs[0].playedSeconds;
    EXPECT_LE(graphs[0].playedSeconds, 0.42) << graphs[0].playedSeconds;
}

TEST_F(Mp3, ReleaseLetsGoOnceAndTwiceReleasesNothing) {
    CMP3 fresh;
    fresh.Release();  // new player: nothing to release
    WriteTrack(Mp3Tone(1.0, 440.0, 0.3));
    CMP3 music;
    music.Play();
    EXPECT_EQ(platform::LiveGraphs().size(), 1u);
    music.Release();
    EXPECT_TRUE(platform::LiveGraphs().empty());
    music.Release();
    EXPECT_TRUE(platform::LiveGraphs().empty());
    // Playable again after a release.
    music.Play();
    EXPECT_EQ(platform::LiveGraphs().size(), 1u);
}

TEST_F(Mp3, UnplayableTrackIsReportedAndTheGameRunsOn) {
    struct Case {
        const char* name;
        bool write;
        Bytes bytes;
        const char* reason;
        bool pipe = false;
    };
    Bytes noise(20000);
    unsigned seed = 12345;
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    const Case cases[] = {
        // Before the others, which remove it: writing into it would wait for a reader.
        {"a named pipe", false, {}, "ERROR_FILE_NOT_FOUND", true},
        {"missing", false, {}, "ERROR_FILE_NOT_FOUND"},
        {"empty", true, {}, "VFW_E_UNSUPPORTED_STREAM"},
        {"text", true, Bytes(4000, 'x'), "VFW_E_UNSUPPORTED_STREAM"},
        {"a WAV file", true, ConstantWave({}, 2000, 1000), "VFW_E_UNSUPPORTED_STREAM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("backmusic0.mp3");
        if (c.write) WriteTrack(c.bytes);
        // Opening a pipe nobody writes the ordinary way would wait for ever.
        if (c.pipe) {
            ASSERT_EQ(mkfifo("backmusic0.mp3", 0644), 0);
        }
        CMP3 music;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(music.Play());  // the unattended box answers Ignore
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(err, "[box] 程序错误: "), 1) << err;
        EXPECT_EQ(Count(err, "\n名称：播放（运行）失败。"), 1) << err;
        EXPECT_EQ(Count(err, "\n文件：cmp3\n行  ：82\n"), 1) << err;
        EXPECT_EQ(Count(err, std::string("\n原因：") + c.reason), 1) << err;
        for (const auto& graph : platform::LiveGraphs()) EXPECT_FALSE(graph.running);
    }
    // Noise may hold chance frame headers; whatever the decoder makes of it,
    // it must neither crash nor hang the game.
    WriteTrack(noise);
    CMP3 music;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(music.Play());
    ::testing::internal::GetCapturedStderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    music.Release();
}

// Without an audio output a good track runs silent: no box, the game goes on.
TEST(Mp3DeathTest, NoAudioOutputIsSilentWithoutABox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        auto dir = FreshDir("mp3-silent");
        std::filesystem::current_path(dir);
        WriteFile("backmusic0.mp3", Mp3Tone(0.5, 440.0, 0.3));
        ::testing::internal::CaptureStderr();
        CMP3 music;
        bool played = music.Play() && music.Play();
        music.Release();
        std::string err = ::testing::internal::GetCapturedStderr();
        std::filesystem::remove_all(dir);
        std::exit(played && Count(err, "[box]") == 0 && Count(err, "no audio output") > 0 ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
