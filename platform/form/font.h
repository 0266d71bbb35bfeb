#pragma once
// A TrueType face at one pixel size, drawn anti-aliased onto the canvas.
#include <memory>
#include <optional>
#include <string>

#include "platform/form/canvas.h"
#include "platform/form/form_types.h"

typedef struct _TTF_Font TTF_Font;

namespace form {

class Font {
public:
    // The bold sans-serif face (Liberation Sans Bold, metric-compatible with
    // the common desktop sans) with characters of `pixels` height. Nothing,
    // with *error, when the face is not installed or cannot be opened.
    static std::optional<Font> SansBold(int pixels, std::string* error);

    // Width and height of `text` in pixels.
    int TextWidth(const std::string& text) const;
    int LineHeight() const;
    // Draws `text` with its top-left corner at (x, y), clipped to `clip`.
    void Draw(Canvas& canvas, const std::string& text, int x, int y, Colour colour,
              const Rect& clip) const;

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    explicit Font(TTF_Font* font) : m_font(font) {}

    std::unique_ptr<TTF_Font, Closer> m_font;
};

}  // namespace form
