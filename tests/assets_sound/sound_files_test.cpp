// The generated sounds in the game folder, checked the way the game reads them:
// RIFF WAVE with an 18-byte "fmt " ahead of a non-empty "data", and an MP3 that
// decodes. Opened by bare relative name, as the game opens them.
#include <gtest/gtest.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/cc_sound_files.h"
#include "assets/sound/music.h"
#include "assets/sound/sound.h"
#include "game_sound_files.h"

namespace {

namespace fs = std::filesystem;

using sound_test::kMusicLoop;
using sound_test::kOverTune;
using sound_test::kWavFiles;

// Returns every byte of the file; a missing or unreadable file gives an empty string, which
// callers treat as missing.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Copies four bytes into host order, so it reads RIFF's little-endian fields correctly only on a
// little-endian host; callers keep `at + 4` within the string.
uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

uint16_t U16(const std::string& bytes, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

// The fmt fields as read, the raw data chunk, and the first channel of each frame scaled to
// floats.
struct Wav {
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0, extraSize = 0;
    uint32_t rate = 0, bytesPerSecond = 0, fmtSize = 0;
    std::string data;
    std::vector<float> samples;  // first channel, -1..1
    // Frames over rate: for example, 44100 frames at 22050 Hz gives 2.0 seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Walks the chunks as the game's reader does: "fmt " first, then "data" after it.
::testing::AssertionResult ParseWav(const std::string& bytes, Wav& wav) {
    // Twelve bytes is the smallest RIFF header: the "RIFF" tag, the size field, then "WAVE".
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return ::testing::AssertionFailure() << "not RIFF WAVE";
    // The RIFF size counts everything after its own eight bytes, so a 1000-byte file must say 992.
    if (U32(bytes, 4) != bytes.size() - 8)
        return ::testing::AssertionFailure()
               << "RIFF size " << U32(bytes, 4) << " for a file of " << bytes.size();
    bool haveFormat = false;
    size_t at = 12;
    // A chunk header is eight bytes, a four-character id and a body size, so the loop stops once
    // fewer remain.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Refusing a body past the end keeps every later substr and U16 or U32 read inside the
        // string.
        if (body + size > bytes.size())
            return ::testing::AssertionFailure() << "chunk '" << id << "' runs past the file end";
        // Only the first fmt chunk counts; a second one is stepped over like any unknown chunk.
        if (id == "fmt " && !haveFormat) {
            if (size < 16) return ::testing::AssertionFailure() << "fmt chunk of " << size;
            haveFormat = true;
            wav.fmtSize = size;
            wav.formatTag = U16(bytes, body);
            wav.channels = U16(bytes, body + 2);
            wav.rate = U32(bytes, body + 4);
            wav.bytesPerSecond = U32(bytes, body + 8);
            wav.blockAlign = U16(bytes, body + 12);
            wav.bits = U16(bytes, body + 14);
            // 0xffff marks a 16-byte fmt chunk with no extra-size field, so the test expecting 0
            // fails for it.
            wav.extraSize = size >= 18 ? U16(bytes, body + 16) : 0xffff;
        } else if (id == "data" && haveFormat) {
            wav.data = bytes.substr(body, size);
            break;
        }
        // Bodies of odd length carry one pad byte: a 7-byte body puts the next header at body + 8.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return ::testing::AssertionFailure() << "no fmt chunk";
    // A data chunk of size zero fails the same way as no data chunk at all.
    if (wav.data.empty()) return ::testing::AssertionFailure() << "no data after fmt";
    if (wav.blockAlign == 0) return ::testing::AssertionFailure() << "block align 0";
    // A trailing partial frame is dropped by the division.
    const size_t frames = wav.data.size() / wav.blockAlign;
    wav.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const size_t p = i * wav.blockAlign;
        // 16-bit samples are signed and scaled by 32768; any other width is read as 8-bit unsigned
        // around 128, so byte 0 gives -1.0 and byte 255 about 0.992.
        wav.samples[i] = wav.bits == 16 ? static_cast<int16_t>(U16(wav.data, p)) / 32768.0f
                                        : (static_cast<unsigned char>(wav.data[p]) - 128) / 128.0f;
    }
    return ::testing::AssertionSuccess();
}

// The largest absolute sample in [from, to), with `to` clamped to the size; an empty range gives
// 0.
float PeakOf(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Callers pass a non-empty range that lies inside the vector; the mean divides by its length.
double RmsOf(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Parses every WAV once for the whole suite; tests look files up through Find.
class SoundFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : kWavFiles) {
            Wav wav;
            const std::string bytes = ReadFile(name);
            // A missing or unparsable file is left out of the map, so Find returns null and the
            // test using it fails at its ASSERT_NE.
            if (!bytes.empty() && ParseWav(bytes, wav)) s_wavs[name] = wav;
        }
    }
    static void TearDownTestSuite() { s_wavs.clear(); }

    static const Wav* Find(const std::string& name) {
        auto it = s_wavs.find(name);
        return it == s_wavs.end() ? nullptr : &it->second;
    }

    // Shared by every test of the suite and cleared when the suite ends.
    static std::map<std::string, Wav> s_wavs;
};

std::map<std::string, Wav> SoundFilesTest::s_wavs;

TEST_F(SoundFilesTest, TestsRunInTheGameFolder) {
    EXPECT_TRUE(fs::equivalent(fs::current_path(), QV_GAME_DIR))
        << "the game opens its sounds by relative name from " << QV_GAME_DIR;
}

TEST_F(SoundFilesTest, EveryWavTheGameLoadsFollowsTheReaderFormat) {
    for (const char* name : kWavFiles) {
        SCOPED_TRACE(name);
        EXPECT_LT(std::strlen(name), 128u);
        const std::string bytes = ReadFile(name);
        ASSERT_FALSE(bytes.empty()) << "missing or empty";
        Wav wav;
        ASSERT_TRUE(ParseWav(bytes, wav));
        // The reader takes exactly 18 format bytes; a 16-byte chunk would feed it
        // two bytes of the next chunk's header.
        EXPECT_EQ(wav.fmtSize, 18u);
        EXPECT_EQ(wav.extraSize, 0u);
        EXPECT_EQ(wav.formatTag, 1) << "PCM";
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
        EXPECT_TRUE(wav.bits == 8 || wav.bits == 16) << wav.bits;
        // A stereo 16-bit file needs a block align of 4; at 44100 Hz that makes 176400 bytes per
        // second.
        EXPECT_EQ(wav.blockAlign, wav.channels * wav.bits / 8);
        EXPECT_EQ(wav.bytesPerSecond, wav.rate * wav.blockAlign);
        // Data that is not a whole number of frames fails here, although the parser drops the
        // partial frame.
        EXPECT_EQ(wav.data.size() % wav.blockAlign, 0u);
        const float peak = PeakOf(wav.samples);
        // The peak must lie between near-silence and clipping.
        EXPECT_GT(peak, 0.1f) << "nearly silent";
        EXPECT_LT(peak, 0.99f) << "clips";
    }
}

TEST_F(SoundFilesTest, OneShotsStartAndEndWithoutAClick) {
    for (const char* name : kWavFiles) {
        // The music loop is exempt because it repeats; its join is checked in MusicLoopIsSeamless.
        if (std::string(name) == kMusicLoop) continue;
        SCOPED_TRACE(name);
        const Wav* wav = Find(name);
        ASSERT_NE(wav, nullptr);
        const size_t n = wav->samples.size();
        EXPECT_LT(std::fabs(wav->samples.front()), 0.02f);
        // Checks the peak of the last 20 samples; the min keeps the start index from underflowing
        // for a file shorter than 20 frames.
        EXPECT_LT(PeakOf(wav->samples, n - std::min<size_t>(n, 20)), 0.02f);
        EXPECT_LT(wav->Seconds(), 2.5) << "effects stay short";
    }
}

TEST_F(SoundFilesTest, TowerShotsEndBeforeTheirTowerCanFireAThirdTime) {
    // Each kind has two channels and a request finding both busy is dropped. In
    // fast mode a tower fires every half interval, so a shot must be over within
    // two of those: the shortest fire interval of the kind, at any level.
    const double shortestInterval[12] = {0.4, 2, 8, 2.6, 3, 3.6, 0.3, 3.2, 8, 3, 3.5, 3.8};
    for (int kind = 0; kind < 12; ++kind) {
        const std::string name = "sound_action" + std::to_string(kind) + ".wav";
        SCOPED_TRACE(name);
        const Wav* wav = Find(name);
        ASSERT_NE(wav, nullptr);
        // Kind i is sound_action<i>.wav; for example, kind 6 must last under 0.3 seconds, and
        // every kind under one second.
        EXPECT_LT(wav->Seconds(), shortestInterval[kind]);
        EXPECT_LT(wav->Seconds(), 1.0);
    }
}

TEST_F(SoundFilesTest, EverySoundIsItsOwn) {
    // Keyed by the raw sample bytes: emplace refuses a second file with identical data and reports
    // the name that holds it.
    std::map<std::string, std::string> byData;
    for (const char* name : kWavFiles) {
        const Wav* wav = Find(name);
        ASSERT_NE(wav, nullptr) << name;
        auto [it, fresh] = byData.emplace(wav->data, name);
        EXPECT_TRUE(fresh) << name << " has the same samples as " << it->second;
    }
}

TEST_F(SoundFilesTest, MusicLoopIsSeamless) {
    const Wav* wav = Find(kMusicLoop);
    ASSERT_NE(wav, nullptr);
    const std::vector<float>& x = wav->samples;
    EXPECT_GE(wav->Seconds(), 20.0);
    EXPECT_LE(wav->Seconds(), 60.0) << "read whole into memory";
    // Whole bars, so the beat runs on across the loop point.
    const double barSamples = assets::sound::kBeatsPerBar * assets::sound::kBeatSeconds * wav->rate;
    // An exact comparison: the frame count must be a whole number of bars with nothing left over.
    EXPECT_EQ(static_cast<double>(x.size()), assets::sound::kLoopBars * barSamples);
    // The join from the last sample back to the first is no bigger a step than
    // the music takes anywhere else...
    double stepSquares = 0.0;
    // Sums the squared differences between neighbouring samples across the whole loop, giving the
    // typical step size.
    for (size_t i = 1; i < x.size(); ++i) stepSquares += std::pow(x[i] - x[i - 1], 2.0);
    const double rmsStep = std::sqrt(stepSquares / static_cast<double>(x.size() - 1));
    const double seam = std::fabs(x.back() - x.front());
    EXPECT_LT(seam, 0.05);
    // The seam must be small in absolute terms and also no more than three times the typical step.
    EXPECT_LT(seam, 3.0 * rmsStep) << "click at the loop point";
    // ...and the loop neither fades out nor fades in around it.
    const size_t edge = wav->rate / 10;
    const double overall = RmsOf(x, 0, x.size());
    EXPECT_GT(RmsOf(x, 0, edge), 0.25 * overall);
    EXPECT_GT(RmsOf(x, x.size() - edge, x.size()), 0.25 * overall);
}

// Interleaved float samples with their format; `error` stays empty only when decoding reached its
// end without failing.
struct Decoded {
    long rate = 0;
    int channels = 0;
    int layer = 0;
    std::vector<float> samples;  // interleaved
    std::string error;
};

// Forces float output so the byte buffer can be read as floats, then reads 64 KiB at a time until
// the stream ends or fails.
Decoded DecodeMp3(const std::string& path) {
    Decoded out;
    if (mpg123_init() != MPG123_OK) {
        out.error = "mpg123_init";
        return out;
    }
    int err = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &err);
    if (!handle) {
        out.error = "mpg123_new";
        return out;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        out.error = std::string("open: ") + mpg123_strerror(handle);
        mpg123_delete(handle);
        return out;
    }
    int encoding = 0;
    if (mpg123_getformat(handle, &out.rate, &out.channels, &encoding) != MPG123_OK) {
        out.error = std::string("format: ") + mpg123_strerror(handle);
    } else {
        mpg123_frameinfo info{};
        if (mpg123_info(handle, &info) == MPG123_OK) out.layer = info.layer;
        std::vector<unsigned char> buffer(1 << 16);
        while (true) {
            size_t done = 0;
            const int rc = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            const float* f = reinterpret_cast<const float*>(buffer.data());
            // Samples decoded in the same call that reports the end or a failure are still kept.
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
            if (rc == MPG123_DONE) break;
            // A format change mid-stream is not treated as an error; decoding goes on.
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                out.error = std::string("read: ") + mpg123_strerror(handle);
                break;
            }
        }
    }
    // Reached after both a format failure and a finished read, so the handle is released on every
    // path past a successful open.
    mpg123_close(handle);
    mpg123_delete(handle);
    return out;
}

