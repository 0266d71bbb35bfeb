// The texture manager and atlas files: images by name with their texture
// coordinates, first definition wins, index shifting on removal, and every
// kind of broken atlas refused with one message naming it.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "drawing_fixture.h"
#include "engine/atlas_reader.h"
#include "engine/png_loader.h"

namespace qvtest {
namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class Atlas : public GLTest {
protected:
    // Writes a 256 x 128 PNG and an atlas naming it with the given elements.
    std::string WriteAtlas(const std::string& base, const std::vector<std::string>& elements) {
        const std::string png = Unique(base + ".png");
        EXPECT_TRUE(WritePng(png, SolidPicture(256, 128, 255, 255, 255, 255)));
        const std::string xml = Unique(base + ".xml");
        WriteText(xml, AtlasText(png, elements));
        return xml;
    }

    // Loads an atlas expected to be refused and returns what was reported.
    std::string LoadRefused(const std::string& xml) {
        const int textures = Manager().GetTextureCount();
        const int images = Manager().GetImageCount();
        CaptureStderr();
        EXPECT_FALSE(Manager().LoadAtlas(xml.c_str())) << xml;
        const std::string report = GetCapturedStderr();
        EXPECT_EQ(Manager().GetTextureCount(), textures) << "a refused atlas added a texture";
        EXPECT_EQ(Manager().GetImageCount(), images) << "a refused atlas added an image";
        EXPECT_THAT(report, HasSubstr("\"" + xml + "\""));
        return report;
    }

    CCImage* Image(const std::string& base) { return Manager().GetImage(Unique(base).c_str()); }

    // An image's numbers, and whether the loader keeps it.
    struct RectangleCase {
        const char* name;
        const char* numbers;
        bool kept;
    };
    // Loads an atlas of one image per case, checks which images it kept and
    // returns what the load reported.
    std::string LoadKeepingAsSaid(const std::string& base,
                                  const std::vector<RectangleCase>& cases) {
        std::vector<std::string> elements;
        for (const RectangleCase& c : cases) {
            elements.push_back("<sprite n=\"" + Unique(c.name) + "\" " + c.numbers + "/>");
        }
        const std::string xml = WriteAtlas(base, elements);
        CaptureStderr();
        EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
        const std::string report = GetCapturedStderr();
        CaptureStderr();  // each missing image is named once more when asked for
        for (const RectangleCase& c : cases) {
            EXPECT_EQ(Image(c.name) != nullptr, c.kept) << c.name;
        }
        GetCapturedStderr();
        return report;
    }

    // An image's texture coordinates and centred anchor, typed from its
    // rectangle in its picture.
    struct Coordinates {
        const char* name;
        float uMin, vMin, uMax, vMax, anchorX, anchorY;
    };
    // The image of that name is loaded, with those coordinates.
    CCImage* ExpectCoordinates(const Coordinates& c) {
        SCOPED_TRACE(c.name);
        CCImage* image = Image(c.name);
        EXPECT_NE(image, nullptr);
        if (image == nullptr) return nullptr;
        EXPECT_FLOAT_EQ(image->m_uMin, c.uMin);
        EXPECT_FLOAT_EQ(image->m_vMin, c.vMin);
        EXPECT_FLOAT_EQ(image->m_uMax, c.uMax);
        EXPECT_FLOAT_EQ(image->m_vMax, c.vMax);
        EXPECT_FLOAT_EQ(image->m_anchorX, c.anchorX);
        EXPECT_FLOAT_EQ(image->m_anchorY, c.anchorY);
        return image;
    }
};

TEST_F(Atlas, GoodAtlasYieldsEveryImageWithItsTextureCoordinates) {
    const std::string xml = WriteAtlas(
        "good", {Sprite(Unique("a"), 64, 32, 16, 8), Sprite(Unique("b"), 0, 0, 256, 128),
                 "<!-- a comment between images -->", Sprite(Unique("c"), 12.5f, 100, 40, 28)});
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));

    CCTexture* texture = Manager().GetTexture(Unique("good.png").c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->m_id, 0u);
    EXPECT_EQ(texture->m_width, 256.0f);
    EXPECT_EQ(texture->m_height, 128.0f);

    const Coordinates expected[] = {{"a", 0.25f, 0.25f, 0.3125f, 0.3125f, 8, 4},
                                    {"b", 0, 0, 1, 1, 128, 64},
                                    {"c", 12.5f / 256, 100.0f / 128, 52.5f / 256, 1, 20, 14}};
    for (const Coordinates& e : expected) {
        SCOPED_TRACE(e.name);
        CCImage* image = ExpectCoordinates(e);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_texture, texture);
        EXPECT_EQ(image->m_color.r + image->m_color.g + image->m_color.b + image->m_color.a, 4);
    }

    // Loading it again adds nothing and still succeeds.
    const int textures = Manager().GetTextureCount();
    const int images = Manager().GetImageCount();
    EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
    EXPECT_EQ(Manager().GetTextureCount(), textures);
    EXPECT_EQ(Manager().GetImageCount(), images);
}

TEST_F(Atlas, NamesAreByteExactAndTheFirstDefinitionWins) {
    const std::string first = WriteAtlas("first", {Sprite(Unique("shared"), 0, 0, 10, 10),
                                                   Sprite(Unique("shared"), 50, 50, 20, 20)});
    const std::string second = WriteAtlas("second", {Sprite(Unique("shared"), 100, 0, 30, 30),
                                                     Sprite(Unique("Shared"), 100, 0, 30, 30)});
    ASSERT_TRUE(Manager().LoadAtlas(first.c_str()));
    CCImage* shared = Image("shared");
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(Manager().LoadAtlas(second.c_str()));

    EXPECT_EQ(Image("shared"), shared);
    EXPECT_EQ(shared->m_x, 0.0f);
    EXPECT_EQ(shared->m_width, 10.0f);
    EXPECT_EQ(shared->m_texture, Manager().GetTexture(Unique("first.png").c_str()));
    ASSERT_NE(Image("Shared"), nullptr);
    EXPECT_NE(Image("Shared"), shared);
    EXPECT_EQ(Image("Shared")->m_texture, Manager().GetTexture(Unique("second.png").c_str()));
}

