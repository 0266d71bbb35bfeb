// The window messages the framework handles, without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gl_application.h"
#include "platform/window_sdl.h"

namespace {

// An application with empty callbacks. It exposes the protected state and lets tests call
// HandleMessage directly with a null window handle, so message handling runs without creating a
// window.
class BareApplication : public GLApplication {
public:
    BareApplication() : GLApplication("OpenGL") {}
    bool Initialize() override { return true; }
    void Deinitialize() override {}
    void Update(DWORD) override {}
    void ProcessInput(int) override {}
    void Draw() override {}
    void Reshape(int, int) override {}

    using GLApplication::m_keys;
    using GLApplication::m_running;
    using GLApplication::m_visible;
    using GLApplication::m_window;

    // wParam and lParam default to 0 for messages that carry nothing.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return HandleMessage(nullptr, message, wParam, lParam);
    }
};

// Takes every message posted so far (Terminate posts to the window, which is
// the thread when there is none).
std::vector<UINT> DrainPosted() {
    // Loops until PeekMessage finds nothing, so each call returns only what was posted since the
    // last one.
    std::vector<UINT> messages;
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) messages.push_back(message.message);
    return messages;
}

TEST(Messages, MoveKeepsSignedPositionOnlyWhenWindowed) {
    BareApplication app;
    // MAKELPARAM packs each value into a 16-bit half. The expected -112 and -84 show that the
    // position is read back as signed. In full-screen mode the move is not stored (m_x keeps
    // -112), and GetPosX reports 0.
    EXPECT_EQ(app.Send(WM_MOVE, 0, MAKELPARAM(-112, -84)), 0);
    EXPECT_EQ(app.m_window.GetPosX(), -112);
    EXPECT_EQ(app.m_window.GetPosY(), -84);
    app.m_window.m_fullScreen = true;
    app.Send(WM_MOVE, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(app.m_window.m_x, -112);
    EXPECT_EQ(app.m_window.GetPosX(), 0);
}

// SIZE_RESTORED makes the window visible and stores the size in the pair of the current mode,
// which here is the windowed pair. SIZE_MINIMIZED only hides the window. 40000 is beyond the
// signed 16-bit range, so the width must be read as unsigned. A size kind other than those named
// leaves both the sizes and the visibility as they were.
TEST(Messages, SizeDecidesVisibilityAndStoresTheCurrentModesPair) {
    BareApplication app;
    EXPECT_FALSE(app.m_visible);
    EXPECT_EQ(app.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1280, 768)), 0);
    EXPECT_TRUE(app.m_visible);
    EXPECT_EQ(app.m_window.m_width, 1280);
    EXPECT_EQ(app.m_window.m_fullScreenWidth, 1024) << "only the windowed pair changes";
    EXPECT_EQ(app.Send(WM_SIZE, SIZE_MINIMIZED, 0), 0);
    EXPECT_FALSE(app.m_visible);
    EXPECT_EQ(app.m_window.m_width, 1280);
    app.m_window.m_fullScreen = true;
    EXPECT_EQ(app.Send(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(40000, 700)), 0);
    EXPECT_TRUE(app.m_visible);
    EXPECT_EQ(app.m_window.m_fullScreenWidth, 40000) << "sizes are unsigned 16-bit";
    EXPECT_EQ(app.m_window.m_fullScreenHeight, 700);
    app.Send(WM_SIZE, 3 /* another kind */, MAKELPARAM(1, 1));
    EXPECT_EQ(app.m_window.m_fullScreenWidth, 40000);
    EXPECT_TRUE(app.m_visible);
}

TEST(Messages, SizingTakesTheProposedRectangle) {
    BareApplication app;
    RECT proposed{100, 50, 900, 650};
    // The proposed rectangle is 800 by 600 (900-100 by 650-50). The handler adopts it as the
    // window size and answers 1.
    EXPECT_EQ(app.Send(WM_SIZING, 0, reinterpret_cast<LPARAM>(&proposed)), 1);
    EXPECT_EQ(app.m_window.GetWidth(), 800);
    EXPECT_EQ(app.m_window.GetHeight(), 600);
}

TEST(Messages, CloseTerminates) {
    BareApplication app;
    // Draining first means that the only message seen afterwards is the quit posted by the close.
    DrainPosted();
    EXPECT_EQ(app.Send(WM_CLOSE), 0);
    EXPECT_FALSE(app.m_running);
    EXPECT_EQ(DrainPosted(), std::vector<UINT>{WM_QUIT});
}

