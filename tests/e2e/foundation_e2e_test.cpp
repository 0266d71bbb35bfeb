// The real game under its own X server: the window, full screen, the frame
// cap, minimising, closing, a hang-up, and starting without a display.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "harness.h"

namespace {

using e2e::GameRun;
using e2e::Millis;
using e2e::Rgb;

const char kTitle[] = "Quorvane : The Helmfirth v1.0";
const Rgb kDesktop{0, 0, 0};  // the X server's bare root window

bool HasState(const e2e::WindowInfo& window, const std::string& state) {
    return std::find(window.netWmState.begin(), window.netWmState.end(), state) !=
           window.netWmState.end();
}

// Starts the game and waits until its window shows drawn frames.
void StartAndWaitForFrames(GameRun& run, std::size_t frames = 5) {
    ASSERT_TRUE(run.Start()) << run.Error();
    ASSERT_TRUE(run.WaitForWindow()) << run.Stderr();
    if (!run.WaitForFrameCount(frames)) {
        const std::string shot = e2e::ShotPath("start-failed");
        run.Screenshot(shot);
        FAIL() << run.FrameCount() << " of " << frames << " frames, see " << shot << "\n"
               << run.Stderr();
    }
}

// Closing ends the process with 0, after Deinitialize.
void ExpectCleanEnd(GameRun& run) {
    std::optional<int> code = run.WaitForExit();
    ASSERT_TRUE(code) << "the game did not end\n" << run.Stderr();
    EXPECT_EQ(*code, 0) << run.Stderr();
    std::string err = run.Stderr();
    size_t deinitialize = err.find("[run] deinitialize");
    EXPECT_NE(deinitialize, std::string::npos) << err;
    EXPECT_NE(err.find("[run] end 0", deinitialize), std::string::npos) << err;
}

struct ScreenCase {
    int width, height;
    int clientWidth;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class WindowOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowOnScreen, TitledCentredClearedAndClosable) {
    const ScreenCase& c = GetParam();
    GameRun run(GameRun::Options::OfScreen(c.width, c.height));
    StartAndWaitForFrames(run);
    std::optional<e2e::WindowInfo> window = run.Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title, kTitle);
    EXPECT_EQ(window->width, c.clientWidth);
    EXPECT_EQ(window->height, 768);
    EXPECT_EQ(window->x, (c.width - c.clientWidth) / 2);
    EXPECT_EQ(window->y, (c.height - 768) / 2);
    EXPECT_FALSE(HasState(*window, "_NET_WM_STATE_ABOVE"));

    // The game draws its screens over the whole client area.
    e2e::Image shot;
    EXPECT_TRUE(run.WaitForScreen(
        [&](const e2e::Image& s) {
            return !s.IsUniform(window->x, window->y, window->width, window->height, kDesktop);
        },
        &shot))
        << "centre " << e2e::ToString(shot.At(window->x + 512, window->y + 384));
    EXPECT_EQ(shot.At(window->x - 1, window->y - 1), kDesktop);
    EXPECT_EQ(shot.At(window->x + window->width, window->y + window->height), kDesktop);
    if (HasFailure() || e2e::KeepEveryShot()) {
        shot.SavePng(
            e2e::ShotPath("window-" + std::to_string(c.width) + "x" + std::to_string(c.height)));
    }

