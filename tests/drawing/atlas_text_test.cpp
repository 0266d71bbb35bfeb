// The atlas reader's UTF-8 check. The parser steps over a character by its
// lead byte alone, so a character cut short at the end of the text would
// carry it past the end of its buffer: the reader refuses any text that is
// not UTF-8 before the parser sees it.
//
// Every broken text of the table is also a seed of the atlas fuzz target
// (fuzz/corpus/atlas/<case>), which the sanitizer run loads first. There a
// text that the check passes by mistake reaches the parser, and where the
// file ends inside the atlas's text, AddressSanitizer reports the parser's
// read past the end of the buffer. Run natively, the parser refuses that
// text anyway (its element is not closed), so only the sanitizer run can
// tell; the other places load natively when the check passes them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing_fixture.h"

namespace qvtest {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Where the bytes under test stand in the atlas.
enum class Place {
    kInName,       // in the middle of the text, inside the image's name
    kAtEnd,        // at the end of the file, after the atlas
    kAtEndOfText,  // at the end of the file, inside the atlas's text (no closing tag)
};

// The atlas text around `bytes`: one image of a 64 x 32 "a.png", the
// picture the fuzz target gives its inputs.
std::string TextWith(const std::string& bytes, Place place) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<TextureAtlas imagePath=\"a.png\">\n";
    text += "  <s n=\"utf8_image" + (place == Place::kInName ? bytes + "_end" : "") +
            "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>\n";
    if (place == Place::kAtEndOfText) return text + "  t" + bytes;
    text += "</TextureAtlas>\n";
    return place == Place::kAtEnd ? text + bytes : text;
}

struct BrokenText {
    std::string name;  // also the seed's file name in the fuzz corpus
    std::string text;
};

// Each length of character cut short by each number of bytes, at the end of
// the file and in the middle; and continuation bytes with no lead byte.
std::vector<BrokenText> BrokenTexts() {
    struct Bytes {
        const char* name;
        const char* bytes;
    };
    // "2_as_1": a two-byte character with only its first byte. Cut from
    // é (C3 A9), € (E2 82 AC) and U+1F600 (F0 9F 98 80).
    const Bytes cut[] = {
        {"2_as_1", "\xC3"}, {"3_as_1", "\xE2"},     {"3_as_2", "\xE2\x82"},
        {"4_as_1", "\xF0"}, {"4_as_2", "\xF0\x9F"}, {"4_as_3", "\xF0\x9F\x98"},
    };
    const Bytes stray[] = {
        {"80", "\x80"},               // the lowest continuation byte
        {"BF", "\xBF"},               // the highest
        {"after_2", "\xC3\xA9\xA9"},  // one more after a whole é
        {"after_4", "\xF0\x9F\x98\x80\x80"},
    };
    std::vector<BrokenText> texts;
    for (const Bytes& c : cut) {
        const std::string name = std::string("utf8_cut_") + c.name;
        texts.push_back({name + "_in_name", TextWith(c.bytes, Place::kInName)});
        texts.push_back({name + "_at_end", TextWith(c.bytes, Place::kAtEnd)});
        texts.push_back({name + "_at_end_of_text", TextWith(c.bytes, Place::kAtEndOfText)});
    }
    // The parser takes a stray continuation byte as a character of its own,
    // so at the end of its text nothing could tell a slip.
    for (const Bytes& s : stray) {
        const std::string name = std::string("utf8_stray_") + s.name;
        texts.push_back({name + "_in_name", TextWith(s.bytes, Place::kInName)});
        texts.push_back({name + "_at_end", TextWith(s.bytes, Place::kAtEnd)});
    }
    return texts;
}

class AtlasUtf8 : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(WritePng("a.png", SolidPicture(64, 32, 255, 255, 255, 255)));
    }
};

TEST_F(AtlasUtf8, TextThatIsNotUtf8IsRefusedAndLoadsNothing) {
    for (const BrokenText& broken : BrokenTexts()) {
        SCOPED_TRACE(broken.name);
        const std::string xml = Unique(broken.name + ".xml");
        WriteText(xml, broken.text);
        const int textures = Manager().GetTextureCount();
        const int images = Manager().GetImageCount();
        CaptureStderr();
        EXPECT_FALSE(Manager().LoadAtlas(xml.c_str()));
        GetCapturedStderr();
        EXPECT_EQ(Manager().GetTextureCount(), textures) << "its picture was loaded";
        EXPECT_EQ(Manager().GetImageCount(), images) << "an image was made of it";
    }
}

// The sanitizer run sees the table only through the fuzz corpus.
TEST_F(AtlasUtf8, EveryRefusedTextIsASeedOfTheFuzzCorpus) {
    for (const BrokenText& broken : BrokenTexts()) {
        const std::string seed = std::string(QV_SOURCE_DIR) + "/fuzz/corpus/atlas/" + broken.name;
        std::ifstream in(seed, std::ios::binary);
        const std::string held{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(in.is_open() && held == broken.text)
            << seed << " must hold the table's text of " << broken.name;
    }
}

// Whole characters of each length, the smallest and largest lead of each,
// are taken, and name the image byte for byte.
TEST_F(AtlasUtf8, WholeCharactersOfEveryLengthAreTaken) {
    const char* const whole[] = {
        "\xC2\x80",         "\xDF\xBF",          // two bytes
        "\xE0\xA0\x80",     "\xEF\xBF\xBD",      // three
        "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",  // four
    };
    int atlas = 0;
    for (const char* bytes : whole) {
        for (Place place : {Place::kInName, Place::kAtEnd}) {
            const std::string name = std::string("utf8_image") +
                                     (place == Place::kInName ? std::string(bytes) + "_end" : "");
            SCOPED_TRACE(testing::PrintToString(name));
            const std::string xml = Unique("whole_" + std::to_string(atlas++) + ".xml");
            WriteText(xml, TextWith(bytes, place));
            CaptureStderr();
            EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
            EXPECT_EQ(GetCapturedStderr(), "");
            EXPECT_NE(Manager().GetImage(name.c_str()), nullptr);
            Manager().RemoveImage(name.c_str());
        }
    }
    Manager().RemoveTexture("a.png");
}

}  // namespace
}  // namespace qvtest
