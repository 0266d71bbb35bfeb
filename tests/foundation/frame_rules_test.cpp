/*
 * Checks the pure rules of the window frame, each called without a window: the client size chosen
 * from the screen's shape, the centring offset, whether the first line of screen.txt asks for full
 * screen, how long a frame sleeps to fill its budget, and how frames are counted per second. Most
 * tests feed fixed inputs and compare against expected numbers. The file test writes real files
 * into a temporary folder and removes it at the end. The counting tests drive CountFrame through a
 * small holder of its three state values, so each call sees what the previous call left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gl_frame_rules.h"

namespace {

// Every case expects height 768; only the width changes. 16:9 and 16:10 screens such as 1920x1080,
// 1440x900 and 2560x1440 give 1280. 4:3 and 5:4 screens, 1366x768 and a 0x0 screen give 1024.
TEST(FrameRules, ClientSizeFollowsTheScreenShape) {
    struct Case {
        int sw, sh, width;
    };
    for (const Case& c : {
             Case{1920, 1080, 1280},                         // 16:9
             Case{1280, 1024, 1024},                         // 5:4
             Case{1024, 768, 1024},                          // 4:3
             Case{1600, 1200, 1024}, Case{1440, 900, 1280},  // 16:10
             Case{1366, 768, 1280},                          // neither, by whole-number division
             Case{800, 600, 1024}, Case{1152, 864, 1024}, Case{1280, 800, 1280},
             Case{2560, 1440, 1280}, Case{1680, 1050, 1280},
             Case{0, 0, 1024},  // no screen to measure
         }) {
        GLSize size = ChooseClientSize(c.sw, c.sh);
        // Streaming the screen size names the failing case in the message.
        EXPECT_EQ(size.width, c.width) << c.sw << "x" << c.sh;
        EXPECT_EQ(size.height, 768) << c.sw << "x" << c.sh;
    }
}

TEST(FrameRules, WindowIsCentredEvenOnASmallerScreen) {
    // The expected values are half of (screen minus window), cut towards zero. (800-1024)/2 =
    // -112, (1081-768)/2 = 156.5 gives 156, and (767-768)/2 = -0.5 gives 0. A screen smaller than
    // the window therefore yields a negative position rather than one clamped at zero.
    EXPECT_EQ(CentredWindowPosition(800, 1024), -112);
    EXPECT_EQ(CentredWindowPosition(600, 768), -84);
    EXPECT_EQ(CentredWindowPosition(1280, 1024), 128);
    EXPECT_EQ(CentredWindowPosition(1024, 768), 128);
    EXPECT_EQ(CentredWindowPosition(1920, 1280), 320);
    EXPECT_EQ(CentredWindowPosition(1081, 768), 156);  // cut towards zero
    EXPECT_EQ(CentredWindowPosition(767, 768), 0);
}

// Only the exact line "1" asks for full screen. The line may end at the end of the text, at \n or
// at \r\n, and anything after it is ignored. Surrounding spaces, a leading zero, an empty first
// line and a trailing \r without \n all refuse.
TEST(FrameRules, ScreenTxtFirstLineMustBeExactlyOne) {
    struct Case {
        const char* contents;
        bool fullScreen;
    };
    for (const Case& c : {
             Case{"1", true},
             Case{"1\n", true},
             Case{"1\r\n", true},
             Case{"1\nfollowing lines\n0\n", true},
             Case{"1\r\nmore", true},
             Case{"1 ", false},
             Case{" 1", false},
             Case{"1 \n", false},
             Case{"0", false},
             Case{"01", false},
             Case{"", false},
             Case{"\n1", false},
             Case{"1\r", false},  // a lone carriage return stays in the line
             Case{"1\r\r\n", false},
             Case{"11", false},
         }) {
        // Quoting the contents makes whitespace visible in a failure message.
        EXPECT_EQ(FirstLineRequestsFullScreen(c.contents), c.fullScreen)
            << "\"" << c.contents << "\"";
    }
}

TEST(FrameRules, ScreenTxtFile) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent runs of this test from sharing one file.
    fs::path dir = fs::temp_directory_path() / ("qv-screen-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "screen.txt";
    // The file has not been written yet, so a missing file must read as no request.
    EXPECT_FALSE(ReadFullScreenRequest(file.c_str())) << "missing file";
    for (auto [contents, expected] :
         {std::pair{"1\r\n", true}, {"1", true}, {"1 ", false}, {"", false}, {"0\n1\n", false}}) {
        // Binary mode keeps \r\n unchanged on disk. Each write truncates the previous contents,
        // and the temporary stream is closed at the end of the statement, before the read below.
        std::ofstream(file, std::ios::binary) << contents;
        EXPECT_EQ(ReadFullScreenRequest(file.c_str()), expected) << "\"" << contents << "\"";
    }
    // Only the first line decides, however long the rest of the file.
    for (auto [first, expected] : {std::pair{"1\n", true}, {"0\n", false}}) {
        // The run of 'x' starts only after the newline of the first line, so the first line read
        // is still exactly "1" or "0".
        std::ofstream(file, std::ios::binary) << first << std::string(100 * 1024, 'x');
        EXPECT_EQ(ReadFullScreenRequest(file.c_str()), expected) << "100 KiB after " << first;
    }
    // Passing the folder itself tests a path that exists but is not a file.
    EXPECT_FALSE(ReadFullScreenRequest(dir.c_str())) << "a folder cannot be read as text";
    fs::remove_all(dir);
}

// Sleep is 16 minus the frame time, floored at 0: 3 ms gives 13, and 16 ms or more gives 0. The
// largest DWORD must also give 0, so a huge frame time never turns into a long sleep.
TEST(FrameRules, SleepFillsTheFrameBudget) {
    struct Case {
        DWORD frameMs, sleepMs;
    };
    for (const Case& c : {Case{0, 16}, Case{1, 15}, Case{3, 13}, Case{15, 1}, Case{16, 0},
                          Case{17, 0}, Case{40, 0}, Case{0xFFFFFFFFu, 0}}) {
        EXPECT_EQ(FrameSleepMs(c.frameMs), c.sleepMs) << c.frameMs;
    }
}

// Holds the three values CountFrame updates by reference, all starting at zero, so tests can
// preset fpsTime and inspect every value after each frame.
struct Counter {
    int fps = 0;
    int frameCount = 0;
    DWORD fpsTime = 0;
    void Frame(DWORD now) { CountFrame(now, fps, frameCount, fpsTime); }
};

// fpsTime is 0 and the clock reads 5000000, so more than a second has passed. The first call
// therefore closes a window at once: fps takes the count of 0, the count resets, and the next
// window opens at the current time.
TEST(FrameRules, FirstFrameClosesTheFirstWindowAtOnce) {
    Counter counter;  // as constructed; the clock is far from 0
    counter.Frame(5000000);
    EXPECT_EQ(counter.fps, 0);
    EXPECT_EQ(counter.frameCount, 0);
    EXPECT_EQ(counter.fpsTime, 5000000u);
}

TEST(FrameRules, WindowClosesOnTheFirstFrameMoreThanASecondLater) {
    Counter counter;
    counter.Frame(10000);
    int frames = 0;
    // This loop runs t = 10016, 10032, ... 10992, which is 62 frames (10016 + 16k <= 11000 gives k
    // <= 61). All of them fall within 1000 ms of 10000, so each one is counted and fps stays 0.
    for (DWORD t = 10016; t <= 11000; t += 16, ++frames) counter.Frame(t);
    counter.Frame(11000);  // exactly 1000 ms after the window opened still counts
    ++frames;
    EXPECT_EQ(counter.frameCount, frames);
    EXPECT_EQ(counter.fps, 0);
    // 11001 is 1001 ms after the window opened. This frame publishes the 63 counted frames as fps,
    // resets the count without counting itself, and opens the next window at 11001.
    counter.Frame(11001);
    EXPECT_EQ(counter.fps, frames);
    EXPECT_EQ(counter.frameCount, 0) << "the closing frame is not counted";
    EXPECT_EQ(counter.fpsTime, 11001u);
}

// The times are unsigned 32-bit, so differences are taken modulo 2^32. From 0xFFFFFF00 to 0x100 is
// 0x200, or 512 ms, which is counted as a frame. From 0xFFFFFF00 to 0x300 is 0x400, or 1024 ms,
// which is over a second, so fps becomes 1.
TEST(FrameRules, CountingSurvivesTheClockWrapping) {
    Counter counter;
    counter.fpsTime = 0xFFFFFF00u;
    counter.Frame(0x00000100u);  // 512 ms later
    EXPECT_EQ(counter.frameCount, 1);
    counter.Frame(0x00000300u);  // 1024 ms after the window opened
    EXPECT_EQ(counter.fps, 1);
    EXPECT_EQ(counter.fpsTime, 0x300u);
}

}  // namespace
