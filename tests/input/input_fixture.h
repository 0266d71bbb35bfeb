/*
 * Opens a game window on SDL's dummy video driver through the platform's window calls, and feeds
 * the input devices hand-made SDL events through platform::DispatchToListeners. Each event carries
 * the window's SDL ID, so listeners take it as this window's input. SetUp opens a 1024 by 768
 * window and TearDown closes it. The event helpers read Id from the open window, so they need Open
 * to have succeeded first.
 */
#pragma once
// A game window on SDL's dummy video driver, made through the platform's
// window layer, and a way to hand the input devices the events the message
// pump would: focus changes, relative motion, buttons, keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/event_listeners.h"
#include "platform/win_types.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

class InputWindow : public ::testing::Test {
protected:
    void SetUp() override { Open(1024, 768); }
    void TearDown() override { Close(); }

    // Closes any earlier window first, so a test may call Open again with another size. The driver
    // variable is set before the window is made, so SDL picks the dummy driver.
    void Open(int width, int height) {
        Close();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WNDCLASS windowClass{};
        // DefWindowProc is enough here because the tests dispatch their input straight to the
        // listeners, not through this window procedure.
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "InputTest";
        RegisterClass(&windowClass);
        m_handle = CreateWindowEx(0, "InputTest", "input", WS_CAPTION, 0, 0, width, height, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(m_handle, nullptr);
        ShowWindow(m_handle, SW_SHOWNORMAL);
        // The SDL window behind the handle supplies the ID that every dispatched event carries.
        m_window = platform::SdlWindowOf(m_handle);
        ASSERT_NE(m_window, nullptr);
    }
    // Does nothing without a handle, so TearDown after an explicit Close does nothing. The class
    // is unregistered so the next Open can register it again.
    void Close() {
        if (!m_handle) return;
        DestroyWindow(m_handle);
        UnregisterClass("InputTest", nullptr);
        m_handle = nullptr;
        m_window = nullptr;
    }

    HWND Handle() const { return m_handle; }
    Uint32 Id() const { return SDL_GetWindowID(m_window); }

    void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = Id();
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        platform::DispatchToListeners(e);
    }
    void Motion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = Id();
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        platform::DispatchToListeners(e);
    }
    void Button(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = Id();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        platform::DispatchToListeners(e);
    }
    // The press and the release go out with nothing between them, so both land before the next
    // poll.
    void Click(Uint8 button = SDL_BUTTON_LEFT) {
        Button(button, true);
        Button(button, false);
    }
    void Wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = Id();
        e.wheel.y = y;
        platform::DispatchToListeners(e);
    }
    // Only the type, window ID and scancode are set; every other key field stays zeroed.
    void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Id();
        e.key.keysym.scancode = key;
        platform::DispatchToListeners(e);
    }

    HWND m_handle = nullptr;
    SDL_Window* m_window = nullptr;
};
