#pragma once
// The sprite painters, for pictures that show the game's own pieces (the menu
// scenes). Each paints into its picture's box at the context's origin.
#include <cairo.h>

namespace assets {

void PaintTurret(cairo_t* cr, int kind, int level, bool firing);  // 64 x 64
void PaintBase(cairo_t* cr, int kind);                            // 80 x 80
void PaintEnemy(cairo_t* cr, int kind, int frame);                // 100 x 100
void PaintStone(cairo_t* cr, int index, int frame);               // 80 x 80, frame 1..3

}  // namespace assets
