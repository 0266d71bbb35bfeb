#pragma once
// Which images the renderer draws as their trimmed part (CCImage::SetTrim) and
// which whole, frame by frame. A part shows the same pixels as the whole image
// but for the rounding of the texture coordinates (a level or two on a few
// edge pixels; none at one texel per pixel). So that such differences never
// add up, a part is drawn only where no other part of the frame lies, the
// image whole elsewhere. Where a later draw of the frame blends with the
// destination's alpha as its factor (BLEND_DEST_ALPHA), every such layer
// doubles those differences of what lies below: a trimmed image that may
// touch one of the frame's whole-drawing boxes is drawn whole. Off, every
// image is drawn whole.
#include <utility>
#include <vector>

#include "engine/cc_box.h"
#include "engine/image.h"

class CCTexture;

// What is handed to GL of an image's quad: its corners (top-left, top-right,
// bottom-left, bottom-right) and texture rectangle.
struct CCShownQuad {
    float corners[8];
    float uMin, vMin, uMax, vMax;
    bool empty = false;  // a trimmed part of no area

    // The whole image on those corners.
    static CCShownQuad Whole(const CCImage& image, const float (&corners)[8]) {
        CCShownQuad quad;
        for (int i = 0; i < 8; ++i) {
            quad.corners[i] = corners[i];
        }
        quad.uMin = image.m_uMin;
        quad.vMin = image.m_vMin;
        quad.uMax = image.m_uMax;
        quad.vMax = image.m_vMax;
        return quad;
    }
    // True when the quad maps one texel of `texture` onto each pixel of the
    // surface of that size, texel centres on pixel centres.
    bool TexelPerPixel(const CCTexture& texture, float surfaceWidth, float surfaceHeight) const;
};

class CCTrimRules {
public:
    CCTrimRules(float surfaceWidth, float surfaceHeight)
        : m_surfaceWidth(surfaceWidth), m_surfaceHeight(surfaceHeight) {}

    void SetOn(bool on) { m_on = on; }
    bool IsOn() const { return m_on; }
    // The boxes where this frame's images are drawn whole.
    void SetWholeDrawingBoxes(std::vector<CCScreenBox> boxes) { m_wholeBoxes = std::move(boxes); }
    // A new frame: no whole-drawing box, no part drawn yet.
    void BeginFrame();

    // What to draw of the image on those corners, sampled by linear filtering
    // or not: its trimmed part where the rules allow (and from now on that
    // part's place is taken), else the whole image. `parallelogram`: the
    // corners are DrawImage's, the only ones whose part can be drawn alone.
    CCShownQuad Shown(const CCImage& image, const float (&corners)[8], bool parallelogram,
                      bool linear) {
        // Most images have no trimmed part: their test stays inline.
        if (parallelogram && m_on && image.m_trimmed) {
            return ShownOfTrimmed(image, corners, linear);
        }
        return CCShownQuad::Whole(image, corners);
    }

private:
    CCShownQuad ShownOfTrimmed(const CCImage& image, const float (&corners)[8], bool linear);
    // The image's trimmed part of the quad.
    static CCShownQuad TrimmedQuad(const CCImage& image, const float (&corners)[8]);
    // True when the quad's box comes near one of the boxes where images are
    // drawn whole.
    bool TouchesWholeBox(const float (&corners)[8]) const;
    // Marks the cells of the surface under the quad's box as lying under a
    // trimmed part this frame; false, marking nothing, when one of them
    // already does.
    bool ClaimTrimmedCells(const float (&corners)[8]);

    float m_surfaceWidth;
    float m_surfaceHeight;
    bool m_on = true;
    std::vector<CCScreenBox> m_wholeBoxes;
    // Cells of kTrimCell pixels square, one byte each, bottom row first:
    // 1 where a trimmed part that is not of one texel per pixel lies.
    static constexpr int kTrimCell = 4;
    std::vector<unsigned char> m_trimmedCells;
    bool m_trimmedCellsUsed = false;
};
