// Save and Continue as a player goes through them: towers built and upgraded
// through the pad menus, the game saved by a cleared wave, the mission left
// through the in-game menu, another game played there, and the saved one
// continued from the main menu. Every tower kind
// at every level, on the pads of its family, and a stone of every kind comes
// back as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app_fixture.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "towers/cc_pad_list.h"

namespace apptest {
namespace {

// Where the build menu puts the button of each kind of a family, and the
// upgrade button, from the pad's draw position.
constexpr float kBuildButton[6][2] = {{-45, 30},  {0, 30},  {45, 30},
                                      {-45, -30}, {0, -30}, {45, -30}};
constexpr float kUpgradeButton[2] = {0, 40};

struct TowerCase {
    int kind;
    int level;
};

// A tower as it stood when the game was saved.
struct Built {
    CCPadRecord* pad;
    int kind;
    int level;
    float range;
    float fireInterval;
    float power;
};

class ContinueEveryTowerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        std::memcpy(m_offered, World().m_towerAvailable, sizeof m_offered);
    }
    void TearDown() override {
        if (m_app) {
            std::memcpy(World().m_towerAvailable, m_offered, sizeof m_offered);
            World().m_mission = 0;
            m_app->ResetLevel();
        }
        AppTest::TearDown();
    }

    CCPadList& List(int family) {
        const int m = World().m_mission;
        return family == 0 ? static_cast<CCPadList&>(*World().m_towerPads[m])
                           : static_cast<CCPadList&>(*World().m_towerPads2[m]);
    }
    // A pad a player can build on with every button of its menus on the
    // screen, away from the HUD, whose box overlaps no other pad's.
    bool Usable(const CCPadRecord& pad) {
        if (pad.m_x < -440 || pad.m_x > 440 || pad.m_y < -320 || pad.m_y > 290) return false;
        for (int family = 0; family < 2; ++family) {
            for (const CCPadRecord* other : List(family).m_activePads) {
                if (other != &pad && std::fabs(other->m_hitX - pad.m_hitX) < 40 &&
                    std::fabs(other->m_hitY - pad.m_hitY) < 40) {
                    return false;
                }
            }
        }
        return true;
    }
    // A press and release as the player makes them, in a frame of no time so
    // that nothing walks or fires meanwhile.
    void Tap(float x, float y) { ClickAt(x, y, 0.0f); }

    // Builds `kind` on the pad and upgrades it to `level` through the menus.
    void BuildThroughMenus(CCPadRecord& pad, int kind, int level) {
        const int base = kind < 6 ? 0 : 6;
        Tap(pad.m_hitX, pad.m_hitY);
        Tap(pad.m_x + kBuildButton[kind - base][0], pad.m_y + kBuildButton[kind - base][1]);
        if (level > 0) {
            Tap(pad.m_hitX, pad.m_hitY);
            for (int i = 0; i < level; ++i) {
                Tap(pad.m_x + kUpgradeButton[0], pad.m_y + kUpgradeButton[1]);
            }
            Tap(0, -380);  // anywhere off the upgrade and sell buttons closes the menu
        }
    }

    void QuitThroughTheMenu() {
        ClickAt(-353, 349);
        ClickAt(0, -55);
        ASSERT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    }
    // The get-ready second, then the first frame of play.
    void PlayAfterGetReady() {
        ASSERT_EQ(m_app->m_screenState, SCREEN_GET_READY);
        for (int i = 0; i < 5 && m_app->m_screenState == SCREEN_GET_READY; ++i) Update(0.5f);
        ASSERT_EQ(m_app->m_screenState, SCREEN_PLAYING);
    }

    // The kinds each map offers, as loaded; the test offers every kind.
    decltype(CCGameWorld::m_towerAvailable) m_offered = {};
};

