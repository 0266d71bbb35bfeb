// What the pads draw, read from the renderer's record on the loaded world: the
// build menu with its affordable and grey buttons, the tower menu with its
// range disc, upgrade and sell labels, the pads with their bases and turrets,
// the rings, and the level marks. Every image, place, scale, colour and price
// below is the drawing rules' own number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/drawn_quads.h"
#include "engine/texture_manager.h"
#include "towers/cc_pad_list.h"
#include "towers/cc_towers.h"
#include "world/cc_anim_sets.h"
#include "world/loaded_world.h"

namespace {

using qvtest::Img;
using qvtest::Step;
using qvtest::Text;

// Looks an image up by name in the texture manager. An unknown name records a failure and returns
// null, so any comparison made with it fails too.
CCImage* Named(const std::string& name) {
    CCImage* image = CCTextureManager::GetInstance()->GetImage(name.c_str());
    EXPECT_NE(image, nullptr) << name;
    return image;
}

class PadDrawing : public qvtest::LoadedWorldTest {
protected:
    // Puts the renderer in 2D with normal blending and vertex colours on, the state in which the
    // pad lists are drawn.
    void SetUp() override {
        qvtest::LoadedWorldTest::SetUp();
        m_renderer = CCRenderer::GetInstance();
        m_renderer->Begin2D();
        m_renderer->SetBlendMode(BLEND_NORMAL);
        m_renderer->EnableVertexColors(true);
    }
    void TearDown() override {
        // Empties the last list used and closes its menu, so its pads and menu do not carry over
        // into a later test.
        if (m_list) {
            m_list->ResetLevel();
            m_list->m_menuState = MENU_NONE;
        }
        if (m_renderer) m_renderer->Flush();
    }

    // The first pad of a family's list on a map, empty, as the current map.
    CCPadRecord& FirstPad(int map, int family) {
        // Makes the map the current mission and picks the family's pad list for it. Family 1 takes
        // m_towerPads; any other value takes m_towerPads2. The list is reset so every pad is
        // empty, and the first active pad is returned. at() throws if the map has no pads.
        World().m_mission = map;
        m_list = family == 1 ? static_cast<CCPadList*>(World().m_towerPads[map])
                             : static_cast<CCPadList*>(World().m_towerPads2[map]);
        m_list->ResetLevel();
        return *m_list->m_activePads.at(0);
    }
    void OpenBuildMenu(CCPadRecord& pad) {
        // A menu is opened by setting the state and the selected pad directly, without simulating
        // a click.
        m_list->m_menuState = MENU_BUILD;
        m_list->m_selectedPad = &pad;
    }
    void OpenTowerMenu(CCPadRecord& pad, int kind, int level) {
        m_list->RestoreTower(pad.m_padId, kind, level);
        // An ASSERT in a void helper returns only from the helper; the calling test goes on.
        ASSERT_EQ(pad.m_state, PAD_BUILT);
        m_list->m_menuState = MENU_TOWER;
        m_list->m_selectedPad = &pad;
    }
    // Passed to ExpectSteps so that Text steps can be matched against this font's glyphs.
    const CCBitmapFont& Font() { return *World().m_fonts[0]; }

    // The 36 wedges of a range disc of radius r about (x, y): additive,
    // nearest, in the family's colour.
    void ExpectDisc(const qvtest::RecordedDraws& draws, size_t first, float x, float y, float r,
                    const float colour[4]) {
        CCImage* white3 = Named("white3");
        // Stops the helper before it indexes past the recorded draws.
        ASSERT_GE(draws.size(), first + 36);
        for (int j = 0; j < 36; ++j) {
            const CCDrawnQuad& q = draws[first + j];
            // Wedge j spans 10j to 10(j+1) degrees. Its first two corners both sit at the centre,
            // so the quad is a triangle from the centre to two rim points. For j = 0 and r = 100,
            // the rim corners are (x+100, y) and about (x+98.48, y+17.36).
            const float a = 10.0f * j * qvtest::kDegree;
            const float b = 10.0f * (j + 1) * qvtest::kDegree;
            const float corners[8] = {x,
                                      y,
                                      x,
                                      y,
                                      x + r * std::cos(a),
                                      y + r * std::sin(a),
                                      x + r * std::cos(b),
                                      y + r * std::sin(b)};
            EXPECT_EQ(q.image, white3) << "wedge " << j;
            // The 0.05 tolerance absorbs float differences in the sine and cosine.
            EXPECT_TRUE(qvtest::SameCorners(q, corners, 0.05f)) << "wedge " << j;
            EXPECT_TRUE(qvtest::HasColour(q, colour[0], colour[1], colour[2], colour[3]))
                << "wedge " << j;
            // The menu's disc is additive and unfiltered, unlike the destination-alpha blending
            // the rings use below.
            EXPECT_EQ(q.blendMode, BLEND_ADDITIVE) << "wedge " << j;
            EXPECT_FALSE(q.linearFilter) << "wedge " << j;
        }
    }