// A part of less than a texel either way would hide the whole image (the
// HUD's and menus' texts would vanish): it is refused as one outside.
TEST_F(Atlas, ATrimmedPartInsideItsRectangleIsKeptAndAnyOtherIsReportedAndLeftOut) {
    auto trimmed = [&](const std::string& name, const std::string& part) {
        return "<sprite n=\"" + Unique(name) + "\" x=\"10\" y=\"20\" w=\"40\" h=\"30\" " + part +
               "/>";
    };
    const std::string xml = WriteAtlas(
        "trims", {trimmed("part", "tx=\"4\" ty=\"2\" tw=\"30\" th=\"25\""),
                  trimmed("whole", "tx=\"0\" ty=\"0\" tw=\"40\" th=\"30\""),
                  trimmed("texel", "tx=\"39\" ty=\"29\" tw=\"1\" th=\"1\""),
                  trimmed("nothing", "tx=\"5\" ty=\"5\" tw=\"0\" th=\"0\""), trimmed("plain", ""),
                  trimmed("wide", "tx=\"4\" ty=\"2\" tw=\"37\" th=\"25\""),
                  trimmed("negative", "tx=\"-1\" ty=\"2\" tw=\"30\" th=\"25\""),
                  trimmed("half", "tx=\"4\" ty=\"2\""),
                  trimmed("words", "tx=\"a\" ty=\"2\" tw=\"30\" th=\"25\""),
                  trimmed("tiny", "tx=\"0\" ty=\"0\" tw=\"1e-45\" th=\"30\""),
                  trimmed("flat", "tx=\"0\" ty=\"0\" tw=\"40\" th=\"0.5\"")});
    const std::string again = WriteAtlas(
        "again", {"<sprite n=\"" + Unique("plain") +
                  "\" x=\"0\" y=\"0\" w=\"40\" h=\"30\" tx=\"1\" ty=\"1\" tw=\"2\" th=\"2\"/>"});
    CaptureStderr();
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    ASSERT_TRUE(Manager().LoadAtlas(again.c_str()));
    const std::string report = GetCapturedStderr();

    struct Case {
        const char* name;
        bool trimmed;
        float x, y, w, h;
    };
    const Case cases[] = {{"part", true, 4, 2, 30, 25},    {"whole", true, 0, 0, 40, 30},
                          {"texel", true, 39, 29, 1, 1},   {"nothing", false, 0, 0, 0, 0},
                          {"plain", false, 0, 0, 0, 0},    {"wide", false, 0, 0, 0, 0},
                          {"negative", false, 0, 0, 0, 0}, {"half", false, 0, 0, 0, 0},
                          {"words", false, 0, 0, 0, 0},    {"tiny", false, 0, 0, 0, 0},
                          {"flat", false, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const CCImage* image = Image(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        // The image itself is its whole rectangle either way.
        EXPECT_EQ(image->m_width, 40.0f) << c.name;
        EXPECT_EQ(image->m_anchorX, 20.0f) << c.name;
        EXPECT_EQ(image->m_trimmed, c.trimmed) << c.name;
        if (!c.trimmed) continue;
        EXPECT_EQ(image->m_trimX, c.x) << c.name;
        EXPECT_EQ(image->m_trimY, c.y) << c.name;
        EXPECT_EQ(image->m_trimWidth, c.w) << c.name;
        EXPECT_EQ(image->m_trimHeight, c.h) << c.name;
    }
    // The first of each kind is named, the others counted.
    const std::string atlas = "Texture atlas \"" + xml + "\": ";
    EXPECT_THAT(report, HasSubstr(atlas + "image \"" + Unique("wide") +
                                  "\" has a trimmed part that is not inside its rectangle; it is "
                                  "drawn whole\n"));
    EXPECT_THAT(
        report,
        HasSubstr(atlas + "3 more image(s) with a trimmed part that is not inside its rectangle, "
                          "drawn whole\n"));
    EXPECT_THAT(report,
                HasSubstr(atlas + "image \"" + Unique("nothing") +
                          "\" has a trimmed part of less than a texel; it is drawn whole\n"));
    EXPECT_THAT(
        report,
        HasSubstr(atlas +
                  "2 more image(s) with a trimmed part of less than a texel, drawn whole\n"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4) << report;
}

// An image keeps the rectangle its atlas gives, wherever it lies and however
// small it is: beyond its picture (256 x 128 here) GL samples it by the
// texture's wrap mode, and one of no area draws as nothing. Only numbers
// beyond what the drawing can take in int's range leave the image out,
// named as such, and the image is then missing as if the atlas had not held
// it.
TEST_F(Atlas, AnImageKeepsItsRectangleUnlessItsNumbersAreBeyondTheDrawingsRange) {
    const std::string report = LoadKeepingAsSaid(
        "rectangles",
        {
            {"huge_trimmed",
             "x=\"0\" y=\"0\" w=\"3e38\" h=\"3e38\" tx=\"0\" ty=\"0\" tw=\"1e38\" th=\"1e38\"",
             false},
            {"far", "x=\"3e38\" y=\"0\" w=\"3e38\" h=\"10\"", false},
            {"past_int_to_the_left", "x=\"-3e9\" y=\"0\" w=\"10\" h=\"10\"", false},
            {"past_int_below", "x=\"0\" y=\"3e9\" w=\"10\" h=\"10\"", false},
            {"wider_than_int", "x=\"0\" y=\"0\" w=\"3e9\" h=\"10\"", false},
            {"higher_than_int_upwards", "x=\"0\" y=\"0\" w=\"10\" h=\"-3e9\"", false},
            // Edges one past int's largest (2^31), of corner and size 2^30.
            {"right_edge_past_int", "x=\"1073741824\" y=\"0\" w=\"1073741824\" h=\"10\"", false},
            {"bottom_edge_past_int", "x=\"0\" y=\"1073741824\" w=\"10\" h=\"1073741824\"", false},
            {"left_of_it", "x=\"-1\" y=\"0\" w=\"10\" h=\"10\"", true},
            {"half_a_texel_above_it", "x=\"0\" y=\"-0.5\" w=\"10\" h=\"10\"", true},
            {"negative_width", "x=\"20\" y=\"0\" w=\"-4\" h=\"10\"", true},
            {"negative_height", "x=\"0\" y=\"20\" w=\"10\" h=\"-4\"", true},
            {"to_the_right_edge", "x=\"200\" y=\"0\" w=\"56\" h=\"10\"", true},
            {"a_hundredth_past_the_right_edge", "x=\"200\" y=\"0\" w=\"56.01\" h=\"10\"", true},
            {"a_texel_past_the_bottom_edge", "x=\"0\" y=\"101\" w=\"10\" h=\"28\"", true},
            {"wholly_beyond", "x=\"1000\" y=\"-2000\" w=\"10\" h=\"10\"", true},
            {"a_million_texels_away", "x=\"1e6\" y=\"1e6\" w=\"1e6\" h=\"1e6\"", true},
            {"all_of_it", "x=\"0\" y=\"0\" w=\"256\" h=\"128\"", true},
            {"no_area", "x=\"10\" y=\"10\" w=\"0\" h=\"0\"", true},
            {"no_width", "x=\"10\" y=\"10\" w=\"0\" h=\"20\"", true},
            {"half_a_texel_wide", "x=\"10\" y=\"10\" w=\"0.5\" h=\"20\"", true},
            {"tiny", "x=\"10\" y=\"10\" w=\"1e-45\" h=\"1e-45\"", true},
            {"no_numbers", "", true},
            {"empty_at_the_corner", "x=\"256\" y=\"128\" w=\"0\" h=\"0\"", true},
            {"empty_beyond_it", "x=\"300\" y=\"300\" w=\"0\" h=\"0\"", true},
        });
    const std::string atlas = "Texture atlas \"" + Unique("rectangles.xml") + "\": ";
    EXPECT_THAT(report, HasSubstr(atlas + "image \"" + Unique("huge_trimmed") +
                                  "\" has a rectangle that is not inside its texture and is "
                                  "skipped\n"));
    EXPECT_THAT(
        report,
        HasSubstr(atlas +
                  "7 more image(s) with a rectangle that is not inside its texture, skipped\n"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;

    // The texture coordinates are those of the rectangle as given.
    const Coordinates kept[] = {
        {"left_of_it", -0.00390625f, 0, 0.03515625f, 0.078125f, 5, 5},
        {"half_a_texel_above_it", 0, -0.00390625f, 0.0390625f, 0.07421875f, 5, 5},
        {"negative_width", 0.078125f, 0, 0.0625f, 0.078125f, -2, 5},
        {"wholly_beyond", 3.90625f, -15.625f, 3.9453125f, -15.546875f, 5, 5},
        {"no_area", 0.0390625f, 0.078125f, 0.0390625f, 0.078125f, 0, 0},
        {"empty_beyond_it", 1.171875f, 2.34375f, 1.171875f, 2.34375f, 0, 0},
    };
    for (const Coordinates& c : kept) ExpectCoordinates(c);
}

// A flood of broken elements: the first of each kind is named as before,
// the rest of that kind are said in one line with their count, once.
TEST_F(Atlas, BrokenElementsAreSaidOncePerKindWithTheirCount) {
    std::vector<std::string> elements;
    for (int i = 0; i < 5000; ++i) {
        elements.push_back("<a/>");
        if (i % 5 < 3) {
            elements.push_back(
                "<s n=\"" + Unique("trim" + std::to_string(i)) +
                "\" x=\"0\" y=\"0\" w=\"8\" h=\"8\" tx=\"4\" ty=\"0\" tw=\"8\" th=\"8\"/>");
        }
        if (i % 5 == 3) {
            elements.push_back("<s n=\"" + Unique("far" + std::to_string(i)) +
                               "\" x=\"3e38\" y=\"0\" w=\"8\" h=\"8\"/>");
        }
        if (i % 5 == 4) {
            elements.push_back("<s n=\"" + Unique("odd" + std::to_string(i)) +
                               "\" x=\"0\" y=\"0\" w=\"8\" h=\"eight\"/>");
        }
    }
    const std::string xml = WriteAtlas("flood", elements);
    CaptureStderr();
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    const std::string report = GetCapturedStderr();
    const std::string atlas = "Texture atlas \"" + xml + "\": ";
    const std::string expected[] = {
        atlas + "image 1 has no \"n\" and is skipped",
        atlas + "4999 more image(s) with no \"n\", skipped",
        atlas + "image \"" + Unique("trim0") +
            "\" has a trimmed part that is not inside its rectangle; it is drawn whole",
        atlas +
            "2999 more image(s) with a trimmed part that is not inside its rectangle, drawn whole",
        atlas + "image \"" + Unique("far3") +
            "\" has a rectangle that is not inside its texture and is skipped",
        atlas + "999 more image(s) with a rectangle that is not inside its texture, skipped",
        atlas + "image \"" + Unique("odd4") + "\" has a non-numeric \"h\" (\"eight\"), taken as 0",
        atlas + "999 more image(s) with a non-numeric \"h\", taken as 0",
    };
    for (const std::string& line : expected) {
        EXPECT_THAT(report, HasSubstr(line + "\n"));
    }
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 8) << report;

    // Loaded again (as a level background is at every reset), it says nothing.
    CaptureStderr();
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(Atlas, NumbersThatAreMissingOrNotNumericCountAsZero) {
    const std::string name = Unique("odd");
    const std::string xml =
        WriteAtlas("numbers", {"<img n=\"" + Unique("corner") + "\" x=\"12.5\" y=\"7\"/>",
                               "<img n=\"" + name + "\" x=\"abc\" y=\"nan\" w=\"inf\" h=\"16\"/>",
                               "<img x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>",
                               "<group n=\"" + Unique("outer") + "\" w=\"4\" h=\"4\"><img n=\"" +
                                   Unique("inner") + "\" w=\"2\" h=\"2\"/></group>"});
    CaptureStderr();
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    const std::string report = GetCapturedStderr();

    CCImage* corner = Image("corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->m_x, 12.5f);
    EXPECT_EQ(corner->m_y, 7.0f);
    EXPECT_EQ(corner->m_width, 0.0f);
    EXPECT_EQ(corner->m_anchorX, 0.0f);
    EXPECT_EQ(corner->m_anchorY, 0.0f);

    CCImage* odd = Image("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->m_x, 0.0f);
    EXPECT_EQ(odd->m_y, 0.0f);
    EXPECT_EQ(odd->m_width, 0.0f);
    EXPECT_EQ(odd->m_height, 16.0f);
    EXPECT_THAT(report, HasSubstr("\"" + name + "\" has a non-numeric \"x\" (\"abc\")"));
    EXPECT_THAT(report, HasSubstr("non-numeric \"y\" (\"nan\")"));
    EXPECT_THAT(report, HasSubstr("out-of-range \"w\" (\"inf\")"));
    EXPECT_THAT(report, HasSubstr("has no \"n\""));

    // Any element tag is an image; what is nested inside one is not.
    EXPECT_NE(Image("outer"), nullptr);
    CaptureStderr();
    EXPECT_EQ(Image("inner"), nullptr);
    GetCapturedStderr();

    // The same atlas again reports nothing new.
    CaptureStderr();
    EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(Atlas, BrokenAtlasesAreRefusedAndReportedOnceByName) {
    struct Broken {
        const char* base;
        std::string text;  // empty: no file at all
        const char* reason;
    };
    const std::string png = Unique("target.png");
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4, 0, 0, 0, 255)));
    const std::string good = "<s n=\"" + Unique("never") + "\" w=\"1\" h=\"1\"/>";
    const Broken cases[] = {
        {"missing", "", "missing"},
        {"malformed", "<TextureAtlas imagePath=\"" + png + "\"><s n=\"x\"></TextureAtlas>",
         "not valid XML"},
        {"empty", "   ", "not valid XML"},
        {"comment_only", "<!-- TextureAtlas -->", "no \"TextureAtlas\""},
        {"wrong_root", "<Atlas imagePath=\"" + png + "\">" + good + "</Atlas>",
         "no \"TextureAtlas\""},
        {"no_image_path", "<TextureAtlas>" + good + "</TextureAtlas>", "no \"imagePath\""},
        {"absolute", AtlasText("/etc/passwd", {good}), "not a file inside the game folder"},
        {"climbs_out", AtlasText("../" + png, {good}), "not a file inside the game folder"},
        {"climbs_out_deeper", AtlasText("art/../../x.png", {good}), "not a file inside"},
        {"backslash_climb", AtlasText("art\\..\\..\\x.png", {good}), "not a file inside"},
        {"drive", AtlasText("C:\\x.png", {good}), "not a file inside"},
        {"unclosed_comment", "<TextureAtlas imagePath=\"" + png + "\"><!-- ", "comment"},
        // A character cut short by the end of the file (a three-byte lead, then
        // one byte): the parser would read on past the end.
        {"cut_utf8", "<TextureAtlas imagePath=\"" + png + "\">" + good + "t\xe9\n",
         "not UTF-8 text"},
        {"bad_continuation", AtlasText(png, {"<s n=\"\xc3(\"/>"}), "not UTF-8 text"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.base);
        const std::string xml = Unique(std::string(c.base) + ".xml");
        if (!c.text.empty()) {
            WriteText(xml, c.text);
        }
        const std::string report = LoadRefused(xml);
        EXPECT_THAT(report, HasSubstr(c.reason));
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        // Asked again (as a level reset does every frame), it stays quiet.
        CaptureStderr();
        EXPECT_FALSE(Manager().LoadAtlas(xml.c_str()));
        EXPECT_EQ(GetCapturedStderr(), "");
    }
    EXPECT_EQ(Manager().GetTexture(png.c_str()), nullptr) << "a refused atlas loaded its PNG";
}

// What a line echoes of an atlas's text (a name, a number's text, a picture's
// path) is cut to its first 200 bytes, where a character starts, and says
// that it was cut: a tampered file cannot make a line of megabytes.
TEST_F(Atlas, EchoedTextIsCutShortAndSaysSo) {
    const std::string png = Unique("echo.png");
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4, 0, 0, 0, 255)));
    std::string euros;
    for (int i = 0; i < 1000; ++i) euros += "\xe2\x82\xac";  // three bytes each
    std::string euros66;
    for (int i = 0; i < 66; ++i) euros66 += "\xe2\x82\xac";
    const std::string n200(200, 'n'), q200(200, 'q'), p199(199, 'p'), p200(200, 'p');
    struct Case {
        const char* base;
        std::string text;
        std::string line;  // after the atlas's name
    };
    const Case cases[] = {
        {"long_number",
         AtlasText(png, {"<s n=\"" + Unique("ln") + "\" x=\"" + std::string(7 << 20, 'q') +
                         "\" w=\"1\" h=\"1\"/>"}),
         ": image \"" + Unique("ln") + "\" has a non-numeric \"x\" (\"" + q200 +
             "\"... (cut from 7340032 bytes)), taken as 0"},
        {"long_name",
         AtlasText(png, {"<s n=\"" + std::string(1 << 20, 'n') + "\" x=\"ex\" w=\"1\" h=\"1\"/>"}),
         ": image \"" + n200 +
             "\"... (cut from 1048576 bytes) has a non-numeric \"x\" (\"ex\"), taken as 0"},
        {"at_a_character", AtlasText(png, {"<s n=\"" + euros + "\" y=\"why\" w=\"1\" h=\"1\"/>"}),
         ": image \"" + euros66 +
             "\"... (cut from 3000 bytes) has a non-numeric \"y\" (\"why\"), "
             "taken as 0"},
        {"just_short_enough",
         AtlasText(png, {"<s n=\"" + std::string(200, 'm') + "\" w=\"wide\" h=\"1\"/>"}),
         ": image \"" + std::string(200, 'm') +
             "\" has a non-numeric \"w\" (\"wide\"), taken as 0"},
        {"a_byte_too_long",
         AtlasText(png, {"<s n=\"" + std::string(201, 'k') + "\" w=\"1\" h=\"high\"/>"}),
         ": image \"" + std::string(200, 'k') +
             "\"... (cut from 201 bytes) has a non-numeric \"h\" (\"high\"), taken as 0"},
        {"long_absolute_path", AtlasText("/" + std::string((1 << 20) - 1, 'p'), {}),
         " names \"/" + p199 +
             "\"... (cut from 1048576 bytes), which is not a file inside the game folder; "
             "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const std::string xml = Unique(std::string(c.base) + ".xml");
        WriteText(xml, c.text);
        CaptureStderr();
        Manager().LoadAtlas(xml.c_str());
        const std::string report = GetCapturedStderr();
        EXPECT_EQ(report.substr(0, 1000), "Texture atlas \"" + xml + "\"" + c.line + "\n");
    }

    // The picture's path as the texture's line says it.
    const std::string xml = Unique("long_path.xml");
    WriteText(xml, AtlasText(std::string(1 << 20, 'p'), {"<s n=\"" + Unique("lp") + "\"/>"}));
    CaptureStderr();
    EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
    const std::string report = GetCapturedStderr();
    EXPECT_THAT(report,
                testing::StartsWith("Texture \"" + p200 + "\"... (cut from 1048576 bytes) "));
    EXPECT_LT(report.size(), 400u) << report.substr(0, 1000);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report.substr(0, 1000);
}

// Numbers beyond float's range, infinite ones included, are numbers out of
// range, not text that is not a number; each is taken as 0 all the same.
TEST_F(Atlas, NumbersBeyondFloatsRangeAreSaidToBeOutOfRange) {
    const std::string xml = WriteAtlas(
        "ranges", {"<s n=\"" + Unique("r1") + "\" x=\"1e39\" y=\"2\" w=\"1\" h=\"1\"/>",
                   "<s n=\"" + Unique("r2") + "\" x=\"inf\" y=\"-1e400\" w=\"1\" h=\"1\"/>",
                   "<s n=\"" + Unique("r3") + "\" x=\"-INF\" y=\"nan\" w=\"1\" h=\"1\"/>"});
    CaptureStderr();
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    const std::string report = GetCapturedStderr();
    const std::string atlas = "Texture atlas \"" + xml + "\": ";
    EXPECT_EQ(report,
              atlas + "image \"" + Unique("r1") +
                  "\" has an out-of-range \"x\" (\"1e39\"), taken as 0\n" + atlas + "image \"" +
                  Unique("r2") + "\" has an out-of-range \"y\" (\"-1e400\"), taken as 0\n" + atlas +
                  "image \"" + Unique("r3") + "\" has a non-numeric \"y\" (\"nan\"), taken as 0\n" +
                  atlas + "2 more image(s) with an out-of-range \"x\", taken as 0\n");
    for (const char* name : {"r1", "r2", "r3"}) {
        ASSERT_NE(Image(name), nullptr) << name;
        EXPECT_EQ(Image(name)->m_x, 0.0f) << name;
    }
    EXPECT_EQ(Image("r1")->m_y, 2.0f);
    EXPECT_EQ(Image("r2")->m_y, 0.0f);
}

// Each refusal of an atlas's text reads as a sentence after the atlas's
// name, and a document type declaration with an internal subset (which the
// parser stops at, so that it never sees the root) is refused as such.
TEST_F(Atlas, EachRefusalOfTheTextIsASentence) {
    const std::string png = Unique("sentences.png");
    const std::string open = "<TextureAtlas imagePath=\"" + png + "\">";
    const std::string good = "<s n=\"" + Unique("unseen") + "\" w=\"1\" h=\"1\"/>";
    std::string deep = open;
    for (int i = 0; i < 40; ++i) deep += "<a>";
    std::string heavy = "<TextureAtlas imagePath=\"" + png + "\"";
    for (int i = 0; i < 17; ++i) heavy += " a" + std::to_string(i) + "=\"1\"";
    struct Case {
        const char* base;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"comment", open + "<!-- ", "has a comment that is not closed"},
        {"cdata", open + "<![CDATA[ ", "has a CDATA section that is not closed"},
        {"end_tag", open + "</TextureAtlas", "has a tag that is not closed"},
        {"tag", open + "<s n=\"a\"", "has a tag that is not closed"},
        {"angle", open + "<s n=\"a\" <", "has '<' inside a tag"},
        {"quote", open + "<s n\"a\"/>", "has a quote out of place"},
        {"quoted_angle", open + "<s n=\"a>b\"/>", "has '<' or '>' inside a quoted value"},
        {"nested", deep, "has elements nested more than 32 deep"},
        {"attributes", heavy + ">", "has an element with more than 16 attributes"},
        {"internal_subset",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE TextureAtlas [\n<!ENTITY e \"x\">\n]>\n" + open +
             good + "</TextureAtlas>",
         "has a document type declaration with an internal subset"},
        {"unclosed_internal_subset", "<!doctype TextureAtlas [" + open + good + "</TextureAtlas>",
         "has a document type declaration with an internal subset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const std::string xml = Unique(std::string(c.base) + ".xml");
        WriteText(xml, c.text);
        EXPECT_EQ(LoadRefused(xml), "Texture atlas \"" + xml + "\" " + c.says + "\n");
    }

    // One without an internal subset, or with one that holds nothing (so
    // that the declaration still ends at its own '>'), is read as before.
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4, 0, 0, 0, 255)));
    const struct {
        const char* base;
        const char* declaration;
    } read[] = {{"plain_doctype", "<!DOCTYPE TextureAtlas SYSTEM \"a[b\">"},
                {"empty_internal_subset", "<!doctype TextureAtlas [ ]>"}};
    for (const auto& r : read) {
        SCOPED_TRACE(r.base);
        const std::string xml = Unique(std::string(r.base) + ".xml");
        const std::string seen = std::string(r.base) + "_seen";
        WriteText(xml, r.declaration + open + "<s n=\"" + Unique(seen) +
                           "\" w=\"1\" h=\"1\"/></TextureAtlas>");
        EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
        EXPECT_NE(Image(seen), nullptr);
    }
}

TEST_F(Atlas, DeepOrHugeFilesAreRefusedBeforeParsing) {
    const std::string png = Unique("deep.png");
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4, 0, 0, 0, 255)));
    std::string deep = "<TextureAtlas imagePath=\"" + png + "\">";
    for (int i = 0; i < 200000; ++i) {
        deep += "<a>";
    }
    WriteText(Unique("deep.xml"), deep);
    EXPECT_THAT(LoadRefused(Unique("deep.xml")), HasSubstr("nested more than"));

    // Quotes the parser would read as values while a naive count sees closing
    // tags: refused rather than miscounted.
    std::string tricky = "<TextureAtlas imagePath=\"" + png + "\">";
    for (int i = 0; i < 100; ++i) {
        tricky += "<a q=x\"y r=\"></a>\">";
    }
    WriteText(Unique("tricky.xml"), tricky);
    EXPECT_THAT(LoadRefused(Unique("tricky.xml")), HasSubstr("quote"));

    std::string nestedInside = "<TextureAtlas imagePath=\"" + png + "\">";
    for (int i = 0; i < CCAtlasReader::kMaxDepth; ++i) {
        nestedInside += "<a n=\"" + Unique("level" + std::to_string(i)) + "\">";
    }
    WriteText(Unique("too_deep.xml"), nestedInside);
    EXPECT_THAT(LoadRefused(Unique("too_deep.xml")), HasSubstr("nested more than"));

    // Valid XML that the parser would take minutes over: it checks every
    // attribute of an element against all the earlier ones. Values without
    // quotes count as well, since the parser takes them too.
    for (const char* quote : {"\"", ""}) {
        std::string heavy = "<TextureAtlas imagePath=\"" + png + "\"";
        for (int i = 0; i < 20000; ++i) {
            heavy += " a" + std::to_string(i) + "=" + quote + "1" + quote;
        }
        const std::string xml = Unique(*quote ? "heavy.xml" : "heavy_unquoted.xml");
        WriteText(xml, heavy + ">" + Sprite(Unique("heavy"), 0, 0, 1, 1) + "</TextureAtlas>");
        EXPECT_THAT(LoadRefused(xml), HasSubstr("more than 16 attributes"));
    }

    std::string huge = AtlasText(png, {});
    huge.insert(huge.size() - 16, std::string(CCAtlasReader::kMaxBytes, ' '));  // just whitespace
    WriteText(Unique("huge.xml"), huge);
    EXPECT_THAT(LoadRefused(Unique("huge.xml")), HasSubstr("larger than"));

    // Nesting within the cap parses, and so does an image with sixteen
    // attributes; only the root's children are images.
    std::string fine = "<?xml version=\"1.0\"?><TextureAtlas imagePath=\"" + png + "\">";
    fine += "<s n=\"" + Unique("wide") + "\" x='0' y='0' w='1' h='1'";
    for (int i = 0; i < 11; ++i) fine += " extra" + std::to_string(i) + "='0'";
    fine += "/>";
    for (int i = 0; i < CCAtlasReader::kMaxDepth - 1; ++i) {
        fine += "<a n=\"" + Unique("fine" + std::to_string(i)) + "\" w='2' h='2'>";
    }
    for (int i = 0; i < CCAtlasReader::kMaxDepth - 1; ++i) {
        fine += "</a>";
    }
    WriteText(Unique("fine.xml"), fine + "</TextureAtlas>");
    ASSERT_TRUE(Manager().LoadAtlas(Unique("fine.xml").c_str()));
    EXPECT_NE(Image("wide"), nullptr);
    EXPECT_NE(Image("fine0"), nullptr);
    CaptureStderr();
    EXPECT_EQ(Image("fine1"), nullptr);
    GetCapturedStderr();
}

