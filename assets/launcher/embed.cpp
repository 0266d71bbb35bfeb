/*
 * Encodes painted cairo image surfaces as 24-bit BMP byte vectors, then writes a list of named
 * byte vectors out as C++ source that holds them as string literals. EncodeBmp flushes the surface
 * and reads its 32-bit pixels directly. WriteEmbeddedSource takes the resulting NamedFile list and
 * emits one char array per file, then a table of name, array and size, then the count.
 */
#include "assets/launcher/embed.h"

#include <cstdio>
#include <fstream>

namespace assets {
namespace {

// Little-endian, as BMP stores every field: low byte first, and any bits above 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

// Low half first, so 54 comes out as the bytes 36 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Each BMP row is padded to a multiple of four bytes: a 190-pixel row holds 570 colour bytes
    // and is rounded up to 572, and a 15-pixel row goes from 45 to 48.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixelBytes);
    // File header, then the 40-byte information header.
    out.push_back('B');
    out.push_back('M');
    // The whole file size: the 14-byte file header and the 40-byte information header make the 54
    // bytes before the pixels.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // the last surface row.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Opaque pixels: premultiplied and straight colour are the same.
            const std::uint32_t p = row[x];
            // cairo's 32-bit pixel keeps blue in its lowest byte, then green, then red, which is
            // the order BMP wants; the top alpha byte is dropped.
            out.push_back(static_cast<std::uint8_t>(p & 0xff));
            out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xff));
            out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xff));
        }
        // Zero bytes fill the row from its 3·w colour bytes up to rowBytes.
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

bool WriteEmbeddedSource(const std::vector<NamedFile>& files, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "assets: cannot write %s\n", path.c_str());
        return false;
    }
    out << "// Written by the content generator: the launcher's pictures as BMP files.\n"
           "#include \"launcher/embedded_pictures.h\"\n\n"
           "namespace launcher {\n\n";
    // Arrays are named by their index, so the table below refers to each one by the same i.
    for (size_t i = 0; i < files.size(); ++i) {
        out << "static const char kPicture" << i << "[] =\n";
        const std::vector<std::uint8_t>& bytes = files[i].bytes;
        // Octal escapes of three digits: no following character can extend them.
        for (size_t at = 0; at < bytes.size(); at += 32) {
            out << "    \"";
            for (size_t j = at; j < bytes.size() && j < at + 32; ++j) {
                char escape[8];
                // Each byte takes four source characters, 32 bytes to a line; adjacent literals
                // join into one array.
                std::snprintf(escape, sizeof escape, "\\%03o", bytes[j]);
                out << escape;
            }
            out << "\"\n";
        }
        out << "    ;\n\n";
    }
    out << "const EmbeddedPicture kEmbeddedPictures[] = {\n";
    for (size_t i = 0; i < files.size(); ++i) {
        // The size written is the byte count, not sizeof the array, which would also count the
        // literal's closing NUL.
        out << "    {\"" << files[i].name << "\", kPicture" << i << ", " << files[i].bytes.size()
            << "},\n";
    }
    out << "};\n\nconst int kEmbeddedPictureCount = " << files.size() << ";\n\n"
        << "}  // namespace launcher\n";
    // Closing flushes the buffered text, and a failure there sets the stream's fail state, which
    // the check below catches.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assets: failed to write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assets
