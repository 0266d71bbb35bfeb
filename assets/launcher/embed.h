#pragma once
// Turns painted pictures into 24-bit BMP files and writes them as a C++
// source of byte strings, so that the launcher carries its pictures inside.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// The picture as an uncompressed bottom-up 24-bit BMP file; alpha is ignored.
std::vector<std::uint8_t> EncodeBmp(cairo_surface_t* surface);

struct NamedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Writes a source that defines `launcher::kEmbeddedPictures` (see
// launcher/embedded_pictures.h). False with a message on stderr.
bool WriteEmbeddedSource(const std::vector<NamedFile>& files, const std::string& path);

}  // namespace assets
