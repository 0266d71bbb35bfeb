#pragma once
// What the renderer has handed to GL since the last Reset, for the
// benchmarks: glDrawArrays calls, glFlush calls, quads, and, while area
// counting is on, the on-screen area of those quads in pixels (every pixel a
// quad covers is shaded, even where its texture is clear). While pixel
// counting is on (and the context has occlusion queries), every batch is
// counted by a query: the pixels its quads wrote, that is all of an opaque
// quad's and those of a blended quad that pass the alpha test (texel alpha
// above 0), opaque and blended apart: the least the frame could have shaded.
// Each query is waited for, so a counted frame is slow.
class CCDrawStats {
public:
    struct Counts {
        long drawCalls = 0;
        long flushes = 0;
        long quads = 0;
        double area = 0.0;
        long opaquePixels = 0;
        long blendedPixels = 0;
    };

    const Counts& Get() const { return m_counts; }
    void Reset() { m_counts = Counts{}; }
    void SetAreaCounting(bool on) { m_countArea = on; }
    // False when the context cannot count (no occlusion queries). Between
    // batches, with the context current.
    bool SetPixelCounting(bool on);

    // A quad handed to GL (corners as the renderer queues them) on a surface
    // of that size centred on the origin.
    void CountQuad(const float (&corners)[8], float surfaceWidth, float surfaceHeight) {
        ++m_counts.quads;
        if (m_countArea) {
            m_counts.area += AreaOnSurface(corners, surfaceWidth, surfaceHeight);
        }
    }
    // Every pixel of the surface written unblended by other means than a
    // quad, counted as one opaque quad over it.
    void CountSurfaceCover(float surfaceWidth, float surfaceHeight);
    void CountFlush() { ++m_counts.flushes; }
    // Around the glDrawArrays of one batch, drawn opaque or blended.
    void BeginBatch();
    void EndBatch(bool opaque);

private:
    static double AreaOnSurface(const float (&corners)[8], float surfaceWidth, float surfaceHeight);

    Counts m_counts;
    bool m_countArea = false;
    bool m_countPixels = false;
    unsigned int m_pixelQuery = 0;
};