TEST_F(Atlas, MissingPngKeepsTheAtlasButAddsNoImagesAndIsReportedOnce) {
    const std::string png = Unique("absent.png");
    const std::string xml = Unique("absent.xml");
    WriteText(xml,
              AtlasText(png, {Sprite(Unique("p"), 0, 0, 1, 1), Sprite(Unique("q"), 0, 0, 1, 1)}));
    CaptureStderr();
    EXPECT_TRUE(Manager().LoadAtlas(xml.c_str()));
    EXPECT_EQ(Manager().GetTexture(png.c_str()), nullptr);
    EXPECT_EQ(Image("p"), nullptr);
    EXPECT_EQ(Image("p"), nullptr);
    EXPECT_EQ(Image("q"), nullptr);
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
    EXPECT_THAT(report, HasSubstr("Texture \"" + png + "\""));
    EXPECT_THAT(report, HasSubstr("Image \"" + Unique("p") + "\" is not in any loaded"));
    EXPECT_THAT(report, HasSubstr("Image \"" + Unique("q") + "\""));

    // Nothing that draws through a missing image fails.
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->DrawImage(nullptr, 0, 0, 0, 1, 1);
    const float corners[8] = {};
    renderer->DrawImageQuad(nullptr, corners);
    EXPECT_EQ(renderer->GetQueuedVertexCount(), 0);
    EXPECT_EQ(Manager().GetTextureAt(-1), nullptr);
    EXPECT_EQ(Manager().GetTextureAt(Manager().GetTextureCount()), nullptr);
    EXPECT_FALSE(Manager().RemoveImage(Unique("p").c_str()));
    EXPECT_FALSE(Manager().RemoveTexture(png.c_str()));
}

