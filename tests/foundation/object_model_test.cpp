/*
 * Checks the starting values of the object model. These are the play-field bounds with their
 * 20-unit outer margin, a sprite's defaults including bounds taken from the root type, virtual
 * dispatch of Update and Draw in sprite lists, and the values an animation frame keeps from its
 * constructor.
 */
#include <gtest/gtest.h>

#include "engine/cc_base.h"
#include "engine/cc_sprite.h"
#include "engine/cc_sprite_image_pro.h"
#include "engine/cc_sprite_list.h"

namespace {

TEST(ObjectModel, PlayFieldBoundsAndOuterMargin) {
    CCBase base;
    EXPECT_EQ(base.m_right, 512.0f);
    EXPECT_EQ(base.m_left, -512.0f);
    EXPECT_EQ(base.m_top, 384.0f);
    EXPECT_EQ(base.m_bottom, -384.0f);
    EXPECT_EQ(base.m_outerRight, base.m_right + 20);
    EXPECT_EQ(base.m_outerLeft, base.m_left - 20);
    EXPECT_EQ(base.m_outerTop, base.m_top + 20);
    EXPECT_EQ(base.m_outerBottom, base.m_bottom - 20);
    EXPECT_EQ(base.m_age, 0.0f);
}

TEST(ObjectModel, SpriteStartsInactiveBehindTheField) {
    CCSprite sprite;
    EXPECT_EQ(sprite.m_world, nullptr);
    EXPECT_EQ(sprite.m_z, -500.0f);
    EXPECT_EQ(sprite.m_active, 0);
    EXPECT_EQ(sprite.m_power, 1.0f);
    EXPECT_EQ(sprite.m_right, 512.0f);  // the bounds come from the root
}

// Accumulates dt and counts draws, so calls made through a base reference show that they reached
// the override.
struct CountingList : CCSpriteList {
    void Update(float dt) override { total += dt; }
    void Draw() override { ++draws; }
    float total = 0;
    int draws = 0;
};

TEST(ObjectModel, ListsOverrideUpdateAndDraw) {
    CountingList list;
    CCSpriteList& base = list;
    base.Update(0.25f);
    base.Update(0.5f);
    base.Draw();
    // 0.25 + 0.5 = 0.75, which proves that both updates arrived.
    EXPECT_FLOAT_EQ(list.total, 0.75f);
    EXPECT_EQ(list.draws, 1);
}

TEST(ObjectModel, AnimationFrameKeepsItsValues) {
    // Only the stored pointer is compared; the test never reads through it.
    CCImage* image = reinterpret_cast<CCImage*>(0x1000);
    CCSpriteImagePro frame(3, image, 0.125f);
    EXPECT_EQ(frame.m_index, 3);
    EXPECT_EQ(frame.m_image, image);
    EXPECT_EQ(frame.m_frameTime, 0.125f);
}

}  // namespace
