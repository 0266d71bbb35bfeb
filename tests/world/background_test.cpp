// The level background that every level reset rebuilds from its atlas, and the
// pictures it is drawn through.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/texture_manager.h"
#include "loaded_world.h"
#include "world/cc_picture.h"

namespace {

// Names of one background index, used by the leak test to look up the previous map's entries:
// index 3 gives the texture "bk3_image.png" and the image "bk3".
std::string BackgroundTexture(int index) {
    return "bk" + std::to_string(index) + "_image.png";
}
std::string BackgroundImage(int index) {
    return "bk" + std::to_string(index);
}

// Every image name that the atlases the world keeps loaded define: the two of
// the loading screen and the five of the image step.
std::set<std::string> LoadedAtlasNames() {
    // The two loading-screen atlases are listed by hand and the rest are taken from
    // CCGameWorld::kImageAtlases. Each file is opened by the name as given, so it is found
    // relative to the working directory.
    std::vector<std::string> atlases = {"z4.xml", "568_menubackimage.xml"};
    for (const char* atlas : CCGameWorld::kImageAtlases) atlases.emplace_back(atlas);
    std::set<std::string> names;
    for (const std::string& atlas : atlases) {
        TiXmlDocument document(atlas.c_str());
        // EXPECT rather than ASSERT, so an atlas that fails to load is reported while the others
        // are still read; a document without a TextureAtlas root adds no names.
        EXPECT_TRUE(document.LoadFile()) << atlas;
        TiXmlElement* root = document.FirstChildElement("TextureAtlas");
        if (root == nullptr) continue;
        for (TiXmlElement* e = root->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            // Only elements with an "n" attribute add a name, and the set keeps a name that
            // appears in more than one atlas only once.
            if (const char* n = e->Attribute("n")) names.insert(n);
        }
    }
    return names;
}

// Uses the world that LoadedWorldTest loads and shares between tests, reached through World() and
// m_world.
class Background : public qvtest::LoadedWorldTest {
protected:
    // Index -1 is one of the indices that release the current background without loading another.
    // Because of this, each test's texture and image counts start without a level background. The
    // null check covers a fixture whose world was not made.
    void TearDown() override {
        // Leave the shared world without a background, as loading left it.
        if (m_world != nullptr) m_world->LoadBackground(-1);
    }

    CCTextureManager& Textures() { return *CCTextureManager::GetInstance(); }

    // A level reset's part of the background: the new picture, then its Reset.
    void ResetLevelBackground(int map) {
        // An index without a background leaves m_backgroundPicture null, so Reset runs only when a
        // picture was made.
        World().LoadBackground(map);
        if (World().m_backgroundPicture != nullptr) World().m_backgroundPicture->Reset();
    }

    // No image the texture manager holds may draw from a texture that is gone.
    void ExpectNoImageWithoutTexture(const std::set<std::string>& names) {
        for (const std::string& name : names) {
            // GetImage gives null for a name the manager does not hold. Such names are skipped, so
            // only images still held must point at a live texture.
            if (CCImage* image = Textures().GetImage(name.c_str())) {
                EXPECT_NE(image->m_texture, nullptr) << "image \"" << name << "\"";
            }
        }
    }
};

}  // namespace

TEST_F(Background, LoadingTheSameBackgroundTwiceHoldsItOnce) {
    // The counts are taken first, so the test measures only what loading index 3 adds: one texture
    // and one image.
    const int textures = Textures().GetTextureCount();
    const int images = Textures().GetImageCount();
    World().LoadBackground(3);
    CCPicture* first = World().m_backgroundPicture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_name, "bk3");
    EXPECT_EQ(World().m_backgroundImage, Textures().GetImage("bk3"));
    EXPECT_EQ(first->m_image, World().m_backgroundImage);
    EXPECT_EQ(World().m_backgroundImage->m_texture, Textures().GetTexture("bk3_image.png"));
    // The background image is centred horizontally, with its anchor at half its width.
    EXPECT_FLOAT_EQ(World().m_backgroundImage->m_anchorX, World().m_backgroundImage->m_width / 2);
    EXPECT_EQ(Textures().GetTextureCount(), textures + 1);
    EXPECT_EQ(Textures().GetImageCount(), images + 1);

    // Loading the index already shown keeps the counts at one more than before and leaves the
    // image on a live texture, so the reload neither duplicates nor drops what it reuses.
    World().LoadBackground(3);
    ASSERT_NE(World().m_backgroundPicture, nullptr);
    EXPECT_EQ(Textures().GetTextureCount(), textures + 1);
    EXPECT_EQ(Textures().GetImageCount(), images + 1);
    ASSERT_NE(World().m_backgroundImage, nullptr);
    EXPECT_EQ(World().m_backgroundImage->m_texture, Textures().GetTexture("bk3_image.png"));
    EXPECT_NE(World().m_backgroundImage->m_texture, nullptr);
}

