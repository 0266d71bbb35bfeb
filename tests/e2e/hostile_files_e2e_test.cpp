// The real game with hostile files in its folder: a named pipe in place of a
// file it reads by name never stalls it, a damaged picture that declares a
// huge size is tried once, so the game says so within moments, an
// attribute-heavy atlas is refused as a broken one, and large atlases do not
// keep a quit request waiting.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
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

std::vector<unsigned char> PictureOfSide8192(bool cut, unsigned char filter, bool interlaced) {
    constexpr int kSide = 8192;
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR",
             {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, static_cast<unsigned char>(interlaced)});
    // Rows of each pass, as (pixels across, rows); one pass without interlacing.
    std::vector<std::pair<int, int>> passes = {{kSide, kSide}};
    if (interlaced) {
        passes.clear();
        const int steps[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                 {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
        for (const auto& s : steps) {
            passes.push_back({(kSide - s[0] + s[1] - 1) / s[1], (kSide - s[2] + s[3] - 1) / s[3]});
        }
    }
    std::vector<unsigned char> idat;
    std::vector<unsigned char> out(1 << 16);
    z_stream zs{};
    deflateInit(&zs, Z_BEST_SPEED);
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        std::vector<unsigned char> row(1 + 4 * passes[pass].first, 0);  // filter byte, pixels
        row[0] = filter;
        for (int y = 0; y < passes[pass].second; ++y) {
            zs.next_in = row.data();
            zs.avail_in = static_cast<uInt>(row.size());
            const bool last = pass + 1 == passes.size() && y + 1 == passes[pass].second;
            do {
                zs.next_out = out.data();
                zs.avail_out = static_cast<uInt>(out.size());
                deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
                idat.insert(idat.end(), out.data(), out.data() + (out.size() - zs.avail_out));
            } while (zs.avail_out == 0);
        }
    }
    deflateEnd(&zs);
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", {});
    if (cut) png.resize(8 + 25 + 8 + idat.size() / 2);
    return png;
}

// A black 8192 x 8192 RGBA picture, whole unless `cut`: then cut off halfway
// through its pixel data, as a download cut short leaves it, with a header
// that promises 256 MB of pixels.
std::vector<unsigned char> HugePng(bool cut) {
    return PictureOfSide8192(cut, 0, false);
}

// The same, interlaced, every row Paeth-filtered: about the slowest picture
// to decode that the size limits let through.
std::vector<unsigned char> SlowPng() {
    return PictureOfSide8192(false, 4, true);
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

// Valid XML whose root carries 200,000 attributes once held the loading
// screen for minutes, deaf to SIGTERM: the parser compares each attribute
// with all the earlier ones. It is refused before it is parsed, and the game
// ends as with any other broken atlas.
TEST(Hostile, AttributeHeavyAtlasIsRefusedLikeAnyBrokenOne) {
    GameRun::Options options;
    options.missingFiles = {"z.xml"};
    options.prepare = [](const std::string& folder) {
        std::string xml = "<TextureAtlas imagePath=\"z.png\"";
        for (int i = 0; i < 200000; ++i) xml += " a" + std::to_string(i) + "=\"1\"";
        xml += "><s n=\"mouse\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></TextureAtlas>\n";
        std::FILE* file = std::fopen((folder + "/z.xml").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(xml.data(), 1, xml.size(), file);
        std::fclose(file);
    };
    GameRun run(options);
    ASSERT_TRUE(run.Start()) << run.Error();
    std::optional<int> code = run.WaitForExit(Millis(30000));
    ASSERT_TRUE(code) << "still loading after 30 s\n" << run.Stderr();
    EXPECT_EQ(*code, 1) << run.Stderr();
    const std::string err = run.Stderr();
    EXPECT_EQ(Count(err, "Texture atlas \"z.xml\" has an element with more than 16 attributes"), 1u)
        << err;
    EXPECT_NE(err.find("[box] Quorvane - game files missing"), std::string::npos) << err;
}

// Tells when the game opens a file of its folder.
class OpenWatch {
public:
    OpenWatch() = default;
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() {
        if (m_fd >= 0) close(m_fd);
    }
    bool Watch(const std::string& folder) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        return m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_OPEN) >= 0;
    }
    // Waits until `name` is opened; false at the deadline.
    bool WaitFor(const std::string& name, Millis timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{m_fd, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t got = read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; got > 0 && at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd = -1;
};

// Every atlas of the image step a large one: 180,000 images, near the size
// limit, on a picture whose rows take a while to decode. Closing the window
// or SIGTERM as the first of them is opened is honoured within two seconds,
// since the load asks for them inside each atlas and as the picture's rows
// are decoded, not only between atlases.
TEST(Hostile, ClosingOrSigtermWhileLargeAtlasesLoadEndsTheGameWithinTwoSeconds) {
    const char* const atlases[] = {"smallmap_1.xml", "smallmap_2.xml", "568_menu_1_1_image.xml",
                                   "z.xml", "z2.xml"};
    const std::vector<unsigned char> slow = SlowPng();
    for (bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "window closed");
        GameRun::Options options;
        options.missingFiles.assign(std::begin(atlases), std::end(atlases));
        OpenWatch opened;
        options.prepare = [&](const std::string& folder) {
            for (int i = 0; i < 5; ++i) {
                const std::string picture = "slow" + std::to_string(i) + ".png";
                WriteBytes(folder + "/" + picture, slow);
                std::string xml = "<TextureAtlas imagePath=\"" + picture + "\">\n";
                for (int k = 0; k < 180000; ++k) {
                    xml += "<s n=\"l" + std::to_string(i) + "_" + std::to_string(k) +
                           "\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>\n";
                }
                xml += "</TextureAtlas>\n";
                WriteBytes(folder + "/" + atlases[i], {xml.begin(), xml.end()});
            }
            // From here on, only the game opens them.
            ASSERT_TRUE(opened.Watch(folder)) << std::strerror(errno);
        };
        GameRun run(options);
        ASSERT_TRUE(run.Start()) << run.Error();
        ASSERT_TRUE(opened.WaitFor(atlases[0], Millis(30000))) << run.Stderr();
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(signal ? run.Signal(SIGTERM) : run.CloseWindow());
        std::optional<int> code = run.WaitForExit(Millis(2000));
        const auto took =
            std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - asked).count();
        ASSERT_TRUE(code) << "still running 2 s after the request\n" << run.Stderr();
        RecordProperty(signal ? "sigterm_milliseconds" : "close_milliseconds",
                       static_cast<int>(took));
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
