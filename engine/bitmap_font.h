#pragma once
// Single-line monospaced text drawn from atlas images, one per character code:
// "s_<code>" for size 16 (advance 8), "b_<code>" for size 30 (advance 17), and
// "<code>" for size 20 and any other size (advance 14), the code in decimal.
// Only 75 codes have glyphs (space ! $ % * + , - . / 0-9 : = ? A-Z a-z); any
// other byte, and any glyph missing from the atlases, draws nothing but still
// moves the pen on by one advance.
//
// The atlases with the glyph images must be loaded before a font is made.
// The tables below are also what the content generator paints the glyphs from.

#include <string>

class CCImage;

// One size as the atlases hold it: the image of a code is named prefix +
// decimal code, and every glyph of the size fills one cell of advance x size
// pixels.
struct CCGlyphStyle {
    int size;
    const char* prefix;
    int advance;
};
inline constexpr CCGlyphStyle kGlyphStyles[] = {{16, "s_", 8}, {20, "", 14}, {30, "b_", 17}};

// The character codes that have glyphs, as ranges first to last.
struct CCGlyphRange {
    int first;
    int last;
};
inline constexpr CCGlyphRange kGlyphSet[] = {
    {32, 33}, {36, 37}, {42, 58}, {61, 61}, {63, 63}, {65, 90}, {97, 122},
};

class CCBitmapFont {
public:
    static constexpr int kGlyphCodes = 256;

    // Looks every glyph up once and anchors it at its top-left corner.
    explicit CCBitmapFont(float size);

    // Draws the text with its first glyph's top-left corner at (x, y), under
    // the renderer's current state. A null text draws nothing.
    void DrawText(const char* text, float x, float y) const;

    int GetSize() const { return m_size; }
    float GetAdvance() const { return m_advance; }
    // The glyph of a character code, or null when it has none.
    CCImage* GetGlyph(unsigned char code) const { return m_glyphs[code]; }
    // The atlas image that a font of that size draws a character code with.
    static std::string GlyphName(int size, int code);

private:
    int m_size;
    CCImage* m_glyphs[kGlyphCodes];  // images belong to the texture manager
    float m_advance;
};
