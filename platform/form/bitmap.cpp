/*
 * Holds RGB pixels row by row in one vector and decodes in-memory BMP data through SDL. The bytes
 * are loaded as a surface, converted to packed 24-bit RGB, then copied pixel by pixel.
 */
#include "platform/form/bitmap.h"

#include <SDL.h>

#include <memory>

namespace form {

Bitmap::Bitmap(int width, int height, Colour fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::FromBmp(const void* data, std::size_t size, std::string* error) {
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // Passing 1 makes SDL_LoadBMP_RW close the stream itself, whether or not decoding succeeds.
    SurfacePtr loaded(stream ? SDL_LoadBMP_RW(stream, 1) : nullptr, &SDL_FreeSurface);
    SurfacePtr rgb(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr,
        &SDL_FreeSurface);
    // Any failing step leaves rgb null, so this one check covers the read, the decode and the
    // conversion.
    if (!rgb) {
        if (error) *error = SDL_GetError();
        return Bitmap();
    }
    Bitmap bitmap(rgb->w, rgb->h, Colour{});
    SDL_LockSurface(rgb.get());
    for (int y = 0; y < rgb->h; ++y) {
        // Rows may be padded, so each row is found by pitch rather than by width*3.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            bitmap.Set(x, y, Colour{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]});
        }
    }
    SDL_UnlockSurface(rgb.get());
    return bitmap;
}

}  // namespace form
