#pragma once
// Reading the generated atlases and PNGs back the way the game does: TinyXML
// for the atlas files, libpng for the pictures.
#include <string>
#include <vector>

namespace art_test {

struct Rect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // The trimmed part ("tx", "ty", "tw", "th"), from the rectangle's
    // top-left corner; the whole rectangle when the atlas gives none.
    bool trimmed = false;
    int tx = 0, ty = 0, tw = 0, th = 0;
};

struct AtlasFile {
    bool loaded = false;
    std::string imagePath;
    std::vector<Rect> rects;
};

// Reads an atlas XML from the game folder; `loaded` is false when it cannot be read.
AtlasFile LoadAtlas(const std::string& xml);

struct PngHeader {
    bool read = false;
    unsigned width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
};
PngHeader ReadPngHeader(const std::string& file);

// Straight RGBA pixels of a PNG in the game folder; empty when it cannot be read.
struct Pixels {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(unsigned x, unsigned y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};
Pixels ReadPng(const std::string& file);

// The seven atlases the game loads by fixed name, in its load order.
const std::vector<std::string>& FixedAtlases();
std::string BackgroundAtlas(int n);  // "568_bk{N}_image.xml"

}  // namespace art_test