    ASSERT_TRUE(run.CloseWindow());
    ExpectCleanEnd(run);
    EXPECT_NE(run.Stderr().find("[video] driver: x11"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Foundation, WindowOnScreen,
                         ::testing::Values(ScreenCase{1280, 1024, 1024},
                                           ScreenCase{1920, 1080, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct ScreenTxtCase {
    const char* name;
    std::optional<std::string> contents;
    bool fullScreen;
};

void PrintTo(const ScreenTxtCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenTxt : public ::testing::TestWithParam<ScreenTxtCase> {};

// Xvfb offers one display mode, its screen size; a 1024 x 768 screen can take
// the game's full-screen mode.
TEST_P(ScreenTxt, FirstLineOneMeansFullScreen) {
    const ScreenTxtCase& c = GetParam();
    GameRun::Options options = GameRun::Options::OfScreen(1024, 768);
    options.screenTxt = c.contents;
    GameRun run(options);
    StartAndWaitForFrames(run);
    std::optional<e2e::WindowInfo> window = run.Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->width, 1024);
    EXPECT_EQ(window->height, 768);
    std::string err = run.Stderr();
    EXPECT_NE(err.find(c.fullScreen ? "[run] window 1024x768 full screen"
                                    : "[run] window 1024x768 windowed"),
              std::string::npos)
        << err;
    // Full screen keeps the window above all others.
    EXPECT_EQ(HasState(*window, "_NET_WM_STATE_ABOVE"), c.fullScreen);
    EXPECT_EQ(err.find("[box]"), std::string::npos) << err;
    ASSERT_TRUE(run.Signal(SIGTERM));
    ExpectCleanEnd(run);
}

INSTANTIATE_TEST_SUITE_P(Foundation, ScreenTxt,
                         ::testing::Values(ScreenTxtCase{"One", "1", true},
                                           ScreenTxtCase{"OneCrLf", "1\r\n", true},
                                           ScreenTxtCase{"OneThenMoreLines", "1\n0\n", true},
                                           ScreenTxtCase{"OneBlank", "1 ", false},
                                           ScreenTxtCase{"Zero", "0", false},
                                           ScreenTxtCase{"Empty", "", false},
                                           ScreenTxtCase{"Missing", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Foundation, FullScreenWithoutTheModeFallsBackToAWindow) {
    GameRun::Options options;  // 1280 x 1024 has no 1024 x 768 mode
    options.screenTxt = "1\n";
    GameRun run(options);
    StartAndWaitForFrames(run);
    std::optional<e2e::WindowInfo> window = run.Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 1024);
    EXPECT_EQ(window->height, 768);
    EXPECT_EQ(window->x, 128);
    EXPECT_EQ(window->y, 128);
    EXPECT_NE(run.Stderr().find("[box] Error: 模式转换失败.\n在窗口模式下运行.\n"),
              std::string::npos)
        << run.Stderr();
    ASSERT_TRUE(run.CloseWindow());
    ExpectCleanEnd(run);
}

TEST(Foundation, FrameRateIsCappedNearSixty) {
    GameRun run(GameRun::Options{});
    StartAndWaitForFrames(run);
    // Count over two seconds of the game's own clock, after it has settled:
    // the second frame loads the world, so counting starts after the third.
    // The game's clock, not the test's, says when the two seconds are over.
    std::vector<e2e::FrameLine> frames = e2e::FrameLines(run.Stderr());
    ASSERT_GE(frames.size(), 3u);
    const std::uint32_t from = frames[2].time + 500;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        frames = e2e::FrameLines(run.Stderr());
        return frames.back().time - from >= 2000 && frames.back().time - from < 0x80000000u;
    })) << run.Stderr();
    int counted = 0;
    for (const auto& frame : frames) {
        if (frame.time - from < 2000) ++counted;
    }
    // The upper bound is the cap, which no load can break. The lower one only
    // says the loop keeps going: how close to sixty an uncapped frame comes is
    // the machine's speed (a busy 2-core machine may take 500 ms for a frame),
    // and the sleep that makes up the rest of a frame is tested on its own.
    EXPECT_GE(counted, 2 * 2) << "frames in 2 s";
    EXPECT_LE(counted, 2 * 63) << "frames in 2 s";
    // The cap: frame starts are at least 16 ms apart (the first frame has no
    // predecessor to be apart from).
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].elapsed, 16u) << "frame " << i;
        EXPECT_EQ(frames[i].elapsed, frames[i].time - frames[i - 1].time) << "frame " << i;
    }
    ASSERT_TRUE(run.CloseWindow());
    ExpectCleanEnd(run);
}

TEST(Foundation, MinimisedRunsNoFrame) {
    GameRun run(GameRun::Options{});
    StartAndWaitForFrames(run);
    ASSERT_TRUE(run.Unmap());
    ASSERT_TRUE(run.WaitForStderr("[run] visible 0")) << run.Stderr();
    // What is tested here is a stretch of time without frames, so the test
    // watches one whole second of it (not a wait for the game).
    std::this_thread::sleep_for(Millis(1000));
    std::string hidden = run.Stderr();
    ASSERT_TRUE(run.Map());
    ASSERT_TRUE(run.WaitForStderr("[run] visible 1")) << run.Stderr();
    size_t before = hidden.find("[run] visible 0");
    EXPECT_EQ(hidden.find("[frame]", before), std::string::npos) << "frames ran while minimised:\n"
                                                                 << hidden.substr(before);

    std::vector<e2e::FrameLine> after;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        std::string err = run.Stderr();
        after = e2e::FrameLines(err.substr(err.find("[run] visible 1")));
        return !after.empty();
    })) << "frames run again after the restore";
    EXPECT_GE(after.front().elapsed, 1000u) << "the first frame gets the whole minimised time";

    // SIGTERM reaches a game waiting for messages too.
    ASSERT_TRUE(run.Unmap());
    ASSERT_TRUE(run.WaitForStderr("[run] visible 0\n"));
    ASSERT_TRUE(run.Signal(SIGTERM));
    ExpectCleanEnd(run);
}

