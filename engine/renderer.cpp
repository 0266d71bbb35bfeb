/*
 * Keeps one renderer per process and turns image draws into textured triangles collected in fixed
 * client arrays, which DrawBatch hands to glDrawArrays. QueueQuad is the hub: it trims the image
 * through m_trim, drops quads that cannot change a pixel, settles the frame's pending colour
 * clear, then switches blending, texture environment, bound texture and filter before appending
 * six vertices. Each of those switches compares against cached flags (m_opaqueDrawing,
 * m_textureReplace, m_boundTextureId, m_appliedLinear) and draws the batch first when it changes,
 * so a batch only holds vertices queued under one state. Begin2D must open each frame, since it
 * resets the matrices, the cached flags and the clip; every quad is also copied to the recorder
 * when one is set.
 */
#include "engine/renderer.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "engine/cc_box.h"
#include "engine/draw_recorder.h"
#include "engine/image.h"
#include "engine/texture.h"

namespace {
// The renderer sits in a function-local static, built by CreateInstance; nothing in this file
// resets it.
std::unique_ptr<CCRenderer>& Instance() {
    static std::unique_ptr<CCRenderer> instance;
    return instance;
}
}  // namespace

CCRenderer* CCRenderer::CreateInstance(int width, int height) {
    std::unique_ptr<CCRenderer>& instance = Instance();
    // Only the first call builds the renderer and sets GL state; later calls ignore their width
    // and height.
    if (!instance) {
        instance = std::make_unique<CCRenderer>(CreationKey{}, width, height);
        instance->InitGL();
    }
    return instance.get();
}

CCRenderer* CCRenderer::GetInstance() {
    return Instance().get();
}

// m_trim is built from m_width and m_height, which works because the header declares both before
// m_trim.
CCRenderer::CCRenderer(CreationKey, int width, int height)
    : m_width(static_cast<float>(width)),
      m_height(static_cast<float>(height)),
      m_trim(m_width, m_height) {}

// Leaves the projection matrix current, holding a perspective frustum; Begin2D replaces both
// matrices with its own.
void CCRenderer::InitGL() {
    const GLsizei w = static_cast<GLsizei>(m_width);
    const GLsizei h = static_cast<GLsizei>(m_height);
    glViewport(0, 0, w, h);
    glScissor(0, 0, w, h);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DITHER);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetPerspective(60.0f, m_width / m_height, 0.1f, 1000.0f);
}