TEST_F(Background, AnIndexWithoutABackgroundReleasesTheOldOne) {
    const int textures = Textures().GetTextureCount();
    const int images = Textures().GetImageCount();
    // 20 is one past the last map (see the 0 to 19 test), and -1 and 1000 lie outside on either
    // side. Each round loads map 2 first so that there is something to release, and the counts
    // must return to their values from before the loop.
    for (int index : {20, -1, 1000}) {
        SCOPED_TRACE("index " + std::to_string(index));
        World().LoadBackground(2);
        ASSERT_NE(World().m_backgroundPicture, nullptr);
        World().LoadBackground(index);
        EXPECT_EQ(World().m_backgroundPicture, nullptr);
        EXPECT_EQ(World().m_backgroundImage, nullptr);
        EXPECT_EQ(Textures().GetTexture("bk2_image.png"), nullptr);
        EXPECT_EQ(Textures().GetImage("bk2"), nullptr);
        EXPECT_EQ(Textures().GetTextureCount(), textures);
        EXPECT_EQ(Textures().GetImageCount(), images);
    }
}

// A hundred level resets over maps 0 to 4: each replaces the background and
// releases the one before, so the counts stay where the first reset put them.
TEST_F(Background, AHundredLevelResetsLeakNoTextureAndNoImage) {
    // The atlas names are gathered before the resets, because those atlases stay loaded the whole
    // time and their images must keep their textures.
    std::set<std::string> names = LoadedAtlasNames();
    // The first reset sets the baseline. From then on, each reset must release one texture and one
    // image for each pair it adds.
    ResetLevelBackground(0);
    const int textures = Textures().GetTextureCount();
    const int images = Textures().GetImageCount();
    for (int reset = 1; reset <= 100; ++reset) {
        // For example, reset 5 gives map 0 and previous 4; the previous map's texture and image
        // must already be gone.
        const int map = reset % 5;
        const int previous = (reset - 1) % 5;
        ResetLevelBackground(map);
        ASSERT_NE(World().m_backgroundPicture, nullptr) << "reset " << reset;
        ASSERT_EQ(Textures().GetTextureCount(), textures) << "reset " << reset;
        ASSERT_EQ(Textures().GetImageCount(), images) << "reset " << reset;
        ASSERT_EQ(World().m_backgroundPicture->m_image,
                  Textures().GetImage(BackgroundImage(map).c_str()));
        ASSERT_NE(World().m_backgroundImage->m_texture, nullptr);
        if (previous != map) {
            ASSERT_EQ(Textures().GetTexture(BackgroundTexture(previous).c_str()), nullptr);
            ASSERT_EQ(Textures().GetImage(BackgroundImage(previous).c_str()), nullptr);
        }
    }
    // The last reset is 100 % 5 = 0, so "bk0" is checked along with the atlas names. After -1
    // releases it, only the atlas names remain to check.
    names.insert(BackgroundImage(100 % 5));
    ExpectNoImageWithoutTexture(names);
    World().LoadBackground(-1);
    ExpectNoImageWithoutTexture(LoadedAtlasNames());
}

// Each load replaces the one before, so this also runs twenty replacements in a row.
TEST_F(Background, EveryMapFrom0To19HasItsBackground) {
    for (int map = 0; map < 20; ++map) {
        World().LoadBackground(map);
        ASSERT_NE(World().m_backgroundPicture, nullptr) << "map " << map;
        EXPECT_EQ(World().m_backgroundPicture->m_name, BackgroundImage(map));
        EXPECT_NE(World().m_backgroundImage->m_texture, nullptr) << "map " << map;
    }
}

TEST_F(Background, ResetPutsThePictureBackButKeepsImageAndName) {
    World().LoadBackground(4);
    CCPicture* picture = World().m_backgroundPicture;
    ASSERT_NE(picture, nullptr);
    // The arguments are x, y, scale x and scale y, as the four checks after it read them.
    picture->SetPlacement(10, 20, 2, 3);
    EXPECT_FLOAT_EQ(picture->m_x, 10);
    EXPECT_FLOAT_EQ(picture->m_y, 20);
    EXPECT_FLOAT_EQ(picture->m_scaleX, 2);
    EXPECT_FLOAT_EQ(picture->m_scaleY, 3);
    picture->m_visible = 0;
    picture->m_angle = 1.5f;
    CCImage* image = picture->m_image;
    // Reset must restore the position to 0,0, the scale to 1, the angle to 0 and visibility to 1,
    // while the image pointer and the name survive.
    picture->Reset();
    EXPECT_FLOAT_EQ(picture->m_x, 0);
    EXPECT_FLOAT_EQ(picture->m_y, 0);
    EXPECT_FLOAT_EQ(picture->m_scaleX, 1);
    EXPECT_FLOAT_EQ(picture->m_scaleY, 1);
    EXPECT_FLOAT_EQ(picture->m_angle, 0);
    EXPECT_EQ(picture->m_visible, 1);
    EXPECT_EQ(picture->m_image, image);
    EXPECT_EQ(picture->m_name, "bk4");
}

// The menu picture and the thumbnails are never released: a level reset leaves
// their images and textures loaded.
TEST_F(Background, LevelResetsLeaveTheMenuAndThumbnailPicturesAlone) {
    // Five level resets, then -1 to drop the level background. The menu image and all twenty
    // thumbnails must still be the manager's images, with live textures.
    for (int map = 0; map < 5; ++map) ResetLevelBackground(map);
    World().LoadBackground(-1);
    EXPECT_EQ(Textures().GetImage("menubackimage_m7"), World().m_menuBackImage);
    EXPECT_NE(World().m_menuBackImage->m_texture, nullptr);
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(Textures().GetImage(("bk" + std::to_string(n) + "_small").c_str()),
                  World().m_mapThumbnailImages[n]);
        EXPECT_NE(World().m_mapThumbnailImages[n]->m_texture, nullptr);
    }
}
