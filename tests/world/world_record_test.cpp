/*
 * One test: with a GL context in place, it builds a CCGameWorld and reads its members directly,
 * comparing image pointers with the texture manager's and checking every other member's starting
 * value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawing/gl_test_context.h"
#include "engine/image.h"
#include "engine/texture_manager.h"
#include "world/cc_game_world.h"

// The constructor takes the two images of the loading screen, centred, and
// nothing else: every other slot, list and table stays empty until LoadAll.
TEST(WorldRecord, TheConstructorTakesOnlyTheLoadingScreenImages) {
    // An empty string means a context is ready; any other text is printed and stops the test
    // before the world is built.
    const std::string& failure = qvtest::EnsureGLContext();
    ASSERT_TRUE(failure.empty()) << failure;
    auto world = std::make_unique<CCGameWorld>();
    ASSERT_TRUE(world->IsConstructed());
    EXPECT_FALSE(world->IsLoaded());
    CCTextureManager* textures = CCTextureManager::GetInstance();
    ASSERT_NE(world->m_loadingImage, nullptr);
    // Pointer equality: the world holds the very image the texture manager hands out under this
    // name.
    EXPECT_EQ(world->m_loadingImage, textures->GetImage("loading_png"));
    // The anchor sits at half the image's size, so the image is drawn centred on its position.
    EXPECT_FLOAT_EQ(world->m_loadingImage->m_anchorX, world->m_loadingImage->m_width / 2);
    EXPECT_FLOAT_EQ(world->m_loadingImage->m_anchorY, world->m_loadingImage->m_height / 2);
    ASSERT_NE(world->m_menuBackImage, nullptr);
    EXPECT_EQ(world->m_menuBackImage, textures->GetImage("menubackimage_m7"));
    EXPECT_FLOAT_EQ(world->m_menuBackImage->m_anchorX, world->m_menuBackImage->m_width / 2);

    EXPECT_EQ(world->m_selectedPadId, 0);
    EXPECT_EQ(world->m_money, 0);
    EXPECT_EQ(world->m_cursorImage, nullptr);
    EXPECT_EQ(world->m_menuBackPicture, nullptr);
    EXPECT_EQ(world->m_mapThumbnailPictures[0], nullptr);
    EXPECT_EQ(world->m_pathTable, nullptr);
    EXPECT_EQ(world->m_enemyList, nullptr);
    EXPECT_EQ(world->m_backgroundPicture, nullptr);
    // Both tower pad arrays have one entry per map slot, and every one starts null.
    for (int m = 0; m < CCGameWorld::kMapSlots; ++m) {
        EXPECT_EQ(world->m_towerPads[m], nullptr);
        EXPECT_EQ(world->m_towerPads2[m], nullptr);
    }
    for (auto* set : world->m_enemyAnimSets) EXPECT_EQ(set, nullptr);
    for (auto& group : world->m_bulletImages) {
        for (auto* image : group) EXPECT_EQ(image, nullptr);
    }
    for (int flag : world->m_flags) EXPECT_EQ(flag, 0);
}
