#pragma once
// The form's client area in memory: everything is painted here, back to
// front, and the finished picture goes to the window in one piece.
#include <cstdint>
#include <vector>

#include "platform/form/bitmap.h"
#include "platform/form/form_types.h"

namespace form {

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Colour At(int x, int y) const;
    // Pixels as 0x00RRGGBB, rows from the top.
    const std::uint32_t* Pixels() const { return m_pixels.data(); }

    void Fill(Colour colour);
    // Lays `colour` over the pixel with the given opacity (0..1); outside
    // the canvas or the clip rectangle nothing happens.
    void Blend(int x, int y, Colour colour, float opacity, const Rect& clip);

    // Stretches the bitmap over `dest` with bilinear filtering. A transparent
    // draw leaves out every pixel of the bitmap's lower-left colour: the
    // output takes only the other pixels' share, so edges stay clean.
    void StretchDraw(const Rect& dest, const Bitmap& bitmap, bool transparent);

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace form
