/*
 * Builds a glyph library from the game folder and matches it against screenshots. Load scans each
 * .xml atlas in the folder, keeps the sprites whose names are glyph names, and copies their RGBA
 * rows out of the atlas PNG into a map keyed by name. Find turns a font size and character code
 * into such a name. Match and Read move a pen from a centred point by a fixed advance per size. At
 * each step, Count compares every opaque glyph pixel with the screenshot. Load must succeed first,
 * or neither finds any glyph.
 */
#include "app_screen_text.h"

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/renderer.h"

namespace e2e {
namespace {

// A glyph name is one to three decimal digits, optionally after "s_" or "b_": "b_65" passes, while
// "b_" and "1234" fail.
bool IsGlyphName(const std::string& name) {
    std::string digits = name;
    if (digits.rfind("s_", 0) == 0 || digits.rfind("b_", 0) == 0) digits = digits.substr(2);
    if (digits.empty() || digits.size() > 3) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Size 16 names take "s_", size 30 names take "b_", and any other size is bare, so (30, 'A') gives
// "b_65".
std::string GlyphName(int size, unsigned char code) {
    const std::string number = std::to_string(code);
    if (size == 16) return "s_" + number;
    if (size == 30) return "b_" + number;
    return number;
}

// The share of a glyph's opaque pixels that must be seen for Read to take it,
// as for a text to count as shown.
constexpr double kReadShare = 0.97;

// Every character of a size is taken as equally wide, so the pen steps 8, 17 or 14 pixels whatever
// the glyph's own width.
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
            // The atlas PNG is loaded only once a glyph sprite appears; if that load fails, the
            // rest of this atlas is skipped.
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
            // Only glyphs wholly inside the picture are read (the sums in
            // long long: an atlas may hold any int).
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || static_cast<long long>(x) + w > width ||
                static_cast<long long>(y) + h > height)
                continue;
            Glyph glyph;
            glyph.width = w;
            glyph.height = h;
            for (int row = 0; row < h; ++row) {
                // Four bytes per pixel, starting at column x of atlas row y + row.
                const unsigned char* from = pixels.get() + ((y + row) * width + x) * 4;
                glyph.rgba.insert(glyph.rgba.end(), from, from + w * 4);
            }
            // A sprite name seen again in a later atlas replaces the earlier glyph.
            m_glyphs[name] = std::move(glyph);
        }
    }
    // One probe glyph per font size stands for the whole font.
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

void ScreenText::Count(const Glyph& glyph, const Image& shot, int x, int y, int* opaque,
                       int* shown) {
    constexpr int kTolerance = 6;
    for (int gy = 0; gy < glyph.height; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
            const unsigned char* p = &glyph.rgba[(gy * glyph.width + gx) * 4];
            // Only fully opaque pixels are compared; partly transparent ones take on the
            // background's colour.
            if (p[3] != 255) continue;
            ++*opaque;
            const int sx = x + gx;
            const int sy = y + gy;
            // Opaque pixels that fall off the screenshot still count as opaque but never as shown,
            // which lowers the share.
            if (sx < 0 || sy < 0 || sx >= shot.Width() || sy >= shot.Height()) continue;
            const Rgb got = shot.At(sx, sy);
            if (std::abs(got.r - p[0]) <= kTolerance && std::abs(got.g - p[1]) <= kTolerance &&
                std::abs(got.b - p[2]) <= kTolerance) {
                ++*shown;
            }
        }
    }
}

double ScreenText::Match(const Image& shot, int left, int top, int size, const std::string& text,
                         int x, int y) const {
    int opaque = 0;
    int shown = 0;
    // The centred origin is the client area's middle, with y pointing up: for top 0, y 360 gives
    // pen row 24.
    int penX = left + 512 + x;
    const int penY = top + 384 - y;
    for (unsigned char code : text) {
        // A character without a glyph, such as a space, adds no pixels but still moves the pen on.
        if (const Glyph* glyph = Find(size, code)) Count(*glyph, shot, penX, penY, &opaque, &shown);
        penX += Advance(size);
    }
    // With no opaque pixels the share is 0, so a text made only of such characters never counts as
    // shown.
    return opaque == 0 ? 0.0 : static_cast<double>(shown) / opaque;
}

std::string ScreenText::Read(const Image& shot, int left, int top, int size,
                             const std::string& alphabet, int x, int y) const {
    std::string text;
    int penX = left + 512 + x;
    const int penY = top + 384 - y;
    for (;; penX += Advance(size)) {
        char best = 0;
        int bestPixels = 0;
        for (unsigned char code : alphabet) {
            const Glyph* glyph = Find(size, code);
            if (!glyph) continue;
            int opaque = 0;
            int shown = 0;
            Count(*glyph, shot, penX, penY, &opaque, &shown);
            // Among the glyphs that pass, the one with more opaque pixels wins; on a tie, the
            // first one in `alphabet` stays.
            if (opaque > bestPixels && shown >= kReadShare * opaque) {
                best = static_cast<char>(code);
                bestPixels = opaque;
            }
        }
        // This is the loop's only exit, so every read ends at a place with no glyph, at the latest
        // past the screen's edge.
        if (best == 0) return text;
        text += best;
    }
}

}  // namespace e2e
