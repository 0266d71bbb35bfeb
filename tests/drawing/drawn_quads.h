#pragma once
// Checks of what a drawer queued, read from the renderer's recorder: which
// image went where, turned and scaled how, in which colour, blend mode and
// filter. Expected draws are stated as the drawer's own DrawImage arguments
// (image, x, y, angle, scale) and compared with the recorded corners, which
// follow from the image's size and anchor, so a test reads in the numbers of
// the drawing rules.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/draw_recorder.h"
#include "engine/image.h"
#include "engine/renderer.h"

namespace qvtest {

inline constexpr float kDegree = 0.017453292f;

// Records every quad the renderer queues while it lives.
class RecordedDraws {
public:
    RecordedDraws() { CCRenderer::GetInstance()->SetRecorder(&m_recorder); }
    ~RecordedDraws() { CCRenderer::GetInstance()->SetRecorder(nullptr); }
    RecordedDraws(const RecordedDraws&) = delete;
    RecordedDraws& operator=(const RecordedDraws&) = delete;

    const std::vector<CCDrawnQuad>& Quads() const { return m_recorder.Quads(); }
    const CCDrawnQuad& operator[](size_t i) const { return m_recorder.Quads().at(i); }
    size_t size() const { return m_recorder.Quads().size(); }
    void Clear() { m_recorder.Clear(); }

