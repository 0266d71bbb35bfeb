// Every image field of the loaded world holds the image it is meant to, with
// its anchor and colour: the names, anchors and colours are typed out here
// rather than taken from the loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/texture_manager.h"
#include "loaded_world.h"
#include "world/cc_picture.h"

namespace {

// Centre means half the width and height, top left means 0,0, and kAt10x480 means the fixed point
// (10, 480).
enum class Anchor { kCentre, kTopLeft, kAt10x480 };

// field labels the trace, got is the pointer read from the world, and name is the texture-manager
// name whose image got must be.
struct Slot {
    std::string field;
    CCImage* got;
    std::string name;
    Anchor anchor;
    CCColor colour;
};

constexpr CCColor kWhite{1, 1, 1, 1};
// White with the given alpha.
CCColor Alpha(float a) {
    return {1, 1, 1, a};
}

// Formats up to three integers into at most 63 characters; arguments the pattern does not use are
// ignored. For example, F("enemy_%d_%d", 7, 2) gives "enemy_7_2".
std::string F(const char* pattern, int a, int b = 0, int c = 0) {
    char text[64];
    std::snprintf(text, sizeof(text), pattern, a, b, c);
    return text;
}

// The slots that loading fills, in field order.
std::vector<Slot> ExpectedSlots(CCGameWorld& w) {
    std::vector<Slot> s;
    // Most slots are white and centred, so the colour and anchor default to those and are given
    // only where they differ.
    auto add = [&s](std::string field, CCImage* got, std::string name, CCColor colour = kWhite,
                    Anchor anchor = Anchor::kCentre) {
        s.push_back({std::move(field), got, std::move(name), anchor, colour});
    };
    const char* buttons[] = {"button_1", "button_2", "button_3"};
    for (int i = 0; i < 3; ++i) add(F("m_buttonImages[%d]", i), w.m_buttonImages[i], buttons[i]);
    add("m_cursorImage", w.m_cursorImage, "mouse");
    for (int i = 0; i < 10; ++i) {
        // Slot i holds explosion_(i + 1), so slot 9 already holds explosion_10. Slot 10 repeats
        // that name, and the two slots share one image.
        add(F("m_explosionImages[%d]", i), w.m_explosionImages[i], F("explosion_%d", i + 1));
    }
    add("m_explosionImages[10]", w.m_explosionImages[10], "explosion_10");
    const char* coins[] = {"bi2", "bi5"};
    for (int i = 0; i < 2; ++i) add(F("m_coinImages[%d]", i), w.m_coinImages[i], coins[i]);
    const int amounts[] = {3, 5, 10, 20, 50, 80};
    for (int i = 0; i < 6; ++i) {
        add(F("m_moneyGainImages[%d]", i), w.m_moneyGainImages[i], F("pic_add_%d", amounts[i]));
    }
    for (int k = 0; k < 20; ++k) {
        for (int d = 0; d < 4; ++d) {
            for (int f = 0; f < 3; ++f) {
                // The name leaves out the direction d, so all four directions of enemy k use the
                // same three frames, enemy_k_0 to enemy_k_2.
                add(F("m_enemyImages[%d][%d][%d]", k, d, f), w.m_enemyImages[k][d][f],
                    F("enemy_%d_%d", k, f));
            }
        }
    }
    const char stones[] = "abcdefgh";
    // Stones fill enemy indices 50 to 57, with a letter from "abcdefgh" and frames counted from 1.
    // For example, j = 7, d = 2, f = 2 gives stone_h_3, which the sharing test checks at
    // [57][2][2].
    for (int j = 0; j < 8; ++j) {
        for (int d = 0; d < 4; ++d) {
            for (int f = 0; f < 3; ++f) {
                add(F("m_enemyImages[%d][%d][%d]", 50 + j, d, f), w.m_enemyImages[50 + j][d][f],
                    std::string("stone_") + stones[j] + "_" + std::to_string(f + 1));
            }
        }
    }
    for (int k = 0; k < 12; ++k) {
        add(F("m_towerIconDisabledImages[%d]", k), w.m_towerIconDisabledImages[k],
            F("tower%d_tai_1_1_disable", k));
    }
    for (int k = 0; k < 12; ++k) {
        for (int level = 0; level < 5; ++level) {
            for (int f = 0; f < 2; ++f) {
                // Level and frame are counted from 1 in the name: kind 3, level 0, frame 1 gives
                // tower3_tai_1_2.
                add(F("m_towerTurretImages[%d][%d][%d]", k, level, f),
                    w.m_towerTurretImages[k][level][f],
                    F("tower%d_tai_%d_%d", k, level + 1, f + 1));
            }
        }
    }
    // All four sparks reuse explosion_7, the image of m_explosionImages[6].
    for (int i = 0; i < 4; ++i) add(F("m_sparkImages[%d]", i), w.m_sparkImages[i], "explosion_7");
    // One tint per tower kind, each with alpha 0.9.
    const CCColor bases[12] = {
        {0.5f, 0.8f, 1, 0.9f}, {0.2f, 0.9f, 1, 0.9f}, {0.1f, 0.7f, 0.9f, 0.9f},
        {0.2f, 0.6f, 1, 0.9f}, {0.3f, 0.8f, 1, 0.9f}, {0.6f, 0.9f, 1, 0.9f},
        {0.1f, 0.9f, 1, 0.9f}, {0.3f, 0.7f, 1, 0.9f}, {0.5f, 0.9f, 1, 0.9f},
        {0.1f, 0.7f, 1, 0.9f}, {0.4f, 0.9f, 1, 0.9f}, {0.4f, 0.8f, 0.9f, 0.9f},
    };
    for (int k = 0; k < 12; ++k) {
        add(F("m_towerBaseImages[%d]", k), w.m_towerBaseImages[k], F("tower%d_di", k), bases[k]);
    }
    for (int k = 0; k < 12; ++k) {
        add(F("m_towerBaseDisabledImages[%d]", k), w.m_towerBaseDisabledImages[k],
            F("tower%d_di_disable", k), Alpha(0.7f));
    }
    struct Effect {
        const char* name;
        CCColor colour;
    };
    const Effect effects[23] = {
        {"white", kWhite},
        {"white_4_1", Alpha(0.4f)},
        {"white_4_2", {0.59f, 0.8f, 0.79f, 0.8f}},
        {"white_4_3", {0, 0, 1, 0.5f}},
        {"white_5_1", Alpha(0.25f)},
        {"white_5_2", {1, 0, 0, 0.25f}},
        {"white_5_3", {0, 0, 1, 0.25f}},
        {"white_10_a_1", Alpha(0.4f)},
        {"white_10_a_2", {1, 0, 0, 0.4f}},
        {"white_10_a_3", {0, 0, 1, 0.5f}},
        {"white_10_b_1", Alpha(0.4f)},
        {"white_10_b_2", {1, 0, 0, 0.8f}},
        {"white_10_b_3", {0, 0, 1, 0.6f}},
        {"white_11_a_1", Alpha(0.1f)},
        {"white_11_a_2", Alpha(0.1f)},
        {"white_11_b_1", {1, 0.5f, 0, 0.1f}},
        {"white_11_b_2", {1, 0.5f, 0, 0.1f}},
        {"white_11_c_1", {0.5f, 0, 1, 0.1f}},
        {"white_11_c_2", {0.5f, 0, 1, 0.1f}},
        {"white2", kWhite},
        {"white3", kWhite},
        {"white4", Alpha(0.4f)},
        {"white5", Alpha(0.4f)},
    };
    // The effect images are anchored at the top left, not the centre.
    for (int i = 0; i < 23; ++i) {
        add(F("m_effectImages[%d]", i), w.m_effectImages[i], effects[i].name, effects[i].colour,
            Anchor::kTopLeft);
    }
    struct Group {
        int group;
        int slots;
        const char* name;
        CCColor colour;
        Anchor anchor;
    };
    const CCColor red{0.9f, 0, 0, 0.5f};
    // Group 2 has six slots, group 6 is anchored at (10, 480), and groups 3, 9 and 10 are absent;
    // group 9 is added below with a name for each slot.
    const Group groups[] = {
        {0, 3, "bullet0_1", kWhite, Anchor::kCentre},
        {1, 3, "bullet1_1", red, Anchor::kCentre},
        {2, 6, "bullet1_1", red, Anchor::kCentre},
        {4, 3, "bullet3_1_missile", kWhite, Anchor::kCentre},
        {5, 3, "bullet3_1_missile", kWhite, Anchor::kCentre},
        {6, 3, "bullet5_1_laser4", kWhite, Anchor::kAt10x480},
        {7, 3, "bullet6_1", kWhite, Anchor::kCentre},
        {8, 3, "bullet7_1", kWhite, Anchor::kCentre},
        {11, 3, "bullet3_1_missile", kWhite, Anchor::kCentre},
    };
    for (const Group& g : groups) {
        for (int slot = 0; slot < g.slots; ++slot) {
            add(F("m_bulletImages[%d][%d]", g.group, slot), w.m_bulletImages[g.group][slot], g.name,
                g.colour, g.anchor);
        }
    }
    for (int slot = 0; slot < 4; ++slot) {
        // Group 9 is the only group whose slots have different names: bullet8_1 to bullet8_4.
        add(F("m_bulletImages[9][%d]", slot), w.m_bulletImages[9][slot], F("bullet8_%d", slot + 1));
    }
    add("m_menuBackImage", w.m_menuBackImage, "menubackimage_m7");
    add("m_menuImage", w.m_menuImage, "menu_1_1");
    for (int n = 0; n < 20; ++n) {
        add(F("m_mapThumbnailImages[%d]", n), w.m_mapThumbnailImages[n], F("bk%d_small", n));
    }
    const char* bars[] = {"moneybar", "displaybar", "displaybar_2", "adbar"};
    const CCColor barColours[] = {kWhite, Alpha(0.7f), Alpha(0.7f), Alpha(0.3f)};
    for (int i = 0; i < 4; ++i) {
        add(F("m_barImages[%d]", i), w.m_barImages[i], bars[i], barColours[i]);
    }
    const char* padMenu[] = {"box", "menu_upgrade", "menu_upgrade_disable", "menu_sell",
                             "menu_sell_disable"};
    for (int i = 0; i < 5; ++i) {
        // Only the box is drawn at 0.6 alpha; the four menu buttons are white.
        add(F("m_padMenuImages[%d]", i), w.m_padMenuImages[i], padMenu[i],
            i == 0 ? Alpha(0.6f) : kWhite);
    }
    const char* hud[] = {"pic_continue", "pic_doublecontinue", "pic_doublecontinuenow",
                         "pic_stop",     "pic_sound",          "pic_notsound",
                         "pic_option",   "menu_window",        "button_1",
                         "button_2",     "button_disable"};
    // Entries 8 and 9 name button_1 and button_2, so they are the same objects as
    // m_buttonImages[0] and [1].
    for (int i = 0; i < 11; ++i) add(F("m_hudImages[%d]", i), w.m_hudImages[i], hud[i]);
    add("m_loadingImage", w.m_loadingImage, "loading_png");
    for (int level = 0; level < 5; ++level) {
        add(F("m_towerLevelImages[%d]", level), w.m_towerLevelImages[level],
            F("pic_towerlevel_%d", level + 1));
    }
    const char* pads[] = {"tower_dizuo", "towergroup_di_back_1", "towergroup_di_back_2",
                          "clickenemybian"};
    const float padAlpha[] = {0.4f, 0.35f, 0.35f, 0.5f};
    for (int i = 0; i < 4; ++i)
        add(F("m_padImages[%d]", i), w.m_padImages[i], pads[i], Alpha(padAlpha[i]));
    for (int i = 0; i < 3; ++i) {
        add(F("m_gateImages[%d]", i), w.m_gateImages[i], F("pic_fire%d", i + 1), Alpha(0.4f));
        add(F("m_arrowImages[%d]", i), w.m_arrowImages[i], F("pic_arrow_%d", i + 1), Alpha(0.4f));
        // The slow icons are numbered from 0 (speeddown0), while the fire and arrow images are
        // numbered from 1.
        add(F("m_slowIconImages[%d]", i), w.m_slowIconImages[i], F("speeddown%d", i), Alpha(0.4f));
    }
    add("m_enemyShadowImage", w.m_enemyShadowImage, "enemy_shadow", Alpha(0.5f));
    add("m_frameImage", w.m_frameImage, "biankuang");
    add("m_arrowHeadImages[0]", w.m_arrowHeadImages[0], "pic_arrowheadleft");
    add("m_arrowHeadImages[1]", w.m_arrowHeadImages[1], "pic_arrowheadright");
    const char* health[] = {"bloodbar_1", "bloodbar_2", "bloodbar_1_e", "bloodbar_2_e"};
    const float healthAlpha[] = {0.6f, 0.6f, 0.4f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        add(F("m_healthBarImages[%d]", i), w.m_healthBarImages[i], health[i], Alpha(healthAlpha[i]),
            Anchor::kTopLeft);
    }
    return s;
}

// Counts the filled elements of an image array of any shape.
int Filled(CCImage* image) {
    // The base case of the count: one for a non-null image. The template below calls Filled on
    // each element, so an array of any number of dimensions is counted down to its pointers.
    return image != nullptr ? 1 : 0;
}
template <class T, std::size_t N>
int Filled(T (&array)[N]) {
    int count = 0;
    for (auto& element : array) count += Filled(element);
    return count;
}

// Reads the shared loaded world through World() and changes nothing in it.
class ImageSlots : public qvtest::LoadedWorldTest {};

}  // namespace

