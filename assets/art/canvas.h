#pragma once
// Cairo surfaces and contexts as owned values, and the one way pictures leave
// the generator: straight-alpha 8-bit RGBA PNG files.
#include <cairo.h>

#include <memory>
#include <string>

namespace assets {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A cleared (fully transparent) ARGB32 surface; null when cairo cannot make one.
Surface MakeSurface(int width, int height);
Context MakeContext(cairo_surface_t* surface);

// Writes the surface as an 8-bit RGBA, non-interlaced PNG with straight alpha.
// Cairo keeps premultiplied native-endian ARGB; this converts every pixel.
// `stored` leaves the pixel data uncompressed.
bool WritePng(cairo_surface_t* surface, const std::string& path, bool stored = false);

// Gives fully transparent pixels the colour of their nearest painted neighbour
// (two passes), so linear filtering at sprite edges does not pull in black.
// The colour sits in pixels of alpha 0, which premultiplied cairo cannot hold:
// call it last, right before WritePng, and draw nothing on the surface after.
void BleedTransparentColour(cairo_surface_t* surface);

// Turns the painted pixels of a rectangle to grey (luma), darkened by `shade`
// (1 keeps the brightness), keeping alpha.
void Desaturate(cairo_surface_t* surface, int x, int y, int w, int h, double shade);

}  // namespace assets
