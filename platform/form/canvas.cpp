/*
 * Stores the client area as packed 0x00RRGGBB words and offers three writers: a whole-canvas fill,
 * a single-pixel blend with clipping, and a bilinear stretch of a bitmap. StretchDraw samples the
 * bitmap at each destination pixel's centre, mixes four neighbours, optionally drops a key colour,
 * and hands the result to Blend, which rounds each channel back into 0..255.
 */
#include "platform/form/canvas.h"

#include <algorithm>
#include <cmath>

namespace form {
namespace {

std::uint32_t Pack(Colour c) {
    return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

Colour Unpack(std::uint32_t p) {
    return Colour{static_cast<std::uint8_t>((p >> 16) & 0xff),
                  static_cast<std::uint8_t>((p >> 8) & 0xff), static_cast<std::uint8_t>(p & 0xff)};
}

// Linear interpolation per channel: under 100, over 200 and opacity 0.25 give 125.
std::uint8_t Mix(std::uint8_t under, float over, float opacity) {
    const float v = under + (over - under) * opacity;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Where a destination pixel's centre falls in the source, and the two source
// pixels either side with the weight of the second.
struct Sample {
    int first;
    int second;
    float weight;
};

Sample SampleAt(int dest, int destSize, int sourceSize) {
    // Maps pixel centres to pixel centres. Stretching 2 source pixels over 4, destination 1 gives
    // 1.5*2/4-0.5 = 0.25, so first 0, second 1, weight 0.25.
    const float at = (dest + 0.5f) * sourceSize / destSize - 0.5f;
    // Clamping repeats the edge pixel instead of reading outside the bitmap, and second is capped
    // for the last column or row.
    const float clamped = std::clamp(at, 0.0f, static_cast<float>(sourceSize - 1));
    const int first = static_cast<int>(std::floor(clamped));
    const int second = std::min(first + 1, sourceSize - 1);
    return Sample{first, second, clamped - first};
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, 0) {}

Colour Canvas::At(int x, int y) const {
    return Unpack(m_pixels[static_cast<std::size_t>(y) * m_width + x]);
}

void Canvas::Fill(Colour colour) {
    std::fill(m_pixels.begin(), m_pixels.end(), Pack(colour));
}

void Canvas::Blend(int x, int y, Colour colour, float opacity, const Rect& clip) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !clip.Contains(x, y)) return;
    if (opacity <= 0) return;
    std::uint32_t& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    const Colour under = Unpack(p);
    p = Pack(Colour{Mix(under.r, colour.r, opacity), Mix(under.g, colour.g, opacity),
                    Mix(under.b, colour.b, opacity)});
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& bitmap, bool transparent) {
    if (bitmap.Empty() || dest.width <= 0 || dest.height <= 0) return;
    // The key is the bitmap's bottom-left pixel; it is read even for draws that are not
    // transparent.
    const Colour key = bitmap.At(0, bitmap.Height() - 1);
    const Rect whole{0, 0, m_width, m_height};
    for (int dy = 0; dy < dest.height; ++dy) {
        const Sample sy = SampleAt(dy, dest.height, bitmap.Height());
        for (int dx = 0; dx < dest.width; ++dx) {
            const Sample sx = SampleAt(dx, dest.width, bitmap.Width());
            const struct {
                int x, y;
                float w;
            } taps[4] = {{sx.first, sy.first, (1 - sx.weight) * (1 - sy.weight)},
                         {sx.second, sy.first, sx.weight * (1 - sy.weight)},
                         {sx.first, sy.second, (1 - sx.weight) * sy.weight},
                         {sx.second, sy.second, sx.weight * sy.weight}};
            float r = 0, g = 0, b = 0, covered = 0;
            for (const auto& tap : taps) {
                const Colour c = bitmap.At(tap.x, tap.y);
                // Key-coloured taps are dropped along with their weight, so the colour is the mean
                // of the rest and covered becomes its opacity: an edge pixel with half its weight
                // keyed gets the other colour at 50%.
                if (transparent && c == key) continue;
                r += c.r * tap.w;
                g += c.g * tap.w;
                b += c.b * tap.w;
                covered += tap.w;
            }
            // When every tap is keyed, the destination pixel is left untouched.
            if (covered <= 0) continue;
            const Colour mean{static_cast<std::uint8_t>(std::lround(r / covered)),
                              static_cast<std::uint8_t>(std::lround(g / covered)),
                              static_cast<std::uint8_t>(std::lround(b / covered))};
            // covered can overshoot 1 only by float rounding, hence the min; the whole-canvas clip
            // leaves all bounds checking to Blend.
            Blend(dest.left + dx, dest.top + dy, mean, std::min(covered, 1.0f), whole);
        }
    }
}

}  // namespace form