TEST_F(ContinueEveryTowerTest, EveryKindAtEveryLevelAndEveryStoneComeBack) {
    std::vector<TowerCase> cases[2];  // by family
    for (int kind = 0; kind < 12; ++kind) {
        for (int level = 0; level <= 4; ++level) cases[kind < 6 ? 0 : 1].push_back({kind, level});
    }
    // Stones of every kind, their hit points saved with a fraction that
    // Continue drops.
    const struct {
        int kind;
        float hp;
        float x, y;
        float restoredHp;
    } stones[] = {
        {250, 612.5f, -348.0f, 250.0f, 612.0f}, {251, 99.75f, -200.0f, 120.0f, 99.0f},
        {252, 1.25f, -100.0f, -10.5f, 1.0f},    {253, 300.0f, 0.0f, 0.0f, 300.0f},
        {254, 45.5f, 100.25f, 75.0f, 45.0f},    {255, 250.0f, 200.0f, -150.0f, 250.0f},
        {256, 7.875f, 300.0f, 200.0f, 7.0f},    {257, 150.5f, 400.0f, -250.0f, 150.0f},
    };

    // The first mission with pads enough of both families to build on.
    int map = -1;
    std::vector<CCPadRecord*> usable[2];
    for (int m = 0; m <= 4 && map < 0; ++m) {
        World().m_mission = m;
        for (int family = 0; family < 2; ++family) {
            usable[family].clear();
            for (CCPadRecord* pad : List(family).m_activePads) {
                if (Usable(*pad)) usable[family].push_back(pad);
            }
        }
        if (usable[0].size() >= cases[0].size() && usable[1].size() >= cases[1].size()) map = m;
    }
    ASSERT_GE(map, 0) << "no mission with pads enough of both families to build on";

    CCGameWorld& world = World();
    m_app->ResetLevel();
    m_app->m_screenState = SCREEN_PLAYING;
    // Stones standing on pads would take the presses.
    world.m_enemyList->Clear();
    world.m_enemyList->Update(1.0f);
    std::fill(std::begin(world.m_towerAvailable[map]), std::end(world.m_towerAvailable[map]), 1);
    world.SetMoney(CCGameWorld::kMaxMoney);

    std::vector<Built> built;
    for (int family = 0; family < 2; ++family) {
        for (size_t i = 0; i < cases[family].size(); ++i) {
            const TowerCase c = cases[family][i];
            CCPadRecord* pad = usable[family][i];
            BuildThroughMenus(*pad, c.kind, c.level);
            ASSERT_EQ(pad->m_state, PAD_BUILT) << "kind " << c.kind;
            ASSERT_EQ(pad->m_kind, c.kind);
            ASSERT_EQ(pad->GetLevel(), c.level) << "kind " << c.kind;
            ASSERT_EQ(List(0).m_menuState, MENU_NONE);
            ASSERT_EQ(List(1).m_menuState, MENU_NONE);
            const CCModel2DTower* tower = pad->CurrentTower();
            built.push_back(
                {pad, c.kind, c.level, pad->GetRange(), tower->m_fireInterval, tower->m_power});
        }
    }
    for (const auto& s : stones) world.m_enemyList->SpawnStone(s.kind, s.x, s.y, s.hp);
    world.m_difficulty = 2;
    world.m_lives = 13;
    const int money = world.m_money;

    // The wave is cleared: the game is saved for the next one.
    world.m_waveManager->FinishWave();
    ASSERT_TRUE(Exists("savetowerdata"));
    QuitThroughTheMenu();
    for (const Built& b : built) ASSERT_EQ(b.pad->m_state, PAD_EMPTY);

    // A new game on the same map before continuing gives each of those pads
    // its kind at another level: a tower restored without the statistics of
    // its level would keep those of the other.
    WriteFile("savecompletedleveldatapack_1", "4\n");
    ClickAt(0, 100);      // New game, on the mission last played
    ClickAt(-100, -300);  // Easy
    PlayAfterGetReady();
    ASSERT_EQ(world.m_mission, map);
    world.m_enemyList->Clear();
    world.m_enemyList->Update(1.0f);
    world.SetMoney(CCGameWorld::kMaxMoney);
    for (const Built& b : built) {
        BuildThroughMenus(*b.pad, b.kind, (b.level + 1) % 5);
        ASSERT_EQ(b.pad->GetLevel(), (b.level + 1) % 5) << "kind " << b.kind;
    }
    QuitThroughTheMenu();

    ClickAt(0, -30);  // Continue
    PlayAfterGetReady();
    EXPECT_EQ(world.m_mission, map);
    EXPECT_EQ(world.m_wave, 2);
    EXPECT_EQ(world.m_difficulty, 2);
    EXPECT_EQ(world.m_money, money);
    EXPECT_EQ(world.m_lives, 13);
    for (const Built& b : built) {
        const std::string what = "kind " + std::to_string(b.kind) + " at level " +
                                 std::to_string(b.level) + " on pad " +
                                 std::to_string(b.pad->m_padId);
        ASSERT_EQ(b.pad->m_state, PAD_BUILT) << what << " lost";
        EXPECT_EQ(b.pad->m_kind, b.kind) << what;
        EXPECT_EQ(b.pad->GetLevel(), b.level) << what;
        EXPECT_EQ(b.pad->GetRange(), b.range) << what;
        EXPECT_EQ(b.pad->CurrentTower()->m_fireInterval, b.fireInterval) << what;
        EXPECT_EQ(b.pad->CurrentTower()->m_power, b.power) << what;
    }
    // No pad that was not built comes back built.
    int builtNow = 0;
    for (int family = 0; family < 2; ++family) {
        for (const CCPadRecord* pad : List(family).m_activePads) builtNow += pad->m_state;
    }
    EXPECT_EQ(builtNow, static_cast<int>(built.size()));

    std::vector<const CCEnemy_0*> restored(world.m_enemyList->m_active.begin(),
                                           world.m_enemyList->m_active.end());
    ASSERT_EQ(restored.size(), std::size(stones));
    for (const auto& s : stones) {
        const auto found = std::find_if(restored.begin(), restored.end(),
                                        [&s](const CCEnemy_0* e) { return e->m_kind == s.kind; });
        ASSERT_NE(found, restored.end()) << "stone " << s.kind << " lost";
        EXPECT_EQ((*found)->m_hp, s.restoredHp) << "stone " << s.kind;
        EXPECT_EQ((*found)->m_x, s.x) << "stone " << s.kind;
        EXPECT_EQ((*found)->m_y, s.y) << "stone " << s.kind;
    }
}

}  // namespace
}  // namespace apptest