// Each of these messages returns the value shown without stopping the run or posting anything.
// This includes the screen-saver and monitor-power system commands.
TEST(Messages, FixedResults) {
    BareApplication app;
    EXPECT_EQ(app.Send(WM_ERASEBKGND), 1);
    EXPECT_EQ(app.Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    EXPECT_EQ(app.Send(WM_SYSCOMMAND, SC_MONITORPOWER), 0);
    EXPECT_EQ(app.Send(WM_EXITMENULOOP), 0);
    EXPECT_EQ(app.Send(WM_EXITSIZEMOVE), 0);
    EXPECT_EQ(app.Send(WM_PAINT), 0);
    EXPECT_TRUE(app.m_running);
    EXPECT_TRUE(DrainPosted().empty());
}

TEST(Messages, KeysUpToTheBound) {
    BareApplication app;
    // The key table holds codes 0 to 255, so 255 is its last slot.
    app.Send(WM_KEYDOWN, 'A');
    app.Send(WM_KEYDOWN, 255);
    EXPECT_EQ(app.m_keys.State('A'), 1);
    EXPECT_EQ(app.m_keys.State(255), 1);
    app.Send(WM_KEYUP, 'A');
    EXPECT_EQ(app.m_keys.State('A'), 0);
    // Codes of 256 and above change nothing (and touch no memory past the table).
    app.Send(WM_KEYDOWN, 256);
    // If codes were reduced modulo 256, 256+'A' would set 'A' and 256+255 would clear 255. The
    // checks below show that neither happens.
    app.Send(WM_KEYDOWN, 256 + 'A');
    app.Send(WM_KEYUP, 256 + 255);
    EXPECT_EQ(app.m_keys.State('A'), 0);
    EXPECT_EQ(app.m_keys.State(255), 1);
    EXPECT_EQ(app.m_keys.State(256), 0);
    app.m_keys.Clear();
    EXPECT_EQ(app.m_keys.State(255), 0);
}

// Maps SDL keycodes to Windows virtual-key codes. Letters and digits map to their uppercase
// characters, and function, arrow and keypad keys map to their standard codes. The left and right
// modifier keys map to the one shared code, and a key without a counterpart maps to 0.
TEST(Messages, VirtualKeyCodes) {
    struct Case {
        SDL_Keycode key;
        unsigned vk;
    };
    for (const Case& c :
         {Case{SDLK_a, 'A'}, Case{SDLK_z, 'Z'}, Case{SDLK_0, '0'}, Case{SDLK_9, '9'},
          Case{SDLK_F1, 0x70}, Case{SDLK_F12, 0x7B}, Case{SDLK_ESCAPE, 0x1B},
          Case{SDLK_RETURN, 0x0D}, Case{SDLK_SPACE, 0x20}, Case{SDLK_LEFT, 0x25},
          Case{SDLK_DOWN, 0x28}, Case{SDLK_LSHIFT, 0x10}, Case{SDLK_RCTRL, 0x11},
          Case{SDLK_KP_0, 0x60}, Case{SDLK_KP_9, 0x69}, Case{SDLK_AUDIOPLAY, 0}}) {
        EXPECT_EQ(platform::VirtualKeyFromKeycode(c.key), c.vk) << SDL_GetKeyName(c.key);
    }
}

// A fresh window reports 1024x768 at 32 bits. GetWidth and SetWidth act on the pair of the current
// mode. Setting 1280 while windowed and then switching to full screen shows the full-screen 1024.
// Setting 800 there changes only the full-screen width, and switching back shows 1280 again.
TEST(Messages, GetterPairsFollowTheMode) {
    GLWindow window;
    EXPECT_EQ(window.GetWidth(), 1024);
    EXPECT_EQ(window.GetHeight(), 768);
    EXPECT_EQ(window.m_bitsPerPixel, 32);
    window.SetWidth(1280);
    window.m_fullScreen = true;
    EXPECT_EQ(window.GetWidth(), 1024);
    window.SetWidth(800);
    EXPECT_EQ(window.m_fullScreenWidth, 800);
    window.m_fullScreen = false;
    EXPECT_EQ(window.GetWidth(), 1280);
}

}  // namespace
