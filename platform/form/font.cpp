/*
 * Wraps an SDL_ttf face opened from a short list of fixed file paths. Text is rendered blended,
 * converted to ARGB, and the caller's colour is laid over the canvas with each pixel's alpha as
 * its opacity. The face is closed by the unique_ptr deleter when the Font goes away, which makes
 * Font move-only.
 */
#include "platform/form/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

namespace form {
namespace {

// Debian's fonts-liberation, then fonts-liberation2.
constexpr const char* kSansBoldFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
};

}  // namespace

void Font::Closer::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

std::optional<Font> Font::SansBold(int pixels, std::string* error) {
    for (const char* file : kSansBoldFiles) {
        // At 72 dots per inch a point is a pixel: the size is the em height.
        if (TTF_Font* font = TTF_OpenFont(file, pixels)) {
            // Light hinting is set once when the face opens and applies to every later measurement
            // and render.
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            return Font(font);
        }
    }
    // The message names only the first path, together with SDL_ttf's error from the last attempt.
    if (error) {
        *error = std::string("the font Liberation Sans Bold is not installed (") +
                 kSansBoldFiles[0] + ": " + TTF_GetError() + ")";
    }
    return std::nullopt;
}

int Font::TextWidth(const std::string& text) const {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(m_font.get(), text.c_str(), &w, &h);
    return w;
}

int Font::LineHeight() const {
    return TTF_FontHeight(m_font.get());
}

void Font::Draw(Canvas& canvas, const std::string& text, int x, int y, Colour colour,
                const Rect& clip) const {
    if (text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font.get(), text.c_str(),
                                                   SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!rendered) return;
    // Converting gives one known layout, so alpha is always the top byte whatever format the
    // renderer produced.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
        for (int column = 0; column < argb->w; ++column) {
            const std::uint32_t alpha = p[column] >> 24;
            // Only alpha is used; the colour blended is the caller's, not the glyph pixel's, and
            // fully transparent pixels are skipped.
            if (alpha != 0) canvas.Blend(x + column, y + row, colour, alpha / 255.0f, clip);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace form