// The terminal that started the game closes: the hang-up ends the game as
// SIGTERM does, with its clean shutdown and code 0, and both save files stay
// as they were.
TEST(Foundation, HangUpEndsTheGameCleanlyAndKeepsTheSaves) {
    const std::map<std::string, std::string> saves = {
        {"savetowerdata", "2\n6\n1\n745\n18\n1\n0\n6\n0\n2\n"},
        {"savecompletedleveldatapack_1", "2\n"}};
    GameRun::Options options;
    options.prepare = [&](const std::string& folder) {
        for (const auto& [name, text] : saves) {
            std::ofstream(folder + "/" + name, std::ios::binary) << text;
        }
    };
    GameRun run(options);
    StartAndWaitForFrames(run);
    ASSERT_TRUE(run.Signal(SIGHUP));
    ExpectCleanEnd(run);
    EXPECT_EQ(run.EndingSignal(), 0);
    for (const auto& [name, text] : saves) {
        std::ifstream file(run.Folder() + "/" + name, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(now, text) << name;
    }
}

TEST(Foundation, NoDisplayFailsClearlyWithNonZeroExit) {
    struct Case {
        const char* what;
        std::optional<std::string> display;
    };
    for (const Case& c :
         {Case{"DISPLAY unset", std::nullopt}, Case{"no server at DISPLAY", std::string(":987")}}) {
        SCOPED_TRACE(c.what);
        GameRun::Options options;
        options.withDisplay = false;
        options.environment["DISPLAY"] = c.display;
        GameRun run(options);
        ASSERT_TRUE(run.Start()) << run.Error();
        std::optional<int> code = run.WaitForExit();
        ASSERT_TRUE(code) << "the game must end by itself\n" << run.Stderr();
        EXPECT_EQ(run.EndingSignal(), 0) << "ended by a signal (a crash)";
        EXPECT_EQ(*code, 255) << "the failed window's result, -1";
        std::string err = run.Stderr();
        EXPECT_NE(err.find("Quorvane: no display"), std::string::npos) << err;
        EXPECT_NE(err.find("[box] Error: 创建OpenGL窗口错误\n"), std::string::npos) << err;
    }
}

// Started from another folder, the game finds none of its files: the message
// names the folder it looked in and the first file it missed, and says where
// the game must be started.
TEST(Foundation, StartedFromAnotherFolderSaysWhereItLookedAndWhatItMissed) {
    GameRun::Options options;
    options.startElsewhere = true;
    GameRun run(options);
    ASSERT_TRUE(run.Start()) << run.Error();
    std::optional<int> code = run.WaitForExit(e2e::kStartDeadline);
    ASSERT_TRUE(code) << "the game must end by itself\n" << run.Stderr();
    EXPECT_EQ(*code, 1) << run.Stderr();
    const std::string err = run.Stderr();
    const std::size_t box = err.find("[box] Quorvane - game files missing");
    ASSERT_NE(box, std::string::npos) << err;
    EXPECT_NE(err.find("looked for its files in the folder " + run.WorkingFolder() + ".", box),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("\"z4.xml\"", box), std::string::npos) << err;
    EXPECT_NE(err.find("started from its own folder", box), std::string::npos) << err;
}

// A damaged installation: the game names what is missing and ends with a
// non-zero code, whether the loss shows before the loading screen or during it.
TEST(Foundation, MissingContentIsNamedAndEndsWithNonZeroExit) {
    struct Case {
        const char* missingFile;
        const char* named;
    };
    for (const Case& c : {Case{"z4.xml", "\"loading_png\""}, Case{"z.xml", "\"z.xml\""}}) {
        SCOPED_TRACE(c.missingFile);
        GameRun::Options options;
        options.missingFiles = {c.missingFile};
        GameRun run(options);
        ASSERT_TRUE(run.Start()) << run.Error();
        std::optional<int> code = run.WaitForExit(e2e::kStartDeadline);
        ASSERT_TRUE(code) << "the game must end by itself\n" << run.Stderr();
        EXPECT_EQ(run.EndingSignal(), 0) << "ended by a signal (a crash)";
        EXPECT_EQ(*code, 1);
        std::string err = run.Stderr();
        EXPECT_NE(err.find("[box] Quorvane - game files missing"), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
}

}  // namespace