TEST_F(Atlas, RemovalLowersTheLaterIndices) {
    std::vector<std::string> pngs;
    for (const char* base : {"ta", "tb", "tc"}) {
        pngs.push_back(Unique(std::string(base) + ".png"));
        ASSERT_TRUE(WritePng(pngs.back(), SolidPicture(8, 8, 9, 9, 9, 255)));
    }
    const int first = Manager().LoadTexture(pngs[0].c_str());
    ASSERT_GE(first, 0);
    ASSERT_EQ(Manager().LoadTexture(pngs[1].c_str()), first + 1);
    ASSERT_EQ(Manager().LoadTexture(pngs[2].c_str()), first + 2);
    CCTexture* a = Manager().GetTexture(pngs[0].c_str());
    CCTexture* c = Manager().GetTexture(pngs[2].c_str());

    const std::string A = Unique("A"), B = Unique("B"), C = Unique("C");
    const int imageA = Manager().AddImage(A.c_str(), pngs[0].c_str(), 0, 0, 2, 2);
    ASSERT_GE(imageA, 0);
    ASSERT_EQ(Manager().AddImage(B.c_str(), pngs[1].c_str(), 0, 0, 2, 2), imageA + 1);
    ASSERT_EQ(Manager().AddImage(C.c_str(), pngs[2].c_str(), 0, 0, 2, 2), imageA + 2);
    CCImage* imageOfA = Manager().GetImage(A.c_str());
    CCImage* imageOfB = Manager().GetImage(B.c_str());
    CCImage* imageOfC = Manager().GetImage(C.c_str());

    ASSERT_TRUE(Manager().RemoveImage(B.c_str()));
    EXPECT_EQ(Manager().AddImage(A.c_str(), pngs[0].c_str(), 0, 0, 2, 2), imageA);
    EXPECT_EQ(Manager().AddImage(C.c_str(), pngs[2].c_str(), 0, 0, 2, 2), imageA + 1);
    EXPECT_EQ(Manager().GetImage(A.c_str()), imageOfA);
    EXPECT_EQ(Manager().GetImage(C.c_str()), imageOfC);
    EXPECT_FALSE(Manager().RemoveImage(B.c_str()));

    ASSERT_TRUE(Manager().RemoveTexture(pngs[1].c_str()));
    EXPECT_EQ(Manager().GetTextureAt(first), a);
    EXPECT_EQ(Manager().GetTextureAt(first + 1), c);
    EXPECT_EQ(Manager().LoadTexture(pngs[2].c_str()), first + 1);
    EXPECT_EQ(Manager().GetTexture(pngs[2].c_str()), c);
    EXPECT_EQ(Manager().GetTexture(pngs[1].c_str()), nullptr);
    EXPECT_FALSE(Manager().RemoveTexture(pngs[1].c_str()));
    (void)imageOfB;
}

