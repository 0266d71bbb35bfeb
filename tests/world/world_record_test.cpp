#include <gtest/gtest.h>

#include <memory>

#include "world/cc_game_world.h"

// Before loading, the record holds nothing: every slot, list and table is empty.
TEST(WorldRecord, ANewWorldHoldsNothingYet) {
    auto world = std::make_unique<CCGameWorld>();
    EXPECT_EQ(world->m_selectedPadId, 0);
    EXPECT_EQ(world->m_money, 0);
    EXPECT_EQ(world->m_pathTable, nullptr);
    EXPECT_EQ(world->m_enemyList, nullptr);
    EXPECT_EQ(world->m_backgroundPicture, nullptr);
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

// Until every part of the world can be built, loading must say so instead of
// reporting a world that is not there.
TEST(WorldRecord, LoadingReportsFailureWhileTheWorldCannotBeBuilt) {
    auto world = std::make_unique<CCGameWorld>();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world->LoadAll());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[world]"), std::string::npos) << err;
}
