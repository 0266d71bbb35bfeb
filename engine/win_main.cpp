// The process entry: make the application, run it, return its result.
#include "engine/gl_application.h"
#include "platform/message_box.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    std::unique_ptr<GLApplication> app = CreateApplication("OpenGL");
    if (!app) {
        MessageBox(nullptr, "Create Window Error", "Error", MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return app->Run(instance, previous, commandLine, showCommand);
}

// The command line is not used.
int main() {
    char noArguments[] = "";
    return WinMain(nullptr, nullptr, noArguments, SW_SHOWNORMAL);
}
