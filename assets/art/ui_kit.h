#pragma once
// The interface's plates and round buttons, shared by the HUD, the dialogs and
// the menu pictures.
#include <cairo.h>

#include "assets/art/paint.h"

namespace assets {

struct PlateLook {
    Rgb top, bottom, rim;
    double rimWidth;
};

constexpr PlateLook kSlatePlate{Hex(0x41566f), Hex(0x19222e), palette::kGold, 2.5};

// A rounded plate: vertical body gradient, rim, a glint along the top edge.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r, const PlateLook& look,
           double alpha = 1.0);

// A slate dome with a metal ring.
void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb face, Rgb rim);

}  // namespace assets
