// The playing screen's update: HUD buttons, speed requests, the blocking
// flags, the three dialogs, the unlock, and the level reset.
#include <cstdio>
#include <string>

#include "app_fixture.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "towers/cc_pad_list.h"

namespace apptest {
namespace {

constexpr float kPause[2] = {-302, 349};
constexpr float kSpeed[2] = {-252, 349};
constexpr float kMenu[2] = {-353, 349};
constexpr float kSound[2] = {-201, 349};
constexpr float kResume[2] = {0, 50};
constexpr float kRestart[2] = {0, 0};
constexpr float kQuit[2] = {0, -55};
constexpr float kOk[2] = {0, -50};

class PlayingScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        m_app->m_screenState = SCREEN_PLAYING;
    }
    void Click(const float (&at)[2]) { ClickAt(at[0], at[1]); }
    // The pointer moved there, no button pressed, and one update.
    void MoveTo(float x, float y) {
        m_app->ReadMouse(static_cast<int>(x) + qvtest::kScreenWidth / 2,
                         qvtest::kScreenHeight / 2 - static_cast<int>(y), false);
        Update(0.016f);
    }
    float WaveTime() { return World().m_waveManager->m_times[1]; }
};

TEST_F(PlayingScreenTest, PauseWorksUnderTheMenuAndResumeKeepsIt) {
    Click(kMenu);
    EXPECT_EQ(Flag(WF_MENU_OPEN), 1);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    Click(kPause);
    EXPECT_EQ(Flag(WF_PAUSED), 1);
    Click(kResume);
    EXPECT_EQ(Flag(WF_MENU_OPEN), 0);
    EXPECT_EQ(Flag(WF_PAUSED), 1) << "Resume leaves the game paused";
    Click(kPause);
    EXPECT_EQ(Flag(WF_PAUSED), 0);
}

TEST_F(PlayingScreenTest, SpeedSwitchesTheCurrentMapsListsOnly) {
    CCPadList& here = *World().m_towerPads[0];
    CCPadList& elsewhere = *World().m_towerPads[1];
    ASSERT_FALSE(here.m_activePads.empty());
    ASSERT_FALSE(elsewhere.m_activePads.empty());
    const float normalTick = here.m_activePads[0]->m_tickInterval;
    const float otherTick = elsewhere.m_activePads[0]->m_tickInterval;
    const float normalWave = WaveTime();

    Click(kSpeed);
    EXPECT_EQ(Flag(WF_FAST_MODE), 1);
    EXPECT_EQ(Flag(WF_FAST_ON_REQUEST), 0) << "the request is applied in the same update";
    EXPECT_FLOAT_EQ(WaveTime(), normalWave / 2);
    EXPECT_NE(here.m_activePads[0]->m_tickInterval, normalTick);
    EXPECT_EQ(elsewhere.m_activePads[0]->m_tickInterval, otherTick);

    Click(kSpeed);
    EXPECT_EQ(Flag(WF_FAST_MODE), 0);
    EXPECT_FLOAT_EQ(WaveTime(), normalWave);
    EXPECT_EQ(here.m_activePads[0]->m_tickInterval, normalTick);

    // The menu button ends fast mode too.
    Click(kSpeed);
    Click(kMenu);
    EXPECT_EQ(Flag(WF_FAST_MODE), 0);
    EXPECT_FLOAT_EQ(WaveTime(), normalWave);
}

TEST_F(PlayingScreenTest, SoundButtonAsksForMuteAndUnmuteWithoutAClick) {
    Click(kSound);
    EXPECT_EQ(Flag(WF_MUTE_REQUEST), 1);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 0);
    Update(0.016f);  // the player serves the request
    EXPECT_EQ(Flag(WF_SOUND_MUTED), 1);
    Click(kSound);
    EXPECT_EQ(Flag(WF_UNMUTE_REQUEST), 1);
}

