/*
 * Writes the OpenGL back buffer as a binary PPM to the file named by QUORVANE_FRAME_FILE. The
 * picture goes to path plus ".tmp" first and is then renamed over the path.
 */
#include "platform/frame_record.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

const char* FrameFile() {
    const char* path = std::getenv("QUORVANE_FRAME_FILE");
    // A variable that is set but empty counts the same as one that is unset.
    return path != nullptr && *path != '\0' ? path : nullptr;
}

bool RecordFrame(const char* path, int width, int height) {
    // Failure is printed only once per process, so a bad path does not write a line on every
    // frame.
    static bool reported = false;
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Packing alignment 1 keeps rows tight: with a width of 5, a row is 15 bytes, not padded to
    // 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    const std::string temporary = std::string(path) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0;
        // GL counts rows from the bottom; the picture is written from the top.
        for (int y = height - 1; ok && y >= 0; --y) {
            ok =
                std::fwrite(pixels.data() + row * static_cast<std::size_t>(y), 1, row, file) == row;
        }
        // fclose runs even after a failed write, so the file is always closed; its own failure
        // also makes the result false.
        ok = std::fclose(file) == 0 && ok;
    }
    ok = ok && std::rename(temporary.c_str(), path) == 0;
    if (!ok && !reported) {
        reported = true;
        std::fprintf(stderr, "Quorvane: cannot record the frame into %s\n", path);
    }
    return ok;
}

}  // namespace platform
