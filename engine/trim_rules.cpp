#include "engine/trim_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/texture.h"

bool CCShownQuad::TexelPerPixel(const CCTexture& texture, float surfaceWidth,
                                float surfaceHeight) const {
    // Unturned and unmirrored, its edges on pixel edges, its size in pixels
    // that of its texel rectangle (which may run either way: a copy of the
    // surface has its bottom row first), which starts on a texel edge. Texture
    // coordinates are floats, so "on" allows far less than the 1/256 of a
    // texel that filtering weights resolve.
    constexpr float kSlack = 1.0f / 1024.0f;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= kSlack; };
    const float left = corners[0], right = corners[2], top = corners[1], bottom = corners[5];
    if (corners[4] != left || corners[6] != right || corners[3] != top || corners[7] != bottom ||
        right <= left || top <= bottom) {
        return false;
    }
    const float texW = texture.m_width, texH = texture.m_height;
    return whole(left + surfaceWidth / 2.0f) && whole(right + surfaceWidth / 2.0f) &&
           whole(top + surfaceHeight / 2.0f) && whole(bottom + surfaceHeight / 2.0f) &&
           whole(uMin * texW) && whole(vMin * texH) &&
           std::fabs(std::fabs(uMax - uMin) * texW - (right - left)) <= kSlack &&
           std::fabs(std::fabs(vMax - vMin) * texH - (top - bottom)) <= kSlack;
}

void CCTrimRules::BeginFrame() {
    m_wholeBoxes.clear();
    if (m_trimmedCellsUsed) {
        std::fill(m_trimmedCells.begin(), m_trimmedCells.end(), 0);
        m_trimmedCellsUsed = false;
    }
}

CCShownQuad CCTrimRules::ShownOfTrimmed(const CCImage& image, const float (&corners)[8],
                                        bool linear) {
    if (image.m_width > 0.0f && image.m_height > 0.0f && !TouchesWholeBox(corners)) {
        // Only the part with texels to show is shaded. Its texture
        // coordinates are interpolated over other triangles, which rounds
        // them a little differently: with linear filtering that moves a
        // pixel by a level or two at most; nearest filtering could take the
        // next texel where a sample lies on a texel edge, so there the part
        // is drawn alone only at one texel per pixel, where samples lie on
        // texel centres. Where the part would lie over another trimmed part
        // of this frame, the differences of the two could add up: it is
        // drawn whole there.
        const CCShownQuad part = TrimmedQuad(image, corners);
        const bool exact = part.TexelPerPixel(*image.m_texture, m_surfaceWidth, m_surfaceHeight);
        if ((linear || exact) && (exact || ClaimTrimmedCells(part.corners))) {
            return part;
        }
    }
    return CCShownQuad::Whole(image, corners);
}

CCShownQuad CCTrimRules::TrimmedQuad(const CCImage& image, const float (&corners)[8]) {
    CCShownQuad quad = CCShownQuad::Whole(image, corners);
    const float fx[2] = {image.m_trimX / image.m_width,
                         (image.m_trimX + image.m_trimWidth) / image.m_width};
    const float fy[2] = {image.m_trimY / image.m_height,
                         (image.m_trimY + image.m_trimHeight) / image.m_height};
    // The quad is a parallelogram (DrawImage's corners): each corner of the
    // part is the top-left corner plus the parts of its two edges. An edge
    // that runs along an axis has 0 across it, so an upright quad stays
    // exactly upright.
    const float ex[2] = {corners[2] - corners[0], corners[3] - corners[1]};
    const float ey[2] = {corners[4] - corners[0], corners[5] - corners[1]};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = fx[corner % 2], y = fy[corner / 2];
        quad.corners[corner * 2] = corners[0] + ex[0] * x + ey[0] * y;
        quad.corners[corner * 2 + 1] = corners[1] + ex[1] * x + ey[1] * y;
    }
    const float du = image.m_uMax - image.m_uMin, dv = image.m_vMax - image.m_vMin;
    quad.uMin = image.m_uMin + du * fx[0];
    quad.uMax = image.m_uMin + du * fx[1];
    quad.vMin = image.m_vMin + dv * fy[0];
    quad.vMax = image.m_vMin + dv * fy[1];
    quad.empty = image.m_trimWidth <= 0.0f || image.m_trimHeight <= 0.0f;
    return quad;
}

bool CCTrimRules::TouchesWholeBox(const float (&corners)[8]) const {
    if (m_wholeBoxes.empty()) {
        return false;
    }
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    for (const CCScreenBox& whole : m_wholeBoxes) {
        if (whole.NearlyTouches(box)) {
            return true;
        }
    }
    return false;
}

bool CCTrimRules::ClaimTrimmedCells(const float (&corners)[8]) {
    const int columns = static_cast<int>(m_surfaceWidth) / kTrimCell + 1;
    const int rows = static_cast<int>(m_surfaceHeight) / kTrimCell + 1;
    if (m_trimmedCells.empty()) {
        m_trimmedCells.assign(static_cast<std::size_t>(columns) * rows, 0);
    }
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    auto cell = [](float v, int count) {
        return ClampedToInt(std::floor(v / kTrimCell), 0, count - 1);
    };
    const float w = m_surfaceWidth / 2.0f, h = m_surfaceHeight / 2.0f;
    const int x0 = cell(box.minX + w, columns), x1 = cell(box.maxX + w, columns);
    const int y0 = cell(box.minY + h, rows), y1 = cell(box.maxY + h, rows);
    for (int y = y0; y <= y1; ++y) {
        const unsigned char* row = &m_trimmedCells[static_cast<std::size_t>(y) * columns];
        for (int x = x0; x <= x1; ++x) {
            if (row[x] != 0) {
                return false;
            }
        }
    }
    for (int y = y0; y <= y1; ++y) {
        std::fill_n(&m_trimmedCells[static_cast<std::size_t>(y) * columns + x0], x1 - x0 + 1, 1);
    }
    m_trimmedCellsUsed = true;
    return true;
}
