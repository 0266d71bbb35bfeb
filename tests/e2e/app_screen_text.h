#pragma once
// Reads the game's bitmap-font texts off a screenshot: the glyph images are
// taken from the atlases of the game folder, and a text counts as shown when
// the opaque pixels of its glyphs appear unchanged where the game draws them.
#include <map>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e {

class ScreenText {
public:
    // Loads every glyph of the three font sizes; false (see Error) without them.
    bool Load(const std::string& gameFolder);
    const std::string& Error() const { return m_error; }

    // The share (0 to 1) of the opaque glyph pixels of `text`, drawn in the font
    // of `size` (16, 20 or 30) with its first glyph's top-left corner at the
    // centred point (x, y) of a 1024 x 768 client area whose top-left corner is
    // at (left, top) of the screenshot, that the screenshot shows.
    double Match(const Image& shot, int left, int top, int size, const std::string& text, int x,
                 int y) const;

    // The text that the screenshot shows from the centred point (x, y) on,
    // read glyph by glyph out of `alphabet`: at each place the glyph whose
    // opaque pixels are shown (as Match counts a text shown), the one with the
    // most of them where several are (a "1" lies inside a "4"); reading stops
    // at the first place that shows none of them.
    std::string Read(const Image& shot, int left, int top, int size, const std::string& alphabet,
                     int x, int y) const;

private:
    struct Glyph {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;  // rows from the top
    };
    const Glyph* Find(int size, unsigned char code) const;
    // Counts the glyph's opaque pixels and those that the screenshot shows
    // with the glyph's top-left corner at screen pixel (x, y).
    static void Count(const Glyph& glyph, const Image& shot, int x, int y, int* opaque, int* shown);

    std::map<std::string, Glyph> m_glyphs;
    std::string m_error;
};

}  // namespace e2e
