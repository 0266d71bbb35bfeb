// The desktop hook that the error report's Abort uses, on a real X server:
// a full-screen game window goes back to being a plain window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gl_window.h"
#include "harness.h"
#include "platform/window_sdl.h"

namespace {

TEST(FoundationDesktop, RestoreDesktopLeavesFullScreen) {
    std::string error;
    std::unique_ptr<e2e::XServer> server = e2e::XServer::Start(1024, 768, &error);
    ASSERT_TRUE(server) << error;
    setenv("DISPLAY", server->Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = "OpenGL";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    GLWindow window;
    ASSERT_TRUE(window.Create("Quorvane", "OpenGL", true, nullptr, nullptr));
    ASSERT_TRUE(window.m_fullScreen) << "a 1024 x 768 screen takes the full-screen mode";
    SDL_Window* native = platform::SdlWindowOf(window.GetHWnd());
    ASSERT_NE(native, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN, 0u);

    platform::RestoreDesktop();
    EXPECT_EQ(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN, 0u);

    window.Destroy();
    UnregisterClass("OpenGL", nullptr);
}

}  // namespace
