// The pad lists: adding pads, the menus' build, upgrade and sell, the level
// reset, and the tower part of the saved game.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sim_world.h"

namespace {

class Pads : public ::testing::Test {
protected:
    // Each press moves the list's mouse to the point first and then runs the list's own press
    // handler, so every test goes through the same hit tests the menus use.
    void Press(CCPadList& list, float x, float y) {
        list.m_mouseX = x;
        list.m_mouseY = y;
        list.OnMousePress(0.016f);
    }

    SimWorld sim;
    CCGameWorld& w = sim.world;
};

TEST_F(Pads, AddPadKeepsCallOrderBuildsSixTowersAndStopsAtThreeHundred) {
    CCActiveTower_2_List& list = sim.pads2();
    for (int id = 1; id <= 301; ++id) {
        // The id doubles as the x position, so each pad can be told apart by where it is. Only pad
        // 2 carries an obstacle, kind 253.
        list.AddPad(id, 0, id == 2 ? 253 : 0, static_cast<float>(id), -5.0f, 40, 40);
    }
    // The 301st call is dropped. All 300 free records have moved to the active list.
    ASSERT_EQ(list.m_activePads.size(), 300u);
    EXPECT_TRUE(list.m_freePads.empty());
    for (int i = 0; i < 300; ++i) {
        // Active pads keep the order of the calls, not the order of their ids.
        EXPECT_EQ(list.m_activePads[i]->m_padId, i + 1);
    }
    const CCPadRecord& pad = *list.m_activePads[1];
    EXPECT_EQ(pad.m_obstacleKind, 253);
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    EXPECT_EQ(pad.m_hitX, 2.0f);
    EXPECT_EQ(pad.m_hitY, -5.0f);
    for (int i = 0; i < 6; ++i) {
        const CCModel2DTower& tower = *pad.m_towers[i];
        SCOPED_TRACE(6 + i);
        // This list's family uses kinds 6 to 11, so slot i holds kind 6 plus i, and the tables are
        // read at that kind.
        EXPECT_EQ(tower.Kind(), 6 + i);
        EXPECT_EQ(tower.m_x, 2.0f);
        EXPECT_EQ(tower.m_y, -5.0f);
        EXPECT_EQ(tower.m_active, 1);
        EXPECT_EQ(tower.m_level, 0);
        EXPECT_EQ(tower.m_animSets[3], w.m_towerAnimSets[3][6 + i]);
        EXPECT_EQ(tower.m_circle->m_radius, w.m_towerRange[6 + i][0]);
        EXPECT_EQ(tower.m_fireInterval, w.m_towerFireInterval[6 + i][0]);
        // The ring, bolt and beam towers fire on their first target.
        bool ready = i == 2 || i == 4 || i == 5;
        EXPECT_EQ(tower.m_fireTimer, ready ? 10.0f : 0.0f);
    }
    // Slot 2 holds kind 8, which is built as its own tower class.
    EXPECT_NE(dynamic_cast<const CCTower_8*>(pad.m_towers[2].get()), nullptr);
}

TEST_F(Pads, BuildUpgradeAndSellThroughTheMenus) {
    CCActiveTowerList& list = sim.pads();
    list.AddPad(1, 0, 0, 100, 100, 40, 40);
    // Availability is indexed by row 0 and then kind, and only the missile kind is offered here.
    w.m_towerAvailable[0][TOWER_MISSILE] = 1;
    float price = w.m_towerPrice[TOWER_MISSILE][0];
    // The money is set to exactly the build price, to show that equal money is enough and that the
    // build takes the price down to 0.
    w.m_money = static_cast<int>(price);

    Press(list, 110, 90);  // on the pad: the build menu opens, nothing is built
    EXPECT_EQ(list.m_menuState, MENU_BUILD);
    EXPECT_EQ(w.m_selectedPadId, 1);
    EXPECT_EQ(w.m_money, static_cast<int>(price));
    // The kind-3 button sits 45 left of and 30 above the pad centre at 100,100.
    Press(list, 100 - 45, 100 - 30);  // the kind-3 button, exactly affordable
    const CCPadRecord& pad = *list.m_activePads[0];
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    EXPECT_EQ(pad.m_state, PAD_BUILT);
    EXPECT_EQ(pad.m_kind, TOWER_MISSILE);
    EXPECT_EQ(w.m_money, 0);
    EXPECT_EQ(w.m_flags[WF_BUILD_SOUND], 1);

    w.m_money = 100000;
    Press(list, 100, 100);
    ASSERT_EQ(list.m_menuState, MENU_TOWER);
    // The upgrade button is 40 below the centre and charges the price of the new level, level 1.
    Press(list, 100, 140);  // upgrade: the menu stays open
    EXPECT_EQ(list.m_menuState, MENU_TOWER);
    EXPECT_EQ(pad.GetLevel(), 1);
    EXPECT_EQ(pad.GetRange(), w.m_towerRange[TOWER_MISSILE][1]);
    EXPECT_EQ(w.m_money, 100000 - static_cast<int>(w.m_towerPrice[TOWER_MISSILE][1]));
    EXPECT_EQ(w.m_flags[WF_UPGRADE_SOUND], 1);

    int money = w.m_money;
    // The sell button is 40 above the centre.
    Press(list, 100, 60);  // sell
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    EXPECT_EQ(pad.m_towers[TOWER_MISSILE]->m_level, 0);
    // The refund is the sell value of the level the tower had, level 1, added to the money before
    // the total is cut to an int.
    EXPECT_EQ(w.m_money, static_cast<int>(money + w.m_towerSellValue[TOWER_MISSILE][1]));
    EXPECT_EQ(w.m_flags[WF_SELL_SOUND], 1);

    // An unoffered kind's button, or too little money, only closes the menu.
    w.m_towerAvailable[0][TOWER_GUN] = 0;
    Press(list, 100, 100);
    // The gun button is at 45 left of and 30 below the centre. Its kind was just withdrawn, so
    // pressing it builds nothing.
    Press(list, 55, 130);
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    w.m_money = 0;
    Press(list, 100, 100);
    // The missile is still offered, but with no money the press only closes the menu.
    Press(list, 55, 70);
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    EXPECT_EQ(list.m_menuState, MENU_NONE);
}

TEST_F(Pads, ResetLevelEmptiesThePadsKeepsTheTurretsAndPutsTheStonesBack) {
    CCActiveTowerList& list = sim.pads();
    list.AddPad(1, 0, 0, 0, 0, 40, 40);
    // Pad 2 carries obstacle kind 255. The reset is expected to stand a stone of that kind back at
    // the pad's position.
    list.AddPad(2, 0, 255, 50, 60, 40, 40);
    list.RestoreTower(1, TOWER_ELECTRIC, 3);
    list.m_activePads[0]->m_focusTarget = 1;
    // The electric and laser slots are cast to their own tower classes to reach the bolt and beam
    // flags.
    auto* bolt = static_cast<CCTower_4*>(list.m_activePads[0]->m_towers[TOWER_ELECTRIC].get());
    auto* beam = static_cast<CCTower_5*>(list.m_activePads[0]->m_towers[TOWER_LASER].get());
    bolt->m_boltActive = 1;
    beam->m_beamActive = 1;
    list.m_menuState = MENU_TOWER;
    // What a game leaves on the turrets: turned, timed, firing, aimed at an
    // enemy.
    CCModel2DTower* gun = list.m_activePads[0]->m_towers[TOWER_GUN].get();
    // Any enemy record will do as a target here. It is taken from the pool and never spawned.
    CCEnemy_0* enemy = sim.enemies().m_pool.front();
    for (CCModel2DTower* tower : {gun, static_cast<CCModel2DTower*>(bolt)}) {
        tower->m_heading = 135.0f;
        tower->m_fireTimer = 0.3f;
        tower->m_frame = 1;
        tower->m_target = enemy;
    }
    bolt->m_side = -1;
    const float boltInterval = bolt->m_fireInterval;

    list.ResetLevel();
    EXPECT_EQ(list.m_activePads[0]->m_state, PAD_EMPTY);
    EXPECT_EQ(list.m_activePads[0]->m_focusTarget, 0);
    EXPECT_EQ(bolt->m_level, 0);
    EXPECT_EQ(bolt->m_boltActive, 0);
    EXPECT_EQ(beam->m_beamActive, 0);
    // Only the busy marks and the levels go; heading, timers, frame and
    // target stay as they were (the enemy list lets go of the targets when
    // it removes their enemies).
    for (CCModel2DTower* tower : {gun, static_cast<CCModel2DTower*>(bolt)}) {
        EXPECT_EQ(tower->m_heading, 135.0f);
        EXPECT_EQ(tower->m_fireTimer, 0.3f);
        EXPECT_EQ(tower->m_frame, 1);
        EXPECT_EQ(tower->m_target, enemy);
    }
    EXPECT_EQ(bolt->m_side, -1);
    EXPECT_EQ(bolt->m_fireInterval, boltInterval);
    EXPECT_EQ(list.m_menuState, MENU_TOWER);  // the reset leaves the menu alone
    ASSERT_EQ(sim.enemies().m_active.size(), 1u);
    // The only enemy left active is the stone put back at 50,60, at the full 5000 hit points of
    // kind 255.
    const CCEnemy_0& stone = *sim.enemies().m_active[0];
    EXPECT_EQ(stone.m_kind, 255);
    EXPECT_EQ(stone.m_x, 50.0f);
    EXPECT_EQ(stone.m_y, 60.0f);
    EXPECT_EQ(stone.m_hp, 5000.0f);
}

TEST_F(Pads, RestoreTowerBuildsTheFirstPadWithTheIdAndChangesNoMoney) {
    CCActiveTowerList& list = sim.pads();
    list.AddPad(3, 0, 0, 0, 0, 40, 40);
    list.AddPad(5, 0, 0, 100, 0, 40, 40);
    // Pad id 5 is added twice, to show which of the duplicates a restore picks.
    list.AddPad(5, 0, 0, 200, 0, 40, 40);
    int money = w.m_money;
    // The fast flag is set so that the restored tower takes the halved fire interval.
    w.m_flags[WF_FAST_MODE] = 1;
    list.RestoreTower(5, TOWER_FIRE, 3);
    const CCPadRecord& first = *list.m_activePads[1];
    EXPECT_EQ(first.m_state, PAD_BUILT);
    EXPECT_EQ(first.m_kind, TOWER_FIRE);
    EXPECT_EQ(first.GetLevel(), 3);
    const CCModel2DTower& ring = *first.CurrentTower();
    EXPECT_EQ(ring.m_circle->m_radius, w.m_towerRange[TOWER_FIRE][3]);
    EXPECT_EQ(ring.m_power, w.m_towerDamage[TOWER_FIRE][3]);
    EXPECT_EQ(ring.m_fireInterval, w.m_towerFireInterval[TOWER_FIRE][3] * 0.5f);
    EXPECT_EQ(list.m_activePads[2]->m_state, PAD_EMPTY);
    EXPECT_EQ(list.m_activePads[0]->m_state, PAD_EMPTY);
    EXPECT_EQ(w.m_money, money);
    // A restore plays no build sound and takes no money.
    EXPECT_EQ(w.m_flags[WF_BUILD_SOUND], 0);

    // Records this list cannot hold are left out.
    list.RestoreTower(4, TOWER_GUN, 0);  // no such pad
    list.RestoreTower(3, TOWER_ICE, 0);  // the other family's kind
    list.RestoreTower(3, TOWER_GUN, 5);  // no level 5
    list.RestoreTower(3, TOWER_GUN, -1);
    EXPECT_EQ(list.m_activePads[0]->m_state, PAD_EMPTY);

    // The arguments are mission, wave, difficulty, money and lives, in that order, as the checks
    // below read them back.
    list.RestoreGameState(2, 7, 1, 450, 12);
    EXPECT_EQ(w.m_mission, 2);
    EXPECT_EQ(w.m_wave, 7);
    EXPECT_EQ(w.m_difficulty, 1);
    EXPECT_EQ(w.m_money, 450);
    EXPECT_EQ(w.m_lives, 12);
}

TEST_F(Pads, ExportSaveDataRecordsIdKindAndLevelOfEveryBuiltPadInOrder) {
    CCActiveTower_2_List& list = sim.pads2();
    list.ExportSaveData();
    EXPECT_EQ(list.m_saveCount, 0);
    EXPECT_TRUE(list.m_saveRecords.empty());
    for (int id : {4, 9, 2}) {
        list.AddPad(id, 0, 0, static_cast<float>(id * 50), 0, 40, 40);
    }
    // Pad 2 is built before pad 4, but its record still comes after pad 4's, because records
    // follow pad order and not build order.
    list.RestoreTower(2, 11, 4);
    list.RestoreTower(4, 6, 0);
    list.ExportSaveData();
    // Each record holds the pad id, the kind and the level. Pad 9 has no tower and gets no record.
    EXPECT_EQ(Records(list), (std::vector<std::array<int, 3>>{{4, 6, 0}, {2, 11, 4}}));
    EXPECT_EQ(list.m_saveCount, 2);
}

}  // namespace
