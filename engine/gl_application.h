#pragma once
// The framework base of the application object: it owns the window and the
// frame loop and drives the application through seven virtual operations.
#include <memory>

#include "engine/gl_keys.h"
#include "engine/gl_window.h"
#include "platform/win_types.h"

class GLApplication {
public:
    explicit GLApplication(const char* className);
    virtual ~GLApplication() = default;
    GLApplication(const GLApplication&) = delete;
    GLApplication& operator=(const GLApplication&) = delete;

    // Once per window, with its OpenGL context current; false ends the run.
    virtual bool Initialize() = 0;
    // Once per window when its frame loop has ended; the context is current.
    virtual void Deinitialize() = 0;
    // Once per frame after ProcessInput, with the whole milliseconds since the
    // previous frame started.
    virtual void Update(std::uint32_t elapsedMs) = 0;
    // Once per frame, first; always with 0.
    virtual void ProcessInput(int) = 0;
    // Once per frame after Update; the buffers are swapped right after it.
    virtual void Draw() = 0;
    // Once per window, after Initialize and before the first frame.
    virtual void Reshape(int width, int height) = 0;

    // The whole life of the windows and their frame loops. Returns 0, or -1
    // when the window class cannot be registered or the window cannot be
    // created (the message box has been shown), or the code the application
    // set with SetExitCode.
    int Run(HINSTANCE instance, HINSTANCE, LPSTR, int);
    // Ends the run: posts WM_QUIT to the window and clears m_running.
    void Terminate();
    void SetInitialized(bool initialized) { m_initialized = initialized; }
    // An application that ends because it cannot go on (its files are
    // missing, say) sets a non-zero code, so that a script sees the failure.
    void SetExitCode(int code) { m_exitCode = code; }
    // True when a close of the window (or an end asked by a signal) waits in
    // the queue; it stays there for the pump. For long work inside a frame.
    bool CloseRequested();

    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    int m_fps = 0;
    int m_frameCount = 0;
    DWORD m_fpsTime = 0;
    GLKeys m_keys;
    GLWindow m_window;
    bool m_running = true;
    const char* m_className;  // not owned
    bool m_fullScreenRequested = true;
    bool m_visible = false;
    bool m_initialized = false;
    DWORD m_lastTick = 0;
    int m_exitCode = 0;

private:
    // Runs frames until WM_QUIT; waits for messages while not visible.
    void PumpUntilQuit();
    void RunFrame();
    // With QUORVANE_FRAME_LOG=1 the loop writes its steps to stderr, one line
    // each, so that tests can follow frames and visibility from outside.
    void Trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    bool m_trace = false;
};

// The application factory; null when the application cannot be made.
std::unique_ptr<GLApplication> CreateApplication(const char* className);

// The window title.
inline constexpr char kGameTitle[] = "Quorvane : The Helmfirth v1.0";