    CCRenderer* m_renderer = nullptr;
    CCPadList* m_list = nullptr;
};

TEST_F(PadDrawing, TheBuildMenuShowsOfferedKindsGreyWhenUnaffordableEachWithItsPrice) {
    // Map 0 offers kinds 0 to 3; 80 buys kinds 0 and 1 (60 each) but not 2
    // and 3 (100 each).
    CCPadRecord& pad = FirstPad(0, 1);
    // The buttons form a three-column grid around the pad, with columns at x-45, x and x+45 and
    // rows at y+30 and y-30. The column and row come from the kind's place in the family's order.
    // Each button draws its base at scale 0.5 and its turret at 0.7, then a price bar 26 below and
    // the price 16 left and 19 below. Kind 3 is the fourth place, so it sits at (x-45, y-30), with
    // the bar at y-56 and the text at (x-61, y-49).
    OpenBuildMenu(pad);
    World().m_money = 80;
    const float x = pad.m_x;
    const float y = pad.m_y;
    qvtest::RecordedDraws draws;
    m_list->Draw();
    const std::vector<Step> steps = {
        Img(Named("box"), x, y),
        Img(Named("tower0_di"), x - 45, y + 30, 0.5f),
        Img(Named("tower0_tai_1_1"), x - 45, y + 30, 0.7f),
        Img(Named("moneybar"), x - 45, y + 4),
        Text("$60", x - 61, y + 11),
        Img(Named("tower1_di"), x, y + 30, 0.5f),
        Img(Named("tower1_tai_1_1"), x, y + 30, 0.7f),
        Img(Named("moneybar"), x, y + 4),
        Text("$60", x - 16, y + 11),
        Img(Named("tower2_di_disable"), x + 45, y + 30, 0.5f),
        Img(Named("tower2_tai_1_1_disable"), x + 45, y + 30, 0.7f),
        Img(Named("moneybar"), x + 45, y + 4),
        Text("$100", x + 29, y + 11),
        Img(Named("tower3_di_disable"), x - 45, y - 30, 0.5f),
        Img(Named("tower3_tai_1_1_disable"), x - 45, y - 30, 0.7f),
        Img(Named("moneybar"), x - 45, y - 56),
        Text("$100", x - 61, y - 49),
    };
    // ExpectSteps returns how many draws it matched from index 0. Equal to draws.size() means that
    // nothing extra was drawn.
    EXPECT_EQ(qvtest::ExpectSteps(draws, Font(), 0, steps, "build menu"), draws.size())
        << "kinds 4 and 5 are not offered on map 0 and leave their places empty";
    // Unaffordable buttons switch only to the "_disable" images; every quad of the menu still
    // blends normally.
    for (const CCDrawnQuad& q : draws.Quads()) EXPECT_EQ(q.blendMode, BLEND_NORMAL);

    // Exactly the price: the button is lit.
    World().m_money = 100;
    draws.Clear();
    m_list->Draw();
    // After the box and two buttons of four images and three glyphs each.
    EXPECT_EQ(draws.Find(Named("tower2_di")), 13);
    EXPECT_EQ(draws.Find(Named("tower3_tai_1_1")), 21);
    EXPECT_EQ(draws.Find(Named("tower2_di_disable")), -1);
}

TEST_F(PadDrawing, TheSecondFamilysBuildMenuAndAMapOfferingNoneOfItsKinds) {
    // Map 2 offers kinds 6, 7 and 8 of the second family.
    CCPadRecord& pad = FirstPad(2, 2);
    // The second family's grid places count from kind 6, so kinds 6, 7 and 8 fill the top row.
    OpenBuildMenu(pad);
    World().m_money = 150;
    const float x = pad.m_x;
    const float y = pad.m_y;
    qvtest::RecordedDraws draws;
    m_list->Draw();
    const std::vector<Step> steps = {
        Img(Named("box"), x, y),
        Img(Named("tower6_di"), x - 45, y + 30, 0.5f),
        Img(Named("tower6_tai_1_1"), x - 45, y + 30, 0.7f),
        Img(Named("moneybar"), x - 45, y + 4),
        Text("$90", x - 61, y + 11),
        Img(Named("tower7_di"), x, y + 30, 0.5f),
        Img(Named("tower7_tai_1_1"), x, y + 30, 0.7f),
        Img(Named("moneybar"), x, y + 4),
        Text("$150", x - 16, y + 11),
        Img(Named("tower8_di"), x + 45, y + 30, 0.5f),
        Img(Named("tower8_tai_1_1"), x + 45, y + 30, 0.7f),
        Img(Named("moneybar"), x + 45, y + 4),
        Text("$150", x + 29, y + 11),
    };
    EXPECT_EQ(qvtest::ExpectSteps(draws, Font(), 0, steps, "second family"), draws.size());

    // Map 12 offers kinds 7 and 10 only: the places of the others stay empty.
    CCPadRecord& sparse = FirstPad(12, 2);
    OpenBuildMenu(sparse);
    World().m_money = 0;
    draws.Clear();
    m_list->Draw();
    const float sx = sparse.m_x;
    const float sy = sparse.m_y;
    // Kind 7 is place 1 (7-6) and kind 10 is place 4 (10-6). Both sit in the middle column, in the
    // top row and the bottom row, and the other four places draw nothing.
    const std::vector<Step> two = {
        Img(Named("box"), sx, sy),
        Img(Named("tower7_di_disable"), sx, sy + 30, 0.5f),
        Img(Named("tower7_tai_1_1_disable"), sx, sy + 30, 0.7f),
        Img(Named("moneybar"), sx, sy + 4),
        Text("$150", sx - 16, sy + 11),
        Img(Named("tower10_di_disable"), sx, sy - 30, 0.5f),
        Img(Named("tower10_tai_1_1_disable"), sx, sy - 30, 0.7f),
        Img(Named("moneybar"), sx, sy - 56),
        Text("$180", sx - 16, sy - 49),
    };
    EXPECT_EQ(qvtest::ExpectSteps(draws, Font(), 0, two, "map 12"), draws.size());

    // A map that offers no kind of the family: only the box.
    CCPadRecord& other = FirstPad(5, 2);
    OpenBuildMenu(other);
    // The map's offers for kinds 6 to 11 are cleared just for this one draw. They are put back
    // before the ASSERT below, so a failing check cannot leave the loaded table changed.
    int offered[6];
    for (int k = 6; k < 12; ++k) {
        offered[k - 6] = World().m_towerAvailable[5][k];
        World().m_towerAvailable[5][k] = 0;
    }
    draws.Clear();
    m_list->Draw();
    for (int k = 6; k < 12; ++k) World().m_towerAvailable[5][k] = offered[k - 6];
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(qvtest::IsDraw(draws[0], qvtest::At(Named("box"), other.m_x, other.m_y)));
}

// Each case checks the 36-wedge range disc first, drawn at the tower's range in the family's
// colour. The upgrade button follows 40 above the pad, with its bar 27 higher and the price beside
// it. The sell button comes last, 40 below, with its bar at y-66 and the sell value. A level-4
// tower has no upgrade button. 99 against a $100 upgrade shows the disabled image.
TEST_F(PadDrawing, TheTowerMenuShowsTheDiscTheUpgradeAndTheSellValueInTheirStates) {
    struct Case {
        const char* what;
        int family;
        int map;
        int kind;
        int level;
        int money;
        float range;
        const char* upgradeImage;  // null: no upgrade button
        const char* upgradePrice;
        const char* sellValue;
        float discColour[4];
    };
    const Case cases[] = {
        {"affordable", 1, 0, 0, 1, 100, 100, "menu_upgrade", "$100", "$120", {0.6f, 0.5f, 0.9f, 1}},
        {"one short",
         1,
         0,
         0,
         1,
         99,
         100,
         "menu_upgrade_disable",
         "$100",
         "$120",
         {0.6f, 0.5f, 0.9f, 1}},
        {"level 4", 1, 0, 0, 4, 5000, 115, nullptr, nullptr, "$590", {0.6f, 0.5f, 0.9f, 1}},
        {"missile", 1, 0, 3, 2, 1000, 165, "menu_upgrade", "$300", "$420", {0.6f, 0.5f, 0.9f, 1}},
        {"second family",
         2,
         2,
         7,
         2,
         0,
         125,
         "menu_upgrade_disable",
         "$300",
         "$550",
         {0.5f, 0.8f, 1.0f, 1}},
        {"second family level 0",
         2,
         2,
         8,
         0,
         200,
         100,
         "menu_upgrade",
         "$200",
         "$145",
         {0.5f, 0.8f, 1.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCPadRecord& pad = FirstPad(c.map, c.family);
        // A new FirstPad call resets the list, so each case starts from an empty map before its
        // tower is built.
        OpenTowerMenu(pad, c.kind, c.level);
        World().m_money = c.money;
        const float x = pad.m_x;
        const float y = pad.m_y;
        qvtest::RecordedDraws draws;
        m_list->Draw();
        // The disc takes draws 0 to 35, so the menu's steps start at index 36.
        ExpectDisc(draws, 0, x, y, c.range, c.discColour);
        std::vector<Step> steps;
        if (c.upgradeImage) {
            steps = {Img(Named(c.upgradeImage), x, y + 40), Img(Named("moneybar"), x, y + 67),
                     Text(c.upgradePrice, x - 16, y + 74)};
        }
        steps.push_back(Img(Named("menu_sell"), x, y - 40));
        steps.push_back(Img(Named("moneybar"), x, y - 66));
        // The sell bar is expected as two identical draws in a row at the same place.
        steps.push_back(Img(Named("moneybar"), x, y - 66));
        steps.push_back(Text(c.sellValue, x - 16, y - 58));
        EXPECT_EQ(qvtest::ExpectSteps(draws, Font(), 36, steps, c.what), draws.size());
        // After the disc, blending must return to normal and the filter to linear for the rest of
        // the menu.
        for (size_t i = 36; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].blendMode, BLEND_NORMAL) << "normal blending after the disc";
            EXPECT_TRUE(draws[i].linearFilter) << "linear filter after the disc";
        }
    }
}

TEST_F(PadDrawing, AMenuWhosePadChangedStateDrawsNothing) {
    CCPadRecord& pad = FirstPad(0, 1);
    OpenTowerMenu(pad, 0, 0);
    // The menu is drawn only when the pad's state matches it. A build menu needs an empty pad and
    // a tower menu a built one; otherwise not even the box is drawn.
    m_list->m_menuState = MENU_BUILD;  // a build menu over a built pad
    qvtest::RecordedDraws draws;
    m_list->Draw();
    m_list->ResetLevel();
    m_list->m_menuState = MENU_TOWER;  // a tower menu over an emptied pad
    m_list->Draw();
    EXPECT_EQ(draws.size(), 0u);
}

TEST_F(PadDrawing, PadsShowTheirFamilysEmptyImageOrTheBaseAndTheTurnedTurret) {
    struct Case {
        int family;
        int kind;
        const char* emptyImage;
        float emptyScale;
        float baseScale;
        float turretScale;
    };
    // Base scales: 0.6 for kinds 0 to 2, 0.5 for 3 to 5 and the whole second
    // family. Turret scales by kind.
    const Case cases[] = {
        {1, 0, "towergroup_di_back_1", 0.5f, 0.6f, 0.7f},
        {1, 1, "towergroup_di_back_1", 0.5f, 0.6f, 0.65f},
        {1, 3, "towergroup_di_back_1", 0.5f, 0.5f, 0.7f},
        {1, 4, "towergroup_di_back_1", 0.5f, 0.5f, 0.8f},
        {1, 5, "towergroup_di_back_1", 0.5f, 0.5f, 0.8f},
        {2, 6, "towergroup_di_back_2", 0.48f, 0.5f, 0.7f},
        {2, 7, "towergroup_di_back_2", 0.48f, 0.5f, 0.7f},
        {2, 9, "towergroup_di_back_2", 0.48f, 0.5f, 0.7f},
        {2, 10, "towergroup_di_back_2", 0.48f, 0.5f, 0.8f},
        {2, 11, "towergroup_di_back_2", 0.48f, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // Pad 0 of map 5 serves every kind. Its list is reset by FirstPad here and again at the
        // end of each case.
        CCPadRecord& pad = FirstPad(5, c.family);
        qvtest::RecordedDraws draws;
        m_list->DrawPads();
        ASSERT_GE(draws.size(), 1u);
        EXPECT_TRUE(qvtest::IsDraw(
            draws[0], qvtest::At(Named(c.emptyImage), pad.m_x, pad.m_y, c.emptyScale)));
        // ResetLevel empties every pad of the list, so each pad draws exactly one image.
        EXPECT_EQ(draws.size(), m_list->m_activePads.size()) << "one image per empty pad";

        const int level = 2;
        m_list->RestoreTower(pad.m_padId, c.kind, level);
        CCModel2DTower* tower = pad.CurrentTower();
        // Heading and frame are set by hand so that the turret's angle and image are known.
        tower->m_heading = 30.0f;
        tower->m_frame = 1;
        draws.Clear();
        m_list->DrawPads();
        ASSERT_GE(draws.size(), 2u);
        // The base image is tower<kind>_di at every level; only its scale differs by kind.
        const std::string base = "tower" + std::to_string(c.kind) + "_di";
        EXPECT_TRUE(
            qvtest::IsDraw(draws[0], qvtest::At(Named(base), pad.m_x, pad.m_y, c.baseScale)));
        // The firing frame of the level, turned to heading - 90 degrees.
        CCImage* turret = World().m_towerAnimSets[level][c.kind]->m_frames[level][1]->m_image;
        // The turret's angle is heading minus 90 degrees, so 30 - 90 = -60. It is drawn at the
        // kind's own turret scale on both axes.
        EXPECT_TRUE(qvtest::IsDraw(draws[1], {turret, pad.m_x, pad.m_y, -60 * qvtest::kDegree,
                                              c.turretScale, c.turretScale}));
        // Empties the pad again so the next case starts with every pad empty.
        m_list->ResetLevel();
    }
}

TEST_F(PadDrawing, LevelMarksSitSevenPixelsLeftOfBuiltPadsOnly) {
    CCPadRecord& pad = FirstPad(5, 1);
    ASSERT_GE(m_list->m_activePads.size(), 2u);
    CCPadRecord& second = *m_list->m_activePads[1];
    // The mark image is pic_towerlevel_ followed by level plus one: level 0 draws _1 and level 4
    // draws _5. Empty pads add no mark, so only two draws are expected.
    m_list->RestoreTower(pad.m_padId, 3, 0);
    m_list->RestoreTower(second.m_padId, 1, 4);
    qvtest::RecordedDraws draws;
    m_list->DrawLevelMarks();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(
        qvtest::IsDraw(draws[0], qvtest::At(Named("pic_towerlevel_1"), pad.m_x - 7, pad.m_y)));
    EXPECT_TRUE(qvtest::IsDraw(draws[1],
                               qvtest::At(Named("pic_towerlevel_5"), second.m_x - 7, second.m_y)));
}

TEST_F(PadDrawing, ThePulseRingLiesUnderTheBaseInDestinationAlphaWithItsGrowingEdge) {
    CCPadRecord& pad = FirstPad(5, 1);
    // The pulse ring of kind 2 draws its 36 wedges of white2 at alpha 0.4, with destination-alpha
    // blending, before the base. Its radius starts at 30, so the wedges reach 30 + 20 = 50.
    // Drawing then grows the radius, so DrawPads changes the tower's state.
    m_list->RestoreTower(pad.m_padId, 2, 1);
    auto& ring = *static_cast<CCTower_2*>(pad.CurrentTower());
    ring.m_ringActive = 1;
    ring.m_ringPhase = RING_GROW;
    ring.m_ringDirection = 1;
    ring.m_ringRadius = 30;
    qvtest::RecordedDraws draws;
    m_list->DrawPads();
    ASSERT_GE(draws.size(), 38u);
    CCImage* white2 = Named("white2");
    const float x = pad.m_x;
    const float y = pad.m_y;
    for (int j = 0; j < 36; ++j) {
        // The edge lies 20 beyond the radius as it was before this frame.
        const float a = 10.0f * j * qvtest::kDegree;
        const float b = 10.0f * (j + 1) * qvtest::kDegree;
        const float corners[8] = {x,
                                  y,
                                  x,
                                  y,
                                  x + 50 * std::cos(a),
                                  y + 50 * std::sin(a),
                                  x + 50 * std::cos(b),
                                  y + 50 * std::sin(b)};
        EXPECT_EQ(draws[j].image, white2);
        EXPECT_TRUE(qvtest::SameCorners(draws[j], corners, 0.05f)) << "wedge " << j;
        EXPECT_TRUE(qvtest::HasColour(draws[j], 1, 1, 1, 0.4f));
        EXPECT_EQ(draws[j].blendMode, BLEND_DEST_ALPHA);
        EXPECT_FALSE(draws[j].linearFilter);
    }
    // Index 36 is the base, drawn right after the ring with normal blending and a linear filter.
    EXPECT_EQ(draws[36].image, Named("tower2_di"));
    EXPECT_EQ(draws[36].blendMode, BLEND_NORMAL);
    EXPECT_TRUE(draws[36].linearFilter);
    EXPECT_FLOAT_EQ(ring.m_ringRadius, 33.0f) << "grows by 3 per drawn frame";
}

TEST_F(PadDrawing, TheFieldRingDrawsSeventyTwoSegmentsInItsLevelsColour) {
    // Red from the fourth colour table, green and blue from the second and
    // third, alpha the ring's own.
    struct Case {
        int level;
        float r, g, b;
        float range;
    };
    // Range grows with the level, from 100 at level 0 to 135 at level 4.
    const Case cases[] = {{0, 0.6f, 0.5f, 0.5f, 100},
                          {1, 0.6f, 0.9f, 0.9f, 105},
                          {2, 0.6f, 0.5f, 0.9f, 110},
                          {3, 0.6f, 0.5f, 0.9f, 120},
                          {4, 0.6f, 1.0f, 1.0f, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CCPadRecord& pad = FirstPad(5, 2);
        m_list->RestoreTower(pad.m_padId, 8, c.level);
        auto& ring = *static_cast<CCTower_8*>(pad.CurrentTower());
        ring.m_ringActive = 1;
        ring.m_ringAlpha = 0.25f;
        ring.m_ringStartAngle = 15.0f;
        qvtest::RecordedDraws draws;
        m_list->DrawPads();
        ASSERT_GE(draws.size(), 74u);
        const float x = pad.m_x;
        const float y = pad.m_y;
        // There are 72 segments, each 10 degrees wide, starting every 5 degrees, so each overlaps
        // the next by half. Segment i spans 15+5i to 25+5i degrees and runs from radius 20 out to
        // the range. With start 15, segment 0 covers 15 to 25 degrees.
        for (int i = 0; i < 72; ++i) {
            const CCDrawnQuad& q = draws[i];
            // Every fifth segment (i = 4, 9, 14, ...) uses white4; the rest use white5.
            EXPECT_EQ(q.image, Named((i + 1) % 5 == 0 ? "white4" : "white5")) << "segment " << i;
            EXPECT_TRUE(qvtest::HasColour(q, c.r, c.g, c.b, 0.25f)) << "segment " << i;
            EXPECT_EQ(q.blendMode, BLEND_DEST_ALPHA);
            EXPECT_FALSE(q.linearFilter);
            const float a = (15.0f + 5.0f * i) * qvtest::kDegree;
            const float b = (25.0f + 5.0f * i) * qvtest::kDegree;
            const float R = c.range;
            const float corners[8] = {x + R * std::cos(a),  y + R * std::sin(a),
                                      x + R * std::cos(b),  y + R * std::sin(b),
                                      x + 20 * std::cos(a), y + 20 * std::sin(a),
                                      x + 20 * std::cos(b), y + 20 * std::sin(b)};
            EXPECT_TRUE(qvtest::SameCorners(q, corners, 0.05f)) << "segment " << i;
        }
        // The base follows the 72 segments at index 72, back to normal blending and a linear
        // filter.
        EXPECT_EQ(draws[72].image, Named("tower8_di"));
        EXPECT_EQ(draws[72].blendMode, BLEND_NORMAL);
        EXPECT_TRUE(draws[72].linearFilter);
        // Drawing advances the start angle by 0.5, from 15 to 15.5, so the ring turns a little
        // with each drawn frame.
        EXPECT_FLOAT_EQ(ring.m_ringStartAngle, 15.5f);
        m_list->ResetLevel();
    }
}

}  // namespace
