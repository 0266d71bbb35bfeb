// Loading from a game folder whose content is missing or damaged: the world
// names what is missing (standard error and one message box), reports failure
// to its caller and does not crash. The texture manager keeps every name it
// has ever loaded for the rest of the process, so each case loads in a child
// process of its own, from a copy of the game folder with one thing broken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "drawing/gl_test_context.h"
#include "engine/image.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace fs = std::filesystem;

namespace {

// A folder of links to the default content, in which single files can be
// removed, damaged or rewritten without one image.
class BrokenContent {
public:
    BrokenContent() {
        std::string pattern = (fs::temp_directory_path() / "qv_world_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        m_folder = pattern;
        for (const auto& entry : fs::directory_iterator(QV_GAME_DIR)) {
            if (entry.is_regular_file()) {
                fs::create_symlink(entry.path(), m_folder / entry.path().filename());
            }
        }
    }
    ~BrokenContent() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    BrokenContent(const BrokenContent&) = delete;
    BrokenContent& operator=(const BrokenContent&) = delete;

    const fs::path& Folder() const { return m_folder; }

    void Remove(const std::string& file) { fs::remove(m_folder / file); }

    void Damage(const std::string& file) {
        Remove(file);
        std::ofstream(m_folder / file) << "<TextureAtlas imagePath=\"z.png\"><sprite n=";
    }

    // Rewrites the atlas that defines `name` without that image.
    void RemoveImage(const std::string& name) { RewriteImage(name, ""); }

    // Rewrites the atlas that defines `name` with `element` in place of that
    // image's line.
    void RewriteImage(const std::string& name, const std::string& element) {
        const std::string key = "n=\"" + name + "\"";
        // Read through the copy, which may already have lost another image.
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            if (entry.path().extension() != ".xml") continue;
            std::ifstream in(entry.path());
            std::stringstream kept;
            std::string line;
            bool found = false;
            while (std::getline(in, line)) {
                if (line.find(key) != std::string::npos) {
                    found = true;
                    if (!element.empty()) kept << element << "\n";
                } else {
                    kept << line << "\n";
                }
            }
            if (!found) continue;
            in.close();
            fs::remove(entry.path());
            std::ofstream(entry.path()) << kept.str();
            return;
        }
        ADD_FAILURE() << "no atlas of the game folder defines \"" << name << "\"";
    }

private:
    fs::path m_folder;
};

// Runs in the child: builds the world in the broken folder the way the game
// does, writes what came of it to standard error and ends the process without
// running any destructor. Exit code 0 unless the child could not get that far.
[[noreturn]] void LoadAndExit(const fs::path& folder,
                              const std::function<void(CCGameWorld&)>& afterLoad = nullptr) {
    fs::current_path(folder);
    const std::string failure = qvtest::EnsureGLContext();
    if (!failure.empty()) {
        std::fprintf(stderr, "no GL context: %s\n", failure.c_str());
        std::_Exit(2);
    }
    CCGameWorld world;
    const bool constructed = world.IsConstructed();
    const bool loaded = world.LoadAll();
    std::fprintf(stderr, "\nconstructed=%d loaded=%d IsLoaded=%d built=%d\n", constructed, loaded,
                 world.IsLoaded(), world.m_enemyList != nullptr);
    if (afterLoad) afterLoad(world);
    std::fflush(stderr);
    std::error_code ignored;
    fs::current_path(QV_GAME_DIR, ignored);
    fs::remove_all(folder, ignored);
    std::_Exit(0);
}

const char* Set(const void* p) {
    return p != nullptr ? "set" : "null";
}

class WorldFaults : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_FALSE(m_content.Folder().empty());
    }

    BrokenContent m_content;
};

}  // namespace

TEST_F(WorldFaults, TheDefaultContentLoadsWithoutAnyReport) {
    // Not a line before the child's own.
    EXPECT_EXIT(LoadAndExit(m_content.Folder()), testing::ExitedWithCode(0),
                "^\nconstructed=1 loaded=1 IsLoaded=1 built=1\n$");
}

