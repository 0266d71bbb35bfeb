#pragma once
// Modal message boxes. Every box is also written to standard error as one line
// ("[box] caption: text") so that unattended runs and tests can read it.
//
// With QUORVANE_UNATTENDED=1 in the environment no box is shown and the call
// answers at once: QUORVANE_BOX_ANSWER (ok, abort, retry, ignore) if set, else
// the box's default, OK for an OK box and Ignore for an Abort/Retry/Ignore box.
//
// A quit signal (SIGTERM, SIGINT, SIGHUP unless ignored) answers a shown box
// with its default and takes the box down, its process with it; once one has
// come, or while one waits for the frame loop, a box answers at once with its
// default. The frame loop then ends the game as the signal ends it anywhere
// (platform/box_quit_watch.h).
#include "platform/win_types.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;

// Shows the box and returns the button pressed (IDOK, IDABORT, ...), or 0 when
// no box could be shown; the line after the box's then says so ("box not
// shown: " and the reason). Texts are UTF-8. `owner` is unused: boxes are never
// owned by the game window.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

namespace platform {
// True when QUORVANE_UNATTENDED=1: no modal UI may block.
bool IsUnattended();
}  // namespace platform
