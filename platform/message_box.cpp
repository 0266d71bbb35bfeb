#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/box_quit_watch.h"

namespace platform {

bool IsUnattended() {
    const char* value = std::getenv("QUORVANE_UNATTENDED");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace platform

namespace {

bool IsRetryBox(UINT type) {
    return (type & 0xF) == MB_ABORTRETRYIGNORE;
}

// The button that Return and Escape press.
int DefaultAnswer(UINT type) {
    return IsRetryBox(type) ? IDIGNORE : IDOK;
}

int UnattendedAnswer(UINT type) {
    const char* answer = std::getenv("QUORVANE_BOX_ANSWER");
    if (answer != nullptr) {
        if (std::strcmp(answer, "abort") == 0) return IDABORT;
        if (std::strcmp(answer, "retry") == 0) return IDRETRY;
        if (std::strcmp(answer, "ignore") == 0) return IDIGNORE;
        if (std::strcmp(answer, "ok") == 0) return IDOK;
    }
    return DefaultAnswer(type);
}

// A quit signal already on its way to the frame loop: one that came while an
// earlier box waited, or one that the video system's handler has taken and
// the frame loop not yet seen.
bool QuitAlreadyRequested() {
    if (platform::QuitCameDuringABox()) return true;
    return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_QuitRequested();
}

Uint32 SdlIconFlag(UINT type) {
    switch (type & 0xF0) {
        case MB_ICONHAND:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

int ShowSdlBox(const char* text, const char* caption, UINT type) {
    SDL_MessageBoxButtonData retryButtons[] = {
        {0, IDABORT, "Abort"},
        {0, IDRETRY, "Retry"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         IDIGNORE, "Ignore"},
    };
    SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
         "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags = SdlIconFlag(type);
    data.title = caption;
    data.message = text;
    if (IsRetryBox(type)) {
        data.numbuttons = 3;
        data.buttons = retryButtons;
    } else {
        data.numbuttons = 1;
        data.buttons = okButton;
    }
    int pressed = 0;
    SDL_ClearError();
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // The box line above is then all there is of the box: a player who
        // started the game from a desktop sees nothing, so say so, and what
        // the library needs to draw one.
        const char* reason = SDL_GetError();
        std::fprintf(stderr,
                     "box not shown: %s (a box is drawn with the X server's core fonts, package "
                     "xfonts-base, or by the zenity program)\n",
                     reason != nullptr && *reason != '\0' ? reason : "no reason given");
        std::fflush(stderr);
        return 0;
    }
    return pressed;
}

}  // namespace

int MessageBox(HWND /*owner*/, const char* text, const char* caption, UINT type) {
    std::fprintf(stderr, "[box] %s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    if (platform::IsUnattended()) return UnattendedAnswer(type);
    // A quit signal answers the box with its default: OK leads the game to
    // its end wherever an OK box stands, and Ignore lets it go on to the
    // frame loop, which ends it as the signal ends it anywhere. Abort would
    // end it by a crash (std::abort).
    if (QuitAlreadyRequested()) return DefaultAnswer(type);
    const platform::BoxQuitWatch watch;
    const int pressed = ShowSdlBox(text ? text : "", caption ? caption : "", type);
    return watch.QuitCame() ? DefaultAnswer(type) : pressed;
}
