// The real game with hostile files in its folder: a named pipe in place of a
// file it reads by name never stalls it, and a damaged picture that declares a
// huge size is tried once, so the game says so within moments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using e2e::GameRun;
using e2e::Millis;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Replaces the folder's link to a content file by a named pipe that nobody
// writes: opening it for reading the ordinary way would wait for ever.
GameRun::Options WithPipeAt(const std::string& name) {
    GameRun::Options options;
    options.missingFiles = {name};
    options.prepare = [name](const std::string& folder) {
        ASSERT_EQ(mkfifo((folder + "/" + name).c_str(), 0644), 0) << name;
    };
    return options;
}

bool WaitForFrames(GameRun& run, std::size_t frames, Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (e2e::FrameLines(run.Stderr()).size() < frames) {
        if (std::chrono::steady_clock::now() > deadline || !run.Running()) return false;
        usleep(20000);
    }
    return true;
}

struct PipeCase {
    const char* file;
    // True when the game cannot do without the file and ends with its box.
    bool needed;
};

void PrintTo(const PipeCase& c, std::ostream* out) {
    *out << c.file;
}

class PipeInPlace : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeInPlace, CountsAsMissingWithOneLineAndNeverBlocks) {
    const PipeCase& c = GetParam();
    GameRun run(WithPipeAt(c.file));
    ASSERT_TRUE(run.Start()) << run.Error();
    if (c.needed) {
        std::optional<int> code = run.WaitForExit(Millis(30000));
        ASSERT_TRUE(code) << "the game hangs\n" << run.Stderr();
        EXPECT_EQ(run.EndingSignal(), 0) << run.Stderr();
        EXPECT_EQ(*code, 1) << run.Stderr();
        EXPECT_NE(run.Stderr().find("[box] Quorvane - game files missing"), std::string::npos)
            << run.Stderr();
    } else {
        // Past loading: the main menu runs its frames.
        ASSERT_TRUE(WaitForFrames(run, 8, Millis(30000))) << "the game hangs\n" << run.Stderr();
        ASSERT_TRUE(run.CloseWindow());
        std::optional<int> code = run.WaitForExit(Millis(15000));
        ASSERT_TRUE(code) << run.Stderr();
        EXPECT_EQ(*code, 0) << run.Stderr();
    }
    const std::string err = run.Stderr();
    EXPECT_EQ(Count(err, "named pipe"), 1u) << err;
    EXPECT_NE(err.find(std::string("\"") + c.file + "\""), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Hostile, PipeInPlace,
                         ::testing::Values(PipeCase{"screen.txt", false},
                                           PipeCase{"sound_createtower.wav", false},
                                           PipeCase{"backmusic0.wav", false},
                                           PipeCase{"z.xml", true}, PipeCase{"z.png", true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name) {
                                 if (ch == '.') ch = '_';
                             }
                             return name;
                         });

void PutChunk(std::vector<unsigned char>& png, const char* type,
              const std::vector<unsigned char>& data) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<unsigned char>(data.size() >> shift));
    }
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const unsigned long crc =
        crc32(crc32(0, nullptr, 0), png.data() + typeAt, static_cast<uInt>(4 + data.size()));
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<unsigned char>(crc >> shift));
    }
}