TEST_F(Atlas, RemovingAndReloadingTheLastAtlasRestoresTheSameIndices) {
    // The level background's round trip at every reset.
    const std::string xml = WriteAtlas("background", {Sprite(Unique("bk"), 0, 0, 256, 128)});
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    const std::string png = Unique("background.png");
    const int textureIndex = Manager().LoadTexture(png.c_str());
    const int imageIndex = Manager().AddImage(Unique("bk").c_str(), png.c_str(), 0, 0, 1, 1);
    ASSERT_EQ(textureIndex, Manager().GetTextureCount() - 1);
    ASSERT_EQ(imageIndex, Manager().GetImageCount() - 1);

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Manager().RemoveTexture(png.c_str()));
        ASSERT_TRUE(Manager().RemoveImage(Unique("bk").c_str()));
        ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
        EXPECT_EQ(Manager().LoadTexture(png.c_str()), textureIndex);
        EXPECT_EQ(Manager().AddImage(Unique("bk").c_str(), png.c_str(), 0, 0, 1, 1), imageIndex);
        ASSERT_NE(Image("bk"), nullptr);
        EXPECT_EQ(Image("bk")->m_texture, Manager().GetTexture(png.c_str()));
        EXPECT_EQ(Image("bk")->m_width, 256.0f);
    }
}

