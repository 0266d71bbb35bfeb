/*
 * Turns cairo image surfaces into PNG files and prepares their pixels for export. MakeSurface and
 * MakeContext wrap cairo objects in owning pointers. WritePng flushes the surface, opens the file
 * and hands the raw pixels to EncodePng, which converts each premultiplied row to straight RGBA
 * through StraightRow into one reused row buffer. BleedTransparentColour and Desaturate edit the
 * raw pixel words in place, bracketed by flush and mark_dirty so cairo and the direct writes stay
 * in step. Bleeding stores colour in alpha-0 pixels, so it has to be the last step before writing.
 */
#include "assets/art/canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace assets {

Surface MakeSurface(int width, int height) {
    // Cairo reports failure through an error surface rather than null, so the status check is what
    // detects it; that surface is still destroyed before null is returned.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return Surface(s);
}

Context MakeContext(cairo_surface_t* surface) {
    return Context(cairo_create(surface));
}

namespace {

// One row of premultiplied native ARGB as straight RGBA bytes. Pixels of
// alpha 0 keep whatever colour they hold (see BleedTransparentColour).
void StraightRow(const uint32_t* row, int w, unsigned char* out) {
    for (int x = 0; x < w; ++x, out += 4) {
        const uint32_t p = row[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Dividing by alpha undoes premultiplication with rounding: r 64 at alpha 128 gives (16320
        // + 64) / 128 = 128. Alpha 255 needs no division and alpha 0 would divide by zero, so both
        // skip it; the min keeps the result within a byte.
        if (a != 0 && a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        out[0] = static_cast<unsigned char>(r);
        out[1] = static_cast<unsigned char>(g);
        out[2] = static_cast<unsigned char>(b);
        out[3] = static_cast<unsigned char>(a);
    }
}

// Only plain data lives in this frame: libpng reports errors by longjmp.
bool EncodePng(FILE* file, const unsigned char* data, int stride, int w, int h, unsigned char* row,
               bool stored) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The jump target is set after both structs exist and before any call that can fail; a longjmp
    // back here frees them and reports failure, and the caller still closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (stored) {
        // Uncompressed: inflating stored blocks is a copy, so the picture
        // decodes several times faster, for a file about four times larger.
        png_set_compression_level(png, 0);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        // Fast settings: the content is rebuilt with every change of the generator.
        png_set_compression_level(png, 2);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_write_info(png, info);
    // The stride can exceed w * 4, hence the byte offset y * stride; every row is converted into
    // the same caller-owned buffer, so the surface itself stays premultiplied.
    for (int y = 0; y < h; ++y) {
        StraightRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), w,
                    row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path, bool stored) {
    // Flushing makes pending cairo drawing land in the pixel data before it is read.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // The row buffer is owned here, outside EncodePng's setjmp frame, so freeing it never depends
    // on libpng returning normally.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "assets: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = EncodePng(file, cairo_image_surface_get_data(surface),
                              cairo_image_surface_get_stride(surface), w, h, row.data(), stored);
    // The file is closed whether or not encoding succeeded, and a failed close counts as a failed
    // write too.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) std::fprintf(stderr, "assets: failed to encode %s\n", path.c_str());
    return ok && closed;
}

void BleedTransparentColour(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // Colour of a pixel, unpremultiplied; kept aside because transparent
    // premultiplied pixels cannot hold one.
    std::vector<uint32_t> colour(static_cast<size_t>(w) * h, 0);
    // 0 marks a transparent pixel with no colour yet, 1 a painted pixel, and 2 a transparent pixel
    // that has been given a bled colour.
    std::vector<unsigned char> known(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = px[y * stride + x];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
            colour[static_cast<size_t>(y) * w + x] = (r << 16) | (g << 8) | b;
            known[static_cast<size_t>(y) * w + x] = 1;
        }
    }
    // Each pass reads only the flags left by the previous pass and writes into next, so a pixel
    // coloured in this pass cannot feed its neighbours until the following one. Colour therefore
    // spreads evenly, at most two pixels out from painted ones; a pixel three steps away stays as
    // it was.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<unsigned char> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                unsigned sr = 0, sg = 0, sb = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        sr += (colour[j] >> 16) & 0xff;
                        sg += (colour[j] >> 8) & 0xff;
                        sb += colour[j] & 0xff;
                        ++n;
                    }
                }
                if (n == 0) continue;
                // A plain average of the known pixels among the eight around it: two neighbours
                // with red 200 and 100 give 150.
                colour[i] = ((sr / n) << 16) | ((sg / n) << 8) | (sb / n);
                next[i] = 2;  // colour only; the pixel stays transparent
            }
        }
        known.swap(next);
    }
    // Premultiplied ARGB cannot carry colour at alpha 0, so the bled colour is
    // kept in a side channel of the surface: pixels with alpha 0 store RGB as
    // given, which the PNG writer copies through unchanged.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // The stored word has alpha byte 0 because colour holds only RGB; StraightRow skips
            // its division at alpha 0, so this RGB reaches the PNG unchanged.
            if (known[i] == 2) px[y * stride + x] = colour[i];
        }
    }
    cairo_surface_mark_dirty(surface);
}

void Desaturate(cairo_surface_t* surface, int x0, int y0, int w, int h, double shade) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t& p = px[y * stride + x];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights act on premultiplied channels, so l is already premultiplied; clamping
            // it to alpha keeps a brightening shade valid. For example, alpha 200, grey 180 and
            // shade 1.2 give 216, which is clamped to 200.
            double l = (0.3 * r + 0.59 * g + 0.11 * b) * shade;
            if (l > a) l = a;
            const unsigned v = static_cast<unsigned>(l + 0.5);
            p = (a << 24) | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace assets
