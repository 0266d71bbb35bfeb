#pragma once
// The game folder's atlases as the contact sheet sees them: every image by
// name, cut from its PNG, and a way to draw it as the game would.
#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sheet {

struct Image {
    std::string name;
    cairo_surface_t* texture = nullptr;  // owned by the AtlasSet
    int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
    std::string xml, png;
    int width = 0, height = 0;
    std::vector<Image> images;
};

class AtlasSet {
public:
    explicit AtlasSet(std::string folder) : m_folder(std::move(folder)) {}
    ~AtlasSet();
    AtlasSet(const AtlasSet&) = delete;
    AtlasSet& operator=(const AtlasSet&) = delete;

    // Loads one atlas; false (with a message) when the XML or PNG is unreadable.
    bool Load(const std::string& xml);
    const std::vector<Atlas>& Atlases() const { return m_atlases; }
    const Image* Find(const std::string& name) const;

private:
    std::string m_folder;
    std::vector<Atlas> m_atlases;
    std::map<std::string, Image> m_byName;
    std::map<std::string, cairo_surface_t*> m_textures;
};

// Draws the image centred (or from `anchorX/Y`, in image pixels) at (x, y) on
// the page, turned by `radians` (counter-clockwise on screen), scaled, and
// multiplied by the colour (r, g, b, a) as the game's vertex colour does.
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
};
void DrawImage(cairo_t* cr, const Image& image, double x, double y, double radians, double sx,
               double sy, Tint tint = {}, double anchorX = -1, double anchorY = -1);

// A disc drawn as the game's fan of 36 wedge quads: every wedge carries the
// whole image, its top edge at radius `inner` and its bottom edge at `outer`
// (inner 0 for the range disc and the pulse ring; the field ring runs from
// its rim at the top to 20 px at the bottom, so inner > outer there). Added
// to the page as the additive blend does, tinted.
void DrawWedgeDisc(cairo_surface_t* page, const Image& image, double cx, double cy, double inner,
                   double outer, Tint tint);

}  // namespace sheet
