#include "app_screen_text.h"

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/renderer.h"

namespace e2e {
namespace {

bool IsGlyphName(const std::string& name) {
    std::string digits = name;
    if (digits.rfind("s_", 0) == 0 || digits.rfind("b_", 0) == 0) digits = digits.substr(2);
    if (digits.empty() || digits.size() > 3) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string GlyphName(int size, unsigned char code) {
    const std::string number = std::to_string(code);
    if (size == 16) return "s_" + number;
    if (size == 30) return "b_" + number;
    return number;
}

int Advance(int size) {
    return size == 16 ? 8 : size == 30 ? 17 : 14;
}

}  // namespace

bool ScreenText::Load(const std::string& gameFolder) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(gameFolder)) {
        if (entry.path().extension() != ".xml") continue;
        TiXmlDocument doc(entry.path().string());
        if (!doc.LoadFile()) continue;
        TiXmlElement* atlas = doc.RootElement();
        if (!atlas || !atlas->Attribute("imagePath")) continue;
        std::unique_ptr<unsigned char[]> pixels;
        int width = 0;
        int height = 0;
        for (TiXmlElement* s = atlas->FirstChildElement("sprite"); s;
             s = s->NextSiblingElement("sprite")) {
            const char* name = s->Attribute("n");
            if (!name || !IsGlyphName(name)) continue;
            if (!pixels) {
                const std::string png = gameFolder + "/" + atlas->Attribute("imagePath");
                pixels = CCRenderer::LoadPNG(png.c_str(), width, height);
                if (!pixels) break;
            }
            int x = 0, y = 0, w = 0, h = 0;
            s->QueryIntAttribute("x", &x);
            s->QueryIntAttribute("y", &y);
            s->QueryIntAttribute("w", &w);
            s->QueryIntAttribute("h", &h);
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height) continue;
            Glyph glyph;
            glyph.width = w;
            glyph.height = h;
            for (int row = 0; row < h; ++row) {
                const unsigned char* from = pixels.get() + ((y + row) * width + x) * 4;
                glyph.rgba.insert(glyph.rgba.end(), from, from + w * 4);
            }
            m_glyphs[name] = std::move(glyph);
        }
    }
    if (!Find(20, '0') || !Find(30, 'A') || !Find(16, 'a')) {
        m_error = "no glyphs of the three font sizes in " + gameFolder;
        return false;
    }
    return true;
}

const ScreenText::Glyph* ScreenText::Find(int size, unsigned char code) const {
    auto found = m_glyphs.find(GlyphName(size, code));
    return found == m_glyphs.end() ? nullptr : &found->second;
}

double ScreenText::Match(const Image& shot, int left, int top, int size, const std::string& text,
                         int x, int y) const {
    constexpr int kTolerance = 6;
    int opaque = 0;
    int shown = 0;
    int penX = left + 512 + x;
    const int penY = top + 384 - y;
    for (unsigned char code : text) {
        if (const Glyph* glyph = Find(size, code)) {
            for (int gy = 0; gy < glyph->height; ++gy) {
                for (int gx = 0; gx < glyph->width; ++gx) {
                    const unsigned char* p = &glyph->rgba[(gy * glyph->width + gx) * 4];
                    if (p[3] != 255) continue;
                    ++opaque;
                    const int sx = penX + gx;
                    const int sy = penY + gy;
                    if (sx < 0 || sy < 0 || sx >= shot.Width() || sy >= shot.Height()) continue;
                    const Rgb got = shot.At(sx, sy);
                    if (std::abs(got.r - p[0]) <= kTolerance &&
                        std::abs(got.g - p[1]) <= kTolerance &&
                        std::abs(got.b - p[2]) <= kTolerance) {
                        ++shown;
                    }
                }
            }
        }
        penX += Advance(size);
    }
    return opaque == 0 ? 0.0 : static_cast<double>(shown) / opaque;
}

}  // namespace e2e
