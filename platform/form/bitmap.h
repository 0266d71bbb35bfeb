#pragma once
// A picture's pixels: RGB, rows from the top.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/form/form_types.h"

namespace form {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Colour fill);

    // Decodes a BMP file held in memory. An empty bitmap (with *error) when
    // the bytes are not one.
    static Bitmap FromBmp(const void* data, std::size_t size, std::string* error);

    bool Empty() const { return m_width == 0 || m_height == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Colour At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, Colour c) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = c; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Colour> m_pixels;
};

}  // namespace form