// Without the loading screen's atlas the game cannot show anything: the
// constructor names the atlas and both images it needs, and loading refuses.
// The box also names the folder the files were looked for in (the death
// test's child makes a folder of its own) and says that the game must be
// started from its own: a start from elsewhere misses them all.
TEST_F(WorldFaults, AMissingLoadingScreenAtlasIsNamedAndStopsTheStart) {
    m_content.Remove("z4.xml");
    EXPECT_EXIT(
        LoadAndExit(m_content.Folder(),
                    [](CCGameWorld& w) {
                        std::fprintf(stderr, "loading=%s menuBack=%s\n", Set(w.m_loadingImage),
                                     Set(w.m_menuBackImage));
                    }),
        testing::ExitedWithCode(0),
        "\\[world\\] starting up: texture atlas \"z4\\.xml\" could not be loaded.*"
        "\"loading_png\".*"
        "\\[world\\] starting up: the game folder looked in is \"/.*/qv_world_[A-Za-z0-9]+\".*"
        "\\[box\\] Quorvane - game files missing:.*"
        "looked for its files in the folder /.*/qv_world_[A-Za-z0-9]+\\..*"
        "Texture atlases that could not be loaded: \"z4\\.xml\".*loading_png.*"
        "started from its own folder.*"
        "constructed=0 loaded=0 IsLoaded=0 built=0.*"
        "loading=null menuBack=set");
}

// A missing or damaged atlas of the image step: the loader still fills every
// field it can, names the atlas and the images that only it held, and builds
// nothing over the gaps.
TEST_F(WorldFaults, AMissingImageAtlasIsNamedAndNothingIsBuiltOverTheGaps) {
    m_content.Remove("z2.xml");
    EXPECT_EXIT(LoadAndExit(m_content.Folder(),
                            [](CCGameWorld& w) {
                                std::fprintf(stderr, "enemy=%s tower=%s cursor=%s thumb=%s\n",
                                             Set(w.m_enemyImages[0][0][0]),
                                             Set(w.m_towerBaseImages[0]), Set(w.m_cursorImage),
                                             Set(w.m_mapThumbnailImages[19]));
                            }),
                testing::ExitedWithCode(0),
                "texture atlas \"z2\\.xml\" could not be loaded.*"
                "image\\(s\\) not found.*\"enemy_0_0\".*\"tower0_di\".*"
                "\\[box\\] Quorvane - game files missing:.*z2\\.xml.*"
                "constructed=1 loaded=0 IsLoaded=0 built=0.*"
                "enemy=null tower=null cursor=set thumb=set");
}

TEST_F(WorldFaults, ADamagedAtlasIsNamedLikeAMissingOne) {
    m_content.Damage("z.xml");
    EXPECT_EXIT(LoadAndExit(m_content.Folder()), testing::ExitedWithCode(0),
                "texture atlas \"z\\.xml\" could not be loaded.*\"mouse\".*"
                "constructed=1 loaded=0 IsLoaded=0 built=0");
}

TEST_F(WorldFaults, OneMissingImageIsNamed) {
    m_content.RemoveImage("mouse");
    EXPECT_EXIT(LoadAndExit(m_content.Folder(),
                            [](CCGameWorld& w) {
                                std::fprintf(stderr, "cursor=%s buttons=%s\n", Set(w.m_cursorImage),
                                             Set(w.m_buttonImages[0]));
                            }),
                testing::ExitedWithCode(0),
                "\\[world\\] loading images: 1 image\\(s\\) not found in the loaded atlases: "
                "\"mouse\"\n.*"
                "\\[box\\] Quorvane - game files missing:.*Images not found: \"mouse\".*"
                "constructed=1 loaded=0 IsLoaded=0 built=0.*cursor=null buttons=set");
}

