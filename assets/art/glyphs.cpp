// The bitmap font: one picture per character code in three sizes. The game
// hangs every glyph from its top-left corner at the pen and steps the pen by a
// fixed advance, so all glyphs of a size share one cell and one baseline.
#include <string>

#include "assets/art/modules.h"
#include "assets/art/text.h"

namespace assets {
namespace {

struct GlyphSize {
    const char* prefix;  // image name = prefix + decimal code
    int cellW, cellH;    // cell = advance x line height
    double em, stretch;  // DejaVu Sans Mono Bold, widened to fill the advance
    double baseline;     // from the cell top; puts the letters' middle where the game expects it
    double outline;
};

constexpr GlyphSize kSizes[] = {
    {"s_", 8, 16, 12.0, 1.0, 12.5, 2.0},
    {"", 14, 20, 17.0, 1.12, 15.5, 2.6},
    {"b_", 17, 30, 24.0, 1.1, 22.0, 3.2},
};

}  // namespace

const std::vector<int>& GlyphCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c = {32, 33, 36, 37};
        for (int i = 42; i <= 58; ++i) c.push_back(i);
        c.push_back(61);
        c.push_back(63);
        for (int i = 65; i <= 90; ++i) c.push_back(i);
        for (int i = 97; i <= 122; ++i) c.push_back(i);
        return c;
    }();
    return codes;
}

void AddGlyphs(AtlasBuilder& atlas) {
    for (const GlyphSize& size : kSizes) {
        for (int code : GlyphCodes()) {
            const std::string name = size.prefix + std::to_string(code);
            atlas.Add(name, size.cellW, size.cellH, [size, code](cairo_t* cr, int w, int) {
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
