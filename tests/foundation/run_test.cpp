// The whole framework run on the off-screen video driver: window, context,
// frame loop, messages and the failure paths.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/gl_application.h"
#include "platform/window_sdl.h"

namespace {

// Records each callback's name in call order and the elapsed time each Update receives. From Draw
// it records the colour read back after clearing. This lets tests check the framework's call order
// and that a GL context was current and drawing into the window.
class RecordingApplication : public GLApplication {
public:
    RecordingApplication() : GLApplication("OpenGL") {}

    bool Initialize() override {
        calls.push_back("Initialize");
        glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return initializeResult;
    }
    void Deinitialize() override { calls.push_back("Deinitialize"); }
    void ProcessInput(int value) override {
        calls.push_back("ProcessInput");
        EXPECT_EQ(value, 0);
    }
    void Update(DWORD elapsedMs) override {
        calls.push_back("Update");
        elapsed.push_back(elapsedMs);
        // onFrame gets the number of Updates so far, so the first frame is 1.
        if (onFrame) onFrame(static_cast<int>(elapsed.size()));
    }
    void Draw() override {
        calls.push_back("Draw");
        // A green of 128/255 makes the byte read back exactly 128. Reading pixel (10,10) needs a
        // drawable of at least 11x11.
        glClearColor(1.0f, 128 / 255.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        drawnRed = pixel[0];
        drawnGreen = pixel[1];
    }
    void Reshape(int width, int height) override {
        calls.push_back("Reshape " + std::to_string(width) + " " + std::to_string(height));
    }

    int Frames() const { return static_cast<int>(elapsed.size()); }
    HWND Window() const { return m_window.GetHWnd(); }
    bool Visible() const { return m_visible; }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // Posting, rather than handling at once, makes the message travel through the run's own
        // message loop on a later pass.
        PostMessage(m_window.GetHWnd(), message, wParam, lParam);
    }

    bool initializeResult = true;
    std::function<void(int frame)> onFrame;
    std::vector<std::string> calls;
    std::vector<DWORD> elapsed;
    std::string glVersion;
    int drawnRed = -1;
    int drawnGreen = -1;
};

// Each frame calls ProcessInput, Update and Draw, in that order.
std::vector<std::string> FrameCalls(int frames) {
    std::vector<std::string> calls;
    for (int i = 0; i < frames; ++i) {
        calls.insert(calls.end(), {"ProcessInput", "Update", "Draw"});
    }
    return calls;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class FrameworkRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen driver lets a run create a window and GL context without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("QUORVANE_UNATTENDED", "1", 1);
    }
    int RunCapturingStderr(RecordingApplication& app) {
        ::testing::internal::CaptureStderr();
        // Run's arguments are all null or zero. Capturing stderr lets the tests search the
        // framework's log and error lines.
        int result = app.Run(nullptr, nullptr, nullptr, 0);
        err = ::testing::internal::GetCapturedStderr();
        return result;
    }
    std::string err;
};

// Initialize runs first, then one Reshape at the default 1024x768 client size, then five whole
// frames. The close posted during frame 5 ends the loop before a sixth frame, and Deinitialize
// follows.
TEST_F(FrameworkRun, FramesRunInOrderUntilTheWindowCloses) {
    RecordingApplication app;
    app.onFrame = [&](int frame) {
        EXPECT_TRUE(app.Visible());
        if (frame == 5) app.Post(WM_CLOSE);
    };
    EXPECT_EQ(RunCapturingStderr(app), 0);
    EXPECT_EQ(app.calls,
              Join({{"Initialize", "Reshape 1024 768"}, FrameCalls(5), {"Deinitialize"}}));
    EXPECT_FALSE(app.glVersion.empty()) << "the context is current in Initialize";
    EXPECT_EQ(app.drawnRed, 255) << "Draw renders into the window's buffer";
    EXPECT_EQ(app.drawnGreen, 128);
    // elapsed[0] is left out because the first frame has no earlier frame to be measured from.
    for (int i = 1; i < app.Frames(); ++i) {
        EXPECT_GE(app.elapsed[i], 16u) << "frame " << i << ": the cap holds a frame to 16 ms";
    }
    EXPECT_EQ(app.Window(), nullptr) << "the window is destroyed";
    // The run logs the video driver it chose to stderr.
    EXPECT_NE(err.find("[video] driver: offscreen"), std::string::npos) << err;
}