TEST_F(Atlas, ImagesOfARemovedTextureDrawNothingInsteadOfReadingFreedMemory) {
    const std::string xml = WriteAtlas("orphan", {Sprite(Unique("orphan"), 0, 0, 8, 8)});
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    CCImage* orphan = Image("orphan");
    ASSERT_NE(orphan, nullptr);
    m_renderer->Flush();
    ASSERT_TRUE(Manager().RemoveTexture(Unique("orphan.png").c_str()));
    EXPECT_EQ(orphan->m_texture, nullptr);
    m_renderer->DrawImage(orphan, 0, 0, 0, 1, 1);
    EXPECT_EQ(m_renderer->GetQueuedVertexCount(), 0);
}

}  // namespace
}  // namespace qvtest

namespace qvtest {
namespace {

// A picture that failed is not opened and decoded again for every image of
// its atlas, nor for a later atlas naming it: mending the file during the run
// changes nothing, and the one failure is reported once.
TEST_F(Atlas, AFailedTextureIsRememberedAsFailed) {
    const std::string png = Unique("broken.png");
    WriteText(png, "not a picture");
    std::vector<std::string> sprites;
    for (int i = 0; i < 50; ++i) {
        sprites.push_back(Sprite(Unique("b" + std::to_string(i)), 0, 0, 1, 1));
    }
    WriteText(Unique("broken.xml"), AtlasText(png, sprites));
    CaptureStderr();
    EXPECT_TRUE(Manager().LoadAtlas(Unique("broken.xml").c_str()));
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4, 1, 2, 3, 4)));
    EXPECT_EQ(Manager().LoadTexture(png.c_str()), -1);
    EXPECT_EQ(Manager().AddImage(Unique("late").c_str(), png.c_str(), 0, 0, 1, 1), -1);
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_THAT(report, HasSubstr("Texture \"" + png + "\" is not a readable PNG"));
    EXPECT_EQ(Manager().GetTexture(png.c_str()), nullptr);
}

