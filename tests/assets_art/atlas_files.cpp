/*
 * Reads the game's generated art back from the folder named by QV_GAME_DIR. LoadAtlas parses a
 * TextureAtlas XML into named rectangles. ReadPngHeader reads only a PNG's header fields through
 * libpng's classic reader, while ReadPng decodes a whole PNG to straight RGBA through libpng's
 * simplified API. On a file that cannot be read, each returns its default value with the flag
 * false or the pixels empty, so callers test that first.
 */
#include "assets_art/atlas_files.h"

#include <png.h>
#include <tinyxml.h>

#include <cstdio>

namespace art_test {

namespace {
// Every file name the tests pass is relative to the game folder, which the build supplies as
// QV_GAME_DIR.
std::string InGame(const std::string& file) {
    return std::string(QV_GAME_DIR) + "/" + file;
}

// Plain data only in this frame: libpng reports errors by longjmp.
bool ReadHeader(FILE* f, PngHeader* h) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when a libpng error longjmps back here, so a failed info allocation
    // and a failed header read end in the same cleanup and return false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_uint_32 w = 0, hh = 0;
    png_get_IHDR(png, info, &w, &hh, &h->bitDepth, &h->colourType, &h->interlace, nullptr, nullptr);
    h->width = w;
    h->height = hh;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
}  // namespace

AtlasFile LoadAtlas(const std::string& xml) {
    AtlasFile atlas;
    TiXmlDocument doc(InGame(xml).c_str());
    if (!doc.LoadFile()) return atlas;
    TiXmlNode* node = doc.FirstChild("TextureAtlas");
    TiXmlElement* root = node ? node->ToElement() : nullptr;
    if (!root || !root->Attribute("imagePath")) return atlas;
    atlas.imagePath = root->Attribute("imagePath");
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        Rect r;
        // An element without "n" gets an empty name, and missing x, y, w or h attributes keep
        // their zero defaults.
        r.name = e->Attribute("n") ? e->Attribute("n") : "";
        e->QueryIntAttribute("x", &r.x);
        e->QueryIntAttribute("y", &r.y);
        e->QueryIntAttribute("w", &r.w);
        e->QueryIntAttribute("h", &r.h);
        // The part defaults to the whole rectangle, so tw and th stay w and h unless given;
        // trimmed depends on "tx" alone.
        r.tw = r.w;
        r.th = r.h;
        r.trimmed = e->Attribute("tx") != nullptr;
        e->QueryIntAttribute("tx", &r.tx);
        e->QueryIntAttribute("ty", &r.ty);
        e->QueryIntAttribute("tw", &r.tw);
        e->QueryIntAttribute("th", &r.th);
        atlas.rects.push_back(r);
    }
    atlas.loaded = true;
    return atlas;
}

PngHeader ReadPngHeader(const std::string& file) {
    PngHeader h;
    FILE* f = std::fopen(InGame(file).c_str(), "rb");
    if (!f) return h;
    h.read = ReadHeader(f, &h);
    std::fclose(f);
    return h;
}

Pixels ReadPng(const std::string& file) {
    Pixels p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, InGame(file).c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    // The size follows the RGBA format just set, four bytes per pixel; stride zero asks for packed
    // rows, the layout Pixels::At indexes.
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        // A failed finish frees the image and clears rgba, so callers see the same empty-pixels
        // result as a failed begin.
        png_image_free(&image);
        p.rgba.clear();
        return p;
    }
    p.width = image.width;
    p.height = image.height;
    return p;
}

const std::vector<std::string>& FixedAtlases() {
    static const std::vector<std::string> atlases = {
        "z4.xml",         "568_menubackimage.xml",  "smallmap_1.xml",
        "smallmap_2.xml", "568_menu_1_1_image.xml", "z.xml",
        "z2.xml"};
    return atlases;
}

std::string BackgroundAtlas(int n) {
    return "568_bk" + std::to_string(n) + "_image.xml";
}

}  // namespace art_test