// A black 8192 x 8192 RGBA picture, whole unless `cut`: then cut off halfway
// through its pixel data, as a download cut short leaves it, with a header
// that promises 256 MB of pixels.
std::vector<unsigned char> HugePng(bool cut) {
    constexpr int kSide = 8192;
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0});
    std::vector<unsigned char> row(1 + 4 * kSide, 0);  // filter byte, then pixels
    std::vector<unsigned char> idat;
    std::vector<unsigned char> out(1 << 16);
    z_stream zs{};
    deflateInit(&zs, Z_BEST_SPEED);
    for (int y = 0; y < kSide; ++y) {
        zs.next_in = row.data();
        zs.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == kSide ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            deflate(&zs, flush);
            idat.insert(idat.end(), out.data(), out.data() + (out.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", {});
    if (cut) png.resize(8 + 25 + 8 + idat.size() / 2);
    return png;
}

// Once taken 82 s: every image of the atlas decoded the picture again.
TEST(Hostile, TruncatedHugeAtlasPictureFailsOnceAndAtOnce) {
    GameRun::Options options;
    options.missingFiles = {"z.png"};
    options.prepare = [](const std::string& folder) {
        const std::vector<unsigned char> bytes = HugePng(true);
        std::FILE* file = std::fopen((folder + "/z.png").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    GameRun run(options);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.Start()) << run.Error();
    std::optional<int> code = run.WaitForExit(Millis(30000));
    const auto took =
        std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(code) << "still loading after 30 s\n" << run.Stderr();
    RecordProperty("milliseconds", static_cast<int>(took));
    EXPECT_EQ(*code, 1) << run.Stderr();
    const std::string err = run.Stderr();
    EXPECT_EQ(Count(err, "Texture \"z.png\""), 1u) << err;
    EXPECT_NE(err.find("[box] Quorvane - game files missing"), std::string::npos) << err;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Every atlas of the image step names a picture of its own that takes a while
// to decode; closing the window or SIGTERM while they load ends the game at
// once, with exit code 0 and no message about missing files.
TEST(Hostile, ClosingOrSigtermWhileLoadingEndsTheGame) {
    const char* const atlases[] = {"smallmap_1.xml", "smallmap_2.xml", "568_menu_1_1_image.xml",
                                   "z.xml", "z2.xml"};
    const std::vector<unsigned char> huge = HugePng(false);
    for (bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "window closed");
        GameRun::Options options;
        options.missingFiles.assign(std::begin(atlases), std::end(atlases));
        options.prepare = [&](const std::string& folder) {
            for (int i = 0; i < 5; ++i) {
                const std::string picture = "huge" + std::to_string(i) + ".png";
                WriteBytes(folder + "/" + picture, huge);
                std::FILE* xml = std::fopen((folder + "/" + atlases[i]).c_str(), "w");
                ASSERT_NE(xml, nullptr);
                std::fprintf(xml,
                             "<TextureAtlas imagePath=\"%s\"><s n=\"h%d\" x=\"0\" y=\"0\" "
                             "w=\"1\" h=\"1\"/></TextureAtlas>\n",
                             picture.c_str(), i);
                std::fclose(xml);
            }
        };
        GameRun run(options);
        ASSERT_TRUE(run.Start()) << run.Error();
        // The loading screen's first frame; its second one loads.
        ASSERT_TRUE(WaitForFrames(run, 1, Millis(30000))) << run.Stderr();
        ASSERT_TRUE(signal ? run.Signal(SIGTERM) : run.CloseWindow());
        std::optional<int> code = run.WaitForExit(Millis(30000));
        ASSERT_TRUE(code) << run.Stderr();
        EXPECT_EQ(*code, 0) << run.Stderr();
        EXPECT_EQ(run.Stderr().find("[box]"), std::string::npos) << run.Stderr();
    }
}

// Without a sound card the player sees the game's one box and one line that
// says why, not the audio library's own report of every device it tried.
TEST(Hostile, NoAudioOutputGivesOneBoxAndOneLine) {
    GameRun::Options options;
    options.environment["SDL_AUDIODRIVER"] = "alsa";
    options.environment["AUDIODEV"] = "hw:99";  // a card no machine has
    GameRun run(options);
    ASSERT_TRUE(run.Start()) << run.Error();
    ASSERT_TRUE(WaitForFrames(run, 8, Millis(30000))) << run.Stderr();
    ASSERT_TRUE(run.CloseWindow());
    std::optional<int> code = run.WaitForExit(Millis(15000));
    ASSERT_TRUE(code) << run.Stderr();
    EXPECT_EQ(*code, 0);
    const std::string err = run.Stderr();
    EXPECT_EQ(Count(err, "ALSA lib"), 0u) << err;
    EXPECT_EQ(Count(err, "创建DirectSound不成功!"), 1u) << err;
    EXPECT_EQ(Count(err, "[box] 提示: 创建DirectSound不成功!"), 1u) << err;
    EXPECT_EQ(Count(err, "audio: no audio output ("), 1u) << err;
}

}  // namespace
