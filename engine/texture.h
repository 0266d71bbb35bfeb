#pragma once
// One OpenGL texture with its size in pixels. The texture manager owns every
// texture; destroying one frees its GL name.

class CCTexture {
public:
    CCTexture(unsigned int id, float width, float height);
    ~CCTexture();
    CCTexture(const CCTexture&) = delete;
    CCTexture& operator=(const CCTexture&) = delete;

    unsigned int m_id;  // GL texture name; 0 means none
    float m_width;      // pixels; also the divisor of u
    float m_height;     // pixels; also the divisor of v
    // Every texel has alpha 255: drawn in normal blending at full colour
    // alpha, the texture hides what lies below exactly as without blending.
    bool m_opaque = false;
};
