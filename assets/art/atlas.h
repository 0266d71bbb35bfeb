#pragma once
// Collects named pictures, packs them into one PNG with transparent gutters and
// writes the texture-atlas XML that names every rectangle and, where a picture
// has clear margins, the part of it that shows anything.
#include <cairo.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace assets {

// Paints one picture. The context's origin is the picture's top-left corner,
// y down, and painting is clipped to its w x h rectangle.
using Painter = std::function<void(cairo_t* cr, int w, int h)>;

// Every image name handed out across all atlases: the game keeps the first
// definition of a name and silently drops the rest, so a repeat is an error.
class NameRegistry {
public:
    bool Claim(const std::string& name);

private:
    std::set<std::string> m_names;
};

class AtlasBuilder {
public:
    struct Options {
        int width = 1024;        // packing width of the PNG
        bool powerOfTwo = true;  // round the height up to a power of two
        int gutter = 2;          // transparent pixels between rectangles and at the edges
        bool bleed = true;       // give transparent pixels their neighbours' colour
        // Written uncompressed: for the pictures the game decodes before its
        // main menu, where decoding time is waiting time.
        bool stored = false;
    };

    AtlasBuilder(std::string xmlName, std::string pngName, NameRegistry& names, Options options);

    void Add(const std::string& name, int w, int h, Painter painter);

    // Packs, paints and writes both files into `folder`. False (with a message
    // on stderr) on a repeated name, a picture that does not fit or a write error.
    bool Write(const std::string& folder);

private:
    struct Entry {
        std::string name;
        int w, h;
        Painter painter;
        int x = 0, y = 0;
    };
    bool Pack(int& height);
    // The part of the entry's rectangle, from its top-left corner, outside
    // which no draw of it can show a texel (written as "tx", "ty", "tw",
    // "th" where it is at most nine tenths of the whole).
    struct Trim {
        int x, y, w, h;
    };
    static Trim ShownPart(cairo_surface_t* surface, const Entry& e);

    std::string m_xmlName;
    std::string m_pngName;
    NameRegistry& m_names;
    Options m_options;
    std::vector<Entry> m_entries;
    bool m_ok = true;
};

// Paints with `painter` into a scratch surface, turns it grey (darkened by
// `shade`) and lays the result onto `cr` at the origin.
void PaintDesaturated(cairo_t* cr, int w, int h, const Painter& painter, double shade);

}  // namespace assets