TEST_F(ImageSlots, EverySlotHoldsTheImageOfItsNameWithItsAnchorAndColour) {
    CCTextureManager* textures = CCTextureManager::GetInstance();
    // The list is built from the world being checked, so each slot pairs the pointer read now with
    // the name it must hold.
    for (const Slot& slot : ExpectedSlots(World())) {
        SCOPED_TRACE(slot.field + " = \"" + slot.name + "\"");
        // ASSERT, because the checks after it dereference the pointer; an empty slot ends the
        // test.
        ASSERT_NE(slot.got, nullptr);
        EXPECT_EQ(slot.got, textures->GetImage(slot.name.c_str()));
        EXPECT_NE(slot.got->m_texture, nullptr);
        // The anchor is compared against the image's own size for centred slots, and against fixed
        // points for the other two kinds.
        switch (slot.anchor) {
            case Anchor::kCentre:
                EXPECT_FLOAT_EQ(slot.got->m_anchorX, slot.got->m_width / 2);
                EXPECT_FLOAT_EQ(slot.got->m_anchorY, slot.got->m_height / 2);
                break;
            case Anchor::kTopLeft:
                EXPECT_FLOAT_EQ(slot.got->m_anchorX, 0.0f);
                EXPECT_FLOAT_EQ(slot.got->m_anchorY, 0.0f);
                break;
            case Anchor::kAt10x480:
                EXPECT_FLOAT_EQ(slot.got->m_anchorX, 10.0f);
                EXPECT_FLOAT_EQ(slot.got->m_anchorY, 480.0f);
                break;
        }
        EXPECT_FLOAT_EQ(slot.got->m_color.r, slot.colour.r);
        EXPECT_FLOAT_EQ(slot.got->m_color.g, slot.colour.g);
        EXPECT_FLOAT_EQ(slot.got->m_color.b, slot.colour.b);
        EXPECT_FLOAT_EQ(slot.got->m_color.a, slot.colour.a);
    }
}

