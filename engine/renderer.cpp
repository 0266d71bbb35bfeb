#include "engine/renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/cc_box.h"
#include "engine/draw_recorder.h"
#include "engine/gl_functions.h"
#include "engine/image.h"
#include "engine/texture.h"

namespace {
std::unique_ptr<CCRenderer>& Instance() {
    static std::unique_ptr<CCRenderer> instance;
    return instance;
}

// Area of the triangle (a, b, c) inside the w x h surface centred on the
// origin: the triangle clipped against each edge in turn.
double ClippedTriangleArea(const float* a, const float* b, const float* c, float w, float h) {
    struct P {
        double x, y;
    };
    P polygon[16] = {{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}};
    int n = 3;
    // Each plane keeps the points with sign * coordinate <= limit.
    const struct {
        int axis;
        double sign, limit;
    } planes[4] = {{0, 1, w / 2.0}, {0, -1, w / 2.0}, {1, 1, h / 2.0}, {1, -1, h / 2.0}};
    for (const auto& plane : planes) {
        P out[16];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P& p = polygon[i];
            const P& q = polygon[(i + 1) % n];
            const double dp = plane.sign * (plane.axis == 0 ? p.x : p.y) - plane.limit;
            const double dq = plane.sign * (plane.axis == 0 ? q.x : q.y) - plane.limit;
            if (dp <= 0) out[m++] = p;
            if ((dp < 0) != (dq < 0) && dp != dq) {
                const double t = dp / (dp - dq);
                out[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) polygon[i] = out[i];
        if (n == 0) return 0.0;
    }
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const P& p = polygon[i];
        const P& q = polygon[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice < 0 ? -twice / 2.0 : twice / 2.0;
}
}  // namespace

CCRenderer* CCRenderer::CreateInstance(int width, int height) {
    std::unique_ptr<CCRenderer>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<CCRenderer>(CreationKey{}, width, height);
        instance->InitGL();
    }
    return instance.get();
}

CCRenderer* CCRenderer::GetInstance() {
    return Instance().get();
}

CCRenderer::CCRenderer(CreationKey, int width, int height)
    : m_width(static_cast<float>(width)), m_height(static_cast<float>(height)) {}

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
    const double top = std::tan(fovyDegrees * 3.14159265358979323846 / 360.0) * zNear;
    glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

void CCRenderer::Begin2D() {
    m_wholeBoxes.clear();
    if (m_trimmedCellsUsed) {
        std::fill(m_trimmedCells.begin(), m_trimmedCells.end(), 0);
        m_trimmedCellsUsed = false;
    }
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
    glOrtho(-m_width / 2.0f, m_width / 2.0f, -m_height / 2.0f, m_height / 2.0f, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_blendMode = BLEND_NORMAL;
    m_opaqueDrawing = false;
    if (m_textureReplace) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        m_textureReplace = false;
    }

    if (m_clipped) {
        glScissor(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
        m_clipped = false;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    m_lighting = false;
    glDisableClientState(GL_NORMAL_ARRAY);
}

void CCRenderer::SetClip(const CCPixelRect* rect) {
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

void CCRenderer::BindTexture(CCTexture* texture) {
    if (texture == nullptr || static_cast<int>(texture->m_id) == m_boundTextureId) {
        return;
    }
    DrawBatch();
    glBindTexture(GL_TEXTURE_2D, texture->m_id);
    m_boundTextureId = static_cast<int>(texture->m_id);
    m_boundLinear = m_linearFilter;
    ApplyFilter(m_linearFilter);
}

void CCRenderer::ApplyFilter(bool linear) {
    m_appliedLinear = linear;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void CCRenderer::SetLinearSampling(bool linear) {
    if (linear != m_appliedLinear) {
        DrawBatch();
        ApplyFilter(linear);
    }
}

void CCRenderer::EnableVertexColors(bool on) {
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
    const float w = image.m_width * scaleX;
    const float h = image.m_height * scaleY;
    const float left = x - scaleX * image.m_anchorX;
    const float top = y + scaleY * image.m_anchorY;
    const float upright[8] = {left, top, left + w, top, left, top - h, left + w, top - h};
    for (int i = 0; i < 8; ++i) {
        corners[i] = upright[i];
    }
    if (angle != 0.0f) {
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
    float copy[8];
    for (int i = 0; i < 8; ++i) {
        copy[i] = corners[i];
    }
    QueueQuad(image, copy, false);
}

CCRenderer::Quad CCRenderer::WholeQuad(const CCImage& image, const float (&corners)[8]) {
    Quad quad;
    for (int i = 0; i < 8; ++i) {
        quad.corners[i] = corners[i];
    }
    quad.uMin = image.m_uMin;
    quad.vMin = image.m_vMin;
    quad.uMax = image.m_uMax;
    quad.vMax = image.m_vMax;
    return quad;
}

CCRenderer::Quad CCRenderer::TrimmedQuad(const CCImage& image, const float (&corners)[8]) {
    Quad quad = WholeQuad(image, corners);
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

// corners: top-left, top-right, bottom-left, bottom-right of the picture.
void CCRenderer::QueueQuad(CCImage* image, const float (&corners)[8], bool parallelogram) {
    const bool bound = static_cast<int>(image->m_texture->m_id) == m_boundTextureId;
    // The filter a bind would give it, also what the recorder records.
    const bool linear = bound ? m_boundLinear : m_linearFilter;
    Quad quad = WholeQuad(*image, corners);
    if (m_pixelOutput && parallelogram && m_trimming && image->m_trimmed && image->m_width > 0.0f &&
        image->m_height > 0.0f && !TouchesWholeBox(corners)) {
        // Only the part with texels to show is shaded. Its texture
        // coordinates are interpolated over other triangles, which rounds
        // them a little differently: with linear filtering that moves a
        // pixel by a level or two at most; nearest filtering could take the
        // next texel where a sample lies on a texel edge, so there the part
        // is drawn alone only at one texel per pixel, where samples lie on
        // texel centres. Where the part would lie over another trimmed part
        // of this frame, the differences of the two could add up: it is
        // drawn whole there.
        const Quad part = TrimmedQuad(*image, corners);
        const bool exact = TexelPerPixel(*image->m_texture, part);
        if ((linear || exact) && (exact || ClaimTrimmedCells(part.corners))) {
            quad = part;
        }
    }
    if (!m_pixelOutput || quad.empty || LeavesEveryPixel(*image, quad.corners)) {
        if (m_recorder != nullptr) {
            RecordQuad(image, corners, linear, nullptr);
        }
        return;
    }
    if (m_clearPending) {
        ClearIfPending(image, quad.corners);
    }
    SetDrawing(DrawingOf(*image));
    BindTexture(image->m_texture);
    // At one texel per pixel, linear filtering samples texel centres and
    // gives the texel itself, as nearest does at less cost.
    SetLinearSampling(m_boundLinear && !TexelPerPixel(*image->m_texture, quad));
    const float uvs[8] = {quad.uMin, quad.vMin, quad.uMax, quad.vMin,
                          quad.uMin, quad.vMax, quad.uMax, quad.vMax};
    const float* drawn = quad.corners;
    if (m_count >= kFlushThreshold) {
        DrawBatch();
    }
    ++m_stats.quads;
    if (m_countArea) {
        m_stats.area += ClippedTriangleArea(&drawn[0], &drawn[2], &drawn[4], m_width, m_height) +
                        ClippedTriangleArea(&drawn[6], &drawn[4], &drawn[2], m_width, m_height);
    }
    // Two triangles: P0-P1-P2 and P3-P2-P1.
    static const int kOrder[6] = {0, 1, 2, 3, 2, 1};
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
        RecordQuad(image, corners, m_boundLinear, &quad);
    }
}

bool CCRenderer::ClaimTrimmedCells(const float (&corners)[8]) {
    const int columns = static_cast<int>(m_width) / kTrimCell + 1;
    const int rows = static_cast<int>(m_height) / kTrimCell + 1;
    if (m_trimmedCells.empty()) {
        m_trimmedCells.assign(static_cast<std::size_t>(columns) * rows, 0);
    }
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    auto cell = [](float v, int count) {
        return ClampedToInt(std::floor(v / kTrimCell), 0, count - 1);
    };
    const float w = m_width / 2.0f, h = m_height / 2.0f;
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

bool CCRenderer::TouchesWholeBox(const float (&corners)[8]) const {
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

bool CCRenderer::LeavesEveryPixel(const CCImage& image, const float (&corners)[8]) const {
    // At colour alpha 0 every fragment fails the alpha test (blending is on
    // for every quad below full colour alpha).
    if (m_vertexColors && !m_lighting && image.m_color.a <= 0.0f) {
        return true;
    }
    // Wholly beside the surface: no pixel centre is inside.
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    const float w = m_width / 2.0f, h = m_height / 2.0f;
    return box.maxX <= -w || box.minX >= w || box.maxY <= -h || box.minY >= h;
}

bool CCRenderer::TexelPerPixel(const CCTexture& texture, const Quad& quad) const {
    // Unturned and unmirrored, its edges on pixel edges, its size in pixels
    // that of its texel rectangle (which may run either way: a copy of the
    // surface has its bottom row first), which starts on a texel edge. Texture
    // coordinates are floats, so "on" allows far less than the 1/256 of a
    // texel that filtering weights resolve.
    constexpr float kSlack = 1.0f / 1024.0f;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= kSlack; };
    const float* corners = quad.corners;
    const float left = corners[0], right = corners[2], top = corners[1], bottom = corners[5];
    if (corners[4] != left || corners[6] != right || corners[3] != top || corners[7] != bottom ||
        right <= left || top <= bottom) {
        return false;
    }
    const float texW = texture.m_width, texH = texture.m_height;
    return whole(left + m_width / 2.0f) && whole(right + m_width / 2.0f) &&
           whole(top + m_height / 2.0f) && whole(bottom + m_height / 2.0f) &&
           whole(quad.uMin * texW) && whole(quad.vMin * texH) &&
           std::fabs(std::fabs(quad.uMax - quad.uMin) * texW - (right - left)) <= kSlack &&
           std::fabs(std::fabs(quad.vMax - quad.vMin) * texH - (top - bottom)) <= kSlack;
}

void CCRenderer::RecordQuad(const CCImage* image, const float (&corners)[8], bool linearFilter,
                            const Quad* shown) {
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

bool CCRenderer::CoversOpaquely(const CCImage& image) const {
    // Without vertex colours the quad takes GL's current colour, and under
    // the light the material's, whose alpha the renderer does not follow.
    return image.m_texture->m_opaque && m_blendMode == BLEND_NORMAL && m_vertexColors &&
           !m_lighting && image.m_color.a >= 1.0f;
}

void CCRenderer::ClearIfPending(const CCImage* firstImage, const float (&corners)[8]) {
    m_clearPending = false;
    const float w = m_width / 2.0f, h = m_height / 2.0f;
    // An unturned quad: top-left, top-right, bottom-left, bottom-right.
    const bool upright = corners[0] == corners[4] && corners[2] == corners[6] &&
                         corners[1] == corners[3] && corners[5] == corners[7];
    const bool covers = upright && std::fmin(corners[0], corners[2]) <= -w &&
                        std::fmax(corners[0], corners[2]) >= w &&
                        std::fmin(corners[1], corners[5]) <= -h &&
                        std::fmax(corners[1], corners[5]) >= h;
    if (!(covers && CoversOpaquely(*firstImage))) {
        ClearColour();
    }
}

void CCRenderer::ClearColour() {
    GLfloat now[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, now);
    glClearColor(m_clearColour[0], m_clearColour[1], m_clearColour[2], m_clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(now[0], now[1], now[2], now[3]);
}

CCRenderer::Drawing CCRenderer::DrawingOf(const CCImage& image) const {
    if (!CoversOpaquely(image)) {
        return Drawing::kBlended;
    }
    // Vertex colours are clamped to 1: any colour at 1 or above leaves the
    // texel as it is.
    const CCColor& c = image.m_color;
    return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f ? Drawing::kOpaqueWhite : Drawing::kOpaque;
}

void CCRenderer::SetDrawing(Drawing drawing) {
    const bool opaque = drawing != Drawing::kBlended;
    const bool replace = drawing == Drawing::kOpaqueWhite;
    if (opaque == m_opaqueDrawing && replace == m_textureReplace) {
        return;
    }
    DrawBatch();
    if (opaque != m_opaqueDrawing) {
        m_opaqueDrawing = opaque;
        if (opaque) {
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
        } else {
            glEnable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
        }
    }
    if (replace != m_textureReplace) {
        m_textureReplace = replace;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, replace ? GL_REPLACE : GL_MODULATE);
    }
}

void CCRenderer::Flush() {
    if (m_clearPending) {
        // The frame ends, or code draws directly, before any quad.
        m_clearPending = false;
        ClearColour();
    }
    DrawBatch();
    if (m_pixelOutput) {
        ++m_stats.flushes;
        glFlush();
    }
}

void CCRenderer::CoverSurfaceDirectly(CCImage* image) {
    if (m_recorder != nullptr && image != nullptr && image->m_texture != nullptr) {
        float corners[8];
        ImageCorners(*image, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, corners);
        const bool bound = static_cast<int>(image->m_texture->m_id) == m_boundTextureId;
        const Quad whole = WholeQuad(*image, corners);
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
    ++m_stats.quads;
    const double pixels = static_cast<double>(m_width) * static_cast<double>(m_height);
    if (m_countArea) {
        m_stats.area += pixels;
    }
    if (m_countPixels) {
        m_stats.opaquePixels += static_cast<long>(pixels);
    }
}

bool CCRenderer::SetPixelCounting(bool on) {
    const CCGLFunctions::Queries* queries = GLFunctions().queries;
    DrawBatch();
    m_countPixels = on && queries != nullptr;
    if (m_countPixels && m_pixelQuery == 0) {
        GLuint query = 0;
        queries->genQueries(1, &query);
        m_pixelQuery = query;
    }
    return m_countPixels || !on;
}

void CCRenderer::DrawBatch() {
    if (m_count > 0) {
        glVertexPointer(2, GL_FLOAT, 0, m_positions);
        glTexCoordPointer(2, GL_FLOAT, 0, m_uvs);
        if (m_vertexColors) {
            glColorPointer(4, GL_FLOAT, 0, m_colors);
        }
        const CCGLFunctions::Queries* queries = m_countPixels ? GLFunctions().queries : nullptr;
        if (queries != nullptr) {
            queries->beginQuery(GL_SAMPLES_PASSED, m_pixelQuery);
        }
        glDrawArrays(GL_TRIANGLES, 0, m_count);
        if (queries != nullptr) {
            queries->endQuery(GL_SAMPLES_PASSED);
            GLuint pixels = 0;
            queries->getQueryObjectuiv(m_pixelQuery, GL_QUERY_RESULT, &pixels);
            (m_opaqueDrawing ? m_stats.opaquePixels : m_stats.blendedPixels) += pixels;
        }
        ++m_stats.drawCalls;
        m_count = 0;
    }
}
