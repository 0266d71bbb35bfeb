#pragma once
// The stand-in for the desktop window system that the framework is written
// against: window classes and procedures, the game window and its messages,
// display modes for full screen, the cursor, the pixel format and the OpenGL
// context. One thread only, like the framework that calls it.
//
// What differs from the desktop system it stands in for:
// - The window manager draws the frame outside the client area, so
//   AdjustWindowRectEx leaves a rectangle as it is and the size given to
//   CreateWindowEx is the client size.
// - The native window appears when its pixel format is set (or when it is
//   first shown without one), because the visual is fixed at that moment.
// - A stereo request in a pixel format is a preference that is never granted.
// - With no display the video system does not start: GetSystemMetrics reports
//   0 and CreateWindowEx fails, after one explanatory line on stderr.
#include <cstdint>

#include "platform/win_types.h"

using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using ATOM = std::uint16_t;
using LONG_PTR = std::intptr_t;
using HDC = void*;
using HGLRC = void*;
using HCURSOR = void*;
using HICON = void*;
using HBRUSH = void*;
using HMENU = void*;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};

// The display-mode fields that full screen uses.
struct DEVMODE {
    DWORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
};

// Messages.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
inline constexpr WPARAM SC_SCREENSAVE = 0xF140;
inline constexpr WPARAM SC_MONITORPOWER = 0xF170;

// Virtual-key codes that key messages carry.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_PAUSE = 0x13;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_F1 = 0x70;

// Window and class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008u;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100u;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int IDC_ARROW = 32512;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_USERDATA = GWLP_USERDATA;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr std::intptr_t kHwndTopmost = -1;
inline constexpr std::intptr_t kHwndNoTopmost = -2;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(kHwndTopmost);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(kHwndNoTopmost);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Screen metrics and display modes.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr DWORD DM_BITSPERPEL = 0x00040000u;
inline constexpr DWORD DM_PELSWIDTH = 0x00080000u;
inline constexpr DWORD DM_PELSHEIGHT = 0x00100000u;
inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr LONG DISP_CHANGE_FAILED = -1;
inline constexpr LONG DISP_CHANGE_BADMODE = -2;

// Pixel formats.
inline constexpr DWORD PFD_DOUBLEBUFFER = 0x01;
inline constexpr DWORD PFD_STEREO = 0x02;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x04;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

inline constexpr WORD LOWORD(LPARAM value) {
    return static_cast<WORD>(value & 0xFFFF);
}
inline constexpr WORD HIWORD(LPARAM value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
inline constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFF) |
                               ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
HCURSOR LoadCursor(HINSTANCE instance, int cursorId);
// Sends WM_CREATE (with a CREATESTRUCT whose lpCreateParams is `param`) before
// it returns; a procedure answering -1 cancels the creation.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
// Sends WM_DESTROY, then drops the messages still queued for the window.
BOOL DestroyWindow(HWND window);
// The first show sends WM_SHOWWINDOW, WM_SIZE (SIZE_RESTORED) and WM_MOVE.
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle);
BOOL GetClientRect(HWND window, RECT* rect);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Messages. Input events become: window close and the process's quit request
// (SIGTERM, SIGINT, and SIGHUP when it is not ignored) WM_CLOSE; a move WM_MOVE; minimise, restore,
// maximise and resize WM_SIZE; exposure WM_ERASEBKGND then WM_PAINT; key presses
// WM_KEYDOWN/WM_KEYUP with virtual-key codes; focus WM_SETFOCUS/WM_KILLFOCUS.
// Posted messages come before input. A null window filter takes every message.
BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Blocks until a message or input event is waiting. Returns FALSE at once
// when there is nothing that could ever arrive (no video system).
BOOL WaitMessage();
LRESULT DispatchMessage(const MSG* message);
// A null window posts to the thread; an unknown window fails.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Screen, display modes and cursor.
int GetSystemMetrics(int index);
// With a mode: makes that mode the one full-screen windows use, when the
// display offers it (32 bits per pixel means a 4-byte pixel format).
// Without one: returns to the desktop's own mode.
LONG ChangeDisplaySettings(DEVMODE* mode, DWORD flags);
// Counts like the desktop's: the cursor shows while the count is 0 or more.
int ShowCursor(BOOL show);

// Pixel format and OpenGL context. A window's device context is the window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// The new context is not made current.
HGLRC wglCreateContext(HDC dc);
// Also asks for no vertical sync, so that the frame cap is the only limiter.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
BOOL SwapBuffers(HDC dc);
// An OpenGL entry point by name, for what the context offers beyond 1.1 (ask
// its version or extensions first); null when the library has none.
using PROC = void (*)();
PROC wglGetProcAddress(const char* name);

namespace platform {
// Leaves full screen and gives the desktop its own display mode back, for the
// paths that end the process without destroying the window.
void RestoreDesktop();
}  // namespace platform
