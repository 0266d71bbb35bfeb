#pragma once
// The stand-in for the desktop window system: window classes, the game window
// and its messages, display modes, the cursor and the OpenGL context.
#include "platform/win_types.h"

namespace platform {
// Leaves full screen and gives the desktop its own display mode back, for the
// paths that end the process without destroying the window.
void RestoreDesktop();
}  // namespace platform