// An image whose numbers are beyond what the drawing can take (numbers a
// tampered atlas may hold) is left out by the loader, and so named like a
// missing one: on the loading screen's atlases the start stops, elsewhere the
// load.
TEST_F(WorldFaults, AnImageWhoseNumbersAreBeyondTheDrawingsRangeIsNamedLikeAMissingOne) {
    struct Case {
        const char* name;
        const char* numbers;
        const char* expected;
    };
    const Case cases[] = {
        {"loading_png",
         "x=\"0\" y=\"0\" w=\"3e38\" h=\"3e38\" tx=\"0\" ty=\"0\" tw=\"1e38\" th=\"1e38\"",
         "Texture atlas \"z4\\.xml\": image \"loading_png\" has a rectangle that is not inside "
         "its texture and is skipped\n.*"
         "\\[world\\] starting up: 1 image\\(s\\) not found in the loaded atlases: "
         "\"loading_png\"\n.*"
         "\\[box\\] Quorvane - game files missing:.*Images not found: \"loading_png\".*"
         "constructed=0 loaded=0 IsLoaded=0 built=0"},
        {"mouse", "x=\"3e38\" y=\"248\" w=\"3e38\" h=\"32\"",
         "Texture atlas \"z\\.xml\": image \"mouse\" has a rectangle that is not inside its "
         "texture and is skipped\n.*"
         "\\[world\\] loading images: 1 image\\(s\\) not found in the loaded atlases: "
         "\"mouse\"\n.*"
         "\\[box\\] Quorvane - game files missing:.*Images not found: \"mouse\".*"
         "constructed=1 loaded=0 IsLoaded=0 built=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrokenContent content;
        ASSERT_FALSE(content.Folder().empty());
        content.RewriteImage(c.name,
                             std::string("<sprite n=\"") + c.name + "\" " + c.numbers + "/>");
        EXPECT_EXIT(LoadAndExit(content.Folder()), testing::ExitedWithCode(0), c.expected);
    }
}

// An image is kept with the rectangle its atlas gives, beyond its picture (the
// menus' background is 1280 x 768) or of no area, which draws as nothing, and
// its numbers missing as well: the game loads as with the default content,
// without a line.
TEST_F(WorldFaults, AnImageBeyondItsPictureOrOfNoAreaIsKeptAndTheGameLoads) {
    struct Case {
        const char* name;
        const char* numbers;
    };
    const Case cases[] = {
        {"menubackimage_m7", "x=\"0\" y=\"0\" w=\"0\" h=\"0\""},
        {"menubackimage_m7", ""},
        {"menubackimage_m7", "x=\"1\" y=\"0\" w=\"1280\" h=\"768\""},
        {"menubackimage_m7", "x=\"-0.5\" y=\"0.01\" w=\"1280\" h=\"768\""},
        {"s_32", "x=\"638\" y=\"662\""},
        {"mouse", "x=\"5000\" y=\"-5000\" w=\"32\" h=\"32\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.numbers);
        BrokenContent content;
        ASSERT_FALSE(content.Folder().empty());
        content.RewriteImage(c.name,
                             std::string("<sprite n=\"") + c.name + "\" " + c.numbers + "/>");
        EXPECT_EXIT(LoadAndExit(content.Folder()), testing::ExitedWithCode(0),
                    "^\nconstructed=1 loaded=1 IsLoaded=1 built=1\n$");
    }
}

// The effect images and the fonts' glyphs are taken while the objects are
// built: the world is built all the same, and the missing ones are named.
TEST_F(WorldFaults, AMissingEffectImageOrGlyphIsNamedAfterTheWorldIsBuilt) {
    m_content.RemoveImage("white3");
    m_content.RemoveImage("b_65");
    EXPECT_EXIT(LoadAndExit(m_content.Folder(),
                            [](CCGameWorld& w) {
                                std::fprintf(stderr, "disc=%s ring=%s\n", Set(w.m_effectImages[20]),
                                             Set(w.m_effectImages[21]));
                            }),
                testing::ExitedWithCode(0),
                "\\[world\\] building the world: 2 image\\(s\\) not found in the loaded "
                "atlases: \"white3\", \"b_65\"\n.*"
                "\\[box\\] Quorvane - game files missing:.*"
                "constructed=1 loaded=0 IsLoaded=0 built=1.*disc=null ring=set");
}

// A level reset whose background atlas is missing plays on without a
// background, says so once however often the level is reset, and leaves no
// picture over a missing image.
TEST_F(WorldFaults, AMissingBackgroundIsReportedOnceAndLeavesNoPicture) {
    m_content.Remove("568_bk3_image.xml");
    EXPECT_EXIT(LoadAndExit(m_content.Folder(),
                            [](CCGameWorld& w) {
                                w.LoadBackground(2);
                                for (int i = 0; i < 3; ++i) w.LoadBackground(3);
                                std::fprintf(stderr, "picture=%s image=%s\n",
                                             Set(w.m_backgroundPicture), Set(w.m_backgroundImage));
                                w.LoadBackground(4);
                                std::fprintf(stderr, "next=%s\n", Set(w.m_backgroundPicture));
                            }),
                testing::ExitedWithCode(0),
                "constructed=1 loaded=1 IsLoaded=1 built=1.*"
                "\\[world\\] level background 3: no image \"bk3\" after loading "
                "\"568_bk3_image\\.xml\"; the level is played without its background\n"
                "picture=null image=null\nnext=set");
}
