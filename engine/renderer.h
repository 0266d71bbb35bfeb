#pragma once
// The one path by which the game draws: atlas images as textured quads in a 2D
// frame centred on the surface (x right, y up, one unit per pixel), collected
// in a single vertex batch and handed to OpenGL 1.1 only when a texture change,
// a render-state change, a full batch or Flush forces it. Every state switch
// made here flushes first, so each queued vertex is drawn under the state it
// was queued in; code that changes GL state directly must call Flush first.
//
// Everything runs on the thread that owns the GL context.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cc_box.h"
#include "engine/draw_stats.h"
#include "engine/trim_rules.h"

class CCDrawRecorder;
class CCImage;
class CCTexture;

enum CCBlendMode {
    BLEND_ADDITIVE = 0,    // GL_SRC_ALPHA, GL_ONE
    BLEND_NORMAL = 1,      // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA (also any unknown value)
    BLEND_DEST_ALPHA = 2,  // GL_SRC_ALPHA, GL_DST_ALPHA
};

class CCRenderer {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    static constexpr int kBatchVertices = 2048;
    // A draw that finds this many vertices queued flushes first; six more
    // always fit.
    static constexpr int kFlushThreshold = kBatchVertices - 6;

    // Creates the single renderer for a surface of that size (a GL context
    // must be current) and sets the initial GL state; an existing renderer is
    // returned unchanged. It lives until the process ends.
    static CCRenderer* CreateInstance(int width, int height);
    // The single renderer, or null before CreateInstance.
    static CCRenderer* GetInstance();

    CCRenderer(CreationKey, int width, int height);
    CCRenderer(const CCRenderer&) = delete;
    CCRenderer& operator=(const CCRenderer&) = delete;

    void InitGL();
    // Loads a perspective frustum into the current matrix.
    void SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    // Starts a screen: clears, sets the centred orthographic projection and
    // the 2D state. The colour clear is left to the first quad (see
    // ClearIfPending) or the next Flush, whichever comes first, unless
    // SetDeferredClear is off. Neither flushes nor touches the batch or the
    // bind record.
    void Begin2D();

    void SetLinearFilter(bool on);
    bool GetLinearFilter() const { return m_linearFilter; }
    void BindTexture(CCTexture* texture);
    // The next bind binds even the texture last bound (its GL name may have
    // been deleted and given again).
    void ForgetBoundTexture() { m_boundTextureId = -1; }
    void EnableVertexColors(bool on);
    void SetBlendMode(int mode);  // a CCBlendMode
    void SetLighting(int mode);   // 0 off, 1 the white light; other values only flush
    // Draws what is queued, then lets later quads write only the pixels
    // inside `rect` (a scissor box); null lets them write everywhere again.
    // Begin2D lifts it.
    void SetClip(const CCPixelRect* rect);

    // Queues the image with its anchor at (x, y), turned by angle radians
    // (counter-clockwise) about that point and scaled. A null image, or one
    // whose texture has been removed, draws nothing.
    void DrawImage(CCImage* image, float x, float y, float angle, float scaleX, float scaleY);
    // The four corners DrawImage gives the image: top-left, top-right,
    // bottom-left, bottom-right, each an (x, y) pair.
    static void ImageCorners(const CCImage& image, float x, float y, float angle, float scaleX,
                             float scaleY, float (&corners)[8]);
    // Queues the image mapped onto four corners: top-left, top-right,
    // bottom-left, bottom-right, each an (x, y) pair.
    void DrawImageQuad(CCImage* image, const float corners[8]);
    // Draws and empties the batch, then glFlush (also when it was empty).
    // State switches draw the batch too, but without the glFlush.
    void Flush();
    // Images with clear margins (CCImage::SetTrim) are drawn as their trimmed
    // part under the rules of CCTrimRules (engine/trim_rules.h): where they
    // may touch one of `boxes` they are drawn whole. Begin2D forgets the
    // boxes and the parts. Trimming off, every image is drawn whole.
    void SetWholeDrawingBoxes(std::vector<CCScreenBox> boxes) {
        m_trim.SetWholeDrawingBoxes(std::move(boxes));
    }
    void SetTrimming(bool on) { m_trim.SetOn(on); }
    bool GetTrimming() const { return m_trim.IsOn(); }
    // For code that writes every pixel of the surface itself (a framebuffer
    // blit) where `image` would be drawn unblended over the whole surface:
    // draws what is queued, so that the order holds, leaves out the frame's
    // pending clear, and counts and records the image as drawn there.
    // Without pixel output it only records it: the caller writes nothing
    // either (GetPixelOutput).
    void CoverSurfaceDirectly(CCImage* image);

    // Decodes a PNG file to 8-bit RGBA rows, top row first; null (and no
    // message) when the file cannot be read or decoded. `error`, when given,
    // receives the reason.
    static std::unique_ptr<unsigned char[]> LoadPNG(const char* path, int& width, int& height,
                                                    std::string* error = nullptr);
    // Decodes and uploads a PNG as a texture of its own size, bound on return;
    // null (and no GL name made) when the file cannot be decoded, or when
    // `stop` said yes while it was decoded (*stopped is then set).
    std::unique_ptr<CCTexture> CreateTextureFromPNG(const char* path, std::string* error = nullptr,
                                                    const std::function<bool()>& stop = {},
                                                    bool* stopped = nullptr);

