// The atlas reader's UTF-8 check. The parser steps over a character by its
// lead byte alone, so a character cut short at the end of the text would
// carry it past the end of its buffer: the reader refuses any text that is
// not UTF-8 before the parser sees it.
//
// Where the file ends inside the atlas's text, the parser would refuse a
// text passed by mistake anyway (its element is not closed), after reading
// past the end. So each text is first read by a reader whose stop request,
// asked once the text has passed the checks that come before the parse,
// says yes: it must not be asked, and the parser never runs here.
//
// Every broken text of the table is also a seed of the atlas fuzz target
// (fuzz/corpus/atlas/<case>), which the sanitizer run loads first; there too
// a text that ends inside a character must be refused before the parse.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "engine/atlas_reader.h"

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
// picture the fuzz target gives its inputs. It is declared UTF-8: only then
// does the parser step over characters by their lead bytes.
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

// Each length of character cut short by each number of bytes, and
// continuation bytes with no lead byte, each in every place.
std::vector<BrokenText> BrokenTexts() {
    struct Bytes {
        const char* name;
        const char* bytes;
    };
    // "cut_2_as_1": a two-byte character with only its first byte. Cut from
    // é (C3 A9), € (E2 82 AC) and U+1F600 (F0 9F 98 80).
    const Bytes broken[] = {
        {"cut_2_as_1", "\xC3"},
        {"cut_3_as_1", "\xE2"},
        {"cut_3_as_2", "\xE2\x82"},
        {"cut_4_as_1", "\xF0"},
        {"cut_4_as_2", "\xF0\x9F"},
        {"cut_4_as_3", "\xF0\x9F\x98"},
        {"stray_80", "\x80"},                       // the lowest continuation byte
        {"stray_BF", "\xBF"},                       // the highest
        {"stray_after_2", "\xC3\xA9\xA9"},          // one more after a whole é
        {"stray_after_4", "\xF0\x9F\x98\x80\x80"},  // and after a whole U+1F600
    };
    const std::pair<Place, const char*> places[] = {
        {Place::kInName, "_in_name"},
        {Place::kAtEnd, "_at_end"},
        {Place::kAtEndOfText, "_at_end_of_text"},
    };
    std::vector<BrokenText> texts;
    for (const Bytes& b : broken) {
        for (const auto& place : places) {
            texts.push_back(
                {std::string("utf8_") + b.name + place.second, TextWith(b.bytes, place.first)});
        }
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

TEST_F(AtlasUtf8, TextThatIsNotUtf8IsRefusedBeforeParsingAndLoadsNothing) {
    for (const BrokenText& broken : BrokenTexts()) {
        SCOPED_TRACE(broken.name);
        const std::string xml = Unique(broken.name + ".xml");
        WriteText(xml, broken.text);
        bool checksPassed = false;
        CCAtlasReader reader(
            xml.c_str(), [](const std::string&, const std::string&) {},
            [&checksPassed] { return checksPassed = true; });
        EXPECT_FALSE(reader.Read());
        if (checksPassed) {
            ADD_FAILURE() << "the text passed the checks before the parse";
            continue;  // the parser could read past its end
        }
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
