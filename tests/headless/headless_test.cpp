// The game itself behind the null display and audio back end: no X server and
// no sound card, the offscreen video and dummy audio drivers asked for by
// name, and the recorded frame in place of a window. What only a real window
// shows (its placement, full screen, the pointer) stays with the end-to-end
// tests.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// A whole binary PPM as the recorder writes it, or nothing.
std::optional<Frame> ReadFrame(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    Frame frame;
    int maximum = 0;
    if (!(file >> magic >> frame.width >> frame.height >> maximum) || magic != "P6" ||
        maximum != 255 || frame.width <= 0 || frame.height <= 0) {
        return std::nullopt;
    }
    file.get();
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    if (!file.read(reinterpret_cast<char*>(frame.rgb.data()),
                   static_cast<std::streamsize>(frame.rgb.size()))) {
        return std::nullopt;
    }
    return frame;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int FrameCount(const std::string& log) {
    int count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[frame] ", 0) == 0) ++count;
    }
    return count;
}

std::size_t DistinctColours(const Frame& frame) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3 * 7) {
        colours.insert(frame.rgb[i] << 16 | frame.rgb[i + 1] << 8 | frame.rgb[i + 2]);
    }
    return colours.size();
}

class HeadlessGame : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qv_headless_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_frame = m_dir + "/frame.ppm";
        m_log = m_dir + "/stderr.txt";
    }
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    void Start() {
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            if (!std::freopen(m_log.c_str(), "w", stderr)) _exit(125);
            if (chdir(QV_GAME_DIR) != 0) _exit(126);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("QUORVANE_UNATTENDED", "1", 1);
            setenv("QUORVANE_FRAME_LOG", "1", 1);
            setenv("QUORVANE_FRAME_FILE", m_frame.c_str(), 1);
            execl("./Quorvane", "Quorvane", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Waits until the game has drawn `frames` frames, or the deadline passes.
    bool WaitForFrames(int frames, std::chrono::seconds deadline) {
        const auto end = Clock::now() + deadline;
        while (Clock::now() < end) {
            if (FrameCount(ReadText(m_log)) >= frames && fs::exists(m_frame)) return true;
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string m_dir;
    std::string m_frame;
    std::string m_log;
    pid_t m_pid = -1;
};

TEST_F(HeadlessGame, RunsItsScreensWithoutADisplayAndEndsOnAQuitRequest) {
    Start();
    // The loading screen's second frame loads the world; the main menu follows.
    ASSERT_TRUE(WaitForFrames(1, std::chrono::seconds(60))) << ReadText(m_log);
    const std::optional<Frame> loading = ReadFrame(m_frame);
    ASSERT_TRUE(loading) << "no whole frame recorded";
    ASSERT_TRUE(WaitForFrames(FrameCount(ReadText(m_log)) + 8, std::chrono::seconds(120)))
        << ReadText(m_log);
    const std::optional<Frame> menu = ReadFrame(m_frame);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->width == 1024 || menu->width == 1280) << menu->width;
    EXPECT_EQ(menu->height, 768);
    // A drawn screen, not a cleared one, and another than the loading screen.
    EXPECT_GT(DistinctColours(*menu), 200u);
    EXPECT_NE(menu->rgb, loading->rgb) << "the main menu never replaced the loading screen";

    ASSERT_EQ(kill(m_pid, SIGTERM), 0);
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    pid_t ended = 0;
    while (ended == 0 && Clock::now() < end) {
        ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(ended, m_pid) << "the game did not end on the quit request";
    m_pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(m_log);
    const std::string log = ReadText(m_log);
    EXPECT_NE(log.find("[video] driver: offscreen"), std::string::npos) << log;
    EXPECT_EQ(log.find("[box]"), std::string::npos) << log;
}

}  // namespace
