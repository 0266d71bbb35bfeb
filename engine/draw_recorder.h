#pragma once
// What the renderer was asked to draw, quad by quad, for tests that check a
// screen in its own terms (which image, where, in which colour, blend mode and
// filter) rather than by its pixels. The renderer fills a recorder only while
// one is set (CCRenderer::SetRecorder), so a running game pays one pointer test
// per quad.
#include <vector>

#include "engine/image.h"

class CCTexture;

struct CCDrawnQuad {
    const CCImage* image;
    const CCTexture* texture;
    // The texture rectangle drawn (texture coordinates, from the image).
    float uMin, vMin, uMax, vMax;
    // Top-left, top-right, bottom-left, bottom-right, each an (x, y) pair in
    // the renderer's centred frame.
    float corners[8];
    // The image's colour when queued: what the vertices carry while vertex
    // colours are on.
    CCColor color;
    bool vertexColors;
    int blendMode;      // the CCBlendMode set last
    bool linearFilter;  // the filter asked for when the quad's texture was bound
    bool lighting;      // SetLighting(1) in force
    // What was handed to GL: false when the quad could not change a pixel;
    // else its corners and texture rectangle, those above unless the image's
    // trimmed part alone was drawn (CCImage::SetTrim).
    bool shown;
    float shownCorners[8];
    float shownUMin, shownVMin, shownUMax, shownVMax;
};

class CCDrawRecorder {
public:
    void Record(const CCDrawnQuad& quad) { m_quads.push_back(quad); }
    void Clear() { m_quads.clear(); }
    const std::vector<CCDrawnQuad>& Quads() const { return m_quads; }

private:
    std::vector<CCDrawnQuad> m_quads;
};