// Beyond the listed slots nothing is filled: enemy indices 20 to 49, turret
// frames 2 to 7, projectile groups 3 and 10 and the unlisted group slots.
TEST_F(ImageSlots, SlotsBeyondTheListedOnesStayEmpty) {
    CCGameWorld& w = World();
    // 28 enemy indices (20 kinds and 8 stones), times 4 directions, times 3 frames, gives 336
    // filled pointers.
    EXPECT_EQ(Filled(w.m_enemyImages), 28 * 4 * 3);
    for (int k = 20; k < 50; ++k) EXPECT_EQ(Filled(w.m_enemyImages[k]), 0) << "index " << k;
    // 12 kinds, times 5 levels, times 2 frames, gives 120 filled pointers. Frame entries 2 to 7
    // exist in the array but must stay null.
    EXPECT_EQ(Filled(w.m_towerTurretImages), 12 * 5 * 2);
    for (auto& kind : w.m_towerTurretImages) {
        for (auto& level : kind) {
            for (int f = 2; f < 8; ++f) EXPECT_EQ(level[f], nullptr);
        }
    }
    // Follows the groups listed above: six slots for group 2, four for group 9, none for groups 3
    // and 10, and three for each of the rest.
    const int slotsByGroup[12] = {3, 3, 6, 0, 3, 3, 3, 3, 3, 4, 0, 3};
    for (int g = 0; g < 12; ++g) {
        EXPECT_EQ(Filled(w.m_bulletImages[g]), slotsByGroup[g]) << "group " << g;
        for (int s = slotsByGroup[g]; s < 8; ++s) EXPECT_EQ(w.m_bulletImages[g][s], nullptr);
    }
    // Loading fills no level background; only LoadBackground sets this pointer.
    EXPECT_EQ(w.m_backgroundImage, nullptr);
}

