// Decoding of PNG files to RGBA rows: every colour type and bit depth comes out
// as exact 8-bit RGBA, and broken or oversized files are refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "drawing_fixture.h"
#include "engine/png_loader.h"

namespace qvtest {
namespace {

using Bytes = std::vector<unsigned char>;

// A picture to write with WritePng, and the RGBA bytes, top row first, that decoding it must give.
struct DecodeCase {
    const char* name;
    PngPicture picture;
    Bytes expected;
};

// Rows hold the raw samples packed at the given depth; interlacing, palette and transparency keep
// their PngPicture defaults.
PngPicture Picture(int w, int h, int colorType, int depth, Bytes rows) {
    PngPicture pic;
    pic.width = w;
    pic.height = h;
    pic.colorType = colorType;
    pic.bitDepth = depth;
    pic.rows = std::move(rows);
    return pic;
}

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    // Twenty-four distinct bytes, so any swapped row, pixel or channel shows up in the comparison.
    const Bytes rgba = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    cases.push_back({"rgba8_top_row_first", Picture(3, 2, PNG_COLOR_TYPE_RGBA, 8, rgba), rgba});
    PngPicture interlaced = Picture(3, 2, PNG_COLOR_TYPE_RGBA, 8, rgba);
    interlaced.interlaced = true;
    cases.push_back({"rgba8_interlaced", interlaced, rgba});
    PngPicture opaqueInterlaced =
        Picture(3, 3, PNG_COLOR_TYPE_RGB, 8, Bytes(27, 0x7F));  // every pass holds pixels
    opaqueInterlaced.interlaced = true;
    // Nine RGB pixels of 0x7F each decode to four bytes, with alpha 255 added.
    cases.push_back({"rgb8_interlaced_opaque", opaqueInterlaced, [] {
                         Bytes b;
                         for (int i = 0; i < 9; ++i) b.insert(b.end(), {0x7F, 0x7F, 0x7F, 255});
                         return b;
                     }()});
    cases.push_back({"rgb8_gets_opaque_alpha",
                     Picture(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}),
                     {10, 20, 30, 255, 40, 50, 60, 255}});
    cases.push_back({"grey8",
                     Picture(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x40, 0xC0}),
                     {0x40, 0x40, 0x40, 255, 0xC0, 0xC0, 0xC0, 255}});
    // 0xA0 is the bits 1010 0000, so the first four pixels are white, black, white and black, each
    // 1-bit sample widened to 0 or 255.
    cases.push_back({"grey1_expanded",
                     Picture(4, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}),
                     {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}});
    PngPicture greyKey = Picture(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x40, 0xC0});
    greyKey.greyTransparent = true;
    // Only pixels equal to the grey key get alpha 0; all others stay opaque.
    greyKey.greyTransparentValue = 0x40;
    cases.push_back(
        {"grey8_transparency_key", greyKey, {0x40, 0x40, 0x40, 0, 0xC0, 0xC0, 0xC0, 255}});
    cases.push_back({"grey_alpha8",
                     Picture(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0x80, 0xFF, 0x00}),
                     {0x40, 0x40, 0x40, 0x80, 255, 255, 255, 0}});
    PngPicture palette = Picture(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0});
    palette.palette = {{255, 0, 0}, {0, 0, 255}};
    // Indices 1 and 0 give blue then red, with alpha 255 because no transparency is set.
    cases.push_back({"palette8", palette, {0, 0, 255, 255, 255, 0, 0, 255}});
    // Indices 0, 1, 1 packed two bits each; entry 0 is fully transparent.
    PngPicture palette2 = Picture(3, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x14});
    palette2.palette = {{255, 0, 0}, {0, 0, 255}};
    // Alpha by palette entry: entry 0 gets 0 and entry 1 gets 200.
    palette2.transparency = {0, 200};
    cases.push_back(
        {"palette2_transparency", palette2, {255, 0, 0, 0, 0, 0, 255, 200, 0, 0, 255, 200}});
    // Each 16-bit sample reduces to 8 bits: 0xFFFF gives 255, 0x8080 gives 128 and 0 stays 0.
    cases.push_back({"rgb16_scaled",
                     Picture(1, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0, 0}),
                     {255, 128, 0, 255}});
    // Channels 0x0000, 0xFFFF, 0x8080 and 0x8080 reduce to 0, 255, 128 and 128.
    cases.push_back(
        {"rgba16_scaled",
         Picture(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0, 0, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x80}),
         {0, 255, 128, 128}});
    cases.push_back({"grey_alpha16_scaled",
                     Picture(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x80, 0x80, 0xFF, 0xFF}),
                     {128, 128, 128, 255}});
    return cases;
}