TEST_F(PlayingScreenTest, BlockingFlagsStopTheSimulationButNotTheMarkers) {
    for (int flag : {WF_PAUSED, WF_MENU_OPEN, WF_GAME_OVER, WF_LEVEL_COMPLETED}) {
        Flag(flag) = 1;
        World().m_lives = 5;
        World().m_enemyList->Spawn(0, 1);
        const size_t enemies = World().m_enemyList->m_active.size();
        const int frame = m_app->m_hudAnim[0].frame;
        m_app->UpdatePlaying(0.15f);
        EXPECT_EQ(World().m_enemyList->m_active.size(), enemies) << flag;
        EXPECT_NE(m_app->m_hudAnim[0].frame, frame) << "the gates move on";
        Flag(flag) = 0;
        Flag(WF_FAILED_SOUND_PENDING) = 0;
        m_app->ResetLevel();
    }
}

TEST_F(PlayingScreenTest, GameOverPlaysTheFailedSoundOnceAndOkReturns) {
    Click(kSpeed);
    World().m_lives = 0;
    Update(0.016f);
    EXPECT_EQ(Flag(WF_GAME_OVER), 1);
    EXPECT_EQ(Flag(WF_FAILED_SOUND), 1);
    EXPECT_EQ(Flag(WF_FAILED_SOUND_PENDING), 0);
    EXPECT_EQ(Flag(WF_FAST_MODE), 0);
    Click(kOk);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT);
    EXPECT_EQ(Flag(WF_GAME_OVER), 0);
    EXPECT_EQ(Flag(WF_MUSIC_STOP), 1);
    EXPECT_EQ(World().m_lives, World().m_startLives[0]);

    // The second game over of the run is silent.
    m_app->m_screenState = SCREEN_PLAYING;
    World().m_lives = 0;
    Update(0.016f);
    Update(0.016f);
    EXPECT_EQ(Flag(WF_GAME_OVER), 1);
    EXPECT_EQ(Flag(WF_FAILED_SOUND), 0);
}

// The start of a file's text, its bytes outside printable ASCII as \xNN.
std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text.substr(0, 8)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return text.size() > 8 ? shown + "..." : shown;
}

// A win unlocks the next mission only when it is above the stored count; an
// unlock file with a stray byte or a long tail after its number still holds
// that number, so a win below it writes nothing.
TEST_F(PlayingScreenTest, CompletedMissionUnlocksTheNextOnce) {
    constexpr bool kNoFile = true;
    const std::string longTail = "5\n" + std::string(2 << 20, '\x01');  // over 1 MiB
    const struct {
        std::string stored;
        int mission;
        std::string after;
        bool noFile = false;
    } cases[] = {
        {"", 0, "1\n", kNoFile}, {"1\n", 0, "1\n"},         {"5\n", 2, "5\n"},
        {"4\n", 4, "5\n"},       {"5\x01\n", 2, "5\x01\n"}, {"5\x01\n", 4, "5\x01\n"},
        {longTail, 4, longTail}, {"5\x01\n", 5, "6\n"},     {"7abc", 6, "7abc"},
        {"-3", 0, "1\n"},
    };
    for (const auto& c : cases) {
        const std::string what = Shown(c.stored) + " then mission " + std::to_string(c.mission);
        std::remove("savecompletedleveldatapack_1");
        if (!c.noFile) WriteFile("savecompletedleveldatapack_1", c.stored);
        World().m_mission = c.mission;
        World().m_unlockedMissions = -1;  // the menu's value, untouched unless written
        m_app->ResetLevel();
        m_app->m_screenState = SCREEN_PLAYING;
        Flag(WF_LEVEL_COMPLETED) = 1;
        Click(kOk);
        EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT) << what;
        EXPECT_EQ(Flag(WF_LEVEL_COMPLETED), 0) << what;
        EXPECT_TRUE(ReadFile("savecompletedleveldatapack_1") == c.after)
            << what << ": the file holds " << Shown(ReadFile("savecompletedleveldatapack_1"));
        const bool written = c.noFile || c.after != c.stored;
        EXPECT_EQ(World().m_unlockedMissions, written ? c.mission + 1 : -1) << what;
    }
    World().m_mission = 0;
    World().m_unlockedMissions = 0;
}