    // Every quad queued from now on is also handed to the recorder (tests
    // only); null stops recording. The recorder is not owned.
    void SetRecorder(CCDrawRecorder* recorder) { m_recorder = recorder; }
    CCDrawRecorder* GetRecorder() const { return m_recorder; }
    // Off (tests that play frames nobody looks at), every draw runs and is
    // recorded as before, but GL gets no quad, clear or glFlush: the frame's
    // pixels are left as they were. State switches still reach GL, so that
    // GL keeps the state the renderer believes it has. Switched between
    // frames.
    void SetPixelOutput(bool on) { m_pixelOutput = on; }
    bool GetPixelOutput() const { return m_pixelOutput; }
    // Off (to compare with), Begin2D clears the colour at once rather than
    // leaving the clear to the frame's first quad, which then never leaves
    // it out. Switched between frames.
    void SetDeferredClear(bool on) { m_deferredClear = on; }
    // Off (to compare with), every bind and state switch reaches GL, also
    // where the renderer believes GL has that state already.
    void SetStateCache(bool on) { m_stateCache = on; }
    // Off (to compare with), a quad of one texel per pixel is sampled by the
    // filter SetLinearFilter chose, linear too, rather than nearest.
    void SetNearestAtTexelPerPixel(bool on) { m_nearestAtTexelPerPixel = on; }

    // What the renderer has handed to GL since the last ResetStats, for the
    // benchmarks (see CCDrawStats).
    using Stats = CCDrawStats::Counts;
    const Stats& GetStats() const { return m_stats.Get(); }
    void ResetStats() { m_stats.Reset(); }
    void SetAreaCounting(bool on) { m_stats.SetAreaCounting(on); }
    // False when the context cannot count (no occlusion queries).
    bool SetPixelCounting(bool on);

    int GetQueuedVertexCount() const { return m_count; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

private:
    // `parallelogram`: the corners are DrawImage's, so that the trimmed part
    // of a trimmed image can be drawn alone.
    void QueueQuad(CCImage* image, const float (&corners)[8], bool parallelogram);
    // Draws and empties the batch without glFlush: a state switch needs the
    // queued vertices drawn under the old state, not handed to the
    // rasteriser at once (a software rasteriser starts a new scene at every
    // glFlush, which costs it a pass over the frame).
    void DrawBatch();
    // How a quad is drawn: blended with the alpha test; opaque, with blending
    // and the alpha test off, for quads that cover what lies below exactly as
    // if blended (an opaque texture, full colour alpha, normal blending); and
    // opaque at white, where the texel replaces the fragment's colour
    // (GL_REPLACE) instead of being multiplied by 1, which gives the same
    // bytes for less work. A switch draws the batch first.
    enum class Drawing { kBlended, kOpaque, kOpaqueWhite };
    void SetDrawing(Drawing drawing);
    Drawing DrawingOf(const CCImage& image) const;
    // True when the image, drawn blended in the state set now, would leave
    // nothing of what lies below it: drawn unblended, it gives the same.
    bool HidesWhatLiesBelow(const CCImage& image) const;
    // True when the quad cannot change a pixel: it lies wholly off the
    // surface, or its colour alpha is 0. Such quads are recorded, not drawn.
    bool LeavesEveryPixel(const CCImage& image, const float (&corners)[8]) const;
    // The filter set on the bound texture; a change draws the batch first.
    void SetLinearSampling(bool linear);
    void ApplyFilter(bool linear);
    // The colour clear of the frame, in the clear colour Begin2D found.
    void ClearColour();
    // The colour clear of Begin2D waits for the frame's first quad: when that
    // quad is opaque and covers the whole surface, every pixel is painted
    // anyway and the clear is left out.
    void ClearIfPending(const CCImage* firstImage, const float (&corners)[8]);

    // `shown`: what was handed to GL, null for nothing.
    void RecordQuad(const CCImage* image, const float (&corners)[8], bool linearFilter,
                    const CCShownQuad* shown);

    int m_boundTextureId = -1;
    bool m_opaqueDrawing = false;   // blending and the alpha test off
    bool m_textureReplace = false;  // GL_REPLACE in place of GL_MODULATE
    bool m_clearPending = false;
    float m_clearColour[4] = {};
    bool m_linearFilter = true;
    bool m_vertexColors = false;
    // The state each quad is queued in (also what the recorder records).
    int m_blendMode = BLEND_NORMAL;
    bool m_boundLinear = true;
    // The filter GL has on the bound texture: nearest in place of linear
    // where the pixels come out the same.
    bool m_appliedLinear = true;
    bool m_lighting = false;
    bool m_clipped = false;
    CCDrawRecorder* m_recorder = nullptr;
    bool m_pixelOutput = true;
    bool m_deferredClear = true;
    bool m_stateCache = true;
    bool m_nearestAtTexelPerPixel = true;
    float m_width;
    float m_height;

    // The batch: tightly packed client arrays for glDrawArrays.
    float m_positions[kBatchVertices * 2];
    float m_uvs[kBatchVertices * 2];
    float m_colors[kBatchVertices * 4];
    int m_count = 0;
    CCDrawStats m_stats;
    CCTrimRules m_trim;
};

// While it lives, the renderer draws trimmed images whole (SetTrimming off).
class CCWholeImages {
public:
    CCWholeImages()
        : m_renderer(CCRenderer::GetInstance()),
          m_trimming(m_renderer != nullptr && m_renderer->GetTrimming()) {
        if (m_renderer) m_renderer->SetTrimming(false);
    }
    ~CCWholeImages() {
        if (m_renderer) m_renderer->SetTrimming(m_trimming);
    }
    CCWholeImages(const CCWholeImages&) = delete;
    CCWholeImages& operator=(const CCWholeImages&) = delete;

private:
    CCRenderer* m_renderer;
    bool m_trimming;
};
