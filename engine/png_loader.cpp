#include "engine/png_loader.h"

#include <GL/gl.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "platform/plain_file.h"

namespace {

struct ErrorSink {
    char message[256] = "";
    char warning[128] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    if (sink != nullptr) {
        // A refused header says why in a warning just before its error.
        if (sink->warning[0] != '\0') {
            std::snprintf(sink->message, sizeof(sink->message), "%s (%s)", message, sink->warning);
        } else {
            std::snprintf(sink->message, sizeof(sink->message), "%s", message);
        }
    }
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles, ancillary chunk CRCs) do not stop a picture
// the game can use; the last one is kept for an error that may follow.
void OnPngWarning(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    if (sink != nullptr) {
        std::snprintf(sink->warning, sizeof(sink->warning), "%s", message);
    }
}

// Owns the libpng read structures and the open file.
struct PngReader {
    platform::FilePtr file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ErrorSink sink;

    ~PngReader() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
};

// Reads the header and sets the transforms to 8-bit RGBA; the number of
// interlace passes on success, else 0. Holds no object with a destructor, so
// libpng's long jump out of it skips nothing (nor does ReadRows).
int ReadHeader(PngReader& reader, int maxSide) {
    if (setjmp(png_jmpbuf(reader.png))) {
        return 0;
    }
    png_init_io(reader.png, reader.file.get());
    // Checked against the header, before any row is allocated.
    png_set_user_limits(reader.png, static_cast<png_uint_32>(maxSide),
                        static_cast<png_uint_32>(maxSide));
    png_read_info(reader.png, reader.info);
    png_set_expand(reader.png);
    png_set_scale_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    // Applies only where the expanded picture has no alpha of its own.
    png_set_add_alpha(reader.png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return passes;
}

// Decodes every row straight into its place in the caller's buffer and
// reads the end of the file. Without interlacing each row is complete as it
// arrives, and *opaque is worked out from it while it is still in the cache.
// A large picture takes a while: `stop` is asked as the rows go, and a yes
// ends the decoding with *stopped set.
bool ReadRows(PngReader& reader, png_bytep* rows, png_uint_32 height, int passes,
              std::size_t rowBytes, bool* opaque, const std::function<bool()>& stop,
              bool* stopped) {
    if (setjmp(png_jmpbuf(reader.png))) {
        return false;
    }
    bool allOpaque = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (stop && y % kPNGRowsPerStopCheck == 0 && stop()) {
                *stopped = true;
                return false;
            }
            png_read_row(reader.png, rows[y], nullptr);
            if (pass == passes - 1 && passes == 1 && allOpaque) {
                for (std::size_t i = 3; i < rowBytes && allOpaque; i += 4) {
                    allOpaque = rows[y][i] == 255;
                }
            }
        }
    }
    if (passes > 1) {
        for (png_uint_32 y = 0; y < height && allOpaque; ++y) {
            for (std::size_t i = 3; i < rowBytes && allOpaque; i += 4) {
                allOpaque = rows[y][i] == 255;
            }
        }
    }
    png_read_end(reader.png, nullptr);
    *opaque = allOpaque;
    return true;
}

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

}  // namespace

std::unique_ptr<unsigned char[]> DecodePNG(const char* path, int& width, int& height,
                                           std::string* error, int maxSide, bool* opaque,
                                           const std::function<bool()>& stop, bool* stopped) {
    width = 0;
    height = 0;
    if (stopped != nullptr) {
        *stopped = false;
    }
    if (path == nullptr) {
        SetError(error, "no file name");
        return nullptr;
    }
    if (maxSide <= 0 || maxSide > kPNGMaxSide) maxSide = kPNGMaxSide;
    PngReader reader;
    platform::OpenedFile opened = platform::OpenPlainFile(path, kPNGMaxFileBytes);
    if (!opened) {
        SetError(error, opened.reason);
        return nullptr;
    }
    reader.file = std::move(opened.file);
    reader.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader.sink, OnPngError, OnPngWarning);
    if (reader.png == nullptr) {
        SetError(error, "libpng cannot start");
        return nullptr;
    }
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) {
        SetError(error, "libpng cannot start");
        return nullptr;
    }
    const int passes = ReadHeader(reader, maxSide);
    if (passes == 0) {
        SetError(error, std::string("is not a readable PNG: ") + reader.sink.message);
        return nullptr;
    }

    const png_uint_32 w = png_get_image_width(reader.png, reader.info);
    const png_uint_32 h = png_get_image_height(reader.png, reader.info);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (png_get_bit_depth(reader.png, reader.info) != 8 ||
        png_get_channels(reader.png, reader.info) != 4 ||
        png_get_rowbytes(reader.png, reader.info) != rowBytes) {
        SetError(error, "does not decode to 8-bit RGBA");
        return nullptr;
    }
    if (w == 0 || h == 0) {
        SetError(error, "holds no pixels");
        return nullptr;
    }

    // One allocation, left uninitialised: every byte is written by the
    // decoder before anything reads it (a value-initialised array would be
    // zero-filled first, touching every page twice).
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[rowBytes * h]);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 row = 0; row < h; ++row) {
        rows[row] = pixels.get() + rowBytes * row;
    }
    bool allOpaque = false;
    bool stoppedHere = false;
    if (!ReadRows(reader, rows.data(), h, passes, rowBytes, &allOpaque, stop, &stoppedHere)) {
        if (stoppedHere) {
            SetError(error, "was not loaded: the load was stopped");
            if (stopped != nullptr) {
                *stopped = true;
            }
        } else {
            SetError(error, std::string("is not a readable PNG: ") + reader.sink.message);
        }
        return nullptr;
    }
    if (opaque != nullptr) {
        *opaque = allOpaque;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return pixels;
}

std::unique_ptr<unsigned char[]> CCRenderer::LoadPNG(const char* path, int& width, int& height,
                                                     std::string* error) {
    return DecodePNG(path, width, height, error);
}

std::unique_ptr<CCTexture> CCRenderer::CreateTextureFromPNG(const char* path, std::string* error,
                                                            const std::function<bool()>& stop,
                                                            bool* stopped) {
    // What this OpenGL can take is known before any pixel is decoded: a
    // larger picture is refused from its header.
    static const int maxSide = [] {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size > 0 ? static_cast<int>(size) : kPNGMaxSide;
    }();
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::unique_ptr<unsigned char[]> pixels =
        DecodePNG(path, width, height, error, maxSide, &opaque, stop, stopped);
    if (!pixels) {
        return nullptr;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    auto texture =
        std::make_unique<CCTexture>(name, static_cast<float>(width), static_cast<float>(height));
    texture->m_opaque = opaque;
    // A forced bind: flushes what is queued and applies the current filter.
    m_boundTextureId = -1;
    BindTexture(texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.get());
    return texture;
}
