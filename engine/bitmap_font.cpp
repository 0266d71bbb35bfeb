/*
 * Builds, for one font size, a 256-entry table from byte to atlas image by looking each glyph name
 * up once, then draws a string by stepping a pen one fixed advance per byte.
 */
#include "engine/bitmap_font.h"

#include <string>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"

namespace {

// Sizes 16 and 30 have their own glyphs; 20 and any other size take size 20's.
const CCGlyphStyle& StyleOf(int size) {
    for (const CCGlyphStyle& style : kGlyphStyles) {
        if (style.size == size) return style;
    }
    // Index 1 is the size-20 style, so a size such as 24 gets no prefix and advance 14.
    return kGlyphStyles[1];
}

}  // namespace

std::string CCBitmapFont::GlyphName(int size, int code) {
    return StyleOf(size).prefix + std::to_string(code);
}

// The size is truncated (16.7 gives 16), and every slot starts null, so codes outside kGlyphSet
// draw nothing.
CCBitmapFont::CCBitmapFont(float size) : m_size(static_cast<int>(size)), m_glyphs{} {
    const CCGlyphStyle& style = StyleOf(m_size);
    m_advance = static_cast<float>(style.advance);
    CCTextureManager* textures = CCTextureManager::GetInstance();
    for (const CCGlyphRange& range : kGlyphSet) {
        for (int code = range.first; code <= range.last; ++code) {
            CCImage* glyph = textures->GetImage(GlyphName(m_size, code).c_str());
            m_glyphs[code] = glyph;
            if (glyph != nullptr) {
                glyph->SetAnchor(0.0f, 0.0f);
            }
        }
    }
}

void CCBitmapFont::DrawText(const char* text, float x, float y) const {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (renderer == nullptr || text == nullptr) {
        return;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        // The cast keeps bytes above 127 at indexes 128 to 255 rather than negative ones.
        CCImage* glyph = m_glyphs[static_cast<unsigned char>(*p)];
        if (glyph != nullptr) {
            renderer->DrawImage(glyph, x, y, 0.0f, 1.0f, 1.0f);
        }
        x += m_advance;
    }
}
