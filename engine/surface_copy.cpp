#include "engine/surface_copy.h"

#include <GL/gl.h>

#include "engine/gl_functions.h"
#include "engine/renderer.h"

namespace {
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}
}  // namespace

CCSurfaceCopy::~CCSurfaceCopy() {
    DeleteFramebuffer();
}

void CCSurfaceCopy::MakeFramebuffer() {
    const CCGLFunctions::Framebuffers* f = GLFunctions().framebuffers;
    if (f == nullptr) {
        return;
    }
    GLuint name = 0;
    f->genFramebuffers(1, &name);
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, name);
    f->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                            m_texture->m_id, 0);
    const bool complete = f->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    m_framebuffer = name;
    if (!complete || glGetError() != GL_NO_ERROR) {
        DeleteFramebuffer();
    }
}

void CCSurfaceCopy::DeleteFramebuffer() {
    if (m_framebuffer != 0) {
        const GLuint name = m_framebuffer;
        GLFunctions().framebuffers->deleteFramebuffers(1, &name);
        m_framebuffer = 0;
    }
}

void CCSurfaceCopy::Blit(int width, int height) {
    const CCGLFunctions::Framebuffers* f = GLFunctions().framebuffers;
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    f->blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

bool CCSurfaceCopy::MakeTexture() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (renderer == nullptr) {
        return false;
    }
    renderer->Flush();
    const int width = static_cast<int>(renderer->GetWidth());
    const int height = static_cast<int>(renderer->GetHeight());
    if (width <= 0 || height <= 0) {
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!m_texture || width != m_width || height != m_height) {
        // OpenGL 1.1 textures have sides of powers of two; the copy takes
        // the bottom-left corner of it.
        const int texW = PowerOfTwoAtLeast(width), texH = PowerOfTwoAtLeast(height);
        GLuint id = 0;
        glGenTextures(1, &id);
        m_texture =
            std::make_unique<CCTexture>(id, static_cast<float>(texW), static_cast<float>(texH));
        // Drawn without blending: the copy replaces what lies below.
        m_texture->m_opaque = true;
        renderer->BindTexture(m_texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The surface's bottom row is the texture's first: the image runs
        // from the copy's top row (v = height) down to v = 0.
        m_image = std::make_unique<CCImage>(m_texture.get(), 0.0f, 0.0f, static_cast<float>(width),
                                            static_cast<float>(height));
        m_image->m_vMin = static_cast<float>(height) / static_cast<float>(texH);
        m_image->m_vMax = 0.0f;
        m_image->CenterAnchor();
        m_width = width;
        m_height = height;
        DeleteFramebuffer();
        MakeFramebuffer();
    }
    renderer->BindTexture(m_texture.get());
    return true;
}

bool CCSurfaceCopy::Capture() {
    m_held = false;
    if (!MakeTexture()) {
        return false;
    }
    if (!CCRenderer::GetInstance()->GetPixelOutput() || RasterizerDiscards()) {
        // Nothing was drawn to copy: the next frame that draws copies.
        return true;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_width, m_height);
    m_held = glGetError() == GL_NO_ERROR;
    return m_held;
}

bool CCSurfaceCopy::CaptureRegions(const std::vector<CCPixelRect>& rects) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    const bool sameSize = renderer != nullptr && m_texture &&
                          static_cast<int>(renderer->GetWidth()) == m_width &&
                          static_cast<int>(renderer->GetHeight()) == m_height;
    const bool held = m_held;
    m_held = false;
    if (!held || !sameSize || !MakeTexture()) {
        return false;
    }
    if (!renderer->GetPixelOutput() || RasterizerDiscards()) {
        return true;
    }
    for (const CCPixelRect& rect : rects) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.x, rect.y, rect.width,
                            rect.height);
    }
    m_held = glGetError() == GL_NO_ERROR;
    return m_held;
}

bool CCSurfaceCopy::WarmUp() {
    m_held = false;
    if (!MakeTexture()) {
        return false;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1, 1);
    if (m_framebuffer != 0 && m_blitsAllowed) {
        Blit(1, 1);
    }
    return glGetError() == GL_NO_ERROR;
}

void CCSurfaceCopy::Draw() {
    if (!m_held) {
        return;
    }
    m_image->m_color = CCColor{};
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (m_framebuffer != 0 && m_blitsAllowed) {
        renderer->CoverSurfaceDirectly(m_image.get());
        // A quad would write nothing without pixel output or while the
        // rasterizer discards.
        if (renderer->GetPixelOutput() && !RasterizerDiscards()) {
            Blit(m_width, m_height);
        }
        return;
    }
    renderer->DrawImage(m_image.get(), 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}
