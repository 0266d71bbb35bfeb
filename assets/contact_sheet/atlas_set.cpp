/*
 * Reads texture-atlas XML files, each a TextureAtlas root with an imagePath PNG and child elements
 * giving n, x, y, w, h. It keeps one cairo surface per PNG, shared by every atlas that names it,
 * and indexes every sub-image by name. DrawImage cuts one sub-rectangle into a temporary surface,
 * multiplies it by a tint and paints it transformed. DrawWedgeDisc writes straight into an image
 * surface's pixels, wrapping an image around a ring. The set owns the PNG surfaces, and Images
 * hold raw pointers to them.
 */
#include "assets/contact_sheet/atlas_set.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sheet {

// Each PNG surface is freed once, as m_textures is keyed by path.
AtlasSet::~AtlasSet() {
    for (auto& t : m_textures) cairo_surface_destroy(t.second);
}

bool AtlasSet::Load(const std::string& xml) {
    TiXmlDocument doc((m_folder + "/" + xml).c_str());
    if (!doc.LoadFile()) {
        std::fprintf(stderr, "contact sheet: cannot read %s\n", xml.c_str());
        return false;
    }
    TiXmlNode* node = doc.FirstChild("TextureAtlas");
    TiXmlElement* root = node ? node->ToElement() : nullptr;
    const char* png = root ? root->Attribute("imagePath") : nullptr;
    if (!png) {
        std::fprintf(stderr, "contact sheet: %s has no TextureAtlas imagePath\n", xml.c_str());
        return false;
    }
    // The reference inserts a null entry on first sight of a PNG, so later XML files naming it
    // reuse the loaded surface.
    cairo_surface_t*& texture = m_textures[png];
    if (!texture) {
        texture = cairo_image_surface_create_from_png((m_folder + "/" + png).c_str());
        if (cairo_surface_status(texture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contact sheet: cannot read %s\n", png);
            return false;
        }
    }
    Atlas atlas{xml,
                png,
                cairo_image_surface_get_width(texture),
                cairo_image_surface_get_height(texture),
                {}};
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        Image image;
        // A missing n gives an empty name. emplace keeps the first image under a repeated name.
        image.name = e->Attribute("n") ? e->Attribute("n") : "";
        image.texture = texture;
        e->QueryIntAttribute("x", &image.x);
        e->QueryIntAttribute("y", &image.y);
        e->QueryIntAttribute("w", &image.w);
        e->QueryIntAttribute("h", &image.h);
        atlas.images.push_back(image);
        m_byName.emplace(image.name, image);
    }
    m_atlases.push_back(atlas);
    return true;
}

// Returns nullptr when the name is absent.
const Image* AtlasSet::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &it->second;
}

void DrawImage(cairo_t* cr, const Image& image, double x, double y, double radians, double sx,
               double sy, Tint tint, double anchorX, double anchorY) {
    // Images with no area draw nothing.
    if (image.w <= 0 || image.h <= 0) return;
    // Cut the rectangle and multiply it by the tint, pixel by pixel.
    cairo_surface_t* cut = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.w, image.h);
    // Larger than cairo's surfaces go: an error surface, without pixels.
    if (cairo_surface_status(cut) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cut);
        return;
    }
    cairo_t* c = cairo_create(cut);
    cairo_set_source_surface(c, image.texture, -image.x, -image.y);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(cut);
    // The stride is counted in 32-bit pixels, not bytes.
    const int stride = cairo_image_surface_get_stride(cut) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cut));
    auto clamp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
    // The order a, r, g, b matches shifts 24, 16, 8, 0 of ARGB32. With a = 0.5 and r = 1, a red
    // byte of 200 becomes 200 × 0.5 + 0.5 = 100.5, stored as 100.
    const double k[4] = {clamp(tint.a), clamp(tint.r), clamp(tint.g), clamp(tint.b)};
    for (int j = 0; j < image.h; ++j) {
        for (int i = 0; i < image.w; ++i) {
            uint32_t& p = px[j * stride + i];
            uint32_t out = 0;
            for (int ch = 0; ch < 4; ++ch) {
                const int shift = 24 - 8 * ch;
                // Premultiplied: colour channels take both their factor and alpha's.
                const double f = ch == 0 ? k[0] : k[ch] * k[0];
                out |= static_cast<uint32_t>(((p >> shift) & 0xff) * f + 0.5) << shift;
            }
            p = out;
        }
    }
    // Needed after writing pixels directly, before cairo reads the surface.
    cairo_surface_mark_dirty(cut);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The angle is negated, so with y pointing down a positive angle turns counter-clockwise on
    // screen. Negative anchors mean the centre.
    cairo_rotate(cr, -radians);
    cairo_scale(cr, sx, sy);
    const double ax = anchorX < 0 ? image.w / 2.0 : anchorX;
    const double ay = anchorY < 0 ? image.h / 2.0 : anchorY;
    cairo_set_source_surface(cr, cut, -ax, -ay);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(cut);
}

