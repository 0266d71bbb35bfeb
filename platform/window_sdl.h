#pragma once
// What the other platform stand-ins (input devices) need to know of the game
// window's implementation. Only platform code and tests include this.
#include <SDL.h>

#include "platform/window.h"

namespace platform {
// The native window behind a window handle, or null (no such window, or its
// pixel format is not set yet).
SDL_Window* SdlWindowOf(HWND window);
// The virtual-key code of a key, or 0 for a key that has none.
unsigned VirtualKeyFromKeycode(SDL_Keycode key);
}  // namespace platform
