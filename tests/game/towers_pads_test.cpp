// The pad menus of both families, the fast-mode switch and the tower part of
// the saved game, driven as the player and the loader drive them.
#include <array>
#include <vector>

#include "towers_fixture.h"

namespace {

class PadMenus : public TowerField {
protected:
    void Press(CCPadList& list, float x, float y) {
        list.m_mouseX = x;
        list.m_mouseY = y;
        list.OnMousePress(0.0f);
    }
    // A press far from every pad and button: closes whatever menu is open.
    void Close(CCPadList& list) { Press(list, -5000, -5000); }
    void OfferEverything() {
        for (int kind = 0; kind < 12; ++kind) {
            w.m_towerAvailable[0][kind] = 1;
        }
    }
};

TEST_F(PadMenus, EveryBuildButtonOfTheSecondFamilyBuildsItsKindAndPaysItsPrice) {
    OfferEverything();
    CCActiveTower_2_List& list = sim.pads2();
    const float offsets[6][2] = {{-45, 30}, {0, 30}, {45, 30}, {-45, -30}, {0, -30}, {45, -30}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(6 + i);
        float x = 200.0f * i;
        list.AddPad(i + 1, 0, 0, x, 100, 40, 40);
        w.m_money = 5000;
        Press(list, x + 19.9f, 100 - 19.9f);  // just inside the pad's box
        ASSERT_EQ(list.m_menuState, MENU_BUILD);
        Press(list, x + offsets[i][0] + 19, 100 + offsets[i][1] - 19);
        const CCPadRecord& pad = *list.m_activePads[i];
        EXPECT_EQ(pad.m_state, PAD_BUILT);
        EXPECT_EQ(pad.m_kind, 6 + i);
        EXPECT_EQ(pad.GetLevel(), 0);
        EXPECT_EQ(pad.GetRange(), w.m_towerRange[6 + i][0]);
        EXPECT_EQ(w.m_money, static_cast<int>(5000 - w.m_towerPrice[6 + i][0]));
    }
}

TEST_F(PadMenus, EdgesMissAndAStaleTowerMenuOnlyCloses) {
    OfferEverything();
    CCActiveTowerList& list = sim.pads();
    list.AddPad(1, 0, 0, 0, 0, 40, 40);
    Press(list, 20, 0);  // exactly on the edge of the box
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    Press(list, 0, -20);
    EXPECT_EQ(list.m_menuState, MENU_NONE);

    w.m_money = 10000;
    Press(list, 0, 0);
    Press(list, -45, 50);  // on the edge of the kind-0 button: nothing built
    EXPECT_EQ(list.m_activePads[0]->m_state, PAD_EMPTY);
    EXPECT_EQ(w.m_money, 10000);

    // A tower menu left open over a reset: the press finds the pad empty and
    // only closes the menu, without selling or building.
    list.RestoreTower(1, TOWER_GUN, 2);
    Press(list, 0, 0);
    ASSERT_EQ(list.m_menuState, MENU_TOWER);
    list.ResetLevel();
    Press(list, 0, -40);  // where the sell button was
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    EXPECT_EQ(w.m_money, 10000);
    EXPECT_EQ(w.m_flags[WF_SELL_SOUND], 0);
}

TEST_F(PadMenus, UpgradesStopAtLevelFourOrWhenTheMoneyRunsShortAndSellingPaysTheLevelsValue) {
    CCActiveTower_2_List& list = sim.pads2();
    list.AddPad(1, 0, 0, 0, 0, 40, 40);
    list.RestoreTower(1, TOWER_ICE, 2);
    const CCPadRecord& pad = *list.m_activePads[0];
    float price = w.m_towerPrice[TOWER_ICE][3];
    w.m_money = static_cast<int>(price) - 1;
    Press(list, 0, 0);
    Press(list, 0, 40);  // too little for level 3: the menu closes
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    EXPECT_EQ(pad.GetLevel(), 2);
    EXPECT_EQ(w.m_money, static_cast<int>(price) - 1);

    w.m_money = 100000;
    Press(list, 0, 0);
    Press(list, 0, 40);
    Press(list, 0, 40);
    EXPECT_EQ(pad.GetLevel(), 4);
    EXPECT_EQ(list.m_menuState, MENU_TOWER);
    int spent = static_cast<int>(100000 - w.m_towerPrice[TOWER_ICE][3]);
    spent = static_cast<int>(spent - w.m_towerPrice[TOWER_ICE][4]);
    EXPECT_EQ(w.m_money, spent);
    EXPECT_EQ(pad.CurrentTower()->m_fireInterval, w.m_towerFireInterval[TOWER_ICE][4]);
    Press(list, 0, 40);  // at level 4 the press closes the menu
    EXPECT_EQ(list.m_menuState, MENU_NONE);
    EXPECT_EQ(w.m_money, spent);

    Press(list, 0, 0);
    Press(list, 0, -40);
    EXPECT_EQ(w.m_money, static_cast<int>(spent + w.m_towerSellValue[TOWER_ICE][4]));
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    // Rebuilt, the kind starts again at level 0.
    w.m_towerAvailable[0][TOWER_ICE] = 1;
    Press(list, 0, 0);
    Press(list, 0, 30);
    EXPECT_EQ(pad.m_kind, TOWER_ICE);
    EXPECT_EQ(pad.GetLevel(), 0);
    EXPECT_EQ(pad.GetRange(), w.m_towerRange[TOWER_ICE][0]);
}

TEST_F(PadMenus, FastModeOnThenOffRestoresEveryIntervalAndRingTimeAndTwiceQuarters) {
    BuiltPad(TOWER_FIRE, 0, 0, 3);
    BuiltPad(TOWER_LASER_2, 100, 0, 1);
    sim.pads().AddPad(50, 0, 0, 300, 0, 40, 40);  // never built
    std::vector<float> intervals;
    auto collect = [&] {
        std::vector<float> now;
        for (CCPadList* list :
             {static_cast<CCPadList*>(&sim.pads()), static_cast<CCPadList*>(&sim.pads2())}) {
            for (CCPadRecord* pad : list->m_activePads) {
                for (auto& tower : pad->m_towers) {
                    now.push_back(tower->m_fireInterval);
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            now.push_back(w.m_pulseRingPhaseTimes[i]);
            now.push_back(w.m_fieldRingPhaseTimes[i]);
        }
        return now;
    };
    intervals = collect();
    sim.pads().FastModeOn();
    sim.pads2().FastModeOn();
    std::vector<float> halved = collect();
    for (size_t i = 0; i < intervals.size(); ++i) {
        EXPECT_EQ(halved[i], intervals[i] * 0.5f) << i;
    }
    sim.pads().FastModeOn();
    sim.pads2().FastModeOn();
    std::vector<float> quartered = collect();
    for (size_t i = 0; i < intervals.size(); ++i) {
        EXPECT_EQ(quartered[i], intervals[i] * 0.25f) << i;
    }
    for (int i = 0; i < 2; ++i) {
        sim.pads().FastModeOff();
        sim.pads2().FastModeOff();
    }
    EXPECT_EQ(collect(), intervals);
}

TEST_F(PadMenus, ExportResetAndRestoreGiveEveryPadItsKindLevelAndStatisticsAgain) {
    OfferEverything();
    CCActiveTowerList& first = sim.pads();
    CCActiveTower_2_List& second = sim.pads2();
    // Ids count across both lists of the map, as the world builder gives them.
    first.AddPad(1, 0, 0, 0, 0, 40, 40);
    second.AddPad(2, 0, 0, 200, 0, 40, 40);
    first.AddPad(3, 0, 0, 400, 0, 40, 40);
    first.AddPad(4, 0, 0, 600, 0, 40, 40);
    second.AddPad(5, 0, 0, 800, 0, 40, 40);
    w.m_money = 100000;
    // Built and upgraded through the menus: pad 1 kind 4 at level 2, pad 2
    // kind 8 at level 1, pad 3 kind 2 at level 0, pad 5 kind 11 at level 4.
    Press(first, 0, 0);
    Press(first, 0, -30);
    Press(first, 0, 0);
    Press(first, 0, 40);
    Press(first, 0, 40);  // the tower menu stays open between upgrades
    Close(first);
    Press(second, 200, 0);
    Press(second, 245, 30);
    Press(second, 200, 0);
    Press(second, 200, 40);
    Close(second);
    Press(first, 400, 0);
    Press(first, 445, 30);
    Press(second, 800, 0);
    Press(second, 845, -30);
    Press(second, 800, 0);
    for (int i = 0; i < 4; ++i) {
        Press(second, 800, 40);
    }
    Close(second);

    first.ExportSaveData();
    second.ExportSaveData();
    EXPECT_EQ(first.m_saveCount + second.m_saveCount, 4);
    using Triples = std::vector<std::array<int, 3>>;
    EXPECT_EQ(Records(first), (Triples{{1, 4, 2}, {3, 2, 0}}));
    EXPECT_EQ(Records(second), (Triples{{2, 8, 1}, {5, 11, 4}}));

    // The loader's routing: kinds up to 5 to the first list, the rest to the
    // second.
    first.ResetLevel();
    second.ResetLevel();
    w.m_flags[WF_FAST_MODE] = 1;
    std::vector<CCSavedTower> records = first.m_saveRecords;
    records.insert(records.end(), second.m_saveRecords.begin(), second.m_saveRecords.end());
    for (const CCSavedTower& r : records) {
        (r.kind <= 5 ? static_cast<CCPadList&>(first) : second)
            .RestoreTower(r.padId, r.kind, r.level);
    }
    struct Expected {
        CCPadRecord* pad;
        int kind;
        int level;
    };
    const Expected expected[] = {{first.m_activePads[0], 4, 2},
                                 {second.m_activePads[0], 8, 1},
                                 {first.m_activePads[1], 2, 0},
                                 {second.m_activePads[1], 11, 4}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.pad->m_padId);
        EXPECT_EQ(e.pad->m_state, PAD_BUILT);
        EXPECT_EQ(e.pad->m_kind, e.kind);
        EXPECT_EQ(e.pad->GetLevel(), e.level);
        EXPECT_EQ(e.pad->GetRange(), w.m_towerRange[e.kind][e.level]);
        EXPECT_EQ(e.pad->CurrentTower()->m_fireInterval,
                  w.m_towerFireInterval[e.kind][e.level] * 0.5f);
    }
    EXPECT_EQ(first.m_activePads[2]->m_state, PAD_EMPTY);
    auto& ring = TowerOf<CCTower_8>(*second.m_activePads[0]);
    EXPECT_EQ(ring.m_power, w.m_towerDamage[TOWER_FIRE_2][1]);
    EXPECT_EQ(ring.m_ringColour[1], w.m_ringColour[TOWER_FIRE_2][1][1]);
}

}  // namespace
