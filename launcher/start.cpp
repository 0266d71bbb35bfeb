// The launcher, the program a player opens first: its one form starts the
// game, opens the maker's web address or closes.
#include <cstdio>
#include <string>

#include "launcher/start_u.h"
#include "platform/form/application.h"

int main() {
    form::Application application;
    if (!application.Ok()) {
        std::fprintf(stderr, "start: %s\n", application.Error().c_str());
        return 1;
    }
    TFrmStart FrmStart;
    std::string error;
    if (!application.Run(FrmStart, &error)) {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
