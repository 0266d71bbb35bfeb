/*
 * Runs the application's whole life. Run registers the window class, reads the full-screen request
 * from screen.txt and raises the timer resolution. While m_running holds, it repeats window
 * creation, Initialize, Reshape, the message pump and Deinitialize. WindowProc links each window
 * to this object through its creation parameter and forwards messages to HandleMessage, which
 * tracks position, size, visibility and keys. While visible, each idle pass of the pump runs one
 * frame: input, update with the milliseconds since the last frame, draw, swap, then a sleep to
 * fill about 16.7 ms.
 */
#include "engine/gl_application.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gl_frame_rules.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {
void ErrorBox(const char* text) {
    MessageBox(nullptr, text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

bool FrameLogRequested() {
    const char* value = std::getenv("QUORVANE_FRAME_LOG");
    // Only the exact value "1" turns the frame log on.
    return value != nullptr && std::strcmp(value, "1") == 0;
}
}  // namespace

GLApplication::GLApplication(const char* className) : m_className(className) {}

int GLApplication::Run(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    m_trace = FrameLogRequested();
    WNDCLASS windowClass{};
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &GLApplication::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_APPWORKSPACE));
    windowClass.lpszClassName = m_className;
    if (RegisterClass(&windowClass) == 0) {
        ErrorBox("注册窗口失败!");
        return -1;
    }

    m_fullScreenRequested = ReadFullScreenRequest("screen.txt");
    // Sets 1 ms timer resolution for timeGetTime and Sleep, undone by timeEndPeriod after the
    // loop.
    timeBeginPeriod(1);

    int result = 0;
    // Terminate clears m_running. A WM_QUIT that arrives without it leaves m_running set, so the
    // loop makes a new window and starts again.
    while (m_running) {
        if (!m_window.Create(kGameTitle, m_className, m_fullScreenRequested, instance, this)) {
            ErrorBox("创建OpenGL窗口错误");
            m_running = false;
            // A script starting the game must see that it did not run.
            result = -1;
            continue;
        }
        Trace("[run] window %dx%d %s", m_window.GetWidth(), m_window.GetHeight(),
              m_window.m_fullScreen ? "full screen" : "windowed");
        // Making the window topmost and then not topmost brings it to the front without keeping it
        // above other windows.
        SetWindowPos(m_window.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetWindowPos(m_window.m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Trace("[run] initialize");
        if (Initialize()) {
            // The first frame's elapsed time then counts from here, not from program start.
            m_lastTick = timeGetTime();
            m_keys.Clear();
            Trace("[run] reshape %d %d", m_window.m_fullScreenWidth, m_window.m_fullScreenHeight);
            Reshape(m_window.m_fullScreenWidth, m_window.m_fullScreenHeight);
            PumpUntilQuit();
        } else {
            Terminate();
        }
        Trace("[run] deinitialize");
        Deinitialize();
        m_window.Destroy();
    }

    timeEndPeriod(1);
    UnregisterClass(m_className, instance);
    if (result == 0) result = m_exitCode;
    Trace("[run] end %d", result);
    return result;
}

void GLApplication::PumpUntilQuit() {
    MSG message;
    for (;;) {
        if (PeekMessage(&message, m_window.m_hWnd, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            DispatchMessage(&message);
        } else if (!m_visible) {
            // A minimized window blocks here instead of running frames.
            WaitMessage();
        } else {
            RunFrame();
        }
    }
}

void GLApplication::RunFrame() {
    DWORD now = timeGetTime();
    // Unsigned subtraction stays right across the wrap of timeGetTime.
    DWORD elapsed = now - m_lastTick;
    ProcessInput(0);
    Update(elapsed);
    Draw();
    m_window.SwapBuffers();
    m_lastTick = now;
    CountFrame(now, m_fps, m_frameCount, m_fpsTime);
    Trace("[frame] %u %u", static_cast<unsigned>(now), static_cast<unsigned>(elapsed));
    // The sleep fills what the frame left of 16.67 ms: a 5 ms frame sleeps 11 ms. m_lastTick was
    // set before the sleep, so the next elapsed time includes it.
    DWORD frameMs = timeGetTime() - now;
    DWORD sleepMs = FrameSleepMs(frameMs);
    if (sleepMs > 0) Sleep(sleepMs);
}

bool GLApplication::CloseRequested() {
    MSG message;
    return PeekMessage(&message, m_window.m_hWnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0;
}

void GLApplication::Terminate() {
    PostMessage(m_window.m_hWnd, WM_QUIT, 0, 0);
    m_running = false;
}

LRESULT GLApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is null until WM_CREATE stores it; messages before that, such as WM_NCCREATE,
    // get default handling.
    auto* app = reinterpret_cast<GLApplication*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (app != nullptr) return app->HandleMessage(window, message, wParam, lParam);
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        app = static_cast<GLApplication*>(create->lpCreateParams);
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));
        app->m_visible = true;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT GLApplication::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOVE:
            // Signed 16-bit casts keep negative coordinates, as on a monitor left of the primary
            // one.
            m_window.SetPosX(static_cast<std::int16_t>(LOWORD(lParam)));
            m_window.SetPosY(static_cast<std::int16_t>(HIWORD(lParam)));
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                if (m_visible) Trace("[run] visible 0");
                m_visible = false;
                return 0;
            }
            if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
                if (!m_visible) Trace("[run] visible 1");
                m_visible = true;
                m_window.SetWidth(LOWORD(lParam));
                m_window.SetHeight(HIWORD(lParam));
                return 0;
            }
            // Other WM_SIZE kinds fall through to default handling.
            break;
        case WM_SIZING: {
            const auto* rect = reinterpret_cast<const RECT*>(lParam);
            m_window.SetWidth(rect->right - rect->left);
            m_window.SetHeight(rect->bottom - rect->top);
            // Returning 1 reports the message as handled.
            return 1;
        }
        case WM_CLOSE:
            Terminate();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the game draws every pixel itself
        case WM_KEYDOWN:
            m_keys.KeyDown(static_cast<unsigned>(wParam));
            return 0;
        case WM_KEYUP:
            m_keys.KeyUp(static_cast<unsigned>(wParam));
            return 0;
        case WM_SYSCOMMAND:
            // No screen saver and no monitor power-down while the game runs.
            if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) return 0;
            break;
        case WM_EXITMENULOOP:
        case WM_EXITSIZEMOVE:
            return 0;
        default:
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void GLApplication::Trace(const char* format, ...) const {
    if (!m_trace) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    // Each line is flushed so that an outside reader sees each step at once.
    std::fflush(stderr);
}
