/*
 * Counts what the renderer hands to GL: quads and draw calls. When switched on, it also counts the
 * on-screen area of each quad, found by clipping its two triangles to the surface. It can also
 * count the pixels each batch wrote, read from one occlusion query reused for every batch.
 * BeginBatch and EndBatch bracket each batch's draw call.
 */
#include "engine/draw_stats.h"

#include <GL/gl.h>

#include "engine/gl_functions.h"

namespace {
// Area of the triangle (a, b, c) inside the w x h surface centred on the
// origin: the triangle clipped against each edge in turn.
double ClippedTriangleArea(const float* a, const float* b, const float* c, float w, float h) {
    struct P {
        double x, y;
    };
    // Room for 16 points: each clip adds at most one vertex, so the triangle grows to at most 7.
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
            // Points exactly on the edge are kept; a crossing point is added only when p and q lie
            // strictly on opposite sides.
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
    // Shoelace area. With w = h = 2, the triangle (0, 0), (2, 0), (0, 2) of area 2 clips to the
    // unit square of area 1.
    return twice < 0 ? -twice / 2.0 : twice / 2.0;
}
}  // namespace

double CCDrawStats::AreaOnSurface(const float (&corners)[8], float surfaceWidth,
                                  float surfaceHeight) {
    // The renderer's two triangles: P0-P1-P2 and P3-P2-P1.
    return ClippedTriangleArea(&corners[0], &corners[2], &corners[4], surfaceWidth, surfaceHeight) +
           ClippedTriangleArea(&corners[6], &corners[4], &corners[2], surfaceWidth, surfaceHeight);
}

void CCDrawStats::CountSurfaceCover(float surfaceWidth, float surfaceHeight) {
    ++m_counts.quads;
    // A 1024 x 768 surface adds 786432 to area and, while pixel counting is on, the same to
    // opaquePixels.
    const double pixels = static_cast<double>(surfaceWidth) * static_cast<double>(surfaceHeight);
    if (m_countArea) {
        m_counts.area += pixels;
    }
    if (m_countPixels) {
        m_counts.opaquePixels += static_cast<long>(pixels);
    }
}

bool CCDrawStats::SetPixelCounting(bool on) {
    const CCGLFunctions::Queries* queries = GLFunctions().queries;
    m_countPixels = on && queries != nullptr;
    // The query is generated once and kept through later off and on switches.
    if (m_countPixels && m_pixelQuery == 0) {
        GLuint query = 0;
        queries->genQueries(1, &query);
        m_pixelQuery = query;
    }
    return m_countPixels || !on;
}

void CCDrawStats::BeginBatch() {
    if (m_countPixels) {
        GLFunctions().queries->beginQuery(GL_SAMPLES_PASSED, m_pixelQuery);
    }
}

void CCDrawStats::EndBatch(bool opaque) {
    if (m_countPixels) {
        const CCGLFunctions::Queries* queries = GLFunctions().queries;
        queries->endQuery(GL_SAMPLES_PASSED);
        GLuint pixels = 0;
        // Waiting for GL_QUERY_RESULT stalls until the batch has been drawn.
        queries->getQueryObjectuiv(m_pixelQuery, GL_QUERY_RESULT, &pixels);
        (opaque ? m_counts.opaquePixels : m_counts.blendedPixels) += pixels;
    }
    ++m_counts.drawCalls;
}
