#pragma once
// Every image name the game looks up, spelt as the game formats it, grouped
// by the phase in which it is looked up.
#include <string>
#include <vector>

namespace art_test {

// Taken by the world constructor after "z4.xml" and "568_menubackimage.xml".
std::vector<std::string> StartupNames();

// Taken after the five atlases of the loading pass: the image fields of the
// world, then the effect images and the glyphs of the three font sizes.
std::vector<std::string> LoadingPassNames();

// The 23 effect images, in the order of the world's effect table.
const std::vector<std::string>& EffectNames();

// The 75 character codes of the font, and the glyph name of a code per size.
const std::vector<int>& GlyphCodes();
std::string GlyphName(int size, int code);

}  // namespace art_test
