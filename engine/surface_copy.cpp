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
    m_framebuffer = name;
    // Blitted into (the copy) and from (drawing it back).
    bool complete = true;
    for (const GLenum target : {GL_READ_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER}) {
        f->bindFramebuffer(target, name);
        f->framebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->m_id, 0);
        complete = complete && f->checkFramebufferStatus(target) == GL_FRAMEBUFFER_COMPLETE;
        f->bindFramebuffer(target, 0);
    }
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

// The surface's rows are kept top row first, the other way up from how GL
// counts them in the texture: each blit turns them over, and so does the GL
// between its window and a framebuffer object, so a blit both ways is a plain
// copy of rows, which a software rasteriser does without shading a pixel.
void CCSurfaceCopy::BlitIn(const CCPixelRect& rect) {
    const CCGLFunctions::Framebuffers* f = GLFunctions().framebuffers;
    const int x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    f->bindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    f->blitFramebuffer(rect.x, rect.y, x1, y1, rect.x, m_height - rect.y, x1, m_height - y1,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

void CCSurfaceCopy::BlitBack(int width, int height) {
    const CCGLFunctions::Framebuffers* f = GLFunctions().framebuffers;
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    f->blitFramebuffer(0, m_height, width, m_height - height, 0, 0, width, height,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void CCSurfaceCopy::CopyIn(const CCPixelRect& rect) {
    if (m_blitted) {
        BlitIn(rect);
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.x, rect.y, rect.width,
                            rect.height);
    }
}

void CCSurfaceCopy::Orient() {
    // The image runs from the copy's top row down: texture row 0 where the
    // blits keep it there, else row `height` (the surface's bottom row is
    // the texture's first).
    const float rows = static_cast<float>(m_height) / m_texture->m_height;
    m_image->m_vMin = m_blitted ? 0.0f : rows;
    m_image->m_vMax = m_blitted ? rows : 0.0f;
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
        // Where it is blitted, stored in the byte order of the usual window
        // surfaces, so that a blit between them stays a copy of bytes
        // (GL_BGRA is past OpenGL 1.1, as the blits are).
        const GLenum order = GLFunctions().framebuffers != nullptr ? GL_BGRA : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, order, GL_UNSIGNED_BYTE, nullptr);
        m_image = std::make_unique<CCImage>(m_texture.get(), 0.0f, 0.0f, static_cast<float>(width),
                                            static_cast<float>(height));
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
    m_blitted = m_framebuffer != 0 && m_blitsAllowed;
    Orient();
    CopyIn(CCPixelRect{0, 0, m_width, m_height});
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
        CopyIn(rect);
    }
    m_held = glGetError() == GL_NO_ERROR;
    return m_held;
}

bool CCSurfaceCopy::WarmUp() {
    m_held = false;
    if (!MakeTexture()) {
        return false;
    }
    m_blitted = m_framebuffer != 0 && m_blitsAllowed;
    CopyIn(CCPixelRect{0, 0, 1, 1});
    if (m_blitted) {
        BlitBack(1, 1);
    }
    return glGetError() == GL_NO_ERROR;
}

void CCSurfaceCopy::Draw() {
    if (!m_held) {
        return;
    }
    m_image->m_color = CCColor{};
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (m_blitted && m_blitsAllowed) {
        renderer->CoverSurfaceDirectly(m_image.get());
        // A quad would write nothing without pixel output or while the
        // rasterizer discards.
        if (renderer->GetPixelOutput() && !RasterizerDiscards()) {
            BlitBack(m_width, m_height);
        }
        return;
    }
    renderer->DrawImage(m_image.get(), 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}