// The image repeats every 10° around the ring (u), and v runs from inner to outer, so swapping
// them flips it. Angles run counter-clockwise from +x: at 25° and mid-radius, u = v = 0.5. Colour
// is added to the page, saturating at 255, and page alpha is kept.
void DrawWedgeDisc(cairo_surface_t* page, const Image& image, double cx, double cy, double inner,
                   double outer, Tint tint) {
    cairo_surface_flush(page);
    cairo_surface_flush(image.texture);
    const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    const int ps = cairo_image_surface_get_stride(page) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(page));
    const int ts = cairo_image_surface_get_stride(image.texture) / 4;
    const int tw = cairo_image_surface_get_width(image.texture);
    const int th = cairo_image_surface_get_height(image.texture);
    const auto* tex =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image.texture));
    const double lo = std::min(inner, outer), hi = std::max(inner, outer);
    for (int y = static_cast<int>(cy - hi); y <= static_cast<int>(cy + hi); ++y) {
        for (int x = static_cast<int>(cx - hi); x <= static_cast<int>(cx + hi); ++x) {
            if (x < 0 || y < 0 || x >= pw || y >= ph) continue;
            const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
            const double r = std::hypot(dx, dy);
            if (r < lo || r >= hi) continue;
            double a = std::atan2(dy, dx) * 180 / M_PI;
            if (a < 0) a += 360;
            const double u = std::fmod(a, 10.0) / 10.0;
            const double v = (r - inner) / (outer - inner);
            // The rectangle may reach beyond its picture (or have no area):
            // only texels inside the picture are read, the rest are clear.
            const long long tx =
                image.x + std::min(image.w - 1LL, static_cast<long long>(u * image.w));
            const long long ty =
                image.y + std::min(image.h - 1LL, static_cast<long long>(v * image.h));
            if (tx < 0 || ty < 0 || tx >= tw || ty >= th) continue;
            const uint32_t t = tex[ty * ts + tx];
            const double alpha = (t >> 24) / 255.0 * tint.a;
            if (alpha <= 0) continue;
            // Texture colour from premultiplied storage.
            const double tr = ((t >> 16) & 0xff) / 255.0 / std::max(1e-6, (t >> 24) / 255.0);
            const double tg = ((t >> 8) & 0xff) / 255.0 / std::max(1e-6, (t >> 24) / 255.0);
            const double tb = (t & 0xff) / 255.0 / std::max(1e-6, (t >> 24) / 255.0);
            uint32_t& d = px[y * ps + x];
            // 255 × c × alpha is added to the channel and clamped: 200 + 255 × 0.5 × 0.8 = 302,
            // stored as 255.
            auto add = [&](int shift, double c) {
                const double now = ((d >> shift) & 0xff) + 255 * c * alpha;
                return static_cast<uint32_t>(std::min(255.0, now)) << shift;
            };
            d = (d & 0xff000000u) | add(16, tr * tint.r) | add(8, tg * tint.g) |
                add(0, tb * tint.b);
        }
    }
    cairo_surface_mark_dirty(page);
}

}  // namespace sheet
