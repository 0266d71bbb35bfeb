#pragma once
// The launcher's pictures, compiled in: BMP files written by the content
// generator into a source of the build (see CMakeLists.txt).
#include <cstddef>

namespace launcher {

struct EmbeddedPicture {
    const char* name;
    const char* data;
    std::size_t size;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const int kEmbeddedPictureCount;

}  // namespace launcher