TEST_F(PlayingScreenTest, InGameMenuRestartAndQuit) {
    World().m_money = 7;
    World().m_wave = 3;
    Click(kMenu);
    Click(kRestart);
    EXPECT_EQ(Flag(WF_MENU_OPEN), 0);
    EXPECT_EQ(World().m_money, World().m_startMoney[0]);
    EXPECT_EQ(World().m_wave, 1);
    EXPECT_EQ(m_app->m_screenState, SCREEN_PLAYING);

    Click(kMenu);
    Click(kQuit);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    EXPECT_EQ(Flag(WF_MUSIC_STOP), 1);
    EXPECT_EQ(Flag(WF_MENU_OPEN), 0);
}

TEST_F(PlayingScreenTest, ALevelResetClearsCoinsMarkersAndParticlesWithoutPayingOrSounding) {
    CCGameWorld& w = World();
    // Coins of both kinds half-way to their pay-out, markers and particles.
    auto litter = [&w] {
        w.m_rewardList->Add(0, 10, 10);
        w.m_rewardList->Add(1, 20, 20);
        w.m_rewardList->Update(0.5f);
        w.m_addMoneyList->Add(5, 0, 0);
        w.m_explosionManager->AddKillBurst(0, 0);
    };
    litter();
    w.m_money = 7;
    Flag(WF_COIN_SOUND) = 0;
    Click(kMenu);
    Click(kRestart);
    EXPECT_EQ(w.m_money, 300) << "mission 0 starts with 300";
    EXPECT_EQ(Flag(WF_COIN_SOUND), 0);
    EXPECT_TRUE(w.m_rewardList->m_active.empty());
    EXPECT_TRUE(w.m_addMoneyList->m_active.empty());
    EXPECT_TRUE(w.m_explosionManager->m_list->m_active.empty());
    Update(0.016f);
    EXPECT_EQ(w.m_money, 300) << "nothing pays later either";

    // A continued game keeps its loaded money, and the coins pay nothing.
    litter();
    w.m_money = 450;
    Flag(WF_KEEP_LEVEL) = 1;
    m_app->ResetLevel();
    Flag(WF_KEEP_LEVEL) = 0;
    EXPECT_EQ(w.m_money, 450);
    EXPECT_EQ(Flag(WF_COIN_SOUND), 0);
    EXPECT_TRUE(w.m_rewardList->m_active.empty());
    EXPECT_TRUE(w.m_addMoneyList->m_active.empty());
    EXPECT_TRUE(w.m_explosionManager->m_list->m_active.empty());
    m_app->ResetLevel();
}

// The one random sequence runs on through the whole run: a level reset, a
// continued game's too, neither draws from it nor puts it back, so every new
// attempt draws numbers of its own.
TEST_F(PlayingScreenTest, LevelResetsLeaveTheRandomSequenceRunningOn) {
    ResetGameRandForTests();
    // The first three draws of a run.
    const int next[] = {41, 18467, 6334};
    const int keepLevel[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Flag(WF_KEEP_LEVEL) = keepLevel[i];
        m_app->ResetLevel();
        Flag(WF_KEEP_LEVEL) = 0;
        EXPECT_EQ(GameRand(), next[i]) << "after reset " << i + 1;
    }
}