// The player may end the game while a large picture loads: the stop request
// is asked as its rows are decoded (a stop asked only between the steps of
// an atlas would come too late here), and a load given up so is neither
// reported nor remembered as failed.
TEST_F(Atlas, AStopRequestGivesUpALoadSilentlyAndRemembersNothing) {
    const std::string png = Unique("tall.png");
    ASSERT_TRUE(WritePng(png, SolidPicture(4, 4096, 10, 20, 30, 255)));
    const std::string xml = Unique("tall.xml");
    WriteText(xml, AtlasText(png, {Sprite(Unique("tall"), 0, 0, 4, 4)}));
    for (int stopAt : {1, 5}) {
        SCOPED_TRACE("yes on ask " + std::to_string(stopAt));
        int asked = 0;
        Manager().SetStopRequest([&] { return ++asked >= stopAt; });
        CaptureStderr();
        EXPECT_FALSE(Manager().LoadAtlas(xml.c_str()));
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(Manager().LoadStopped());
        EXPECT_EQ(asked, stopAt) << "asked again after it said yes";
        EXPECT_EQ(Manager().GetTexture(png.c_str()), nullptr);
        Manager().SetStopRequest(nullptr);
    }
    EXPECT_FALSE(Manager().LoadStopped());
    ASSERT_TRUE(Manager().LoadAtlas(xml.c_str()));
    EXPECT_NE(Manager().GetTexture(png.c_str()), nullptr) << "remembered as failed";
    EXPECT_NE(Image("tall"), nullptr);
}

