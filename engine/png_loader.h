#pragma once
// PNG decoding through libpng into 8-bit RGBA rows, top row first, four bytes
// per pixel (red, green, blue, alpha). Every colour type and bit depth is
// converted by libpng's own transforms: palettes and low-bit grey are
// expanded, a transparency chunk becomes alpha, 16-bit channels are scaled to
// 8 bits, grey becomes RGB and pictures without alpha get an opaque one. A
// result that is not exactly four bytes per pixel is refused, so rows are
// never read past their end.
#include <functional>
#include <memory>
#include <string>

// Pictures wider or taller than this are refused before any pixel memory is
// taken (the largest atlas is 2048 pixels wide), so width x height x 4 cannot
// overflow and a hostile header cannot ask for gigabytes.
inline constexpr int kPNGMaxSide = 8192;
// Only a plain file of at most this size is read (the largest picture the
// game ships is a few megabytes).
inline constexpr unsigned long long kPNGMaxFileBytes = 64ull << 20;

// Returns width x height x 4 bytes, or null when the file cannot be opened or
// decoded; `error`, when given, then says why. A picture wider or taller than
// `maxSide` (at most kPNGMaxSide) is refused from its header. The rows are
// decoded straight into the returned buffer. `opaque`, when given, is set
// to whether every pixel has alpha 255. `stop`, when given, is asked every
// kPNGRowsPerStopCheck rows: true abandons the picture (null, and *stopped
// set when given).
inline constexpr unsigned kPNGRowsPerStopCheck = 256;
std::unique_ptr<unsigned char[]> DecodePNG(const char* path, int& width, int& height,
                                           std::string* error, int maxSide = kPNGMaxSide,
                                           bool* opaque = nullptr,
                                           const std::function<bool()>& stop = {},
                                           bool* stopped = nullptr);