// One image per name: the same object behind every slot that names it.
TEST_F(ImageSlots, SlotsOfOneNameShareOneImage) {
    CCGameWorld& w = World();
    // Both slots name explosion_10.
    EXPECT_EQ(w.m_explosionImages[9], w.m_explosionImages[10]);
    for (CCImage* spark : w.m_sparkImages) EXPECT_EQ(spark, w.m_explosionImages[6]);
    EXPECT_EQ(w.m_buttonImages[0], w.m_hudImages[8]);
    EXPECT_EQ(w.m_buttonImages[1], w.m_hudImages[9]);
    // [1][0] and [2][5] both name bullet1_1, and [4][0] and [11][2] both name bullet3_1_missile.
    EXPECT_EQ(w.m_bulletImages[1][0], w.m_bulletImages[2][5]);
    EXPECT_EQ(w.m_bulletImages[4][0], w.m_bulletImages[11][2]);
    // Directions 0 and 3 of one enemy share a frame, because enemy names leave out the direction.
    EXPECT_EQ(w.m_enemyImages[7][0][1], w.m_enemyImages[7][3][1]);
    EXPECT_EQ(w.m_enemyImages[57][2][2], CCTextureManager::GetInstance()->GetImage("stone_h_3"));
    // A second lookup of a loaded name yields the same object.
    CCTextureManager* textures = CCTextureManager::GetInstance();
    EXPECT_EQ(textures->GetImage("mouse"), textures->GetImage("mouse"));
}

// Each thumbnail picture must stand over its own thumbnail image at scale 1, visible, and with its
// image centred horizontally.
TEST_F(ImageSlots, ThumbnailPicturesStandOverTheirCentredImages) {
    CCGameWorld& w = World();
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        CCPicture* picture = w.m_mapThumbnailPictures[n];
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->m_image, w.m_mapThumbnailImages[n]);
        EXPECT_EQ(picture->m_name, "bk" + std::to_string(n) + "_small");
        EXPECT_FLOAT_EQ(picture->m_image->m_anchorX, picture->m_image->m_width / 2);
        EXPECT_FLOAT_EQ(picture->m_scaleX, 1.0f);
        EXPECT_EQ(picture->m_visible, 1);
    }
    ASSERT_NE(w.m_menuBackPicture, nullptr);
    EXPECT_EQ(w.m_menuBackPicture->m_image, w.m_menuBackImage);
    EXPECT_EQ(w.m_menuBackPicture->m_name, "menubackimage_m7");
}