void CCRenderer::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar) {
    // Half the vertical angle in radians: pi/360 turns degrees into half-angle radians. For 60
    // degrees and zNear 0.1, top = tan(30°) x 0.1 ≈ 0.0577, and an aspect of 4/3 gives right ≈
    // 0.077.
    const double top = std::tan(fovyDegrees * 3.14159265358979323846 / 360.0) * zNear;
    glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

void CCRenderer::Begin2D() {
    m_trim.BeginFrame();
    // Only depth is cleared now; the colour clear is held back so that a first quad covering the
    // whole surface can make it needless.
    if (m_pixelOutput) {
        glClear(GL_DEPTH_BUFFER_BIT);
        // The clear uses the colour set now, whatever is set before it happens.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, m_clearColour);
        m_clearPending = true;
    }
    glLoadIdentity();
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Centres the origin: an 800 x 600 surface spans x from -400 to 400 and y from -300 to 300,
    // one unit per pixel.
    glOrtho(-m_width / 2.0f, m_width / 2.0f, -m_height / 2.0f, m_height / 2.0f, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The cached flags are set to match the GL state just written, so the first SetDrawing
    // compares against what GL really has.
    m_blendMode = BLEND_NORMAL;
    m_opaqueDrawing = false;
    if (m_textureReplace || !m_stateCache) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        m_textureReplace = false;
    }

    if (m_clipped || !m_stateCache) {
        glScissor(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
        m_clipped = false;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    m_lighting = false;
    glDisableClientState(GL_NORMAL_ARRAY);
    // With deferred clearing on, the flag stays set for the first drawn quad (ClearIfPending) or
    // for Flush.
    if (m_clearPending && !m_deferredClear) {
        // Inside the whole surface, now that the clip is lifted.
        m_clearPending = false;
        ClearColour();
    }
}

void CCRenderer::SetClip(const CCPixelRect* rect) {
    // Queued vertices must be drawn under the old scissor box before it changes.
    DrawBatch();
    // The scissor test stays on (InitGL), its box the whole surface unclipped.
    if (rect != nullptr) {
        glScissor(rect->x, rect->y, rect->width, rect->height);
    } else {
        glScissor(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    }
    m_clipped = rect != nullptr;
}

void CCRenderer::SetLinearFilter(bool on) {
    if (on == m_linearFilter) {
        return;
    }
    m_linearFilter = on;
    // The next bind, even of the texture already bound, flushes and applies
    // the new filter.
    m_boundTextureId = -1;
}

// A null texture is ignored. With the cache on, binding the texture already bound neither flushes
// nor rebinds; otherwise the batch is drawn first, since its vertices belong to the old texture.
void CCRenderer::BindTexture(CCTexture* texture) {
    if (texture == nullptr ||
        (m_stateCache && static_cast<int>(texture->m_id) == m_boundTextureId)) {
        return;
    }
    DrawBatch();
    glBindTexture(GL_TEXTURE_2D, texture->m_id);
    m_boundTextureId = static_cast<int>(texture->m_id);
    m_boundLinear = m_linearFilter;
    ApplyFilter(m_linearFilter);
}

// glTexParameteri acts on the currently bound texture, so this only follows a bind;
// m_appliedLinear records what GL now has.
void CCRenderer::ApplyFilter(bool linear) {
    m_appliedLinear = linear;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Changes between nearest and linear for each quad, but draws the batch only when the filter
// actually changes.
void CCRenderer::SetLinearSampling(bool linear) {
    if (linear != m_appliedLinear || !m_stateCache) {
        DrawBatch();
        ApplyFilter(linear);
    }
}

void CCRenderer::EnableVertexColors(bool on) {
    // Always draws the batch first: DrawBatch sets a colour pointer only while colours are on, so
    // a batch must not mix quads with and without colours.
    DrawBatch();
    m_vertexColors = on;
    if (on) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
}

void CCRenderer::SetBlendMode(int mode) {
    DrawBatch();
    // Unknown modes are stored and applied as normal blending, so mode 5, for example, acts as
    // BLEND_NORMAL.
    m_blendMode = mode == BLEND_ADDITIVE || mode == BLEND_DEST_ALPHA ? mode : BLEND_NORMAL;
    switch (mode) {
        case BLEND_ADDITIVE:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BLEND_DEST_ALPHA:
            glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
            break;
        default:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void CCRenderer::SetLighting(int mode) {
    DrawBatch();
    if (mode == 0) {
        m_lighting = false;
        glDisable(GL_LIGHTING);
    } else if (mode == 1) {
        m_lighting = true;
        // w = 0 makes this a directional light shining along +z, toward the viewer in the
        // orthographic frame.
        static const GLfloat kPosition[] = {0.0f, 0.0f, 1.0f, 0.0f};
        static const GLfloat kWhite[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, kPosition);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, kWhite);
        glLightfv(GL_LIGHT0, GL_AMBIENT, kWhite);
        glLightfv(GL_LIGHT0, GL_SPECULAR, kWhite);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
    }
}

void CCRenderer::ImageCorners(const CCImage& image, float x, float y, float angle, float scaleX,
                              float scaleY, float (&corners)[8]) {
    // The anchor is measured from the top-left with y downward and is scaled too. An image 32 x 16
    // with anchor (8, 4), drawn at (100, 50) at scale 1, gets corners (92, 54), (124, 54), (92,
    // 38) and (124, 38).
    const float w = image.m_width * scaleX;
    const float h = image.m_height * scaleY;
    const float left = x - scaleX * image.m_anchorX;
    const float top = y + scaleY * image.m_anchorY;
    const float upright[8] = {left, top, left + w, top, left, top - h, left + w, top - h};
    for (int i = 0; i < 8; ++i) {
        corners[i] = upright[i];
    }
    if (angle != 0.0f) {
        // Each corner is turned about the anchor point (x, y), not about the picture's centre.
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int i = 0; i < 8; i += 2) {
            const float dx = corners[i] - x;
            const float dy = corners[i + 1] - y;
            corners[i] = x + dx * c - dy * s;
            corners[i + 1] = y + dx * s + dy * c;
        }
    }
}

void CCRenderer::DrawImage(CCImage* image, float x, float y, float angle, float scaleX,
                           float scaleY) {
    if (image == nullptr || image->m_texture == nullptr) {
        return;
    }
    float corners[8];
    ImageCorners(*image, x, y, angle, scaleX, scaleY, corners);
    QueueQuad(image, corners, true);
}

void CCRenderer::DrawImageQuad(CCImage* image, const float corners[8]) {
    if (image == nullptr || image->m_texture == nullptr || corners == nullptr) {
        return;
    }
    // QueueQuad takes a reference to an array of eight, which a bare pointer cannot bind to, so
    // the corners are copied.
    float copy[8];
    for (int i = 0; i < 8; ++i) {
        copy[i] = corners[i];
    }
    QueueQuad(image, copy, false);
}

// corners: top-left, top-right, bottom-left, bottom-right of the picture.
void CCRenderer::QueueQuad(CCImage* image, const float (&corners)[8], bool parallelogram) {
    // A texture already bound keeps the filter it was bound with; any other texture will get
    // m_linearFilter at its bind.
    const bool bound = static_cast<int>(image->m_texture->m_id) == m_boundTextureId;
    // The filter a bind would give it, also what the recorder records.
    const bool linear = bound ? m_boundLinear : m_linearFilter;
    // Without pixel output nothing is drawn, so no part takes a place.
    const CCShownQuad quad = m_pixelOutput ? m_trim.Shown(*image, corners, parallelogram, linear)
                                           : CCShownQuad::Whole(*image, corners);
    // Skipped quads are still recorded, with nothing shown, and leave the frame's clear pending
    // for a later quad.
    if (!m_pixelOutput || quad.empty || LeavesEveryPixel(*image, quad.corners)) {
        if (m_recorder != nullptr) {
            RecordQuad(image, corners, linear, nullptr);
        }
        return;
    }
    if (m_clearPending) {
        // Checked against the trimmed corners, since those are what would cover the surface.
        ClearIfPending(image, quad.corners);
    }
    // Each of these three steps draws the batch if it changes GL state, so the new quad joins a
    // batch of its own state.
    SetDrawing(DrawingOf(*image));
    BindTexture(image->m_texture);
    // At one texel per pixel, linear filtering samples texel centres and
    // gives the texel itself, as nearest does at less cost.
    SetLinearSampling(m_boundLinear && !(m_nearestAtTexelPerPixel &&
                                         quad.TexelPerPixel(*image->m_texture, m_width, m_height)));
    const float uvs[8] = {quad.uMin, quad.vMin, quad.uMax, quad.vMin,
                          quad.uMin, quad.vMax, quad.uMax, quad.vMax};
    const float* drawn = quad.corners;
    // With 2042 vertices queued the batch is drawn first; 2042 + 6 = 2048 is exactly
    // kBatchVertices.
    if (m_count >= kFlushThreshold) {
        DrawBatch();
    }
    m_stats.CountQuad(quad.corners, m_width, m_height);
    // Two triangles: P0-P1-P2 and P3-P2-P1.
    static const int kOrder[6] = {0, 1, 2, 3, 2, 1};
    // kOrder indexes the corners top-left 0, top-right 1, bottom-left 2, bottom-right 3.
    for (int corner : kOrder) {
        m_positions[m_count * 2] = drawn[corner * 2];
        m_positions[m_count * 2 + 1] = drawn[corner * 2 + 1];
        m_uvs[m_count * 2] = uvs[corner * 2];
        m_uvs[m_count * 2 + 1] = uvs[corner * 2 + 1];
        if (m_vertexColors) {
            float* color = &m_colors[m_count * 4];
            color[0] = image->m_color.r;
            color[1] = image->m_color.g;
            color[2] = image->m_color.b;
            color[3] = image->m_color.a;
        }
        ++m_count;
    }
    if (m_recorder != nullptr) {
        // The recorder gets the filter asked for at the bind, not the nearest one that may have
        // been applied for one texel per pixel.
        RecordQuad(image, corners, m_boundLinear, &quad);
    }
}

bool CCRenderer::LeavesEveryPixel(const CCImage& image, const float (&corners)[8]) const {
    // At colour alpha 0 every fragment fails the alpha test (blending is on
    // for every quad below full colour alpha).
    if (m_vertexColors && !m_lighting && image.m_color.a <= 0.0f) {
        return true;
    }
    // Wholly beside the surface: no pixel centre is inside.
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    const float w = m_width / 2.0f, h = m_height / 2.0f;
    // Edges exactly on the border count as off: with width 800, a box whose minX is 400 touches no
    // pixel centre.
    return box.maxX <= -w || box.minX >= w || box.maxY <= -h || box.minY >= h;
}

void CCRenderer::RecordQuad(const CCImage* image, const float (&corners)[8], bool linearFilter,
                            const CCShownQuad* shown) {
    CCDrawnQuad quad{};
    quad.image = image;
    quad.texture = image->m_texture;
    quad.uMin = image->m_uMin;
    quad.vMin = image->m_vMin;
    quad.uMax = image->m_uMax;
    quad.vMax = image->m_vMax;
    for (int i = 0; i < 8; ++i) {
        quad.corners[i] = corners[i];
    }
    quad.color = image->m_color;
    quad.vertexColors = m_vertexColors;
    quad.blendMode = m_blendMode;
    quad.linearFilter = linearFilter;
    quad.lighting = m_lighting;
    quad.shown = shown != nullptr;
    if (shown != nullptr) {
        for (int i = 0; i < 8; ++i) {
            quad.shownCorners[i] = shown->corners[i];
        }
        quad.shownUMin = shown->uMin;
        quad.shownVMin = shown->vMin;
        quad.shownUMax = shown->uMax;
        quad.shownVMax = shown->vMax;
    }
    m_recorder->Record(quad);
}

// For example, an opaque texture drawn with normal blending, vertex colours on, no light and
// colour alpha 1 hides everything below it.
bool CCRenderer::HidesWhatLiesBelow(const CCImage& image) const {
    // Without vertex colours the quad takes GL's current colour, and under
    // the light the material's, whose alpha the renderer does not follow.
    return image.m_texture->m_opaque && m_blendMode == BLEND_NORMAL && m_vertexColors &&
           !m_lighting && image.m_color.a >= 1.0f;
}

void CCRenderer::ClearIfPending(const CCImage* firstImage, const float (&corners)[8]) {
    // Cleared first, so only the frame's first drawn quad makes this decision, whether or not it
    // clears.
    m_clearPending = false;
    const float w = m_width / 2.0f, h = m_height / 2.0f;
    // An unturned quad: top-left, top-right, bottom-left, bottom-right.
    const bool upright = corners[0] == corners[4] && corners[2] == corners[6] &&
                         corners[1] == corners[3] && corners[5] == corners[7];
    // Must reach every edge: on 800 x 600, x from at most -400 to at least 400 and y from at most
    // -300 to at least 300.
    const bool covers = upright && std::fmin(corners[0], corners[2]) <= -w &&
                        std::fmax(corners[0], corners[2]) >= w &&
                        std::fmin(corners[1], corners[5]) <= -h &&
                        std::fmax(corners[1], corners[5]) >= h;
    if (!(covers && HidesWhatLiesBelow(*firstImage))) {
        ClearColour();
    }
}

void CCRenderer::ClearColour() {
    // Keeps the clear colour GL has now, so a colour set after Begin2D survives the deferred
    // clear.
    GLfloat now[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, now);
    glClearColor(m_clearColour[0], m_clearColour[1], m_clearColour[2], m_clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(now[0], now[1], now[2], now[3]);
}

CCRenderer::Drawing CCRenderer::DrawingOf(const CCImage& image) const {
    if (!HidesWhatLiesBelow(image)) {
        return Drawing::kBlended;
    }
    // Vertex colours are clamped to 1: any colour at 1 or above leaves the
    // texel as it is.
    const CCColor& c = image.m_color;
    // A colour of 1 or more in every channel multiplies each texel by 1 once clamped, so
    // GL_REPLACE gives the same bytes.
    return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f ? Drawing::kOpaqueWhite : Drawing::kOpaque;
}

void CCRenderer::SetDrawing(Drawing drawing) {
    const bool opaque = drawing != Drawing::kBlended;
    const bool replace = drawing == Drawing::kOpaqueWhite;
    // Nothing is drawn or written when both flags already match, unless the cache is off.
    if (m_stateCache && opaque == m_opaqueDrawing && replace == m_textureReplace) {
        return;
    }
    DrawBatch();
    if (opaque != m_opaqueDrawing || !m_stateCache) {
        m_opaqueDrawing = opaque;
        if (opaque) {
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
        } else {
            glEnable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
        }
    }
    if (replace != m_textureReplace || !m_stateCache) {
        m_textureReplace = replace;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, replace ? GL_REPLACE : GL_MODULATE);
    }
}

void CCRenderer::Flush() {
    // The pending clear runs before the batch is drawn, so it cannot wipe queued quads.
    if (m_clearPending) {
        // The frame ends, or code draws directly, before any quad.
        m_clearPending = false;
        ClearColour();
    }
    DrawBatch();
    if (m_pixelOutput) {
        m_stats.CountFlush();
        glFlush();
    }
}

void CCRenderer::CoverSurfaceDirectly(CCImage* image) {
    // Recorded as drawn at the origin, unturned, at scale 1, the placement the caller's blit
    // stands for.
    if (m_recorder != nullptr && image != nullptr && image->m_texture != nullptr) {
        float corners[8];
        ImageCorners(*image, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, corners);
        const bool bound = static_cast<int>(image->m_texture->m_id) == m_boundTextureId;
        const CCShownQuad whole = CCShownQuad::Whole(*image, corners);
        // Without pixel output, recorded as not shown, as a quad would be.
        RecordQuad(image, corners, bound ? m_boundLinear : m_linearFilter,
                   m_pixelOutput ? &whole : nullptr);
    }
    if (!m_pixelOutput) {
        return;
    }
    // Every pixel is written: the clear would be painted over.
    m_clearPending = false;
    DrawBatch();
    m_stats.CountSurfaceCover(m_width, m_height);
}

bool CCRenderer::SetPixelCounting(bool on) {
    // Draws the batch first, so the switch falls between batches and no batch is counted only in
    // part.
    DrawBatch();
    return m_stats.SetPixelCounting(on);
}

void CCRenderer::DrawBatch() {
    // Without pixel output QueueQuad queues nothing, so m_count stays 0 and this draws nothing.
    if (m_count > 0) {
        glVertexPointer(2, GL_FLOAT, 0, m_positions);
        glTexCoordPointer(2, GL_FLOAT, 0, m_uvs);
        if (m_vertexColors) {
            glColorPointer(4, GL_FLOAT, 0, m_colors);
        }
        m_stats.BeginBatch();
        glDrawArrays(GL_TRIANGLES, 0, m_count);
        // The stats are told whether the batch went through unblended.
        m_stats.EndBatch(m_opaqueDrawing);
        m_count = 0;
    }
}
