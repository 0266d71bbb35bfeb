#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

int UnattendedAnswer(UINT type) {
    const char* answer = std::getenv("QUORVANE_BOX_ANSWER");
    if (answer != nullptr) {
        if (std::strcmp(answer, "abort") == 0) return IDABORT;
        if (std::strcmp(answer, "retry") == 0) return IDRETRY;
        if (std::strcmp(answer, "ignore") == 0) return IDIGNORE;
        if (std::strcmp(answer, "ok") == 0) return IDOK;
    }
    return IsRetryBox(type) ? IDIGNORE : IDOK;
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
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return 0;
    return pressed;
}

}  // namespace

int MessageBox(HWND /*owner*/, const char* text, const char* caption, UINT type) {
    std::fprintf(stderr, "[box] %s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    if (platform::IsUnattended()) return UnattendedAnswer(type);
    return ShowSdlBox(text ? text : "", caption ? caption : "", type);
}
