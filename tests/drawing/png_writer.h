#pragma once
// Writes small PNG files through libpng for tests and benchmarks, in any
// colour type and bit depth, so that decoding can be checked against known
// pixels.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qvtest {

struct PngPicture {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<unsigned char> rows;  // packed rows exactly as stored in the file
    std::vector<png_color> palette;
    std::vector<unsigned char> transparency;  // tRNS of a palette picture
    bool greyTransparent = false;             // tRNS of a grey picture
    int greyTransparentValue = 0;
};

namespace detail {
// No object with a destructor lives here, so libpng's long jump skips nothing.
inline bool WriteWithLibpng(FILE* file, png_structp png, png_infop info, const PngPicture& pic,
                            png_bytep* rowPointers) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, pic.width, pic.height, pic.bitDepth, pic.colorType,
                 pic.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!pic.palette.empty()) {
        png_set_PLTE(png, info, pic.palette.data(), static_cast<int>(pic.palette.size()));
    }
    if (!pic.transparency.empty()) {
        png_set_tRNS(png, info, pic.transparency.data(), static_cast<int>(pic.transparency.size()),
                     nullptr);
    }
    if (pic.greyTransparent) {
        png_color_16 grey = {};
        grey.gray = static_cast<png_uint_16>(pic.greyTransparentValue);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_set_rows(png, info, rowPointers);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}
}  // namespace detail

inline bool WritePng(const std::string& path, PngPicture pic) {
    const std::size_t rowBytes = pic.rows.size() / static_cast<std::size_t>(pic.height);
    std::vector<png_bytep> rowPointers(pic.height);
    for (int y = 0; y < pic.height; ++y) {
        rowPointers[y] = pic.rows.data() + rowBytes * y;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok =
        info != nullptr && detail::WriteWithLibpng(file, png, info, pic, rowPointers.data());
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

inline PngPicture RgbaPicture(int width, int height, std::vector<unsigned char> rgba) {
    PngPicture pic;
    pic.width = width;
    pic.height = height;
    pic.rows = std::move(rgba);
    return pic;
}

inline PngPicture SolidPicture(int width, int height, unsigned char r, unsigned char g,
                               unsigned char b, unsigned char a) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return RgbaPicture(width, height, std::move(rgba));
}

}  // namespace qvtest
