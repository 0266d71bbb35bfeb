/*
 * Provides the Windows window, message, display-mode and WGL calls that the game uses, on top of
 * SDL. One process-wide WindowSystem holds the classes, the windows, the posted-message queue and
 * the video state. A Window's address serves as both its HWND and its HDC, and its SDL window is
 * only made at SetPixelFormat or at its first ShowWindow. PeekMessage serves the posted queue
 * first, then polls SDL, hands each event to the listeners and translates it into posted messages.
 * Video starts on first need and stops once no window or class remains.
 */
#include "platform/window.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_listeners.h"
#include "platform/frame_record.h"
#include "platform/window_sdl.h"

namespace {

// Per-window state. x, y, width and height are the creation values; once native exists, sizes are
// read from it instead (see NativeSize).
struct Window {
    std::string className;
    std::string title;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    LONG_PTR userData = 0;
    SDL_Window* native = nullptr;
    bool shownOnce = false;
};

// windows owns every Window, so erasing an entry frees the object that its HWND points at. Once
// videoFailed is set, later starts fail at once until StopVideoWhenUnused clears it.
struct WindowSystem {
    std::map<std::string, WNDCLASS> classes;
    std::vector<std::unique_ptr<Window>> windows;
    std::deque<MSG> posted;
    bool videoUp = false;
    bool videoFailed = false;
    // The mode that full-screen windows take, once ChangeDisplaySettings set one.
    std::optional<SDL_DisplayMode> fullScreenMode;
    // The net ShowCursor count. It starts at 0, and the cursor is shown while the count is 0 or
    // more.
    int cursorCount = 0;
};

// A function-local static, so the state is built on first use.
WindowSystem& System() {
    static WindowSystem system;
    return system;
}

// A linear search, so a handle that is not, or is no longer, in the list yields null rather than a
// freed object.
Window* Find(HWND handle) {
    for (auto& window : System().windows) {
        if (window.get() == handle) return window.get();
    }
    return nullptr;
}

// Null when SDL knows no window with that id, or when no Window here owns it.
Window* FindNative(Uint32 windowId) {
    SDL_Window* native = SDL_GetWindowFromID(windowId);
    for (auto& window : System().windows) {
        if (native != nullptr && window->native == native) return window.get();
    }
    return nullptr;
}

HWND Handle(Window* window) {
    return static_cast<HWND>(window);
}

// Full screen needs both the popup style and a mode stored by ChangeDisplaySettings; a popup alone
// is only borderless.
bool IsFullScreenStyle(const Window& window) {
    return (window.style & WS_POPUP) != 0 && System().fullScreenMode.has_value();
}

// The offscreen and dummy drivers draw nowhere a user could see: take them
// only when asked for by name, and otherwise treat them as "no display".
bool IsInvisibleDriver(const char* driver) {
    // driver is not checked for null, so this is only called after video has started.
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// A hang-up (the terminal that started the game has closed) ends the game as
// SIGTERM does: raised again as SIGTERM, it meets the video system's own
// handler, which makes it the process's quit request. A hang-up that the
// starter of the game chose to ignore stays ignored.
void ForwardHangUp(int) {
    std::raise(SIGTERM);
}

// Installs the forwarder only over the default action and removes only its own handler, so an
// ignore or handler set by someone else is left alone.
void CatchHangUp(bool catchIt) {
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0) return;
    struct sigaction wanted {};
    sigemptyset(&wanted.sa_mask);
    // SA_RESTART lets system calls that the hang-up interrupts resume instead of failing.
    wanted.sa_flags = SA_RESTART;
    if (catchIt && current.sa_handler == SIG_DFL) {
        wanted.sa_handler = ForwardHangUp;
    } else if (!catchIt && current.sa_handler == ForwardHangUp) {
        wanted.sa_handler = SIG_DFL;
    } else {
        return;
    }
    sigaction(SIGHUP, &wanted, nullptr);
}

// Starts video once. Later calls return the cached outcome; after a failure there is no retry
// until StopVideoWhenUnused resets the flags.
bool EnsureVideo() {
    WindowSystem& system = System();
    if (system.videoUp) return true;
    if (system.videoFailed) return false;
    // The game sees one WM_CLOSE for a close, from the window's own event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "Quorvane: no display: the video system could not start (%s). "
                     "Is DISPLAY set to a running X server?\n",
                     SDL_GetError());
        system.videoFailed = true;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // SDL fell back to a driver that shows nothing; the check passes only if SDL_VIDEODRIVER named
    // it, compared without case, so "Offscreen" also counts as a request.
    if (IsInvisibleDriver(driver) &&
        (requested == nullptr || SDL_strcasecmp(requested, driver) != 0)) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            std::fprintf(stderr, "Quorvane: no display: DISPLAY is not set. ");
        } else {
            std::fprintf(stderr, "Quorvane: no display: cannot open the X display \"%s\". ",
                         display);
        }
        std::fprintf(stderr,
                     "Start the game on a running X server (SDL_VIDEODRIVER=offscreen draws "
                     "off screen instead).\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        system.videoFailed = true;
        return false;
    }
    std::fprintf(stderr, "[video] driver: %s\n", driver);
    std::fflush(stderr);
    // The hang-up forwarder is installed only once a usable display is up, and StopVideoWhenUnused
    // removes it again.
    CatchHangUp(true);
    system.videoUp = true;
    return true;
}

