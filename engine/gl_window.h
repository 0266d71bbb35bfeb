#pragma once
// The game window record: the window, its device and rendering contexts, and
// one size pair per mode (Create sets both to the size it chooses).
#include "platform/window.h"

class GLApplication;

class GLWindow {
public:
    // The size pair of the current mode.
    int GetWidth() const { return m_fullScreen ? m_fullScreenWidth : m_width; }
    int GetHeight() const { return m_fullScreen ? m_fullScreenHeight : m_height; }
    void SetWidth(int width) { (m_fullScreen ? m_fullScreenWidth : m_width) = width; }
    void SetHeight(int height) { (m_fullScreen ? m_fullScreenHeight : m_height) = height; }
    // The window position is kept only in windowed mode.
    int GetPosX() const { return m_fullScreen ? 0 : m_x; }
    int GetPosY() const { return m_fullScreen ? 0 : m_y; }
    void SetPosX(int x) {
        if (!m_fullScreen) m_x = x;
    }
    void SetPosY(int y) {
        if (!m_fullScreen) m_y = y;
    }
    HWND GetHWnd() const { return m_hWnd; }

    // Creates the window and its OpenGL context, made current, and shows it.
    // Full screen that the display cannot take falls back to a window after a
    // message box. On failure nothing is left behind and the result is false.
    bool Create(const char* title, const char* className, bool fullScreen, HINSTANCE instance,
                GLApplication* app);
    // Switches the display to the current mode's size at m_bitsPerPixel.
    bool ChangeScreenResolution();
    // Releases whatever exists and gives the desktop its display mode back.
    void Destroy();
    void SwapBuffers();

    int m_width = 1024;
    int m_height = 768;
    int m_fullScreenWidth = 1024;
    int m_fullScreenHeight = 768;
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    HGLRC m_hRC = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_bitsPerPixel = 32;
    bool m_fullScreen = false;
};
