#pragma once
// A named rectangle of a texture: what the renderer draws. There is one image
// per name for the whole run (the texture manager owns it) and every holder of
// that name shares it, so a colour or anchor set through one holder is seen by
// all of them: set it, draw, and set it back when the next user expects the old
// value.

class CCTexture;

// RGBA, each 0 to 1; white when made.
struct CCColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

class CCImage {
public:
    // Colour white, anchor (0, 0), texture coordinates from the rectangle.
    CCImage(CCTexture* texture, float x, float y, float width, float height);

    // Stores the rectangle (pixels from the texture's top-left corner, y down)
    // and recomputes the texture coordinates from it.
    void SetRect(float x, float y, float width, float height);
    void SetColor(float r, float g, float b, float a);
    // The point, in pixels from the image's top-left corner (y down), that
    // lands on the drawing position and that rotation turns about.
    void SetAnchor(float ax, float ay);
    void CenterAnchor();
    // The part of the rectangle (pixels from its top-left corner, y down)
    // outside which every texel a draw may sample is clear, its neighbours
    // across the rectangle's edges included: the renderer may then shade only
    // that part, which shows the same. A part of no width or height shows
    // nothing. The image's size, anchor and texture coordinates stay those
    // of the whole rectangle; SetRect forgets the part.
    void SetTrim(float x, float y, float width, float height);

    // Not owned. Null once the texture manager has removed the texture; such
    // an image draws nothing.
    CCTexture* m_texture;
    float m_uMin;
    float m_vMin;
    float m_uMax;
    float m_vMax;
    CCColor m_color;  // per-vertex colour while the renderer's vertex colours are on
    float m_x;
    float m_y;
    float m_width;  // also the drawn size at scale 1
    float m_height;
    float m_anchorX;
    float m_anchorY;
    bool m_trimmed = false;
    float m_trimX = 0.0f;
    float m_trimY = 0.0f;
    float m_trimWidth = 0.0f;
    float m_trimHeight = 0.0f;
};