// Once nothing uses it; the next run of the framework starts it afresh (and
// tries again to find a display).
void StopVideoWhenUnused() {
    WindowSystem& system = System();
    // Called from UnregisterClass, so video stays up while any window or class remains.
    if (!system.windows.empty() || !system.classes.empty()) return;
    if (system.videoUp) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        CatchHangUp(false);
    }
    system.videoUp = false;
    system.videoFailed = false;
    system.fullScreenMode.reset();
}

void Post(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The MSG takes the window, the message, both parameters and the current timeGetTime.
    System().posted.push_back({Handle(window), message, wParam, lParam, timeGetTime()});
}

// Runs the class procedure at once, bypassing the posted queue.
LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window->procedure(Handle(window), message, wParam, lParam);
}

// Before the native window exists, the creation size stands in for it.
void NativeSize(const Window& window, int* width, int* height) {
    if (window.native != nullptr) {
        SDL_GetWindowSize(window.native, width, height);
    } else {
        *width = window.width;
        *height = window.height;
    }
}

// Creates the native window: at SetPixelFormat with OpenGL, or at the first
// show of a window that never got a pixel format.
bool CreateNative(Window& window, bool openGl) {
    // Always created hidden; ShowWindow is what makes it visible.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (openGl) flags |= SDL_WINDOW_OPENGL;
    if (window.style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    if (window.exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    bool fullScreen = IsFullScreenStyle(window);
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    window.native = SDL_CreateWindow(window.title.c_str(), window.x, window.y, window.width,
                                     window.height, flags);
    if (window.native == nullptr) {
        std::fprintf(stderr, "Quorvane: the window could not be created: %s\n", SDL_GetError());
        return false;
    }
    // Gives the full-screen window the mode that ChangeDisplaySettings picked.
    if (fullScreen) SDL_SetWindowDisplayMode(window.native, &*System().fullScreenMode);
    return true;
}

void QueueSize(Window* window, WPARAM kind) {
    int width = 0;
    int height = 0;
    NativeSize(*window, &width, &height);
    // A minimized window reports lParam 0; otherwise the current size is packed, for example
    // MAKELPARAM(800, 600) for an 800x600 window.
    Post(window, WM_SIZE, kind, kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(width, height));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    Window* window = FindNative(event.windowID);
    // Events for windows this code did not create are dropped.
    if (window == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Post(window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_MOVED:
            Post(window, WM_MOVE, 0, MAKELPARAM(event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            QueueSize(window, SIZE_MINIMIZED);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            QueueSize(window, SIZE_MAXIMIZED);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            QueueSize(window, SIZE_RESTORED);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size change while minimized is skipped, so the SIZE_MINIMIZED message stays the
            // last size the game saw.
            if ((SDL_GetWindowFlags(window->native) & SDL_WINDOW_MINIMIZED) == 0) {
                QueueSize(window, SIZE_RESTORED);
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
            Post(window, WM_SHOWWINDOW, 1, 0);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            Post(window, WM_SHOWWINDOW, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The handle doubles as the window's DC (see GetDC), so it is the erase message's
            // device context; WM_PAINT follows it in the queue.
            Post(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Handle(window)), 0);
            Post(window, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Post(window, WM_SETFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Post(window, WM_KILLFOCUS, 0, 0);
            break;
        default:
            break;
    }
}

void TranslateKey(const SDL_KeyboardEvent& event) {
    Window* window = FindNative(event.windowID);
    // A key event that names no known window goes to the oldest window, so keys still reach the
    // game.
    if (window == nullptr && !System().windows.empty()) window = System().windows.front().get();
    if (window == nullptr) return;
    unsigned vk = platform::VirtualKeyFromKeycode(event.keysym.sym);
    // Keys with no mapping in VirtualKeyFromKeycode post nothing.
    if (vk == 0) return;
    // Repeat count 1, the scan code, the previous state (bit 30) and the
    // transition (bit 31), as key messages carry them.
    std::uint32_t bits = 1u | ((static_cast<std::uint32_t>(event.keysym.scancode) & 0xFF) << 16);
    if (event.type == SDL_KEYUP) {
        // Example: a key release with scan code 4 gives bits 0x00040001 | 0xC0000000 = 0xC0040001,
        // which becomes a negative lParam after the int32 cast.
        bits |= 3u << 30;
    } else if (event.repeat) {
        bits |= 1u << 30;
    }
    Post(window, event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, vk,
         static_cast<LPARAM>(static_cast<std::int32_t>(bits)));
}

// Only quit, window and key events become messages; every event has already reached the listeners
// in PeekMessage. A quit posts WM_CLOSE to each window, which DefWindowProc turns into
// DestroyWindow.
void Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The process was asked to end (a signal, or the last window closed).
            for (auto& window : System().windows) Post(window.get(), WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        default:
            break;
    }
}

bool Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter != nullptr && message.hwnd != filter) return false;
    // A 0/0 range means every message; a null filter matches any handle, including messages posted
    // with a null handle.
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

// Takes the oldest matching message; when remove is false, it stays queued for a later call.
bool TakePosted(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    auto& posted = System().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!Matches(*it, filter, filterMin, filterMax)) continue;
        *out = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

bool FormatIsUsable(const PIXELFORMATDESCRIPTOR& descriptor) {
    DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Only windowed RGBA OpenGL formats are accepted; ChoosePixelFormat and SetPixelFormat both
    // reject any other.
    return (descriptor.dwFlags & needed) == needed && descriptor.iPixelType == PFD_TYPE_RGBA;
}

void SetGlAttributes(const PIXELFORMATDESCRIPTOR& descriptor) {
    SDL_GL_ResetAttributes();
    // Example: cColorBits 32 or 24 gives 8 bits per channel; 16 gives 5.
    int channel = descriptor.cColorBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    // Alpha, depth and stencil sizes are passed through exactly as the descriptor asks.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, descriptor.cAlphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, descriptor.cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, descriptor.cStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (descriptor.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
    // Fixed-function OpenGL 1.1 needs a compatibility context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

struct KeyName {
    SDL_Keycode key;
    unsigned vk;
};

// Keys outside the letter, digit, F1 to F12 and keypad digit ranges that VirtualKeyFromKeycode
// computes; left and right modifiers map to the same value.
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},       {SDLK_PAUSE, VK_PAUSE},   {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},   {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},      {SDLK_END, 0x23},         {SDLK_HOME, 0x24},
    {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},       {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},        {SDLK_LGUI, 0x5B},        {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},   {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},      {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90},  {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},        {SDLK_COMMA, 0xBC},       {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},        {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},   {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

}  // namespace

namespace platform {

// Null for an unknown handle or a window whose native window is not made yet.
SDL_Window* SdlWindowOf(HWND handle) {
    Window* window = Find(handle);
    return window ? window->native : nullptr;
}

unsigned VirtualKeyFromKeycode(SDL_Keycode key) {
    // Example: SDLK_c gives 'C', so letters map to upper case whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<unsigned>(key - SDLK_0);
    // Example: SDLK_F3 gives VK_F1 + 2; keys past F12 fall through to the table.
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<unsigned>(key - SDLK_F1);
    // Example: SDLK_KP_5 gives 0x61 + 4 = 0x65.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + static_cast<unsigned>(key - SDLK_KP_1);
    if (key == SDLK_KP_0) return 0x60;
    for (const KeyName& entry : kKeys) {
        if (entry.key == key) return entry.vk;
    }
    return 0;
}

// Takes every native window out of full screen and forgets the stored mode, so windows created
// later open windowed. The cursor is forced visible even though cursorCount is left as it was.
void RestoreDesktop() {
    for (auto& window : System().windows) {
        if (window->native != nullptr) {
            SDL_SetWindowFullscreen(window->native, 0);
        }
    }
    System().fullScreenMode.reset();
    if (System().videoUp) {
        SDL_ShowCursor(SDL_ENABLE);
        SDL_PumpEvents();
    }
}

}  // namespace platform

// Needs a class name and a procedure, and returns 0 when either is null or the name is already
// registered.
ATOM RegisterClass(const WNDCLASS* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr) {
        return 0;
    }
    auto& classes = System().classes;
    if (classes.count(windowClass->lpszClassName) != 0) return 0;
    // The X11 window class is the class name. The video system reads it once,
    // when it starts, so the first class registered names every window.
    if (!System().videoUp) setenv("SDL_VIDEO_X11_WMCLASS", windowClass->lpszClassName, 1);
    classes[windowClass->lpszClassName] = *windowClass;
    // The atom is the class count after insertion, so the first class registered with no others
    // present gets 1.
    return static_cast<ATOM>(classes.size());
}

BOOL UnregisterClass(const char* className, HINSTANCE /*instance*/) {
    if (className == nullptr || System().classes.erase(className) == 0) return 0;
    // Video stops only once the last class and the last window are both gone.
    StopVideoWhenUnused();
    return 1;
}

HCURSOR LoadCursor(HINSTANCE /*instance*/, int cursorId) {
    // The system's own arrow: a non-null token is all a class needs.
    return cursorId == IDC_ARROW ? reinterpret_cast<HCURSOR>(static_cast<std::intptr_t>(cursorId))
                                 : nullptr;
}

// The class must be registered and video must start; only then is the Window made, while the
// native window waits for SetPixelFormat or ShowWindow.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND /*parent*/, HMENU menu, HINSTANCE instance,
                    void* param) {
    if (className == nullptr) return nullptr;
    auto found = System().classes.find(className);
    if (found == System().classes.end()) return nullptr;
    if (!EnsureVideo()) return nullptr;

    auto window = std::make_unique<Window>();
    window->className = className;
    window->title = title ? title : "";
    window->procedure = found->second.lpfnWndProc;
    window->style = style;
    window->exStyle = exStyle;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    Window* raw = window.get();
    // Added before WM_CREATE so that calls which Find the handle, such as SetWindowLongPtr,
    // already work inside the procedure.
    System().windows.push_back(std::move(window));

    // The parent is passed as null whatever the caller gave.
    CREATESTRUCT create{param, instance,           menu,      nullptr, height, width, y, x,
                        style, raw->title.c_str(), className, exStyle};
    // A WM_CREATE result of -1 destroys the window again, so WM_DESTROY is sent, and the caller
    // gets null.
    if (Send(raw, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(Handle(raw));
        return nullptr;
    }
    return Handle(raw);
}

BOOL DestroyWindow(HWND handle) {
    Window* window = Find(handle);
    if (window == nullptr) return 0;
    // WM_DESTROY goes out while the Window and its userData still exist.
    Send(window, WM_DESTROY, 0, 0);
    if (window->native != nullptr) {
        SDL_DestroyWindow(window->native);
        // Events of the gone window must not reach the next one.
        SDL_PumpEvents();
        // This drops every pending SDL window event, for all windows, not just this one.
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    auto& posted = System().posted;
    // Messages already posted to this handle are dropped, so none is dispatched to the freed
    // Window.
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [handle](const MSG& message) { return message.hwnd == handle; }),
                 posted.end());
    auto& windows = System().windows;
    // Erasing the owning pointer frees the Window, so the handle must not be used after this.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const auto& entry) { return entry.get() == window; }),
                  windows.end());
    return 1;
}

BOOL ShowWindow(HWND handle, int /*command*/) {
    Window* window = Find(handle);
    if (window == nullptr) return 0;
    if (window->native == nullptr && !CreateNative(*window, false)) return 0;
    SDL_ShowWindow(window->native);
    // Only the first show sends WM_SHOWWINDOW, WM_SIZE and WM_MOVE, and it sends them at once
    // rather than through the queue; later shows rely on SDL's shown event.
    if (!window->shownOnce) {
        window->shownOnce = true;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(window->native, &x, &y);
        NativeSize(*window, &width, &height);
        Send(window, WM_SHOWWINDOW, 1, 0);
        Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        Send(window, WM_MOVE, 0, MAKELPARAM(x, y));
    }
    return 0;  // the window was hidden before
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* window = Find(handle);
    // Fails until the native window exists. Of the flags, only SWP_NOMOVE and SWP_NOSIZE are
    // honoured, and HWND_TOPMOST only raises the window.
    if (window == nullptr || window->native == nullptr) return 0;
    if ((flags & SWP_NOMOVE) == 0) SDL_SetWindowPosition(window->native, x, y);
    if ((flags & SWP_NOSIZE) == 0) SDL_SetWindowSize(window->native, cx, cy);
    if (insertAfter == HWND_TOPMOST) SDL_RaiseWindow(window->native);
    return 1;
}

// Leaves the rectangle unchanged, so the size that is asked for becomes the SDL window's size as
// it stands.
BOOL AdjustWindowRectEx(RECT* rect, DWORD /*style*/, BOOL /*hasMenu*/, DWORD /*exStyle*/) {
    return rect != nullptr ? 1 : 0;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    Window* window = Find(handle);
    if (window == nullptr || rect == nullptr) return 0;
    int width = 0;
    int height = 0;
    NativeSize(*window, &width, &height);
    *rect = {0, 0, width, height};
    return 1;
}

// Only GWLP_USERDATA is kept; it returns the previous value, or 0 for another index or an unknown
// handle.
LONG_PTR SetWindowLongPtr(HWND handle, int index, LONG_PTR value) {
    Window* window = Find(handle);
    if (window == nullptr || index != GWLP_USERDATA) return 0;
    LONG_PTR previous = window->userData;
    window->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtr(HWND handle, int index) {
    Window* window = Find(handle);
    if (window == nullptr || index != GWLP_USERDATA) return 0;
    return window->userData;
}

// WM_CLOSE destroys the window; returning 1 for WM_ERASEBKGND marks the background as handled.
// Every other message returns 0.
LRESULT DefWindowProc(HWND handle, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return 0;
    }
}

// Loops until a matching posted message turns up or SDL has no more events. Translated events that
// do not match the filter stay queued, and polling goes on.
BOOL PeekMessage(MSG* message, HWND filter, UINT filterMin, UINT filterMax, UINT removeFlags) {
    bool remove = (removeFlags & PM_REMOVE) != 0;
    for (;;) {
        if (TakePosted(message, filter, filterMin, filterMax, remove)) return 1;
        if (!System().videoUp) return 0;
        SDL_Event event;
        if (SDL_PollEvent(&event) == 0) return 0;
        platform::DispatchToListeners(event);
        Translate(event);
    }
}

BOOL WaitMessage() {
    if (!System().posted.empty()) return 1;
    if (!System().videoUp) return 0;
    // SDL_WaitEvent with null blocks until an event is pending but leaves it queued, so the next
    // PeekMessage translates it.
    return SDL_WaitEvent(nullptr) ? 1 : 0;
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr) return 0;
    Window* window = Find(message->hwnd);
    // A message for a window that has since been destroyed is dropped.
    if (window == nullptr) return 0;
    return Send(window, message->message, message->wParam, message->lParam);
}

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null handle is accepted and matches only an unfiltered peek; an unknown handle is refused.
    if (handle != nullptr && Find(handle) == nullptr) return 0;
    System().posted.push_back({handle, message, wParam, lParam, timeGetTime()});
    return 1;
}

int GetSystemMetrics(int index) {
    // Only the screen width and height are answered, from the desktop mode of display 0; anything
    // else, or a failed video start, gives 0.
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !EnsureVideo()) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

LONG ChangeDisplaySettings(DEVMODE* mode, DWORD /*flags*/) {
    WindowSystem& system = System();
    // A null mode returns every native window to the desktop and clears the stored mode.
    if (mode == nullptr) {
        system.fullScreenMode.reset();
        for (auto& window : system.windows) {
            if (window->native != nullptr) SDL_SetWindowFullscreen(window->native, 0);
        }
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!EnsureVideo()) return DISP_CHANGE_FAILED;
    int count = SDL_GetNumDisplayModes(0);
    // Takes the first mode of display 0 that matches the fields present in dmFields; with none
    // present, the first listed mode wins. The choice is only stored, and CreateNative applies it
    // to popup windows.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode candidate;
        if (SDL_GetDisplayMode(0, i, &candidate) != 0) continue;
        if ((mode->dmFields & DM_PELSWIDTH) && candidate.w != static_cast<int>(mode->dmPelsWidth))
            continue;
        if ((mode->dmFields & DM_PELSHEIGHT) && candidate.h != static_cast<int>(mode->dmPelsHeight))
            continue;
        if (mode->dmFields & DM_BITSPERPEL) {
            // A 4-byte format counts as 32 bits, so a request for 32 bits matches modes whose
            // format reports 24 bits in 4 bytes.
            DWORD bits = SDL_BYTESPERPIXEL(candidate.format) == 4
                             ? 32
                             : static_cast<DWORD>(SDL_BITSPERPIXEL(candidate.format));
            if (bits != mode->dmBitsPerPel) continue;
        }
        system.fullScreenMode = candidate;
        return DISP_CHANGE_SUCCESSFUL;
    }
    // Prints the requested values even for fields that dmFields left out.
    std::fprintf(stderr, "[video] the display has no %ux%u mode at %u bits\n",
                 static_cast<unsigned>(mode->dmPelsWidth),
                 static_cast<unsigned>(mode->dmPelsHeight),
                 static_cast<unsigned>(mode->dmBitsPerPel));
    return DISP_CHANGE_BADMODE;
}

