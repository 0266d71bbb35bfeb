// Paints the launcher's pictures and writes them as the C++ source given as
// the first argument; with a second argument, also as PNG files into that
// folder, for looking at.
#include <cstdio>
#include <string>
#include <vector>

#include "assets/launcher/embed.h"
#include "assets/launcher/launcher_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.cpp [PNG_FOLDER]\n", argv[0]);
        return 2;
    }
    std::vector<assets::LauncherPicture> pictures = assets::PaintLauncherPictures();
    if (pictures.empty()) {
        std::fprintf(stderr, "assets: cannot paint the launcher's pictures\n");
        return 1;
    }
    std::vector<assets::NamedFile> files;
    bool ok = true;
    for (const assets::LauncherPicture& picture : pictures) {
        files.push_back({picture.name, assets::EncodeBmp(picture.surface.get())});
        if (argc == 3) {
            ok = assets::WritePng(picture.surface.get(),
                                  std::string(argv[2]) + "/" + picture.name + ".png") &&
                 ok;
        }
    }
    ok = assets::WriteEmbeddedSource(files, argv[1]) && ok;
    return ok ? 0 : 1;
}