// A picture larger than this OpenGL takes is refused from its header: the
// file declares the size and holds no pixels at all.
TEST_F(Atlas, APictureLargerThanTheTextureLimitIsRefusedFromItsHeader) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    const std::uint32_t side = std::min<std::uint32_t>(static_cast<std::uint32_t>(limit) + 1,
                                                       static_cast<std::uint32_t>(kPNGMaxSide) + 1);
    ASSERT_TRUE(WritePng(Unique("tiny.png"), SolidPicture(1, 1, 1, 2, 3, 4)));
    std::ifstream in(Unique("tiny.png"), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(33);  // signature and header only
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = bytes[20 + i] = static_cast<unsigned char>(side >> (24 - 8 * i));
    }
    const unsigned long crc = crc32(crc32(0, nullptr, 0), bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    std::ofstream(Unique("huge.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 33);
    CaptureStderr();
    EXPECT_EQ(Manager().LoadTexture(Unique("huge.png").c_str()), -1);
    const std::string report = GetCapturedStderr();
    EXPECT_THAT(report, HasSubstr("exceeds user limit")) << report;
}

// A named pipe in place of an atlas or its picture is refused at once.
TEST_F(Atlas, APipeInPlaceOfAnAtlasOrItsPictureIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(Unique("pipe.xml").c_str(), 0644), 0);
    EXPECT_THAT(LoadRefused(Unique("pipe.xml")), HasSubstr("is a named pipe"));
    ASSERT_EQ(mkfifo(Unique("pipe.png").c_str(), 0644), 0);
    WriteText(Unique("piped.xml"),
              AtlasText(Unique("pipe.png"), {Sprite(Unique("pp"), 0, 0, 1, 1)}));
    CaptureStderr();
    EXPECT_TRUE(Manager().LoadAtlas(Unique("piped.xml").c_str()));
    const std::string report = GetCapturedStderr();
    EXPECT_THAT(report, HasSubstr("Texture \"" + Unique("pipe.png") + "\" is a named pipe"));
    EXPECT_EQ(Manager().GetTexture(Unique("pipe.png").c_str()), nullptr);
}

}  // namespace
}  // namespace qvtest
