// The PNG reader: any bytes give either exact RGBA pixels or a refusal.
#include "engine/png_loader.h"
#include "fuzz_input.h"

namespace {
// The largest atlas is 2048 pixels wide; larger pictures only cost time here.
constexpr int kMaxSide = 2048;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = qvfuzz::WriteInput("picture.png", data, size);
    int width = -1;
    int height = -1;
    std::string error;
    std::unique_ptr<unsigned char[]> pixels = DecodePNG(path, width, height, &error, kMaxSide);
    if (pixels) {
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) __builtin_trap();
        // Every byte of the block is there to be read.
        volatile unsigned char last = pixels[static_cast<std::size_t>(width) * height * 4 - 1];
        (void)last;
    } else if (error.empty() || width != 0 || height != 0) {
        __builtin_trap();
    }
    return 0;
}
