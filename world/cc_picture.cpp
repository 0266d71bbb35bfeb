#include "world/cc_picture.h"

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"

CCPicture::CCPicture(CCImage* image, const char* name)
    : m_image(image), m_name(name != nullptr ? name : "") {
    if (m_image != nullptr) {
        m_image->CenterAnchor();
    }
}

CCPicture::~CCPicture() {
    CCTextureManager* textures = CCTextureManager::GetInstance();
    // The texture first: its images lose their texture pointer, and the image
    // of this picture then goes as well, so no image is left over a freed texture.
    textures->RemoveTexture((m_name + "_image.png").c_str());
    textures->RemoveImage(m_name.c_str());
}

void CCPicture::Reset() {
    SetPlacement(0.0f, 0.0f, 1.0f, 1.0f);
    m_visible = 1;
    m_angle = 0.0f;
}

void CCPicture::SetPlacement(float x, float y, float scaleX, float scaleY) {
    m_x = x;
    m_y = y;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void CCPicture::Draw() {
    if (CCRenderer* renderer = CCRenderer::GetInstance()) {
        renderer->DrawImage(m_image, m_x, m_y, m_angle, m_scaleX, m_scaleY);
    }
}
