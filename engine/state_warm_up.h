#pragma once
// A software rasteriser builds the pixel code of every combination of state it
// meets (blending, filter, texture shape, lighting) the first time it draws in
// it, which costs it tens of milliseconds each: a frame that meets several new
// ones stalls. Drawing one pixel in each combination the screens use, while
// loading, builds them before any frame needs them.

// The shape of a texture as the rasteriser's pixel code tells it apart: sides
// of powers of two or not.
enum class CCWarmTexture {
    kPowerOfTwo,     // the atlases
    kNotPowerOfTwo,  // neither side (the full-screen pictures, the thumbnails)
};

struct CCWarmState {
    CCWarmTexture texture;
    int blendMode;  // a CCBlendMode
    bool linear;    // linear filtering (else nearest)
    bool opaque;    // an opaque picture at full colour: drawn unblended
    bool lit;       // SetLighting(1)
};

// Draws one pixel in each state, at the surface's bottom-left corner, into the
// back buffer (the next frame paints every pixel again, by its clear or its
// covering first picture), and none into a test's recorder. Between frames
// only; leaves the renderer as every screen finds it: normal blending, vertex
// colours on, linear filtering, no light, nothing queued.
void WarmDriverStates(const CCWarmState* states, int count);
