/*
 * Holds a GL texture name with its size; the destructor frees any nonzero name.
 */
#include "engine/texture.h"

#include <GL/gl.h>

CCTexture::CCTexture(unsigned int id, float width, float height)
    : m_id(id), m_width(width), m_height(height) {}

CCTexture::~CCTexture() {
    if (m_id != 0) {
        GLuint name = m_id;
        glDeleteTextures(1, &name);
    }
}