TEST_F(FrameworkRun, TerminateFromTheApplicationEndsTheRun) {
    RecordingApplication app;
    app.onFrame = [&](int frame) {
        // Called from inside Update of frame 2, Terminate ends the loop, so no third Update
        // follows.
        if (frame == 2) app.Terminate();
    };
    EXPECT_EQ(RunCapturingStderr(app), 0);
    EXPECT_EQ(app.Frames(), 2);
    EXPECT_EQ(app.calls.back(), "Deinitialize");
}

// When Initialize returns false, the run skips Reshape and the frame loop, yet still calls
// Deinitialize and returns 0.
TEST_F(FrameworkRun, FailedInitializeStillDeinitializes) {
    RecordingApplication app;
    app.initializeResult = false;
    EXPECT_EQ(RunCapturingStderr(app), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Initialize", "Deinitialize"}));
}

// Frame 3 posts a minimise, so the loop stops running frames until a thread pushes SDL's restored
// event 400 ms later. elapsed[3] belongs to frame 4, so its time must cover the whole minimised
// spell. Frame 3's own time, elapsed[2], does not.
TEST_F(FrameworkRun, MinimisedRunsNoFrameAndTheNextFrameGetsTheWholeTime) {
    RecordingApplication app;
    std::thread restorer;
    std::vector<int> framesWhileMinimised;
    app.onFrame = [&](int frame) {
        if (frame == 3) {
            app.Post(WM_SIZE, SIZE_MINIMIZED, 0);
            Uint32 id = SDL_GetWindowID(platform::SdlWindowOf(app.Window()));
            restorer = std::thread([id] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.windowID = id;
                event.window.event = SDL_WINDOWEVENT_RESTORED;
                SDL_PushEvent(&event);
            });
        }
        if (frame == 6) app.Post(WM_CLOSE);
    };
    EXPECT_EQ(RunCapturingStderr(app), 0);
    // The thread is still joinable after Run returns; destroying a joinable std::thread calls
    // std::terminate.
    restorer.join();
    ASSERT_EQ(app.Frames(), 6);
    EXPECT_GE(app.elapsed[3], 400u) << "the frame after the restore sees the minimised time";
    EXPECT_LT(app.elapsed[2], 400u);
}

// Registering the same class name beforehand makes the framework's own registration fail. Run then
// returns -1 before any callback and prints the registration error as a box line. Unregistering
// afterwards lets later tests register the name again.
TEST_F(FrameworkRun, ClassRegistrationFailureIsReported) {
    WNDCLASS taken{};
    taken.lpfnWndProc = &DefWindowProc;
    taken.lpszClassName = "OpenGL";
    ASSERT_NE(RegisterClass(&taken), 0);
    RecordingApplication app;
    EXPECT_EQ(RunCapturingStderr(app), -1);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_NE(err.find("[box] Error: 注册窗口失败!\n"), std::string::npos) << err;
    UnregisterClass("OpenGL", nullptr);
}

TEST_F(FrameworkRun, NoDisplayFailsWithAMessageAndANonZeroResult) {
    const char* display = std::getenv("DISPLAY");
    std::string savedDisplay = display ? display : "";
    unsetenv("DISPLAY");
    // The x11 driver with DISPLAY unset cannot open a window. The run must return -1 without
    // calling any callback and print both "no display" and the window-creation error. DISPLAY is
    // restored right after the run.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    RecordingApplication app;
    int result = RunCapturingStderr(app);
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("[box] Error: 创建OpenGL窗口错误\n"), std::string::npos) << err;

    // The next run finds the display again.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A second run on the offscreen driver shows that the failed run left nothing behind that
    // blocks the next one.
    RecordingApplication again;
    again.onFrame = [&](int) { again.Terminate(); };
    EXPECT_EQ(RunCapturingStderr(again), 0);
    EXPECT_EQ(again.Frames(), 1);
}

}  // namespace
