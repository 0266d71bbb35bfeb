/*
 * Creates the game window with its OpenGL context and tears it down again. Create picks the client
 * size, switches the display when full screen is asked for, and sizes and centres the window. It
 * then gets the device context, pixel format and rendering context in that order. Destroy undoes
 * these in reverse and restores the desktop mode.
 */
#include "engine/gl_window.h"

#include "engine/gl_frame_rules.h"
#include "platform/message_box.h"

namespace {
PIXELFORMATDESCRIPTOR GamePixelFormat(int bitsPerPixel) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_STEREO;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(bitsPerPixel);
    // ChoosePixelFormat returns the closest format the driver offers, so these values are
    // requests, not guarantees.
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}
}  // namespace

bool GLWindow::Create(const char* title, const char* className, bool fullScreen, HINSTANCE instance,
                      GLApplication* app) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    GLSize size = ChooseClientSize(screenWidth, screenHeight);
    // Both size pairs get the same size, so GetWidth and GetHeight give it in either mode.
    m_width = m_fullScreenWidth = size.width;
    m_height = m_fullScreenHeight = size.height;
    m_fullScreen = fullScreen;

    PIXELFORMATDESCRIPTOR descriptor = GamePixelFormat(m_bitsPerPixel);
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    DWORD exStyle = WS_EX_APPWINDOW;
    if (m_fullScreen) {
        if (ChangeScreenResolution()) {
            ShowCursor(0);
            style = WS_POPUP;
            exStyle |= WS_EX_TOPMOST;
        } else {
            MessageBox(nullptr, "模式转换失败.\n在窗口模式下运行.", "Error",
                       MB_OK | MB_ICONEXCLAMATION);
            m_fullScreen = false;
        }
    }

    // In windowed mode AdjustWindowRectEx grows this rectangle by the caption and borders so that
    // the client area, not the whole window, is GetWidth by GetHeight; a full-screen popup has
    // neither, so the rectangle is used as it is.
    RECT rect{GetPosX(), GetPosY(), GetPosX() + GetWidth(), GetPosY() + GetHeight()};
    int x = 0;
    int y = 0;
    if (!m_fullScreen) {
        exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
        // Centres the client size: on a 1920-pixel-wide screen a 1280-wide client starts at 320.
        x = CentredWindowPosition(screenWidth, GetWidth());
        y = CentredWindowPosition(screenHeight, GetHeight());
        AdjustWindowRectEx(&rect, style, 0, exStyle);
    }

    m_hWnd = CreateWindowEx(exStyle, className, title, style, x, y, rect.right - rect.left,
                            rect.bottom - rect.top, nullptr, nullptr, instance, app);
    // Each step runs only when every earlier one succeeded, and Destroy releases whatever was made
    // before a failure.
    bool made = m_hWnd != nullptr && (m_hDC = GetDC(m_hWnd)) != nullptr;
    int format = made ? ChoosePixelFormat(m_hDC, &descriptor) : 0;
    made = made && format != 0 && SetPixelFormat(m_hDC, format, &descriptor);
    made = made && (m_hRC = wglCreateContext(m_hDC)) != nullptr;
    made = made && wglMakeCurrent(m_hDC, m_hRC);
    if (!made) {
        Destroy();
        return false;
    }
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    return true;
}

bool GLWindow::ChangeScreenResolution() {
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(GetWidth());
    mode.dmPelsHeight = static_cast<DWORD>(GetHeight());
    mode.dmBitsPerPel = static_cast<DWORD>(m_bitsPerPixel);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    return ChangeDisplaySettings(&mode, 0) == DISP_CHANGE_SUCCESSFUL;
}

void GLWindow::Destroy() {
    if (m_hWnd != nullptr) {
        if (m_hDC != nullptr) {
            // The context is released from the thread before it is deleted.
            wglMakeCurrent(m_hDC, nullptr);
            if (m_hRC != nullptr) {
                wglDeleteContext(m_hRC);
                m_hRC = nullptr;
            }
            ReleaseDC(m_hWnd, m_hDC);
            m_hDC = nullptr;
        }
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    // Create leaves this set only after a successful display change, so the mode and cursor are
    // restored when they were changed.
    if (m_fullScreen) {
        ChangeDisplaySettings(nullptr, 0);
        ShowCursor(1);
    }
}

// The :: selects the Win32 call; without it this member would call itself.
void GLWindow::SwapBuffers() {
    ::SwapBuffers(m_hDC);
}
