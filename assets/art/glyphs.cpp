// The bitmap font: one picture per character code in three sizes. The game
// hangs every glyph from its top-left corner at the pen and steps the pen by a
// fixed advance, so all glyphs of a size share one cell and one baseline.
#include <cstddef>
#include <iterator>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/text.h"
#include "engine/bitmap_font.h"

namespace assets {
namespace {

// How the glyphs of one of the font's sizes are painted; the names, the cell
// (advance x size) and the codes are the font's own.
struct GlyphPaint {
    double em, stretch;  // DejaVu Sans Mono Bold, widened to fill the advance
    double baseline;     // from the cell top; puts the letters' middle where the game expects it
    double outline;
};

// In the order of kGlyphStyles: sizes 16, 20 and 30.
constexpr GlyphPaint kPaints[] = {
    {12.0, 1.0, 12.5, 2.0},
    {17.0, 1.12, 15.5, 2.6},
    {24.0, 1.1, 22.0, 3.2},
};
static_assert(std::size(kPaints) == std::size(kGlyphStyles));

}  // namespace

const std::vector<int>& GlyphCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        for (const CCGlyphRange& range : kGlyphSet) {
            for (int code = range.first; code <= range.last; ++code) c.push_back(code);
        }
        return c;
    }();
    return codes;
}

void AddGlyphs(AtlasBuilder& atlas) {
    for (std::size_t i = 0; i < std::size(kGlyphStyles); ++i) {
        const CCGlyphStyle& glyphs = kGlyphStyles[i];
        const GlyphPaint size = kPaints[i];
        for (int code : GlyphCodes()) {
            const std::string name = glyphs.prefix + std::to_string(code);
            atlas.Add(name, glyphs.advance, glyphs.size, [size, code](cairo_t* cr, int w, int) {
                if (code == ' ') return;  // the space is an empty cell
                LabelStyle style;
                style.face = Face::kMonoBold;
                style.size = size.em;
                style.stretchX = size.stretch;
                style.outline = size.outline;
                style.shadow = 0;
                style.top = palette::kWhite;
                style.bottom = Hex(0xe4dcc4);
                const std::string text(1, static_cast<char>(code));
                const double advance = LabelWidth(cr, text, style);
                DrawLabelAt(cr, text, (w - advance) / 2, size.baseline, style);
            });
        }
    }
}

}  // namespace assets
