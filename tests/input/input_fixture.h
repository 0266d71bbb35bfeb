#pragma once
// A window of SDL's dummy video driver and a way to hand it the events the
// message pump would: focus changes, relative motion, buttons, keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/event_listeners.h"
#include "platform/win_types.h"

class InputWindow : public ::testing::Test {
protected:
    void SetUp() override { Open(1024, 768); }
    void TearDown() override { Close(); }

    void Open(int width, int height) {
        Close();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("input", 0, 0, width, height, 0);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
    }
    void Close() {
        if (!m_window) return;
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_window = nullptr;
    }

    HWND Handle() const { return m_window; }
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
    void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Id();
        e.key.keysym.scancode = key;
        platform::DispatchToListeners(e);
    }

    SDL_Window* m_window = nullptr;
};
