// Writes the game's default content into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "assets/art/art.h"
#include "assets/sound/sound.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = assets::GenerateArt(folder);
    ok = assets::GenerateSounds(folder) && ok;
    return ok ? 0 : 1;
}