class PngDecode : public TempFolderTest {
protected:
    // Width and height start at -1, so ExpectRefused can tell that a refused decode wrote 0 to
    // them rather than leaving them untouched.
    std::unique_ptr<unsigned char[]> Decode(const std::string& path, std::string* error) {
        width = -1;
        height = -1;
        return CCRenderer::LoadPNG(path.c_str(), width, height, error);
    }

    static Bytes ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // A refusal means no pixels, a non-empty reason and both sides set to 0.
    void ExpectRefused(const std::string& path, const char* why) {
        std::string error;
        EXPECT_EQ(Decode(path, &error), nullptr) << why;
        EXPECT_FALSE(error.empty()) << why;
        EXPECT_EQ(width, 0) << why;
        EXPECT_EQ(height, 0) << why;
    }

    int width = -1;
    int height = -1;
};

TEST_F(PngDecode, EveryColourTypeAndDepthBecomesExactRgba) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = Unique(std::string(c.name) + ".png");
        ASSERT_TRUE(WritePng(path, c.picture));
        std::string error;
        std::unique_ptr<unsigned char[]> pixels = Decode(path, &error);
        ASSERT_NE(pixels, nullptr) << error;
        ASSERT_EQ(width, c.picture.width);
        ASSERT_EQ(height, c.picture.height);
        // Four bytes per pixel; the width is widened to size_t before the multiply.
        const Bytes got(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
        EXPECT_EQ(got, c.expected);
        // Opaque means alpha 255 in every pixel, interlaced or not.
        bool wantOpaque = true;
        for (std::size_t i = 3; i < c.expected.size(); i += 4) wantOpaque &= c.expected[i] == 255;
        // The flag starts as the opposite of the expected answer, so the check fails if DecodePNG
        // never writes it.
        bool opaque = !wantOpaque;
        int w = 0, h = 0;
        ASSERT_NE(DecodePNG(path.c_str(), w, h, &error, kPNGMaxSide, &opaque), nullptr);
        EXPECT_EQ(opaque, wantOpaque);
    }
}

TEST_F(PngDecode, UnreadableFilesAreRefused) {
    // This file is never written.
    ExpectRefused(Unique("missing.png"), "missing file");

    WriteBytes(Unique("empty.png"), {});
    ExpectRefused(Unique("empty.png"), "empty file");

    WriteText(Unique("text.png"), "<TextureAtlas imagePath=\"x.png\"/>\n");
    ExpectRefused(Unique("text.png"), "not a PNG");

    Bytes noise;
    // 64 x 64 pixels at four bytes each, as RgbaPicture takes them.
    for (int i = 0; i < 64 * 64 * 4; ++i) {
        noise.push_back(static_cast<unsigned char>((i * 7919) >> 3));
    }
    ASSERT_TRUE(WritePng(Unique("whole.png"), RgbaPicture(64, 64, noise)));
    const Bytes whole = ReadBytes(Unique("whole.png"));
    // Cuts that keep only the 8-byte signature, end inside the IHDR CRC at byte 30, keep half the
    // file, or stop one byte before the final 12-byte IEND chunk.
    for (std::size_t keep :
         {std::size_t{8}, std::size_t{30}, whole.size() / 2, whole.size() - 13}) {
        WriteBytes(Unique("cut.png"), Bytes(whole.begin(), whole.begin() + keep));
        ExpectRefused(Unique("cut.png"), ("truncated to " + std::to_string(keep)).c_str());
    }
}