int ShowCursor(BOOL show) {
    WindowSystem& system = System();
    // Example: one ShowCursor(FALSE) from 0 gives -1 and hides the cursor; a ShowCursor(TRUE)
    // after that gives 0 and shows it again.
    system.cursorCount += show ? 1 : -1;
    if (system.videoUp) SDL_ShowCursor(system.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return system.cursorCount;
}

HDC GetDC(HWND handle) {
    // The DC is the window handle itself, so the WGL calls below take it as an HWND.
    return Find(handle) != nullptr ? handle : nullptr;
}

int ReleaseDC(HWND handle, HDC dc) {
    // Succeeds only for the same window's own handle-and-DC pair.
    return handle == dc && Find(handle) != nullptr ? 1 : 0;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (Find(dc) == nullptr || descriptor == nullptr || !FormatIsUsable(*descriptor)) return 0;
    return 1;  // one format: RGB, the asked depth, double-buffered if asked, never stereo
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    Window* window = Find(dc);
    if (window == nullptr || format != 1 || descriptor == nullptr || !FormatIsUsable(*descriptor)) {
        return 0;
    }
    // SetGlAttributes must come before CreateNative, as the OpenGL window is made with the
    // attributes in effect then; a window that is already native cannot take a format.
    if (window->native != nullptr) return 0;  // a window's format is set once
    SetGlAttributes(*descriptor);
    return CreateNative(*window, true) ? 1 : 0;
}

HGLRC wglCreateContext(HDC dc) {
    Window* window = Find(dc);
    if (window == nullptr || window->native == nullptr) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window->native);
    if (context == nullptr) {
        std::fprintf(stderr, "Quorvane: no OpenGL context: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL_GL_CreateContext makes the new context current, so it is released again; wglMakeCurrent
    // decides when it becomes current.
    SDL_GL_MakeCurrent(window->native, nullptr);
    return context;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    Window* window = Find(dc);
    SDL_Window* native = window ? window->native : nullptr;
    // A null context releases the current one, whether or not the DC names a known window.
    if (context == nullptr) return SDL_GL_MakeCurrent(native, nullptr) == 0 ? 1 : 0;
    if (native == nullptr || SDL_GL_MakeCurrent(native, context) != 0) return 0;
    // Not every driver can turn vertical sync off; the frame cap holds either way.
    SDL_GL_SetSwapInterval(0);
    return 1;
}

BOOL wglDeleteContext(HGLRC context) {
    // A null context fails.
    if (context == nullptr) return 0;
    SDL_GL_DeleteContext(context);
    return 1;
}

PROC wglGetProcAddress(const char* name) {
    if (name == nullptr) return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}

BOOL SwapBuffers(HDC dc) {
    Window* window = Find(dc);
    if (window == nullptr || window->native == nullptr) return 0;
    // When a frame file is set, the frame is recorded at the drawable's size before the swap.
    if (const char* frameFile = platform::FrameFile()) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window->native, &width, &height);
        platform::RecordFrame(frameFile, width, height);
    }
    SDL_GL_SwapWindow(window->native);
    return 1;
}
