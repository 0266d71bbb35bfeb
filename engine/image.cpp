/*
 * Keeps an image's rectangle, colour, anchor and trim, deriving its texture coordinates from the
 * rectangle and the texture's pixel size.
 */
#include "engine/image.h"

#include "engine/texture.h"

CCImage::CCImage(CCTexture* texture, float x, float y, float width, float height)
    : m_texture(texture),
      m_uMin(0.0f),
      m_vMin(0.0f),
      m_uMax(0.0f),
      m_vMax(0.0f),
      m_x(0.0f),
      m_y(0.0f),
      m_width(0.0f),
      m_height(0.0f),
      m_anchorX(0.0f),
      m_anchorY(0.0f) {
    SetRect(x, y, width, height);
}

void CCImage::SetRect(float x, float y, float width, float height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_trimmed = false;
    // A texture always has a size of at least one pixel (the decoder refuses
    // empty pictures); without a texture the coordinates stay at 0.
    if (m_texture == nullptr || m_texture->m_width <= 0.0f || m_texture->m_height <= 0.0f) {
        return;
    }
    // Pixels become 0-to-1 texture coordinates: x 64 and width 32 on a 256-wide texture give u
    // from 0.25 to 0.375.
    m_uMin = x / m_texture->m_width;
    m_uMax = (x + width) / m_texture->m_width;
    m_vMin = y / m_texture->m_height;
    m_vMax = (y + height) / m_texture->m_height;
}

void CCImage::SetColor(float r, float g, float b, float a) {
    m_color.r = r;
    m_color.g = g;
    m_color.b = b;
    m_color.a = a;
}

void CCImage::SetAnchor(float ax, float ay) {
    m_anchorX = ax;
    m_anchorY = ay;
}

void CCImage::CenterAnchor() {
    // Uses the current size, so it must follow any SetRect that changes it: a 64 by 32 image gets
    // (32, 16).
    SetAnchor(m_width / 2.0f, m_height / 2.0f);
}

void CCImage::SetTrim(float x, float y, float width, float height) {
    m_trimmed = true;
    m_trimX = x;
    m_trimY = y;
    m_trimWidth = width;
    m_trimHeight = height;
}