// A level reset empties the pads but leaves their turrets turned and timed as
// they were; a target goes with the enemy that the reset clears.
TEST_F(PlayingScreenTest, ALevelResetKeepsTheTurretsHeadingAndTimerButNotTheirTarget) {
    CCPadList& pads = *World().m_towerPads[0];
    CCPadRecord& pad = *pads.m_activePads[0];
    pads.RestoreTower(pad.m_padId, TOWER_GUN, 0);
    CCModel2DTower& gun = *pad.CurrentTower();
    // Only one stone, up and to the right within reach: the gun turns 45
    // degrees towards it and fires at it (a stone alone is its target on
    // every other step).
    CCEnemy_0_List& enemies = *World().m_enemyList;
    enemies.Clear();
    enemies.Update(1.0f);
    enemies.SpawnStone(250, pad.m_x + 30.0f, pad.m_y + 30.0f, 0);
    int steps = 0;
    do {
        m_app->UpdatePlaying(0.016f);
    } while (++steps < 100 && (steps < 40 || !gun.m_target));
    ASSERT_NE(gun.m_target, nullptr);
    const float heading = gun.m_heading;
    ASSERT_NEAR(heading, 45.0f, 0.001f);
    const float timer = gun.m_fireTimer;
    ASSERT_GT(timer, 0.0f);

    m_app->ResetLevel();
    EXPECT_EQ(pad.m_state, PAD_EMPTY);
    EXPECT_EQ(gun.m_heading, heading);
    EXPECT_EQ(gun.m_fireTimer, timer);
    EXPECT_EQ(gun.m_target, nullptr) << "no enemy of the last attempt is still aimed at";
}

// While paused or under the in-game menu no step uses up a click on the field;
// it must not stay about for the next button the pointer merely moves onto.
TEST_F(PlayingScreenTest, AClickOnTheFieldWhilePausedFiresNoButtonThePointerThenMovesOnto) {
    const float* buttons[] = {kPause, kSpeed, kMenu, kSound, kResume, kRestart, kQuit};
    for (int blocking : {WF_PAUSED, WF_MENU_OPEN}) {
        for (const float* button : buttons) {
            SCOPED_TRACE(testing::Message() << "flag " << blocking << ", button at " << button[0]
                                            << ", " << button[1]);
            Flag(blocking) = 1;
            ClickAt(250.0f, -250.0f);  // the field, clear of every button
            MoveTo(button[0], button[1]);
            EXPECT_EQ(Flag(blocking), 1);
            EXPECT_EQ(Flag(blocking == WF_PAUSED ? WF_MENU_OPEN : WF_PAUSED), 0);
            EXPECT_EQ(Flag(WF_FAST_MODE), 0);
            EXPECT_EQ(Flag(WF_MUTE_REQUEST), 0);
            EXPECT_EQ(Flag(WF_CLICK_SOUND), 0);
            EXPECT_EQ(m_app->m_screenState, SCREEN_PLAYING);
            Flag(blocking) = 0;
        }
    }
}

TEST_F(PlayingScreenTest, APressOverAnEnemyPicksItAndOpensNoMenu) {
    CCPadList& pads = *World().m_towerPads[0];
    CCPadRecord* pad = pads.m_activePads[0];
    World().m_enemyList->SpawnStone(250, pad->m_hitX, pad->m_hitY, 0);
    Press(pad->m_hitX, pad->m_hitY);
    EXPECT_EQ(pads.m_menuState, MENU_NONE);
    EXPECT_NE(World().m_enemyList->m_selected, nullptr);
    Release();

    m_app->ResetLevel();
    // A pad without anything over it opens its build menu.
    CCPadRecord* empty = nullptr;
    for (CCPadRecord* p : pads.m_activePads) {
        if (p->m_obstacleKind == 0) {
            empty = p;
            break;
        }
    }
    ASSERT_NE(empty, nullptr);
    Press(empty->m_hitX, empty->m_hitY);
    EXPECT_EQ(pads.m_menuState, MENU_BUILD);
    EXPECT_EQ(m_app->m_mousePressed, 0);
    Release();
    EXPECT_EQ(m_app->m_mouseClicked, 0) << "a click during play is used up";
    m_app->ResetLevel();
    pads.m_menuState = MENU_NONE;
}

}  // namespace
}  // namespace apptest