TEST_F(SoundFilesTest, OverTuneIsLayerThreeAndPlaysWithTheLoopWithoutClipping) {
    ASSERT_TRUE(fs::exists(kOverTune));
    const Decoded tune = DecodeMp3(kOverTune);
    ASSERT_TRUE(tune.error.empty()) << tune.error;
    EXPECT_EQ(tune.layer, 3);
    ASSERT_GT(tune.channels, 0);
    ASSERT_GT(tune.rate, 0);
    // The samples are interleaved, so the count is divided by the channel count to give frames.
    const double seconds =
        static_cast<double>(tune.samples.size()) / tune.channels / static_cast<double>(tune.rate);
    EXPECT_GT(seconds, 30.0);
    EXPECT_LT(seconds, 180.0);
    const float tunePeak = PeakOf(tune.samples);
    EXPECT_GT(tunePeak, 0.1f) << "nearly silent";
    // Both play at once on the harder difficulties.
    const Wav* loop = Find(kMusicLoop);
    ASSERT_NE(loop, nullptr);
    // The sum of the two peaks bounds their mix, so it must stay under the clipping level.
    EXPECT_LT(tunePeak + PeakOf(loop->samples), 0.98f);
}

TEST_F(SoundFilesTest, GeneratorWritesTheSameBytesEveryRun) {
    // The process id in the folder name keeps runs that happen at the same time apart.
    const fs::path folder = fs::temp_directory_path() / ("qv_sound_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(assets::GenerateSounds(folder.string()));
    std::vector<std::string> names(std::begin(kWavFiles), std::end(kWavFiles));
    names.push_back(kOverTune);
    for (const std::string& name : names) {
        // Each fresh file must match, byte for byte, the one in the working folder, which is
        // opened by its bare name.
        EXPECT_TRUE(ReadFile((folder / name).string()) == ReadFile(name))
            << name << " differs from a fresh run";
    }
    fs::remove_all(folder);
}

// The game and the generator read one table of names; this holds that table to
// the files the game is known to load, so that a name changed in one place
// cannot leave the game asking for a file the generator no longer writes.
TEST(SoundGenerator, WritesExactlyTheFilesTheGameLoads) {
    using namespace sound_files;
    // A set, so duplicate names collapse and order does not matter; it must equal the test list
    // exactly.
    std::set<std::string> table = {kMusicLoop, kCoin,  kSell,        kLevelCompleted,
                                   kFailed,    kBuild, kEnemyFinish, kEnemyOut1,
                                   kEnemyOut3, kLogo,  kSuperAction, kUpgrade};
    table.insert(std::begin(kTowerFire), std::end(kTowerFire));
    table.insert(std::begin(kClicks), std::end(kClicks));
    EXPECT_EQ(table, std::set<std::string>(std::begin(kWavFiles), std::end(kWavFiles)));

    const fs::path folder =
        fs::temp_directory_path() / ("qv_sound_set_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(assets::GenerateSounds(folder.string()));
    std::set<std::string> written;
    // Every entry written counts, so an extra file fails the comparison as much as a missing one.
    for (const auto& entry : fs::directory_iterator(folder)) {
        written.insert(entry.path().filename().string());
    }
    // Removed before the comparison, so a failure leaves no folder behind.
    fs::remove_all(folder);
    std::set<std::string> expected(std::begin(kWavFiles), std::end(kWavFiles));
    expected.insert(kOverTune);
    EXPECT_EQ(written, expected);
}

TEST(SoundGenerator, ReportsAFolderItCannotWrite) {
    // Generation into a folder that does not exist must return false.
    EXPECT_FALSE(assets::GenerateSounds("/nonexistent-folder/for-sure"));
}

}  // namespace
