#include "assets/art/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <utility>

#include "assets/art/canvas.h"

namespace assets {

bool NameRegistry::Claim(const std::string& name) {
    return m_names.insert(name).second;
}

AtlasBuilder::AtlasBuilder(std::string xmlName, std::string pngName, NameRegistry& names,
                           Options options)
    : m_xmlName(std::move(xmlName)),
      m_pngName(std::move(pngName)),
      m_names(names),
      m_options(options) {}

void AtlasBuilder::Add(const std::string& name, int w, int h, Painter painter) {
    if (!m_names.Claim(name)) {
        std::fprintf(stderr, "assets: image name \"%s\" defined twice (%s)\n", name.c_str(),
                     m_xmlName.c_str());
        m_ok = false;
        return;
    }
    m_entries.push_back(Entry{name, w, h, std::move(painter)});
}

// Skyline packing, tallest first: each picture goes where the skyline is
// lowest over its width (leftmost on ties), so short pictures fill in beside
// tall ones. Ties keep the order of addition, so the layout is the same on
// every run. Every picture owns a gutter to its right and below it; the
// skyline starts one gutter in from the top and left edges.
bool AtlasBuilder::Pack(int& height) {
    std::vector<size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_entries[a].h > m_entries[b].h; });
    const int g = m_options.gutter, width = m_options.width;
    struct Span {
        int x, y, w;
    };
    std::vector<Span> sky = {{g, g, width - g}};
    height = 0;
    for (size_t index : order) {
        Entry& e = m_entries[index];
        const int cw = e.w + g, ch = e.h + g;
        int bestY = -1, bestX = 0;
        for (size_t i = 0; i < sky.size(); ++i) {
            const int x = sky[i].x;
            if (x + cw > width) break;
            int y = 0;
            for (size_t k = i; k < sky.size() && sky[k].x < x + cw; ++k) y = std::max(y, sky[k].y);
            if (bestY < 0 || y < bestY) {
                bestY = y;
                bestX = x;
            }
        }
        if (bestY < 0) {
            std::fprintf(stderr, "assets: \"%s\" is wider than %s\n", e.name.c_str(),
                         m_pngName.c_str());
            return false;
        }
        e.x = bestX;
        e.y = bestY;
        height = std::max(height, bestY + ch);
        // Raise the skyline over [bestX, bestX + cw).
        std::vector<Span> next;
        for (const Span& s : sky) {
            const int end = s.x + s.w;
            if (end <= bestX || s.x >= bestX + cw) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            if (s.x <= bestX) next.push_back({bestX, bestY + ch, cw});
            if (end > bestX + cw) next.push_back({bestX + cw, s.y, end - bestX - cw});
        }
        // Merge neighbours of equal height.
        sky.clear();
        for (const Span& s : next) {
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x) {
                sky.back().w += s.w;
            } else {
                sky.push_back(s);
            }
        }
    }
    if (m_options.powerOfTwo) {
        int p = 1;
        while (p < height) p *= 2;
        height = p;
    }
    return true;
}

AtlasBuilder::Trim AtlasBuilder::ShownPart(cairo_surface_t* surface, const Entry& e) {
    const int texW = cairo_image_surface_get_width(surface);
    const int texH = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    // Linear filtering reads the texels next to the rectangle too (across
    // the texture's edges, where it wraps): every texel with alpha in the
    // rectangle and the ring of one texel around it counts.
    int left = e.w + 1, right = -2, top = e.h + 1, bottom = -2;
    for (int y = -1; y <= e.h; ++y) {
        const int ty = ((e.y + y) % texH + texH) % texH;
        for (int x = -1; x <= e.w; ++x) {
            const int tx = ((e.x + x) % texW + texW) % texW;
            if ((px[ty * stride + tx] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {0, 0, 0, 0};  // nothing to show
    // A sample has weight from a texel only within one and a half texels of
    // its left or top edge: a texel more on every side of the painted ones
    // holds every sample that can show anything.
    const int x0 = std::max(0, left - 1), x1 = std::min(e.w, right + 2);
    const int y0 = std::max(0, top - 1), y1 = std::min(e.h, bottom + 2);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool AtlasBuilder::Write(const std::string& folder) {
    int height = 0;
    if (!m_ok || !Pack(height)) return false;
    Surface surface = MakeSurface(m_options.width, height);
    if (!surface) {
        std::fprintf(stderr, "assets: no surface for %s\n", m_pngName.c_str());
        return false;
    }
    {
        Context cr = MakeContext(surface.get());
        for (const Entry& e : m_entries) {
            cairo_save(cr.get());
            cairo_translate(cr.get(), e.x, e.y);
            cairo_rectangle(cr.get(), 0, 0, e.w, e.h);
            cairo_clip(cr.get());
            cairo_new_path(cr.get());
            e.painter(cr.get(), e.w, e.h);
            cairo_restore(cr.get());
        }
    }
    std::vector<Trim> trims;
    cairo_surface_flush(surface.get());
    for (const Entry& e : m_entries) trims.push_back(ShownPart(surface.get(), e));
    if (m_options.bleed) BleedTransparentColour(surface.get());
    if (!WritePng(surface.get(), folder + "/" + m_pngName, m_options.stored)) return false;

    const std::string xmlPath = folder + "/" + m_xmlName;
    FILE* f = std::fopen(xmlPath.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assets: cannot write %s\n", xmlPath.c_str());
        return false;
    }
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(f, "<TextureAtlas imagePath=\"%s\">\n", m_pngName.c_str());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const Trim& t = trims[i];
        std::fprintf(f, "    <sprite n=\"%s\" x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\"", e.name.c_str(),
                     e.x, e.y, e.w, e.h);
        // A part of nearly the whole is not worth the texture coordinates'
        // other rounding: only a tenth or more less to shade is written. A
        // picture with nothing to show has no part (the game refuses one of
        // no texel): drawn whole, it shows nothing all the same.
        if (t.w > 0 && t.h > 0 && 10 * t.w * t.h <= 9 * e.w * e.h) {
            std::fprintf(f, " tx=\"%d\" ty=\"%d\" tw=\"%d\" th=\"%d\"", t.x, t.y, t.w, t.h);
        }
        std::fprintf(f, "/>\n");
    }
    std::fprintf(f, "</TextureAtlas>\n");
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "assets: cannot write %s\n", xmlPath.c_str());
        return false;
    }
    return true;
}

void PaintDesaturated(cairo_t* cr, int w, int h, const Painter& painter, double shade) {
    Surface scratch = MakeSurface(w, h);
    if (!scratch) return;
    {
        Context sc = MakeContext(scratch.get());
        painter(sc.get(), w, h);
    }
    Desaturate(scratch.get(), 0, 0, w, h, shade);
    cairo_set_source_surface(cr, scratch.get(), 0, 0);
    cairo_paint(cr);
}

}  // namespace assets
