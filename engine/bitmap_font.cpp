#include "engine/bitmap_font.h"

#include <cstdio>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"

namespace {

struct GlyphRange {
    int first;
    int last;
};

// The characters the game's texts use.
constexpr GlyphRange kGlyphSet[] = {
    {32, 33}, {36, 37}, {42, 58}, {61, 61}, {63, 63}, {65, 90}, {97, 122},
};

struct SizeStyle {
    const char* pattern;
    float advance;
};

SizeStyle StyleOf(int size) {
    switch (size) {
        case 16:
            return {"s_%d", 8.0f};
        case 30:
            return {"b_%d", 17.0f};
        default:
            return {"%d", 14.0f};
    }
}

}  // namespace

CCBitmapFont::CCBitmapFont(float size) : m_size(static_cast<int>(size)), m_glyphs{} {
    const SizeStyle style = StyleOf(m_size);
    m_advance = style.advance;
    CCTextureManager* textures = CCTextureManager::GetInstance();
    for (const GlyphRange& range : kGlyphSet) {
        for (int code = range.first; code <= range.last; ++code) {
            char name[16];
            std::snprintf(name, sizeof(name), style.pattern, code);
            CCImage* glyph = textures->GetImage(name);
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
        CCImage* glyph = m_glyphs[static_cast<unsigned char>(*p)];
        if (glyph != nullptr) {
            renderer->DrawImage(glyph, x, y, 0.0f, 1.0f, 1.0f);
        }
        x += m_advance;
    }
}
