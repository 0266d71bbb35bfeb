#pragma once
// Text painted into pictures: DejaVu faces loaded through FreeType, and the
// outlined, gradient-filled lettering that every label of the game shares.
#include <cairo.h>

#include <string>

#include "assets/art/paint.h"

namespace assets {

enum class Face { kMonoBold, kSansBold, kSerifBold };

// The face, loaded once per process from the DejaVu files; when a file is
// missing the generator falls back to cairo's own font lookup and says so.
cairo_font_face_t* GetFace(Face face);

struct LabelStyle {
    Face face = Face::kSansBold;
    double size = 20;           // em size in pixels
    Rgb top = palette::kCream;  // fill at the top of the letters
    Rgb bottom = Hex(0xd8cba0);
    double outline = 3;     // dark outline width, 0 for none
    double shadow = 1.5;    // drop shadow offset down-right, 0 for none
    double stretchX = 1.0;  // horizontal scale of the letters
};

// Paints `text` centred on (cx, cy), where cy is the middle of the capitals.
void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, const LabelStyle& s);

// Paints `text` with its baseline starting at (x, baseline), left aligned.
void DrawLabelAt(cairo_t* cr, const std::string& text, double x, double baseline,
                 const LabelStyle& s);

// Width of `text` in the style, in pixels.
double LabelWidth(cairo_t* cr, const std::string& text, const LabelStyle& s);

}  // namespace assets