    // The quads of one image, in drawing order.
    std::vector<CCDrawnQuad> Of(const CCImage* image) const {
        std::vector<CCDrawnQuad> found;
        for (const CCDrawnQuad& q : Quads()) {
            if (q.image == image) found.push_back(q);
        }
        return found;
    }
    // Index of the first quad of the image at or after `from`, or -1.
    int Find(const CCImage* image, size_t from = 0) const {
        for (size_t i = from; i < size(); ++i) {
            if (Quads()[i].image == image) return static_cast<int>(i);
        }
        return -1;
    }

private:
    CCDrawRecorder m_recorder;
};

// One DrawImage call as a drawer makes it.
struct ImageDraw {
    const CCImage* image;
    float x;
    float y;
    float angle = 0.0f;  // radians
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

inline ImageDraw At(const CCImage* image, float x, float y, float scale = 1.0f,
                    float angle = 0.0f) {
    return {image, x, y, angle, scale, scale};
}

// The corners that DrawImage gives such a call: the image's anchor on (x, y),
// its size scaled, turned counter-clockwise about (x, y).
inline void CornersOf(const ImageDraw& d, float out[8]) {
    const float w = d.image->m_width * d.scaleX;
    const float h = d.image->m_height * d.scaleY;
    const float left = d.x - d.scaleX * d.image->m_anchorX;
    const float top = d.y + d.scaleY * d.image->m_anchorY;
    const float raw[8] = {left, top, left + w, top, left, top - h, left + w, top - h};
    const float c = std::cos(d.angle);
    const float s = std::sin(d.angle);
    for (int i = 0; i < 8; i += 2) {
        const float dx = raw[i] - d.x;
        const float dy = raw[i + 1] - d.y;
        out[i] = d.x + dx * c - dy * s;
        out[i + 1] = d.y + dx * s + dy * c;
    }
}

inline std::string Describe(const CCDrawnQuad& q) {
    std::ostringstream text;
    text << "quad of image " << q.image << " (" << (q.image ? q.image->m_width : 0) << " x "
         << (q.image ? q.image->m_height : 0) << ") corners";
    for (int i = 0; i < 8; i += 2) text << " (" << q.corners[i] << ", " << q.corners[i + 1] << ")";
    text << " colour (" << q.color.r << ", " << q.color.g << ", " << q.color.b << ", " << q.color.a
         << ") blend " << q.blendMode << (q.linearFilter ? " linear" : " nearest")
         << (q.lighting ? " lit" : "");
    return text.str();
}

inline ::testing::AssertionResult SameCorners(const CCDrawnQuad& q, const float expected[8],
                                              float tolerance = 0.02f) {
    for (int i = 0; i < 8; ++i) {
        if (std::fabs(q.corners[i] - expected[i]) > tolerance) {
            std::ostringstream text;
            text << Describe(q) << "\n  expected corners";
            for (int j = 0; j < 8; j += 2)
                text << " (" << expected[j] << ", " << expected[j + 1] << ")";
            return ::testing::AssertionFailure() << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// The quad is the draw d: its image, and the corners of its place, turn and
// scale.
inline ::testing::AssertionResult IsDraw(const CCDrawnQuad& q, const ImageDraw& d,
                                         float tolerance = 0.02f) {
    if (q.image != d.image) {
        return ::testing::AssertionFailure()
               << "expected image " << d.image << ", got " << Describe(q);
    }
    float expected[8];
    CornersOf(d, expected);
    return SameCorners(q, expected, tolerance);
}

inline ::testing::AssertionResult HasColour(const CCDrawnQuad& q, float r, float g, float b,
                                            float a, float tolerance = 0.001f) {
    if (std::fabs(q.color.r - r) > tolerance || std::fabs(q.color.g - g) > tolerance ||
        std::fabs(q.color.b - b) > tolerance || std::fabs(q.color.a - a) > tolerance) {
        return ::testing::AssertionFailure() << "expected colour (" << r << ", " << g << ", " << b
                                             << ", " << a << "), got " << Describe(q);
    }
    return ::testing::AssertionSuccess();
}

// The text that the glyph quads from `first` on spell in `font` (at most
// `limit` of them, so that two texts drawn one after the other in the same
// font read apart), and where its first glyph's top-left corner lies.
struct DrawnText {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    size_t end = 0;  // index after the last glyph
};

inline DrawnText ReadText(const RecordedDraws& draws, const CCBitmapFont& font, size_t first,
                          size_t limit = std::string::npos) {
    DrawnText read;
    read.end = first;
    for (size_t i = first; i < draws.size() && read.text.size() < limit; ++i) {
        char found = 0;
        for (int code = 1; code < CCBitmapFont::kGlyphCodes && found == 0; ++code) {
            if (font.GetGlyph(static_cast<unsigned char>(code)) == draws[i].image) {
                found = static_cast<char>(code);
            }
        }
        if (found == 0) break;
        if (read.text.empty()) {
            read.x = draws[i].corners[0];
            read.y = draws[i].corners[1];
        }
        read.text += found;
        read.end = i + 1;
    }
    return read;
}

// One step of an expected drawing sequence: an image draw, or a text whose
// first glyph's top-left corner lies at (x, y), in the sequence's font or in
// a font of its own.
struct Step {
    ImageDraw draw;
    std::string text;
    const CCBitmapFont* font = nullptr;
};

inline Step Img(const CCImage* image, float x, float y, float scale = 1.0f) {
    return {At(image, x, y, scale), std::string()};
}
inline Step Text(const std::string& text, float x, float y, const CCBitmapFont* font = nullptr) {
    return {At(nullptr, x, y), text, font};
}

// The quads from `first` on are exactly the steps, in order; returns the
// index after the last one (or the size of the record on a mismatch).
inline size_t ExpectSteps(const RecordedDraws& draws, const CCBitmapFont& font, size_t first,
                          const std::vector<Step>& steps, const std::string& what) {
    size_t at = first;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (at >= draws.size()) {
            ADD_FAILURE() << what << ": step " << i << " not drawn";
            return draws.size();
        }
        if (!step.text.empty()) {
            const DrawnText read =
                ReadText(draws, step.font ? *step.font : font, at, step.text.size());
            EXPECT_EQ(read.text, step.text) << what << ": text of step " << i;
            EXPECT_NEAR(read.x, step.draw.x, 0.02f) << what << ": text " << step.text;
            EXPECT_NEAR(read.y, step.draw.y, 0.02f) << what << ": text " << step.text;
            if (read.text != step.text) return draws.size();
            at = read.end;
        } else {
            const ::testing::AssertionResult same = IsDraw(draws[at], step.draw);
            EXPECT_TRUE(same) << what << ": step " << i;
            if (!same) return draws.size();
            ++at;
        }
    }
    return at;
}

}  // namespace qvtest
