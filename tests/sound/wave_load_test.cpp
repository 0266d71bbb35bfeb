// Reading RIFF WAVE files: good files in their variants, and every refusal
// with the message box it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/wave_sound.h"
#include "sound_files.h"

using namespace soundtest;

namespace {
// The largest single allocation made while tracking is on, to prove that a
// declared size is never allocated before it has been checked.
std::atomic<bool> g_tracking{false};
std::atomic<std::size_t> g_largest{0};
}  // namespace

// GCC cannot see that this operator new and delete pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load();
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

class WaveLoad : public ::testing::Test {
protected:
    void SetUp() override { m_dir = FreshDir("wave-load"); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        auto path = m_dir / name;
        WriteFile(path, bytes);
        return path.string();
    }

    std::filesystem::path m_dir;
};

TEST_F(WaveLoad, ReadsFormatAndSamplesSkippingOtherChunks) {
    Format f{1, 2, 44100, 16};
    Bytes samples = Pcm16({100, -100, 200, -200, 300, -300});
    // A LIST chunk before the format and an odd-sized chunk between format
    // and data must be skipped, the odd one with its pad byte.
    Bytes file = Riff({Chunk("LIST", Bytes{'I', 'N', 'F', 'O'}), Chunk("fmt ", FmtPayload(f)),
                       Chunk("junk", Bytes{1, 2, 3}), Chunk("data", samples)});
    CWaveSound sound;
    ASSERT_TRUE(sound.Load(Write("good.wav", file).c_str()));
    EXPECT_TRUE(sound.IsLoaded());
    EXPECT_EQ(sound.DataSize(), samples.size());
    const WAVEFORMATEX& wf = sound.Format();
    EXPECT_EQ(wf.wFormatTag, 1);
    EXPECT_EQ(wf.nChannels, 2);
    EXPECT_EQ(wf.nSamplesPerSec, 44100u);
    EXPECT_EQ(wf.nAvgBytesPerSec, 44100u * 4);
    EXPECT_EQ(wf.nBlockAlign, 4);
    EXPECT_EQ(wf.wBitsPerSample, 16);
    // The 16-byte format chunk lends the two bytes after it: the id of the
    // chunk that follows ("ju" of "junk").
    EXPECT_EQ(wf.cbSize, 'j' | ('u' << 8));
}

TEST_F(WaveLoad, EighteenByteFormatChunkIsReadAsIs) {
    Bytes fmt = FmtPayload({1, 1, 8000, 8});
    PutU16(fmt, 0);
    CWaveSound sound;
    ASSERT_TRUE(sound.Load(
        Write("ext.wav", Riff({Chunk("fmt ", fmt), Chunk("data", Bytes{0x80, 0x90})})).c_str()));
    EXPECT_EQ(sound.Format().cbSize, 0);
    EXPECT_EQ(sound.DataSize(), 2u);
}

TEST_F(WaveLoad, PathOfAnyLength) {
    // Far beyond a 128-byte buffer: no fixed buffer holds the path.
    auto dir = m_dir;
    for (int i = 0; i < 6; ++i) dir /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(dir);
    auto path = dir / "long.wav";
    WriteFile(path, ConstantWave({}, 10, 1000));
    ASSERT_GT(path.string().size(), 360u);
    CWaveSound sound;
    EXPECT_TRUE(sound.Load(path.c_str()));
}

struct Refusal {
    const char* name;
    Bytes file;  // empty: the file is not written at all
    const char* message;
};

Bytes GoodFmt() {
    return Chunk("fmt ", FmtPayload({}));
}
Bytes SomeData() {
    return Chunk("data", Pcm16({1, 2, 3, 4}));
}

std::vector<Refusal> Refusals() {
    Bytes mp3 = {0xFF, 0xFB, 0x90, 0x44, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes shortFmt;  // "fmt " chunk whose 18 bytes would run past the file's end
    {
        Bytes body;
        PutTag(body, "WAVE");
        PutTag(body, "fmt ");
        PutU32(body, 16);
        Bytes payload = FmtPayload({});
        body.insert(body.end(), payload.begin(), payload.begin() + 10);
        shortFmt = Chunk("RIFF", body);
    }
    return {
        {"missing file", {}, "文件没有打开！"},
        {"named pipe", {}, "文件没有打开！"},  // opened the ordinary way it would wait for ever
        {"mp3 bytes", mp3, "非波形音频文件！"},
        {"empty file", Bytes{}, "非波形音频文件！"},
        {"other RIFF form", Riff({GoodFmt(), SomeData()}, "AVI "), "非波形音频文件！"},
        {"no fmt chunk", Riff({SomeData()}), "波形音频文件中无FMT子块！"},
        {"fmt cut short", shortFmt, "读取FMT子块失败！"},
        {"data before fmt", Riff({SomeData(), GoodFmt(), Chunk("LIST", Bytes{1, 2})}),
         "波形音频文件中无Data子块！"},
        {"no data chunk", Riff({GoodFmt(), Chunk("LIST", Bytes{'I', 'N', 'F', 'O'})}),
         "波形音频文件中无Data子块！"},
        {"empty data", Riff({GoodFmt(), Chunk("data", Bytes{})}), "数据块中不包含数据！"},
        {"data longer than the file", Riff({GoodFmt(), Chunk("data", Pcm16({1, 2}), 0xFFFFFFF0)}),
         "读取Data子块失败！"},
        {"data one byte short", Riff({GoodFmt(), Chunk("data", Pcm16({1, 2}), 5)}),
         "读取Data子块失败！"},
        {"fmt size beyond the file", Riff({Chunk("fmt ", FmtPayload({}), 0x7FFFFFF0), SomeData()}),
         "波形音频文件中无Data子块！"},
    };
}

TEST_F(WaveLoad, EachRefusalShowsItsMessageAndLeavesTheSoundSilent) {
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.name);
        std::string path = (m_dir / "missing.wav").string();
        if (std::string(r.name) == "named pipe") {
            path = (m_dir / "pipe.wav").string();
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else if (std::string(r.name) != "missing file") {
            path = Write("bad.wav", r.file);
        }
        CWaveSound sound;
        g_largest = 0;
        g_tracking = true;
        ::testing::internal::CaptureStderr();
        bool loaded = sound.Load(path.c_str());
        std::string err = ::testing::internal::GetCapturedStderr();
        g_tracking = false;
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(sound.IsLoaded());
        EXPECT_EQ(Count(err, std::string("[box] 提示: ") + r.message + "\n"), 1) << err;
        EXPECT_LT(g_largest.load(), 1u << 20) << "allocated a declared size";
        // A refused sound stays silent: no buffer, and nothing fails.
        EXPECT_FALSE(sound.CreateBuffer(nullptr));
        EXPECT_TRUE(sound.Play(0));
        sound.SetVolume(-1000);
        sound.SetPlayPosition(4);
        EXPECT_EQ(sound.GetPlayPosition(), 0u);
        sound.Close();
        sound.Close();
    }
}

}  // namespace