// Bitwise CRC-32 of PNG chunks, to forge headers with other sizes.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The mask is all ones when the low bit is set and zero otherwise, so the reflected
            // polynomial 0xEDB88320 is applied only for a set bit.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    // The final complement completes the standard CRC-32 that PNG chunks carry.
    return ~crc;
}

// PNG stores its fields big-endian: byte i takes bits 24 - 8i of the value.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

TEST_F(PngDecode, SizesBeyondTheLimitOrWhoseByteCountOverflowsAreRefused) {
    ASSERT_TRUE(WritePng(Unique("small.png"), SolidPicture(2, 2, 1, 2, 3, 4)));
    const Bytes small = ReadBytes(Unique("small.png"));
    // Signature (8), IHDR length and type (8), width at 16, height at 20, CRC
    // over type and data at 29.
    const std::uint32_t sizes[][2] = {{65536, 65536}, {0x7FFFFFFFu, 1},     {1, 0x7FFFFFFFu},
                                      {46341, 46341}, {kPNGMaxSide + 1, 1}, {1, kPNGMaxSide + 1}};
    // 46341 x 46341 is the smallest square whose pixel count exceeds 2^31 - 1, and 65536 x 65536 x
    // 4 bytes exceeds 32 bits; the last two sizes pass the side limit by one.
    for (const auto& size : sizes) {
        Bytes forged = small;
        PutBigEndian(forged, 16, size[0]);
        PutBigEndian(forged, 20, size[1]);
        // The CRC over the 4-byte type and 13 data bytes is recomputed, so the checksum stays
        // correct and only the sizes are wrong.
        PutBigEndian(forged, 29, Crc32(forged.data() + 12, 17));
        WriteBytes(Unique("forged.png"), forged);
        ExpectRefused(Unique("forged.png"),
                      (std::to_string(size[0]) + " x " + std::to_string(size[1])).c_str());
    }

    // A genuine picture one pixel wider than the limit.
    PngPicture wide = Picture(kPNGMaxSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8,
                              Bytes(static_cast<std::size_t>(kPNGMaxSide) + 1, 0x7F));
    ASSERT_TRUE(WritePng(Unique("wide.png"), wide));
    // A real file, not a forged header, one pixel past the limit.
    ExpectRefused(Unique("wide.png"), "genuine wide picture");

    // Exactly the limit is accepted, so kPNGMaxSide is an inclusive bound.
    PngPicture widest = Picture(kPNGMaxSide, 1, PNG_COLOR_TYPE_GRAY, 8,
                                Bytes(static_cast<std::size_t>(kPNGMaxSide), 0x7F));
    ASSERT_TRUE(WritePng(Unique("widest.png"), widest));
    std::string error;
    EXPECT_NE(Decode(Unique("widest.png"), &error), nullptr) << error;
    EXPECT_EQ(width, kPNGMaxSide);
}

// The texture limit of the OpenGL at hand bounds the picture from its header.
TEST_F(PngDecode, ASideBeyondTheGivenLimitIsRefusedFromTheHeader) {
    ASSERT_TRUE(WritePng(Unique("65.png"), SolidPicture(65, 3, 1, 2, 3, 4)));
    ASSERT_TRUE(WritePng(Unique("64.png"), SolidPicture(3, 64, 1, 2, 3, 4)));
    std::string error;
    // With a limit of 64, the 65-pixel width is refused and the reason names the user limit.
    EXPECT_EQ(DecodePNG(Unique("65.png").c_str(), width, height, &error, 64), nullptr);
    EXPECT_NE(error.find("exceeds user limit"), std::string::npos) << error;
    // A 64-pixel height meets the limit exactly and decodes.
    EXPECT_NE(DecodePNG(Unique("64.png").c_str(), width, height, &error, 64), nullptr) << error;
    EXPECT_EQ(height, 64);
    // Raising the limit to 65 accepts the same file, so the bound applies to each side and
    // includes the limit itself.
    EXPECT_NE(DecodePNG(Unique("65.png").c_str(), width, height, &error, 65), nullptr) << error;
}

}  // namespace
}  // namespace qvtest
